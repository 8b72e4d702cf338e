/*
 * Creates the main form's eleven navigation buttons from one table of control id, caption and left
 * edge, all on the row `top`. Each button gets the same light 14-pixel font and text colour, is
 * sized to its caption and reports a click by its table index rather than its id.
 */
#include "form/NavButtons.h"

#include <QFont>

#include "form/ImgButton.h"
#include "grid/GridTypes.h"
#include "platform/qt/DialogTemplate.h"

namespace {

struct NavButton {
  int id;
  const char* caption;
  int left;
};

// The bound is kNavButtonCount, so an extra row fails to compile; the left edges step by 110 from
// 20, putting the last button at 1120.
constexpr NavButton kNavButtons[kNavButtonCount] = {
    {1000, "文件管理", 20},  {1003, "工程信息", 130}, {1007, "人员信息", 240}, {1012, "数据读取", 350},
    {1019, "数据保存", 460}, {1025, "生成报告", 570}, {1027, "数据打印", 680}, {1030, "芯样修正", 790},
    {1035, "曲线编辑", 900}, {1041, "批量处理", 1010}, {1049, "系统设置", 1120},
};

}  // namespace

std::array<CImgButton*, kNavButtonCount> CreateNavButtons(QWidget* owner, int top,
                                                          const std::function<void(int)>& clicked) {
  QFont font(QStringLiteral("Microsoft Sans Serif"));
  font.setPixelSize(14);
  font.setWeight(QFont::Light);
  font.setStyleHint(QFont::SansSerif);
  std::array<CImgButton*, kNavButtonCount> buttons{};
  for (int i = 0; i < kNavButtonCount; ++i) {
    const NavButton& nav = kNavButtons[i];
    auto* button = new CImgButton(QString::fromUtf8(nav.caption), ButtonFace::Small, owner);
    platform::SetControlId(button, nav.id);
    button->move(nav.left, top);
    button->SizeToContent();
    button->m_crText = RGB(0, 148, 143);
    button->setFont(font);
    // `clicked` and `i` are captured by value, so the caller's function need not outlive this call
    // and, for example, the fourth button always reports 3.
    QObject::connect(button, &QPushButton::clicked, owner, [clicked, i] { clicked(i); });
    button->show();
    buttons[i] = button;
  }
  return buttons;
}
