#include "calc/BatchCriticalValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "CalcTestSupport.h"
#include "app/AppState.h"
#include "platform/ProgramDirectory.h"
#include "tables/TableLoaders.h"

namespace {

// Reference values from an arbitrary-precision evaluation that shares no code
// with the program: Student's t through the regularised incomplete beta
// function, the non-central t distribution function by quadrature over the
// chi distribution, and the quantiles by root finding.
TEST(BatchCriticalValuesTest, GrubbsValuesEqualIndependentlyComputedOnes) {
  struct Case {
    int n;
    double straggler, outlier;
    float straggler3, outlier3;  // as a table row holds them
  } cases[] = {
      {103, 3.394136616, 3.764367604, 3.394f, 3.764f},
      {304, 3.727292972, 4.097169954, 3.727f, 4.097f},
      {305, 3.728218814, 4.098070871, 3.728f, 4.098f},
      {2000, 4.205972428, 4.553478753, 4.206f, 4.553f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(GrubbsCritical(c.n, 0.05), c.straggler, 1e-8) << c.n;
    EXPECT_NEAR(GrubbsCritical(c.n, 0.01), c.outlier, 1e-8) << c.n;
    const std::optional<GrubbsRow> row = ComputedGrubbsRow(c.n);
    ASSERT_TRUE(row) << c.n;
    EXPECT_EQ(row->nAreas, c.n);
    EXPECT_EQ(row->fStraggler, c.straggler3) << c.n;
    EXPECT_EQ(row->fOutlier, c.outlier3) << c.n;
  }
}

TEST(BatchCriticalValuesTest, LimitFactorsEqualIndependentlyComputedOnes) {
  struct Case {
    int n;
    double upper, lower;
    float upper5, lower5;
  } cases[] = {
      {10, 1.017298838, 2.910963413, 1.01730f, 2.91096f},
      {304, 1.507732438, 1.798554822, 1.50773f, 1.79855f},
      {305, 1.507945966, 1.798286538, 1.50795f, 1.79829f},
      {2000, 1.589648316, 1.702563605, 1.58965f, 1.70256f},
  };
  for (const Case& c : cases) {
    const IntervalFactors factors = LimitFactors(c.n);
    EXPECT_NEAR(factors.upper, c.upper, 1e-8) << c.n;
    EXPECT_NEAR(factors.lower, c.lower, 1e-8) << c.n;
    const std::optional<LimitFactorRow> row = ComputedLimitFactorRow(c.n);
    ASSERT_TRUE(row) << c.n;
    EXPECT_EQ(row->nAreas, c.n);
    EXPECT_EQ(row->fUpper, c.upper5) << c.n;
    EXPECT_EQ(row->fLower, c.lower5) << c.n;
  }
}

TEST(BatchCriticalValuesTest, SizesWithoutValuesGetNoRow) {
  EXPECT_FALSE(ComputedGrubbsRow(2));
  EXPECT_FALSE(ComputedGrubbsRow(-5));
  EXPECT_FALSE(ComputedLimitFactorRow(1));
  EXPECT_FALSE(ComputedLimitFactorRow(0));
  // The largest batch a project can hold still gets both.
  EXPECT_TRUE(ComputedGrubbsRow(kMaxMembers * kMaxAreas));
  EXPECT_TRUE(ComputedLimitFactorRow(kMaxMembers * kMaxAreas));
}

// A computed row is the row the shipped file holds wherever the file follows
// the formula: every limit-factor row, and the Grubbs rows past the printed table.
class ShippedTablesTest : public calctest::CalcTest {
 protected:
  void SetUp() override {
    CalcTest::SetUp();
    State().m_strAppDir = platform::ProgramDirectory();
    LoadAllStandardTables();
  }
};

TEST_F(ShippedTablesTest, ComputedRowsEqualTheFilesRows) {
  int rows = 0;
  for (const LimitFactorRow& row : LimitFactorTable) {
    const std::optional<LimitFactorRow> computed = ComputedLimitFactorRow(row.nAreas);
    ASSERT_TRUE(computed) << row.nAreas;
    EXPECT_EQ(computed->fUpper, row.fUpper) << row.nAreas;
    EXPECT_EQ(computed->fLower, row.fLower) << row.nAreas;
    ++rows;
  }
  EXPECT_EQ(rows, kTableRows);
  EXPECT_EQ(LimitFactorTable.back().nAreas, 304);
  ASSERT_EQ(GrubbsTable.back().nAreas, 102);
  for (const GrubbsRow& row : {GrubbsTable[kGrubbsRows - 2], GrubbsTable[kGrubbsRows - 1]}) {
    const std::optional<GrubbsRow> computed = ComputedGrubbsRow(row.nAreas);
    ASSERT_TRUE(computed) << row.nAreas;
    EXPECT_EQ(computed->fStraggler, row.fStraggler) << row.nAreas;
    EXPECT_EQ(computed->fOutlier, row.fOutlier) << row.nAreas;
  }
}

}  // namespace
