#pragma once
// The member grid shared by the main form and the earlier member view: one
// row per member under a heading with a tick box, the ticks turned into a
// selection list. Each owner gives the list it writes.
#include <QObject>

#include <vector>

#include "app/Records.h"
#include "form/MemberDisplay.h"
#include "grid/GridTypes.h"

class CGridCtrl;
class QWidget;

class MemberGrid : public QObject {
 public:
  // `selection` is the list the ticks are written to; it outlives the grid.
  MemberGrid(CGridCtrl* grid, MemberSelectionList& selection);

  // Creates the grid window over `rect` of `parent` with its headings, widths,
  // colours and the heading's tick box.
  void Create(QWidget* parent, const CRect& rect, int id);

  // One row per member. The rows and their ticks are rebuilt unless
  // KeepMemberGrid asks to keep them and they still match the members;
  // `restoreTicks` (may be null) ticks the rows it lists after a rebuild.
  // True when the rows were rebuilt.
  bool Fill(const MemberSelectionList* restoreTicks);
  // Only the heading row stays.
  void Clear();

  // A click reported on the heading's box ticks or unticks every row as the
  // user asked: a click inside the box has toggled it already.
  void OnHeadingClick();
  // The heading follows the member rows; the selection list is rewritten from
  // the ticks, in member order, and never names a row beyond the members.
  void RebuildSelection();
  void SelectAll();
  void Invert();

  bool IsTicked(int row) const;
  void SetTick(int row, bool ticked);
  // Members ticked, in member order.
  std::vector<int> TickedMembers() const;

  CGridCtrl* Grid() const { return grid_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CGridCtrl* grid_;
  MemberSelectionList& selection_;
  bool headingTickedBeforePress_ = false;
};

// The test-area grid of member i: one row per test area under the headings.
void FillAreaGrid(CGridCtrl& grid, int i, DisplayRules rules = DisplayRules::Form,
                  const std::string* coreTexts = nullptr);
