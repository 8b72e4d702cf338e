#include "tables/CurveSettingOrigins.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <type_traits>
#include <variant>
#include <string>
#include <vector>

#include "tables/StandardTables.h"

namespace {

class CurveSettingOriginsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetStandardTables(); }
  void TearDown() override { ResetStandardTables(); }

  // Every setting holds something, as after the editor or a companion.
  static void SetEverySetting() {
    EquationTemplate = {2, 2.0f, 0.05f, 0.1f, 0.0f};
    CustomConversion[0] = {"30.0", {31.5f}};
    CustomPumpedConversion[3] = {"32.0", {0, 33.5f}};
    CustomAngleCorrection[1].nKey = 30;
    CustomAngleCorrection[1].fCorrection[12] = -1.5f;
    CustomSurfaceCorrection[0] = {30, 1.0f, -1.0f, 0.5f};
  }
  // Whether each setting still holds what SetEverySetting gave it.
  static bool Held(CurveSetting setting) {
    switch (setting) {
      case CurveSetting::Template:
        return EquationTemplate.fA == 2.0f && EquationTemplate.nTemplate == 2;
      case CurveSetting::Conversion:
        return CustomConversion[0].strKey == "30.0" && CustomConversion[0].fStrength[0] == 31.5f;
      case CurveSetting::PumpedConversion:
        return CustomPumpedConversion[3].fStrength[1] == 33.5f;
      case CurveSetting::Angle:
        return CustomAngleCorrection[1].nKey == 30 && CustomAngleCorrection[1].fCorrection[12] == -1.5f;
      case CurveSetting::Surface:
        return CustomSurfaceCorrection[0].fSide == 0.5f;
    }
    return false;
  }
  // Nothing left of SetEverySetting in a setting not held: as the program starts.
  static bool Cleared(CurveSetting setting) {
    switch (setting) {
      case CurveSetting::Template:
        return EquationTemplate.nTemplate == 0 && !EquationTemplateIsSet(EquationTemplate);
      case CurveSetting::Conversion:
        return CustomConversion[0].strKey.empty() && CustomConversion[0].fStrength[0] == 0.0f;
      case CurveSetting::PumpedConversion:
        return CustomPumpedConversion[3].strKey.empty() && CustomPumpedConversion[3].fStrength[1] == 0.0f;
      case CurveSetting::Angle:
        return CustomAngleCorrection[1].nKey == 0 && CustomAngleCorrection[1].fCorrection[12] == 0.0f;
      case CurveSetting::Surface:
        return CustomSurfaceCorrection[0].nKey == 0 && CustomSurfaceCorrection[0].fSide == 0.0f;
    }
    return false;
  }
  // The editor wrote the whole setting: every row, or the form and every parameter.
  static void EditWhole(CurveSetting setting) {
    if (setting != CurveSetting::Template) return MarkRowsWrittenInThisRun(setting, kTableRows);
    for (TemplatePart part : kTemplateParts) MarkTemplatePartTyped(part);
  }
  static constexpr TemplatePart kTemplateParts[] = {TemplatePart::Form, TemplatePart::A, TemplatePart::B,
                                                    TemplatePart::C, TemplatePart::D};
};

TEST_F(CurveSettingOriginsTest, TheRunStartsWithNothingSet) {
  for (const CurveSettingEntry& e : kCurveSettings)
    EXPECT_EQ(OriginOf(e.setting), SettingOrigin::NotSet) << e.section;
}

// Each setting goes by its own record: a companion's setting is forgotten
// whatever the others are, an edited one or one never marked is kept.
TEST_F(CurveSettingOriginsTest, OnlyWhatACompanionBroughtIsForgotten) {
  for (const CurveSettingEntry& companion : kCurveSettings) {
    for (SettingOrigin others : {SettingOrigin::NotSet, SettingOrigin::Editor, SettingOrigin::Companion}) {
      ResetStandardTables();
      SetEverySetting();
      for (const CurveSettingEntry& e : kCurveSettings) {
        if (e.setting == companion.setting || others == SettingOrigin::Companion)
          MarkRestoredFromCompanion(e.setting);
        else if (others == SettingOrigin::Editor)
          EditWhole(e.setting);
      }
      ForgetCompanionCurveSettings();
      for (const CurveSettingEntry& e : kCurveSettings) {
        const bool forgotten = e.setting == companion.setting || others == SettingOrigin::Companion;
        const std::string what = std::string(companion.section) + " " + e.section;
        EXPECT_EQ(Held(e.setting), !forgotten) << what << " " << static_cast<int>(others);
        if (forgotten) {
          EXPECT_TRUE(Cleared(e.setting)) << what;
        }
        EXPECT_EQ(OriginOf(e.setting), forgotten ? SettingOrigin::NotSet : others) << what;
      }
    }
  }
}

// A table the editor saved a short list over: its rows are the run's, the
// companion's rows after them go with the companion's project.
TEST_F(CurveSettingOriginsTest, TheRowsTheEditorWroteStayAndTheCompanionsRowsAfterThemGo) {
  for (const CurveSettingEntry& e : kCurveSettings) {
    if (e.setting == CurveSetting::Template) continue;
    ResetStandardTables();
    // The companion's table: rows 0 to 9, row 20 after a gap.
    for (int r : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 20}) {
      CustomConversion[r] = {std::to_string(20 + r) + ".0", {10.0f + r}};
      CustomPumpedConversion[r] = CustomConversion[r];
      CustomAngleCorrection[r].nKey = 20 + r;
      CustomSurfaceCorrection[r] = {20 + r, 1.0f, -1.0f, 0.0f};
    }
    MarkRestoredFromCompanion(e.setting);
    EXPECT_EQ(OriginOfRow(e.setting, 9), SettingOrigin::Companion) << e.section;
    // A row the companion left empty is as the program starts.
    EXPECT_EQ(OriginOfRow(e.setting, 10), SettingOrigin::NotSet) << e.section;
    MarkRowsWrittenInThisRun(e.setting, 3);
    EXPECT_EQ(OriginOf(e.setting), SettingOrigin::Companion) << e.section;

    ForgetCompanionCurveSettings();
    for (int r = 0; r < 25; ++r) {
      const bool kept = r < 3;
      const bool rowEmpty = std::visit([&](auto* value) {
        if constexpr (std::is_same_v<decltype(value), EquationTemplateSettings*>) return true;
        else return RowHoldsNothing((*value)[r]);
      }, e.value);
      EXPECT_EQ(rowEmpty, !kept) << e.section << " row " << r;
      EXPECT_EQ(OriginOfRow(e.setting, r), kept ? SettingOrigin::Editor : SettingOrigin::NotSet) << r;
    }
    EXPECT_EQ(OriginOf(e.setting), SettingOrigin::Editor) << e.section;
    // The other custom tables were not the companion's: untouched.
    for (const CurveSettingEntry& other : kCurveSettings)
      if (other.setting != e.setting && other.setting != CurveSetting::Template)
        EXPECT_EQ(OriginOf(other.setting), SettingOrigin::NotSet) << other.section;
  }
  EXPECT_EQ(CustomConversion[3].strKey, "23.0");  // the last table's neighbours keep their rows
}

// A companion's table replaces the run's whole table, the rows the editor
// wrote before included: they are that project's now, and go with it.
TEST_F(CurveSettingOriginsTest, ACompanionsTableReplacesTheRowsTheEditorWroteBefore) {
  CustomAngleCorrection[0].nKey = 40;
  MarkRowsWrittenInThisRun(CurveSetting::Angle, 1);
  CustomAngleCorrection[0].nKey = 30;  // as the companion gives it
  MarkRestoredFromCompanion(CurveSetting::Angle);
  EXPECT_EQ(OriginOfRow(CurveSetting::Angle, 0), SettingOrigin::Companion);
  ForgetCompanionCurveSettings();
  EXPECT_EQ(CustomAngleCorrection[0].nKey, 0);
  EXPECT_EQ(OriginOf(CurveSetting::Angle), SettingOrigin::NotSet);
  // Forgetting twice changes nothing more.
  CustomAngleCorrection[0].nKey = 50;
  MarkRowsWrittenInThisRun(CurveSetting::Angle, 1);
  ForgetCompanionCurveSettings();
  ForgetCompanionCurveSettings();
  EXPECT_EQ(CustomAngleCorrection[0].nKey, 50);
}

// The template is one formula: the run keeps a companion's template only once
// the editor chose its form and typed every parameter the form uses.
TEST_F(CurveSettingOriginsTest, ACompanionsTemplateTypedOnlyInPartGoesWhole) {
  using P = TemplatePart;
  struct Case {
    const char* what;
    bool companion;                 // a companion brought form 1 with 1, 2, 3 and D 0.5
    int form;                       // the form the template ends with
    std::vector<TemplatePart> typed;
    bool kept;
    float d;                        // D once another project is opened
  } cases[] = {
      {"only A typed", true, 1, {P::A}, false, 0.0f},
      {"only the form chosen", true, 1, {P::Form}, false, 0.0f},
      {"the parameters without the form", true, 1, {P::A, P::B, P::C}, false, 0.0f},
      {"B left empty", true, 1, {P::Form, P::A, P::C}, false, 0.0f},
      {"form and A, B, C: the companion's D goes", true, 1, {P::Form, P::A, P::B, P::C}, true, 0.0f},
      {"the fourth form without D", true, 3, {P::Form, P::A, P::B, P::C}, false, 0.0f},
      {"the fourth form with D", true, 3, {P::Form, P::A, P::B, P::C, P::D}, true, 0.5f},
      {"only A typed, no companion", false, 0, {P::A}, true, 0.0f},
  };
  for (const Case& c : cases) {
    ResetStandardTables();
    if (c.companion) {
      EquationTemplate = {1, 1.0f, 2.0f, 3.0f, 0.5f};
      MarkRestoredFromCompanion(CurveSetting::Template);
    }
    EquationTemplate.nTemplate = c.form;
    EquationTemplate.fA = 7.0f;  // as typed
    for (TemplatePart part : c.typed) MarkTemplatePartTyped(part);
    // Companion while any part is still the companion's.
    EXPECT_EQ(OriginOf(CurveSetting::Template),
              c.companion && c.typed.size() < kTemplatePartCount ? SettingOrigin::Companion : SettingOrigin::Editor)
        << c.what;
    ForgetCompanionCurveSettings();
    EXPECT_EQ(EquationTemplateIsSet(EquationTemplate), c.kept) << c.what;
    EXPECT_EQ(EquationTemplate.fA, c.kept ? 7.0f : 0.0f) << c.what;
    EXPECT_EQ(EquationTemplate.nTemplate, c.kept ? c.form : 0) << c.what;
    EXPECT_EQ(EquationTemplate.fD, c.d) << c.what;
    EXPECT_EQ(OriginOf(CurveSetting::Template), c.kept ? SettingOrigin::Editor : SettingOrigin::NotSet) << c.what;
  }
}

TEST_F(CurveSettingOriginsTest, ResettingTheTablesForgetsTheOrigins) {
  for (const CurveSettingEntry& e : kCurveSettings) EditWhole(e.setting);
  ResetStandardTables();
  for (const CurveSettingEntry& e : kCurveSettings)
    EXPECT_EQ(OriginOf(e.setting), SettingOrigin::NotSet) << e.section;
}

}  // namespace
