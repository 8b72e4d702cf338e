#include "tables/CurveSettingOrigins.h"

#include <gtest/gtest.h>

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
  // Whether each setting still holds what SetEverySetting gave it, in the order of CurveSetting.
  static std::vector<bool> Held() {
    return {EquationTemplate.fA == 2.0f && EquationTemplate.nTemplate == 2,
            CustomConversion[0].strKey == "30.0" && CustomConversion[0].fStrength[0] == 31.5f,
            CustomPumpedConversion[3].fStrength[1] == 33.5f,
            CustomAngleCorrection[1].nKey == 30 && CustomAngleCorrection[1].fCorrection[12] == -1.5f,
            CustomSurfaceCorrection[0].fSide == 0.5f};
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
};

constexpr CurveSetting kSettings[kCurveSettingCount] = {CurveSetting::Template, CurveSetting::Conversion,
                                                         CurveSetting::PumpedConversion, CurveSetting::Angle,
                                                         CurveSetting::Surface};

TEST_F(CurveSettingOriginsTest, TheRunStartsWithNothingSet) {
  for (CurveSetting s : kSettings) EXPECT_EQ(OriginOf(s), SettingOrigin::NotSet) << static_cast<int>(s);
}

// Each setting goes by its own record: a companion's setting is forgotten
// whatever the others are, an edited one or one never marked is kept.
TEST_F(CurveSettingOriginsTest, OnlyWhatACompanionBroughtIsForgotten) {
  for (int companion = 0; companion < kCurveSettingCount; ++companion) {
    for (SettingOrigin others : {SettingOrigin::NotSet, SettingOrigin::Editor, SettingOrigin::Companion}) {
      ResetStandardTables();
      SetEverySetting();
      for (int s = 0; s < kCurveSettingCount; ++s) {
        if (s == companion) {
          MarkRestoredFromCompanion(kSettings[s]);
        } else if (others == SettingOrigin::Editor) {
          MarkEditedInThisRun(kSettings[s]);
        } else if (others == SettingOrigin::Companion) {
          MarkRestoredFromCompanion(kSettings[s]);
        }
      }
      ForgetCompanionCurveSettings();
      const std::vector<bool> held = Held();
      for (int s = 0; s < kCurveSettingCount; ++s) {
        const bool forgotten = s == companion || others == SettingOrigin::Companion;
        EXPECT_EQ(held[s], !forgotten) << companion << " " << static_cast<int>(others) << " " << s;
        if (forgotten) {
          EXPECT_TRUE(Cleared(kSettings[s])) << companion << " " << s;
        }
        EXPECT_EQ(OriginOf(kSettings[s]), forgotten ? SettingOrigin::NotSet : others) << companion << " " << s;
      }
    }
  }
}

TEST_F(CurveSettingOriginsTest, TheLastWriterDecides) {
  SetEverySetting();
  // Edited after a companion restored it: the run's own now.
  MarkRestoredFromCompanion(CurveSetting::Template);
  MarkEditedInThisRun(CurveSetting::Template);
  // Restored by a companion after it was edited: that project's.
  MarkEditedInThisRun(CurveSetting::Surface);
  MarkRestoredFromCompanion(CurveSetting::Surface);
  ForgetCompanionCurveSettings();
  EXPECT_EQ(OriginOf(CurveSetting::Template), SettingOrigin::Editor);
  EXPECT_EQ(EquationTemplate.fA, 2.0f);
  EXPECT_EQ(OriginOf(CurveSetting::Surface), SettingOrigin::NotSet);
  EXPECT_TRUE(Cleared(CurveSetting::Surface));
  // Forgetting twice changes nothing more.
  ForgetCompanionCurveSettings();
  EXPECT_EQ(EquationTemplate.fA, 2.0f);
}

TEST_F(CurveSettingOriginsTest, ResettingTheTablesForgetsTheOrigins) {
  for (CurveSetting s : kSettings) MarkEditedInThisRun(s);
  ResetStandardTables();
  for (CurveSetting s : kSettings) EXPECT_EQ(OriginOf(s), SettingOrigin::NotSet) << static_cast<int>(s);
}

}  // namespace
