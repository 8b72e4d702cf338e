/*
 * Describes the 17 standard table files: each has a name, header length, field map, target rows
 * and failure message. Each ReadX function reads one entry by its fixed index, while
 * LoadAllStandardTables reads every entry in array order. The file-name lookups find the entry
 * whose target starts at the given rows, comparing pointers. A file that cannot be read shows its
 * message and leaves its table as it was.
 */
#include "tables/TableLoaders.h"

#include <string>
#include <variant>

#include "app/AppState.h"
#include "platform/Text.h"

namespace {

// Key, then columns 0 to 12: 14 values per row, so elements 13 to 16 stay 0 in these tables.
constexpr std::int8_t K = kKeyField;
// Key, then carbonation 0.0 .. 6.0 mm.
constexpr std::int8_t kConversionFields[] = {K, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// Key, then up to 1.0 mm, 1.5 .. 6.0 mm and 7 .. 10 mm.
constexpr std::int8_t kGuizhouConversionFields[] = {K, 2,  3,  4,  5,  6,  7,  8,
                                                    9, 10, 11, 12, 13, 14, 15, 16};
// Key; upward 90, 60, 45, 30; downward 90, 60, 45, 30.
constexpr std::int8_t kAngleFields[] = {K, 0, 2, 3, 4, 11, 9, 8, 7};
// Key; upward 90, 75, 60, 45, 30, 15; downward 90, 75, 60, 45, 30, 15.
constexpr std::int8_t kGuizhouAngleFields[] = {K, 0, 1, 2, 3, 4, 5, 11, 10, 9, 8, 7, 6};
// Key, then two values: top and bottom surface, upper and lower factor,
// straggler and outlier value.
constexpr std::int8_t kKeyAndTwoFields[] = {K, 0, 1};

}  // namespace

// headerBytes counts the bytes skipped before the first value. The ReadX functions index this
// array, so reordering it changes which file each reads. Each span covers its table's whole
// capacity: 300 rows, except 10 for the Guizhou surface table and 100 for Grubbs.
constexpr std::array<StandardTableFile, kStandardTableFileCount> StandardTableFiles = {{
    {"AngleModify.TXT", 38, kAngleFields, std::span(NationalAngleCorrection),
     &msg::kReadAngleModifyFailed},
    {"CastModify.TXT", 39, kKeyAndTwoFields, std::span(NationalSurfaceCorrection),
     &msg::kReadCastModifyFailed},
    {"IntensityModify.TXT", 69, kConversionFields, std::span(NationalConversion),
     &msg::kReadIntensityModifyFailed},
    {"PumpIntensityModify.TXT", 82, kConversionFields, std::span(NationalPumpedConversion),
     &msg::kReadPumpIntensityModifyFailed},
    {"BJIntensityModify.TXT", 69, kConversionFields, std::span(BeijingConversion),
     &msg::kReadBJIntensityModifyFailed},
    {"SDIntensityModify.TXT", 55, kConversionFields, std::span(ShandongConversion),
     &msg::kReadSDIntensityModifyFailed},
    {"LNPumpIntensityModify.TXT", 69, kConversionFields, std::span(LiaoningPumpedConversion),
     &msg::kReadLNPumpIntensityModifyFailed},
    {"SD_JDZxzb.txt", 38, kAngleFields, std::span(ShandongAngleCorrection),
     &msg::kReadSD_JDZxzbFailed},
    {"SD_BS_CEMxzb.txt", 53, kKeyAndTwoFields, std::span(ShandongPumpedSurfaceCorrection),
     &msg::kReadSD_BS_CEMxzbFailed},
    {"SD_sxxxsb.txt", 24, kKeyAndTwoFields, std::span(LimitFactorTable),
     &msg::kReadSD_sxxxsbFailed},
    {"SD_GLBSljzb.txt", 23, kKeyAndTwoFields, std::span(GrubbsTable), &msg::kReadSD_GLBSljzbFailed},
    {"ZJLS_qdhszb.txt", 72, kConversionFields, std::span(ZhejiangPebbleConversion),
     &msg::kReadZJLS_qdhszbFailed},
    {"FJ_JDZxzb.txt", 38, kAngleFields, std::span(FujianAngleCorrection),
     &msg::kReadFJ_JDZxzbFailed},
    {"GZ_JDZxzb.txt", 58, kGuizhouAngleFields, std::span(GuizhouAngleCorrection),
     &msg::kReadGZ_JDZxzbFailed},
    {"GZ_CSMxzb.txt", 53, kKeyAndTwoFields, std::span(GuizhouSurfaceCorrection),
     &msg::kReadGZ_CSMxzbFailed},
    {"GZ_FB_qdhszb.TXT", 81, kGuizhouConversionFields, std::span(GuizhouNonPumpedConversion),
     &msg::kReadGZ_FB_qdhszbFailed},
    {"HEN_hntqdhsb.txt", 55, kConversionFields, std::span(HenanConversion),
     &msg::kReadHEN_hntqdhsbFailed},
}};

namespace {

// The row type selects the span alternative, and the table is matched by address. Tables no file
// fills, such as the custom ones, give nullptr.
template <class Row>
const char* TableFileName(const Row* table) {
  for (const StandardTableFile& file : StandardTableFiles) {
    const auto* rows = std::get_if<std::span<Row>>(&file.target);
    if (rows && rows->data() == table) return file.name;
  }
  return nullptr;
}

}  // namespace

// The array's data() is its first row, the same address the entry's span holds.
const char* ConversionTableFileName(const ConversionTable& table) { return TableFileName(table.data()); }
const char* CorrectionTableFileName(const AngleCorrectionRow* table) { return TableFileName(table); }
const char* CorrectionTableFileName(const SurfaceCorrectionRow* table) { return TableFileName(table); }

// The app directory is joined to the name with nothing between, so it must already end with its
// separator.
void ReadStandardTableFile(const StandardTableFile& file) {
  const std::string path = State().m_strAppDir + file.name;
  std::string bytes;
  // The read failed: the message is shown and the table keeps its earlier contents.
  if (!platform::ReadFileBytes(path, bytes)) {
    ShowMessage(*file.failure, platform::MB_OK);
    return;
  }
  // ReadCommaTable ends the text at the first zero byte and never fills beyond the span.
  ReadCommaTable(bytes, file.headerBytes, file.fields, file.target);
}

// Each index matches the file's position in StandardTableFiles, for example 0 for AngleModify.TXT.
void ReadAngleModify() { ReadStandardTableFile(StandardTableFiles[0]); }
void ReadCastModify() { ReadStandardTableFile(StandardTableFiles[1]); }
void ReadIntensityModify() { ReadStandardTableFile(StandardTableFiles[2]); }
void ReadPumpIntensityModify() { ReadStandardTableFile(StandardTableFiles[3]); }
void ReadBJIntensityModify() { ReadStandardTableFile(StandardTableFiles[4]); }
void ReadSDIntensityModify() { ReadStandardTableFile(StandardTableFiles[5]); }
void ReadLNPumpIntensityModify() { ReadStandardTableFile(StandardTableFiles[6]); }
void ReadSD_JDZxzb() { ReadStandardTableFile(StandardTableFiles[7]); }
void ReadSD_BS_CEMxzb() { ReadStandardTableFile(StandardTableFiles[8]); }
void ReadSD_sxxxsb() { ReadStandardTableFile(StandardTableFiles[9]); }
void ReadSD_GLBSljzb() { ReadStandardTableFile(StandardTableFiles[10]); }
void ReadZJLS_qdhszb() { ReadStandardTableFile(StandardTableFiles[11]); }
void ReadFJ_JDZxzb() { ReadStandardTableFile(StandardTableFiles[12]); }
void ReadGZ_JDZxzb() { ReadStandardTableFile(StandardTableFiles[13]); }
void ReadGZ_CSMxzb() { ReadStandardTableFile(StandardTableFiles[14]); }
void ReadGZ_FB_qdhszb() { ReadStandardTableFile(StandardTableFiles[15]); }
void ReadHEN_hntqdhsb() { ReadStandardTableFile(StandardTableFiles[16]); }

// A failed file shows its own message, and the files after it still load.
void LoadAllStandardTables() {
  for (const StandardTableFile& file : StandardTableFiles) ReadStandardTableFile(file);
}
