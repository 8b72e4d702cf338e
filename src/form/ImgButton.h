#pragma once
// The form's owner-drawn button: a blank face shared by all buttons of a kind
// with the caption drawn over it in the owner's colour.
#include <QPixmap>
#include <QPushButton>

// The two faces the form uses; the values are their bitmap ids.
enum class ButtonFace : int {
  Small = 356,  // 80 × 26, light fill, grey border
  Large = 332,  // 146 × 50, white fill, grey border
};

// The face of a kind, drawn once.
const QPixmap& ButtonFacePixmap(ButtonFace face);

class CImgButton : public QPushButton {
 public:
  CImgButton(const QString& caption, ButtonFace face, QWidget* parent);

  // Sizes the button to its face.
  void SizeToContent();

  // Caption colour, 0x00BBGGRR.
  unsigned m_crText = 0;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ButtonFace face_;
};
