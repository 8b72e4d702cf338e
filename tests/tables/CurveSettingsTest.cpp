#include "tables/CurveSettings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Each setting has one entry: the origin record, the companion's sections and
// the editor find it by its name, never by its place.
TEST(CurveSettingsTest, EverySettingHasOneEntryOfItsOwn) {
  std::set<int> settings;
  std::set<std::string> sections, tableTypes;
  for (const CurveSettingEntry& e : kCurveSettings) {
    EXPECT_TRUE(settings.insert(static_cast<int>(e.setting)).second) << e.section;
    EXPECT_TRUE(sections.insert(e.section).second) << e.section;
    EXPECT_EQ(&CurveSettingEntryOf(e.setting), &e) << e.section;
    const bool isTemplate = std::holds_alternative<EquationTemplateSettings*>(e.value);
    EXPECT_EQ(isTemplate, e.setting == CurveSetting::Template) << e.section;
    EXPECT_EQ(e.layout.tableType == nullptr, isTemplate) << e.section;
    if (!isTemplate) EXPECT_TRUE(tableTypes.insert(e.layout.tableType).second) << e.section;
    // The editor starts a custom table from the national table of its shape.
    EXPECT_EQ(e.value.index(), e.national.index()) << e.section;
  }
  EXPECT_EQ(settings.size(), static_cast<size_t>(kCurveSettingCount));
  EXPECT_EQ(*settings.rbegin(), kCurveSettingCount - 1);
}

}  // namespace
