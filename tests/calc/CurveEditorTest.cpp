/*
 * Tests CurveTableEditor, which turns a national conversion or correction table into rows of cell
 * texts and lets cells be edited and rows added. It saves the rows into the matching custom table
 * and, on OK, sets the current member's curve or the equation template. The fixture fills the
 * first row of four national tables and sets up member 0 as the current member, so each test knows
 * the cells an editor starts with. The fixture's host records every message box and returns
 * answers queued with pushAnswer; the OK tests choose Yes or No that way.
 */
#include "calc/CurveEditor.h"

#include <gtest/gtest.h>

#include <string>

#include "CalcTestSupport.h"

namespace {

// The four table types, in the form CanonicalTableType returns them.
constexpr const char* kConversion = "测区混凝土强度换算表";
constexpr const char* kPumped = "泵送混凝土强度换算表";
constexpr const char* kAngle = "角度修正表";
constexpr const char* kSurface = "测试面修正表";

class CurveEditorTest : public calctest::CalcTest {
 protected:
  // Angle element e gets -0.1 * (e + 1), so element 0 is -0.1 and element 11 is -1.2, and a shown
  // cell tells which element the layout takes.
  void SetUp() override {
    CalcTest::SetUp();
    calctest::SetConversionRow(NationalConversion, 0, 20.0, {10.3f, 10.1f});
    calctest::SetConversionRow(NationalPumpedConversion, 0, 18.6, {12.5f});
    NationalAngleCorrection[0].nKey = 20;
    for (int e = 0; e < 12; ++e) NationalAngleCorrection[0].fCorrection[e] = -0.1f * (e + 1);
    NationalSurfaceCorrection[0] = {20, 2.5f, -3.0f, 0};
    calctest::SetMember(0, "国家统一新版", 1, 35);
    State().m_nCurMember = 0;
  }
};

TEST_F(CurveEditorTest, EachTableTypeLaysOutItsNationalTable) {
  // The conversion layouts hold a key column plus 13 strength columns, the angle layout a key plus
  // 9, and the surface layout a key plus 3. The ninth angle column is element 12, which SetUp
  // leaves 0 and so shows "0.0".
  struct Case {
    const char* tableType;
    int rows, columns;
    const char* lastHeading;
    int valueWidth;
    std::vector<std::string> firstRow;
  } cases[] = {
      {kConversion, 201, 14, ">=6.0", 50,
       {"20.0", "10.3", "10.1", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0",
        "0.0"}},
      {kPumped, 172, 14, ">=6.0", 50,
       {"18.6", "12.5", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0",
        "0.0"}},
      // Upward 90, 60, 45, 30, downward 30, 45, 60, 90 (elements 0, 2, 3, 4, 7, 8, 9, 11).
      {kAngle, 31, 10, "水平0°", 70,
       {"20", "-0.1", "-0.3", "-0.4", "-0.5", "-0.8", "-0.9", "-1.0", "-1.2", "0.0"}},
      {kSurface, 31, 4, "侧面修正值", 150, {"20", "2.5", "-3.0", "0.0"}},
  };
  for (const Case& c : cases) {
    CurveTableEditor editor(c.tableType, "国家统一新版");
    ASSERT_NE(editor.Layout(), nullptr) << c.tableType;
    EXPECT_EQ(editor.Layout()->columnCount, c.columns) << c.tableType;
    EXPECT_STREQ(editor.Layout()->headings[0], "Rm");
    EXPECT_STREQ(editor.Layout()->headings[c.columns - 1], c.lastHeading);
    EXPECT_EQ(editor.Layout()->keyWidth, 50);
    EXPECT_EQ(editor.Layout()->valueWidth, c.valueWidth);
    ASSERT_EQ(static_cast<int>(editor.Rows().size()), c.rows) << c.tableType;
    EXPECT_EQ(editor.Rows()[0], c.firstRow) << c.tableType;
  }
}

TEST_F(CurveEditorTest, EnglishItemsChooseTheSameLayoutsAndOtherChoicesNone) {
  // Only the English text with its trailing space maps to the surface table; without the space the
  // text comes back unchanged.
  EXPECT_EQ(CanonicalTableType("Test surfaceCorrection table "), kSurface);
  EXPECT_EQ(CanonicalTableType("Test surfaceCorrection table"), "Test surfaceCorrection table");
  EXPECT_EQ(CanonicalTableType("Angle correction table"), kAngle);
  EXPECT_EQ(CanonicalTemplate("China new curve"), "国家统一新版");
  EXPECT_EQ(CanonicalTemplate(""), "");
  // An empty template gives no layout and no rows, and so does an unknown table type with a known
  // template.
  EXPECT_EQ(CurveTableEditor(kAngle, "").Layout(), nullptr);
  EXPECT_TRUE(CurveTableEditor(kAngle, "").Rows().empty());
  EXPECT_TRUE(CurveTableEditor("角度", "国家统一新版").Rows().empty());
}

TEST_F(CurveEditorTest, AngleAndSurfaceRowsSaveIntoTheirColumns) {
  for (int e = 0; e < 13; ++e) CustomAngleCorrection[0].fCorrection[e] = 99.0f;
  CurveTableEditor angle(kAngle, "国家统一新版");
  // After ClearTable the added row is the only one, and its key 0.2 is NextTableKey's answer with
  // no previous key.
  angle.ClearTable();
  ASSERT_TRUE(angle.AddTableRow());
  EXPECT_EQ(angle.Rows()[0][0], "0.2");
  angle.EndCellEdit(0, 0, "50.2");
  for (int c = 1; c <= 9; ++c) angle.EndCellEdit(0, c, std::to_string(c) + ".5");
  angle.SaveToCustomCurve();
  const AngleCorrectionRow& row = CustomAngleCorrection[0];
  EXPECT_EQ(row.nKey, 50);
  const int elements[] = {0, 2, 3, 4, 7, 8, 9, 11, 12};
  // Columns 1..9 map to elements 0, 2, 3, 4, 7, 8, 9, 11, 12, so column c, typed as c.5, lands in
  // the element at index c - 1.
  for (int c = 1; c <= 9; ++c) EXPECT_EQ(row.fCorrection[elements[c - 1]], c + 0.5f) << c;
  for (int untouched : {1, 5, 6, 10}) EXPECT_EQ(row.fCorrection[untouched], 99.0f);  // 75° and 15°

  // The surface editor starts from the national rows, so saving after one edit writes row 0 with
  // only its side value replaced.
  CurveTableEditor surface(kSurface, "国家统一新版");
  surface.EndCellEdit(0, 3, "0.7");
  surface.SaveToCustomCurve();
  EXPECT_EQ(CustomSurfaceCorrection[0].nKey, 20);
  EXPECT_EQ(CustomSurfaceCorrection[0].fTop, 2.5f);
  EXPECT_EQ(CustomSurfaceCorrection[0].fBottom, -3.0f);
  EXPECT_EQ(CustomSurfaceCorrection[0].fSide, 0.7f);
  EXPECT_EQ(CustomSurfaceCorrection[30].nKey, 0);  // the national row 30 is empty
}

TEST_F(CurveEditorTest, ClearedListOfThreeRowsReplacesOnlyThreeCustomRows) {
  for (int r = 0; r < 5; ++r) calctest::SetConversionRow(CustomConversion, r, 40.0 + r, {33.0f});
  CurveTableEditor editor(kConversion, "国家统一新版");
  editor.ClearTable();
  for (int r = 0; r < 3; ++r) ASSERT_TRUE(editor.AddTableRow());
  editor.EndCellEdit(2, 1, "21.5");
  // The cleared list holds keys 0.2, 0.4 and 0.6, so saving replaces custom rows 0..2 and leaves
  // rows 3 and 4, keyed 43.0 and 44.0, as they were.
  editor.SaveToCustomCurve();
  EXPECT_EQ(CustomConversion[0].strKey, "0.2");
  EXPECT_EQ(CustomConversion[1].strKey, "0.4");
  EXPECT_EQ(CustomConversion[2].strKey, "0.6");
  EXPECT_EQ(CustomConversion[0].fStrength[0], 0.0f);  // an empty cell is 0
  EXPECT_EQ(CustomConversion[2].fStrength[0], 21.5f);
  EXPECT_EQ(CustomConversion[3].strKey, "43.0");
  EXPECT_EQ(CustomConversion[3].fStrength[0], 33.0f);
}

TEST_F(CurveEditorTest, ConversionKeysAreStoredAsTheLookupWritesThem) {
  struct Case {
    const char* typed;
    const char* stored;
  } cases[] = {{"20", "20.0"}, {" 20.0", "20.0"}, {"35.25", "35.2"}, {"abc", "abc"}, {"0x14", "0x14"}};
  for (const Case& c : cases) {
    CurveTableEditor editor(kPumped, "国家统一新版");
    editor.EndCellEdit(0, 0, c.typed);
    editor.SaveToCustomCurve();
    EXPECT_EQ(CustomPumpedConversion[0].strKey, c.stored) << c.typed;
  }
  // Values read strictly: no "nan", "inf", hexadecimal or trailing junk.
  for (const char* junk : {"nan", "inf", "0x10", "1e3", "12abc"}) {
    // Column 1 of the conversion layout is strength element 0, which a rejected text leaves at 0.
    CurveTableEditor editor(kConversion, "国家统一新版");
    editor.EndCellEdit(0, 1, junk);
    editor.SaveToCustomCurve();
    EXPECT_EQ(CustomConversion[0].fStrength[0], 0.0f) << junk;
  }
}

TEST_F(CurveEditorTest, NextKeyIsTheLastPlusAFifthInSinglePrecision) {
  const std::string keys[] = {"50.0", "20.9", "junk"};
  // With no previous key, or one that does not parse, the next key is 0.2. Otherwise the key is
  // read as a float, 0.2 is added in float and the sum is printed with one decimal, so 20.9 gives
  // 21.1.
  EXPECT_EQ(NextTableKey(nullptr), "0.2");
  EXPECT_EQ(NextTableKey(&keys[0]), "50.2");
  EXPECT_EQ(NextTableKey(&keys[1]), "21.1");
  EXPECT_EQ(NextTableKey(&keys[2]), "0.2");
}

TEST_F(CurveEditorTest, TheListStopsAtThreeHundredRows) {
  CurveTableEditor editor(kConversion, "国家统一新版");
  int added = 0;
  while (editor.AddTableRow()) ++added;
  // The national conversion layout starts with 201 rows, so 99 more fit before AddTableRow refuses
  // at 300.
  EXPECT_EQ(added, 300 - 201);
  ASSERT_EQ(editor.Rows().size(), 300u);
  editor.SaveToCustomCurve();
  // The last allowed row, index 299, is saved into the custom table as well.
  EXPECT_EQ(CustomConversion[299].strKey, editor.Rows()[299][0]);
}

TEST_F(CurveEditorTest, EmptySelectionSetsTheEquationTemplateWithTheTypedParameters) {
  EquationTemplate.fB = 7.0f;
  EquationTemplate.fD = 8.0f;
  // An empty table type and template take the equation-template branch: the four boxes feed fA to
  // fD in order, the member's curve becomes the template name, and no message is shown.
  CurveTableEditor editor("", "");
  EXPECT_EQ(editor.OnOK({"1.5", "", "nan", ""}), CurveTableEditor::OkResult::Applied);
  EXPECT_EQ(EquationTemplate.fA, 1.5f);
  EXPECT_EQ(EquationTemplate.fB, 7.0f);  // an empty box leaves its parameter
  EXPECT_EQ(EquationTemplate.fC, 0.0f);
  EXPECT_EQ(EquationTemplate.fD, 8.0f);
  EXPECT_EQ(MemberInfo[0].strCurve, "方程模板");
  EXPECT_TRUE(host.messages().empty());
}

TEST_F(CurveEditorTest, OkAsksOnlyForUnsavedEditsAndGivesTheCustomCurve) {
  struct Case {
    const char* name;
    bool edit, saveFirst, editAfterSave;
    int answer;
    bool asked;
    const char* curve;
  } cases[] = {
      {"no edit: no question", false, false, false, 0, false, "专业曲线"},
      {"unsaved edit, Yes", true, false, false, platform::IDYES, true, "专业曲线"},
      {"unsaved edit, No", true, false, false, platform::IDNO, true, "国家统一新版"},
      {"edit saved", true, true, false, 0, false, "专业曲线"},
      {"edit after the save, No", true, true, true, platform::IDNO, true, "国家统一新版"},
  };
  // Each case restores the member's curve and a one-row custom table. A question comes only when
  // an edit is newer than the editor's last save. Yes, or no question at all, leaves the member on
  // the custom curve; No keeps the national curve it had.
  for (const Case& c : cases) {
    MemberInfo[0].strCurve = "国家统一新版";
    CustomConversion = {};
    calctest::SetConversionRow(CustomConversion, 0, 20.0, {9.0f});
    host.clear();
    CurveTableEditor editor(kConversion, "国家统一新版");
    if (c.edit) editor.EndCellEdit(0, 1, "11.1");
    if (c.saveFirst) editor.SaveToCustomCurve();
    if (c.editAfterSave) editor.EndCellEdit(0, 1, "12.2");
    if (c.asked) host.pushAnswer(c.answer);
    EXPECT_EQ(editor.OnOK({"1", "2", "3", "4"}), CurveTableEditor::OkResult::Applied) << c.name;
    EXPECT_EQ(MemberInfo[0].strCurve, c.curve) << c.name;
    ASSERT_EQ(host.messages().size(), c.asked ? 1u : 0u) << c.name;
    if (c.asked) {
      EXPECT_EQ(host.messages()[0].text, "是否保存");
      EXPECT_EQ(host.messages()[0].type, platform::MB_YESNO);
    }
    EXPECT_EQ(EquationTemplate.fA, 0.0f) << c.name;  // the parameters belong to the template
  }
  // Yes saved the edit.
  CurveTableEditor editor(kConversion, "国家统一新版");
  editor.EndCellEdit(0, 1, "11.1");
  // Answering Yes makes OK save the edit first, so the custom table then holds 11.1.
  host.pushAnswer(platform::IDYES);
  editor.OnOK({});
  EXPECT_EQ(CustomConversion[0].fStrength[0], 11.1f);
}

TEST_F(CurveEditorTest, AnEmptyCustomConversionTableIsRefusedWithItsRequest) {
  struct Case {
    const char* pumped;
    const char* request;
  } cases[] = {{"00", "请编辑专业曲线-测区混凝土强度换算值表"},
               {"01", "请编辑专业曲线-测区泵送混凝土强度换算值表"}};
  // Nothing has been saved into the custom conversion table here. OK from the angle editor
  // therefore stays open, leaves the curve and shows one request. The pumped flag, 00 or 01, picks
  // which request text is shown.
  for (const Case& c : cases) {
    MemberRaw[0].strPumped = c.pumped;
    host.clear();
    CurveTableEditor editor(kAngle, "国家统一新版");
    EXPECT_EQ(editor.OnOK({}), CurveTableEditor::OkResult::StaysOpen);
    EXPECT_EQ(MemberInfo[0].strCurve, "国家统一新版");
    ASSERT_EQ(host.texts().size(), 1u);
    EXPECT_EQ(host.texts()[0], c.request);
  }
  // A saved conversion table lets the same OK through.
  MemberRaw[0].strPumped = "00";
  // Saving the unedited conversion editor writes the national rows into the custom table, which is
  // enough for the same OK to apply the custom curve.
  CurveTableEditor conversion(kConversion, "国家统一新版");
  conversion.SaveToCustomCurve();
  EXPECT_EQ(conversion.OnOK({}), CurveTableEditor::OkResult::Applied);
  EXPECT_EQ(MemberInfo[0].strCurve, "专业曲线");
}

TEST_F(CurveEditorTest, TwoEditorsKeepTheirOwnCellsAndFlags) {
  CurveTableEditor first(kConversion, "国家统一新版");
  CurveTableEditor second(kConversion, "国家统一新版");
  // Each editor keeps its own cells and Edited/Saved flags: the edit to the first neither reaches
  // the second's cells nor marks it edited, and saving the second marks only the second saved.
  first.EndCellEdit(0, 1, "44.4");
  second.SaveToCustomCurve();
  EXPECT_EQ(second.Rows()[0][1], "10.3");
  EXPECT_TRUE(first.Edited());
  EXPECT_FALSE(first.Saved());
  EXPECT_FALSE(second.Edited());
  EXPECT_TRUE(second.Saved());
}

}  // namespace
