// Writes the seventeen standard table files shipped in data/ from the formulas
// and anchor values of the national standards; with --check it compares the
// files in a directory with what it would write.
//
//   MakeStandardTables <output dir>
//   MakeStandardTables --check <data dir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

#include "calc/BatchCriticalValues.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "tables/TableLoaders.h"

using platform::Sprintf;

namespace {

constexpr const char* kRowEnd = "\r\n";

// ---- angle and casting-surface corrections ----

// Integer tenths rounded half away from zero: exact, no binary fractions.
int RoundedTenths(int hundredths) {
  return hundredths >= 0 ? (hundredths + 5) / 10 : -((-hundredths + 5) / 10);
}

std::string Tenths(int tenths) { return Sprintf("%.1f", tenths / 10.0); }

// Anchor rows at mean rebound 20, 30, 40, 50 in tenths, in the file's column
// order: upward 90, 60, 45, 30; downward 90, 60, 45, 30.
constexpr int kAngleAnchors[4][8] = {
    {-60, -50, -40, -30, 40, 35, 30, 25},
    {-50, -40, -35, -25, 35, 30, 25, 20},
    {-40, -35, -30, -20, 30, 25, 20, 15},
    {-35, -30, -25, -15, 25, 20, 15, 10},
};

std::string AngleRows() {
  std::string out;
  for (int rebound = 20; rebound <= 50; ++rebound) {
    const int band = std::min((rebound - 20) / 10, 2);
    const int step = rebound - 20 - band * 10;  // 0..10 within the band
    out += Sprintf("%d,", rebound);
    for (int column = 0; column < 8; ++column) {
      const int low = kAngleAnchors[band][column];
      const int high = kAngleAnchors[band + 1][column];
      out += Tenths(RoundedTenths(low * 10 + (high - low) * step)) + ",";
    }
    out += kRowEnd;
  }
  return out;
}

std::string CastRows() {
  std::string out;
  for (int rebound = 20; rebound <= 50; ++rebound) {
    const int top = std::max(25 - (rebound - 20), 0);
    const int bottom = -30 + (rebound - 20);
    out += Sprintf("%d,", rebound) + Tenths(top) + "," + Tenths(bottom) + "," + kRowEnd;
  }
  return out;
}

// ---- conversion tables ----

using Curve = std::function<double(double rebound, double carbonation)>;

double PowerLaw(double a, double b, double c, double rebound, double carbonation) {
  return a * std::pow(rebound, b) * std::pow(10.0, c * carbonation);
}

// One row per 0.2 of mean rebound from `firstTenths` to `lastTenths`, thirteen
// carbonation columns 0.0 .. 6.0 mm; strengths to 0.1 MPa, and 0 outside 10..60.
std::string ConversionRows(int firstTenths, int lastTenths, const Curve& curve) {
  std::string out;
  for (int tenths = firstTenths; tenths <= lastTenths; tenths += 2) {
    const double rebound = tenths / 10.0;
    out += Sprintf("%.1f,", rebound);
    for (int k = 0; k <= 12; ++k) {
      std::string cell = Sprintf("%.1f", curve(rebound, k * 0.5));
      const double shown = platform::Atof(cell);
      if (shown < 10.0 || shown > 60.0) cell = "0";
      out += cell + ",";
    }
    out += kRowEnd;
  }
  return out;
}

// The range factors of the Shandong curves.
double ShandongRangeFactor(double f) {
  if (f > 10 && f <= 15) return f * (1.5357 - 0.0357 * f);
  if (f >= 50 && f < 60) return f * (1.3571 - 0.0071 * f);
  return f;
}

// ---- batch statistics ----

// Factors of the estimation interval from the program's own formula, which
// also serves batch sizes beyond the file.
std::string LimitFactorRows() {
  std::string out;
  for (int n = 5; n < 5 + kTableRows; ++n) {
    const IntervalFactors factors = LimitFactors(n);
    out += Sprintf("%d,%.*f,%.*f,", n, kLimitFactorDecimals, factors.upper, kLimitFactorDecimals,
                   factors.lower);
    out += kRowEnd;
  }
  return out;
}

// The critical values as the national standard prints them, in thousandths:
// n, straggler (0.05 level), outlier (0.01 level). Laboratories check a
// verdict against the printed table, and the values computed from Student's t
// differ from it by 0.001 in about half the rows (n 3: 1.154 computed, 1.155
// printed).
struct PrintedGrubbsRow {
  int n, straggler, outlier;
};
constexpr PrintedGrubbsRow kPrintedGrubbs[] = {
    {3, 1155, 1155}, {4, 1481, 1496}, {5, 1715, 1764}, {6, 1887, 1973}, {7, 2020, 2139},
    {8, 2126, 2274}, {9, 2215, 2387}, {10, 2290, 2482}, {11, 2355, 2564}, {12, 2412, 2636},
    {13, 2462, 2699}, {14, 2507, 2755}, {15, 2549, 2806}, {16, 2585, 2852}, {17, 2620, 2894},
    {18, 2651, 2932}, {19, 2681, 2968}, {20, 2709, 3001}, {21, 2733, 3031}, {22, 2758, 3060},
    {23, 2781, 3087}, {24, 2802, 3112}, {25, 2822, 3135}, {26, 2841, 3157}, {27, 2859, 3178},
    {28, 2876, 3199}, {29, 2893, 3218}, {30, 2908, 3236}, {31, 2924, 3253}, {32, 2938, 3270},
    {33, 2952, 3286}, {34, 2965, 3301}, {35, 2979, 3316}, {36, 2991, 3330}, {37, 3003, 3343},
    {38, 3014, 3356}, {39, 3025, 3369}, {40, 3036, 3381}, {41, 3046, 3393}, {42, 3057, 3404},
    {43, 3067, 3415}, {44, 3075, 3425}, {45, 3085, 3435}, {46, 3094, 3445}, {47, 3103, 3455},
    {48, 3111, 3464}, {49, 3120, 3474}, {50, 3128, 3483}, {51, 3136, 3491}, {52, 3143, 3500},
    {53, 3151, 3507}, {54, 3158, 3516}, {55, 3166, 3524}, {56, 3172, 3531}, {57, 3180, 3539},
    {58, 3186, 3546}, {59, 3193, 3553}, {60, 3199, 3560}, {61, 3205, 3566}, {62, 3212, 3573},
    {63, 3218, 3579}, {64, 3224, 3586}, {65, 3230, 3592}, {66, 3235, 3598}, {67, 3241, 3605},
    {68, 3246, 3610}, {69, 3252, 3617}, {70, 3257, 3622}, {71, 3262, 3627}, {72, 3267, 3633},
    {73, 3272, 3638}, {74, 3278, 3643}, {75, 3282, 3648}, {76, 3287, 3654}, {77, 3291, 3658},
    {78, 3297, 3663}, {79, 3301, 3669}, {80, 3305, 3673}, {81, 3309, 3677}, {82, 3315, 3682},
    {83, 3319, 3687}, {84, 3323, 3691}, {85, 3327, 3695}, {86, 3331, 3699}, {87, 3335, 3704},
    {88, 3339, 3708}, {89, 3343, 3712}, {90, 3347, 3716}, {91, 3350, 3720}, {92, 3355, 3725},
    {93, 3358, 3728}, {94, 3362, 3732}, {95, 3365, 3736}, {96, 3369, 3739}, {97, 3372, 3744},
    {98, 3377, 3747}, {99, 3380, 3750}, {100, 3383, 3754},
};

std::string Thousandths(int value) { return Sprintf("%d.%03d", value / 1000, value % 1000); }

// n = 3 to 100 as printed; the rows beyond the printed table from the formula.
std::string GrubbsRows() {
  std::string out;
  for (const PrintedGrubbsRow& row : kPrintedGrubbs) {
    out += Sprintf("%d,", row.n) + Thousandths(row.straggler) + "," + Thousandths(row.outlier) + ",";
    out += kRowEnd;
  }
  const int printedRows = static_cast<int>(std::size(kPrintedGrubbs));
  for (int n = 3 + printedRows; n < 3 + kGrubbsRows; ++n) {
    out += Sprintf("%d,%.*f,%.*f,", n, kGrubbsDecimals, GrubbsCritical(n, kStragglerLevel),
                   kGrubbsDecimals, GrubbsCritical(n, kOutlierLevel));
    out += kRowEnd;
  }
  return out;
}

std::string NoRows() { return {}; }

struct GeneratedFile {
  const char* name;
  const char* header;  // UTF-8; padded with blanks to the file's header length
  std::function<std::string()> rows;
};

const GeneratedFile kFiles[] = {
    {"AngleModify.TXT", "回弹值角度修正值 JGJ/T23-2011附录C", AngleRows},
    {"CastModify.TXT", "浇筑面修正值 JGJ/T23-2011附录D", CastRows},
    {"IntensityModify.TXT", "换算表由f=0.0250R^2.0108*10^(-0.0358d)算出，个别可与印刷表差0.1",
     [] {
       return ConversionRows(
           200, 600, [](double r, double d) { return PowerLaw(0.0250, 2.0108, -0.0358, r, d); });
     }},
    {"PumpIntensityModify.TXT",
     "泵送混凝土测区强度换算表 JGJ/T23-2011附录B f=0.034488R^1.94*10^(-0.0173d)",
     [] {
       return ConversionRows(
           186, 528, [](double r, double d) { return PowerLaw(0.034488, 1.94, -0.0173, r, d); });
     }},
    {"BJIntensityModify.TXT", "北京泵送侧面 f=0.210595R^1.4863*10^(-0.0062d)",
     [] {
       return ConversionRows(
           200, 600, [](double r, double d) { return PowerLaw(0.210595, 1.4863, -0.0062, r, d); });
     }},
    {"SDIntensityModify.TXT", "山东泵送 f=0.01374R^2.19*10^(-0.0153d)含区段系数",
     [] {
       return ConversionRows(200, 600, [](double r, double d) {
         return ShandongRangeFactor(PowerLaw(0.01374, 2.19, -0.0153, r, d));
       });
     }},
    {"LNPumpIntensityModify.TXT", "辽宁泵送 f=0.049642R^1.833555*10^(-0.01794d)",
     [] {
       return ConversionRows(200, 600, [](double r, double d) {
         return PowerLaw(0.049642, 1.833555, -0.01794, r, d);
       });
     }},
    {"SD_JDZxzb.txt", "山东角度修正表(请放入本地标准)", NoRows},
    {"SD_BS_CEMxzb.txt", "山东泵送不同浇筑面修正表(请放入本地标准)", NoRows},
    {"SD_sxxxsb.txt", "推定区间系数 GB/T50344", LimitFactorRows},
    {"SD_GLBSljzb.txt", "格拉布斯双侧临界值", GrubbsRows},
    {"ZJLS_qdhszb.txt", "浙江卵石测区混凝土强度换算表(请放入本地标准)", NoRows},
    {"FJ_JDZxzb.txt", "福建角度修正表(请放入本地标准)", NoRows},
    {"GZ_JDZxzb.txt", "贵州角度修正表(请放入本地标准)", NoRows},
    {"GZ_CSMxzb.txt", "贵州不同浇筑面修正表(请放入本地标准)", NoRows},
    {"GZ_FB_qdhszb.TXT", "贵州非泵送混凝土强度换算表(请放入本地标准)", NoRows},
    {"HEN_hntqdhsb.txt", "河南商品混凝土强度换算表(请放入本地标准)", NoRows},
};
static_assert(std::size(kFiles) == kStandardTableFileCount);

// The header in GBK, exactly `length` bytes, ending its line.
bool MakeHeader(const char* utf8, int length, std::string& header) {
  bool lossless = false;
  header = platform::Utf8ToGbk(utf8, &lossless);
  const int text = length - 2;
  if (!lossless || static_cast<int>(header.size()) > text) return false;
  header.append(text - header.size(), ' ');
  header += kRowEnd;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::string_view(argv[1]) == "--check";
  if (argc != 2 && !check) {
    std::fprintf(stderr, "usage: %s <output dir> | --check <data dir>\n", argv[0]);
    return 2;
  }
  std::string dir = argv[argc - 1];
  if (dir.back() != '/') dir += '/';

  int failures = 0;
  for (int i = 0; i < kStandardTableFileCount; ++i) {
    const GeneratedFile& file = kFiles[i];
    const StandardTableFile& layout = StandardTableFiles[i];
    if (std::string_view(file.name) != layout.name) {
      std::fprintf(stderr, "%s: out of loading order\n", file.name);
      return 1;
    }
    std::string header;
    if (!MakeHeader(file.header, layout.headerBytes, header)) {
      std::fprintf(stderr, "%s: header does not fit in %d bytes\n", file.name, layout.headerBytes);
      return 1;
    }
    const std::string contents = header + file.rows();
    const std::string path = dir + file.name;
    if (check) {
      std::string shipped;
      if (!platform::ReadFileBytes(path, shipped) || shipped != contents) {
        std::fprintf(stderr, "%s differs from what the generator writes\n", path.c_str());
        ++failures;
      }
    } else if (!platform::WriteFileAtomic(path, contents)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
