#pragma once
// The project and personnel texts as their dialogs edit them, with the default
// texts remembered in an INI file of the program directory (one section per
// field label, key "Name").
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "app/Records.h"

struct InfoField {
  const char* label;  // shown beside the field; also its INI section
  int controlId;
  int index;          // in ProjectInfo or PersonnelInfo
};

inline constexpr InfoField kProjectInfoFields[] = {
    {"工程名称", 1017, 0},  {"工程地址", 1075, 1},  {"设计单位", 1077, 2},  {"施工单位", 1080, 3},
    {"监理单位", 1086, 4},  {"监督单位", 1099, 5},  {"生产单位", 1094, 6},  {"建设单位", 1123, 7},
    {"检测单位", 1129, 8},  {"委托单位", 1138, 9},  {"委托编号", 1133, 10}, {"委托日期", 1139, 11},
    {"结构类型", 1181, 12}, {"试验编号", 1140, 13}, {"检测原因", 1137, 14}, {"报告编号", 1142, 15},
    {"建筑面积", 1144, 16}, {"环境温度", 1146, 17}, {"环境湿度", 1148, 18}, {"龄期", 1024, 19},
};
static_assert(std::size(kProjectInfoFields) == std::size_t{kProjectInfoCount});

inline constexpr InfoField kPersonnelInfoFields[] = {
    {"检测人1", 1286, 0}, {"检测人2", 1287, 1}, {"计算人", 1288, 2}, {"见证人", 1289, 3},
    {"审核人", 1290, 4},  {"批准人", 1292, 5},  {"负责人", 1291, 6}, {"证书编号", 1293, 7},
};
static_assert(std::size(kPersonnelInfoFields) == std::size_t{kPersonnelInfoCount});

// One of the two records and how its dialog treats it.
struct InfoRecordKind {
  std::span<const InfoField> fields;
  std::string* record;
  // Defaults are offered when the first this many fields are all empty
  // ("龄期" alone does not make a project).
  int fieldsTestedForDefaults;
  // The first this many texts are kept in the project file.
  int fieldsInProjectFile;
  const char* defaultsFileName;
};

inline constexpr InfoRecordKind kProjectInfoKind{kProjectInfoFields, ProjectInfo, 19, kProjectInfoCount,
                                                 "DivorUrorez_Gccs.ini"};
inline constexpr InfoRecordKind kPersonnelInfoKind{kPersonnelInfoFields, PersonnelInfo, kPersonnelInfoCount, 7,
                                                   "DivorUrorez_Ryxx.ini"};

// Longest default text read, in characters.
inline constexpr int kMaxDefaultLength = 511;

std::string InfoDefaultsPath(const InfoRecordKind& kind);

// The texts the dialog opens with, in field order: the record's texts, and
// when the tested ones are all empty the remembered defaults in the fields
// that are still empty.
std::vector<std::string> OpeningInfoTexts(const InfoRecordKind& kind);

// Stores exactly the texts shown, so a cleared field is cleared. A change to
// a text the project file keeps marks the project modified.
void StoreInfoTexts(const InfoRecordKind& kind, const std::vector<std::string>& texts);

// Replaces the defaults file with the texts shown; false when it could not be
// written, and the old file is then kept.
bool SaveInfoDefaults(const InfoRecordKind& kind, const std::vector<std::string>& texts);
