#include <gtest/gtest.h>

#include <algorithm>

#include "GridTestSupport.h"
#include "grid/GridCellCheck.h"
#include "grid/GridColors.h"

namespace {

constexpr COLORREF kLines = RGB(255, 0, 0);
constexpr COLORREF kCells = RGB(0, 0, 200);
constexpr COLORREF kHeadings = RGB(0, 200, 0);
constexpr COLORREF kBeyond = RGB(200, 200, 0);

// 6 rows x 4 columns, one fixed row and column; rows 20 high, the fixed
// column 40 wide and the others 50, in a window larger than the cells.
// Cell (r, c) for r, c >= 1 covers x 40 + 50(c-1) .. +49, y 20r .. 20r+19.
class DrawingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    shown.Build(6, 4, 1, 1, 20, 50);
    grid = shown.grid;
    grid->SetColumnWidth(0, 40);
    grid->SetGridLineColor(kLines);
    grid->SetCellBackColor(kCells);
    grid->SetFixedBackColor(kHeadings);
    grid->SetBackgroundColor(kBeyond);
  }
  ShownGrid shown{300, 200};
  CGridCtrl* grid = nullptr;
};

TEST_F(DrawingFixture, LinesHeadingsCellsAndTheAreaBeyond) {
  const QImage image = shown.Grab();
  struct Case {
    const char* what;
    int x, y;
    COLORREF expected;
  };
  const Case cases[] = {
      {"data cell inside", 100, 45, kCells},
      {"data cell's right grid line", 139, 45, kLines},
      {"data cell's bottom grid line", 100, 59, kLines},
      {"last pixel before the line", 138, 58, kCells},
      {"heading row inside", 100, 10, kHeadings},
      {"heading column inside", 20, 70, kHeadings},
      {"corner inside", 20, 10, kHeadings},
      {"heading's lit top edge", 100, 0, GetSysColor(COLOR_3DHIGHLIGHT)},
      {"heading's dark right edge", 139, 10, GetSysColor(COLOR_3DDKSHADOW)},
      {"heading's dark bottom edge", 100, 19, GetSysColor(COLOR_3DDKSHADOW)},
      {"right of the last column", 250, 50, kBeyond},
      {"below the last row", 100, 150, kBeyond},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PixelColor(image, c.x, c.y), c.expected);
  }
}

TEST_F(DrawingFixture, NoGridLinesLeaveTheCellColour) {
  grid->SetGridLines(0);
  const QImage image = shown.Grab();
  EXPECT_EQ(PixelColor(image, 139, 45), kCells);
  EXPECT_EQ(PixelColor(image, 100, 59), kCells);
  grid->SetGridLines(1);
  const QImage horizontal = shown.Grab();
  EXPECT_EQ(PixelColor(horizontal, 139, 45), kCells);
  EXPECT_EQ(PixelColor(horizontal, 100, 59), kLines);
}

TEST_F(DrawingFixture, FocusCellIsFramedAndItsHeadingsSunken) {
  grid->SetFocusCell(3, 2);
  const QImage image = shown.Grab();
  const COLORREF text = grid->GetDefaultCell(false, false)->GetTextClr();
  // Cell (3, 2): x 90..139, y 60..79; the frame stays inside the grid lines.
  EXPECT_EQ(PixelColor(image, 90, 70), text);
  EXPECT_EQ(PixelColor(image, 138, 70), text);
  EXPECT_EQ(PixelColor(image, 100, 60), text);
  EXPECT_EQ(PixelColor(image, 100, 78), text);
  EXPECT_EQ(PixelColor(image, 139, 70), kLines);
  EXPECT_EQ(PixelColor(image, 100, 70), kCells);
  // The heading of its column and of its row show pressed.
  EXPECT_EQ(PixelColor(image, 100, 0), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(PixelColor(image, 0, 70), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(PixelColor(image, 150, 0), GetSysColor(COLOR_3DHIGHLIGHT));
}

TEST_F(DrawingFixture, FocusFrameCoversTheLinePixelsWithoutGridLines) {
  grid->SetGridLines(0);
  grid->SetFocusCell(3, 2);
  const QImage image = shown.Grab();
  const COLORREF text = grid->GetDefaultCell(false, false)->GetTextClr();
  EXPECT_EQ(PixelColor(image, 139, 70), text);
  EXPECT_EQ(PixelColor(image, 100, 79), text);
}

TEST_F(DrawingFixture, SelectedAndColouredCellsFillTheirGridLines) {
  grid->SetSelectedRange(2, 2, 2, 2);
  grid->GetCell(4, 3)->SetBackClr(RGB(10, 20, 30));
  const QImage image = shown.Grab();
  EXPECT_EQ(PixelColor(image, 100, 45), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(PixelColor(image, 139, 59), GetSysColor(COLOR_HIGHLIGHT));
  // Cell (4, 3): x 140..189, y 80..99.
  EXPECT_EQ(PixelColor(image, 150, 90), RGB(10, 20, 30));
  EXPECT_EQ(PixelColor(image, 189, 99), RGB(10, 20, 30));
}

TEST_F(DrawingFixture, CheckBoxIsDrawnAndShowsItsTick) {
  ASSERT_TRUE(grid->SetCellType<CGridCellCheck>(2, 1));
  auto* check = static_cast<CGridCellCheck*>(grid->GetCell(2, 1));
  const QImage clear = shown.Grab();
  const CRect box = check->GetCheckBoxRect();
  ASSERT_FALSE(box.IsRectEmpty());
  EXPECT_GE(box.left, 40);
  EXPECT_LE(box.right, 90);
  check->SetCheck(true);
  const QImage ticked = shown.Grab();
  int boxPixels = 0, tickPixels = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      if (PixelColor(clear, x, y) != kCells) ++boxPixels;
      if (ticked.pixel(x, y) != clear.pixel(x, y)) ++tickPixels;
    }
  }
  EXPECT_GT(boxPixels, box.Width() * 2);
  EXPECT_GT(tickPixels, 4);
  // Outside the box nothing changes.
  EXPECT_EQ(ticked.pixel(85, 45), clear.pixel(85, 45));
}

TEST_F(DrawingFixture, PaintingThroughMemoryShowsTheSamePicture) {
  grid->SetFocusCell(2, 2);
  grid->SetItemText(3, 3, "文字");
  const QImage memory = shown.Grab();
  grid->SetPaintThroughMemory(false);
  const QImage direct = shown.Grab();
  EXPECT_EQ(memory, direct);
}

// Rows of the heading cell (0, col) holding pixels of the sort arrow's dark
// colour, top to bottom.
std::vector<int> ArrowRows(const QImage& image, const CRect& cell) {
  std::vector<int> counts;
  for (int y = cell.top; y < cell.bottom; ++y) {
    int n = 0;
    for (int x = cell.left; x < cell.right; ++x)
      if (PixelColor(image, x, y) == GetSysColor(COLOR_BTNSHADOW)) ++n;
    counts.push_back(n);
  }
  return counts;
}

TEST_F(DrawingFixture, SortArrowShowsOnlyInTheSortedHeadingWhenThereIsRoom) {
  grid->SetRowHeight(0, 24);
  grid->SetColumnWidth(3, 8);
  grid->SortByColumn(2, true);
  CRect sorted, other;
  ASSERT_TRUE(grid->GetCellRect(0, 2, sorted));
  ASSERT_TRUE(grid->GetCellRect(0, 1, other));
  const std::vector<int> ascending = ArrowRows(shown.Grab(), sorted);
  const auto total = [](const std::vector<int>& rows) {
    int n = 0;
    for (int v : rows) n += v;
    return n;
  };
  EXPECT_GT(total(ascending), 10);
  EXPECT_EQ(total(ArrowRows(shown.Grab(), other)), 0);
  // Pointing up: the widest row of the triangle is its base at the bottom.
  const auto widestRow = [](const std::vector<int>& rows) {
    return static_cast<int>(std::max_element(rows.begin(), rows.end()) - rows.begin());
  };
  grid->SortByColumn(2, false);
  const std::vector<int> descending = ArrowRows(shown.Grab(), sorted);
  EXPECT_GT(widestRow(ascending), widestRow(descending));

  // A column too narrow for the arrow shows none; nor does a data row.
  grid->SetSortColumn(3);
  CRect narrow;
  ASSERT_TRUE(grid->GetCellRect(0, 3, narrow));
  EXPECT_EQ(total(ArrowRows(shown.Grab(), narrow)), 0);
}

// The columns of `rect` in `image` holding anything but the cell colour.
struct InkSpan {
  int left = -1;
  int right = -1;  // last inked column
};
InkSpan InkOf(const QImage& image, const CRect& rect) {
  InkSpan ink;
  for (int x = rect.left; x < rect.right; ++x)
    for (int y = rect.top; y < rect.bottom; ++y)
      if (PixelColor(image, x, y) != kCells) {
        if (ink.left < 0) ink.left = x;
        ink.right = x;
        break;
      }
  return ink;
}

// Whether the band of `image` from column `from`, `width` columns wide and
// rows top..bottom, shows again `dy` rows lower from column `to`.
bool SameBand(const QImage& image, int from, int to, int width, int top, int bottom, int dy) {
  for (int x = 0; x < width; ++x)
    for (int y = top; y < bottom; ++y)
      if (image.pixel(from + x, y) != image.pixel(to + x, y + dy)) return false;
  return true;
}

TEST_F(DrawingFixture, TooLongATextShowsItsFirstCharactersWhateverItsAlignment) {
  const std::string name = "一层柱KZ-1(A-3至A-7轴交汇处)加固后复测";
  const std::string start = "一层柱";
  grid->SetColumnWidth(1, 104);
  grid->SetColumnWidth(2, 104);
  struct Case {
    const char* what;
    UINT format;
  };
  const Case cases[] = {
      {"centred, as the member list writes it", DT_CENTER},
      {"centred on one line", DT_CENTER | DT_VCENTER | DT_SINGLELINE},
      {"left-aligned", DT_LEFT | DT_VCENTER | DT_SINGLELINE},
      {"right-aligned", DT_RIGHT | DT_VCENTER | DT_SINGLELINE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Row 1 the long name, row 2 its first characters alone, left-aligned in
    // the same column: their pixels must show again somewhere in row 1.
    grid->SetItemText(1, 1, name);
    grid->GetCell(1, 1)->SetFormat(c.format);
    grid->SetItemText(2, 1, start);
    grid->GetCell(2, 1)->SetFormat(DT_LEFT | (c.format & (DT_VCENTER | DT_SINGLELINE)));
    const QImage image = shown.Grab();
    CRect longCell, startCell;
    ASSERT_TRUE(grid->GetCellRect(1, 1, longCell));
    ASSERT_TRUE(grid->GetCellRect(2, 1, startCell));
    // Inside the grid lines.
    longCell.right--;
    longCell.bottom--;
    startCell.right--;
    startCell.bottom--;
    const InkSpan startInk = InkOf(image, startCell);
    const InkSpan longInk = InkOf(image, longCell);
    ASSERT_GE(startInk.left, 0);
    ASSERT_GE(longInk.left, 0);
    const int width = startInk.right - startInk.left + 1;
    bool found = false;
    for (int x = longCell.left; x + width <= longCell.right && !found; ++x)
      found = SameBand(image, startInk.left, x, width, startCell.top, startCell.bottom,
                       longCell.top - startCell.top);
    EXPECT_TRUE(found) << "the first characters are not to be seen";
    // The shortened text keeps off the cell's edges, where a clipped one runs
    // into them.
    EXPECT_GT(longInk.left, longCell.left);
    EXPECT_LT(longInk.right, longCell.right - 1);
  }
}

TEST(GridDrawingTest, EmptyGridShowsOnlyTheBackground) {
  ShownGrid shown(200, 100);
  shown.grid->SetBackgroundColor(kBeyond);
  const QImage image = shown.Grab();
  for (int y = 0; y < image.height(); y += 7)
    for (int x = 0; x < image.width(); x += 7) ASSERT_EQ(PixelColor(image, x, y), kBeyond) << x << "," << y;
}

}  // namespace
