// Writes a ".VKR", ".VKR2" or ".REC" file from a short description, with the
// program's own writers: test fixtures, benchmark data and the demo project.
//
//   MakeSampleFile <description> <output.VKR|.VKR2|.REC> [<table dir>]
//
// The description is UTF-8 text, one statement a line; a line beginning with
// "#" is a comment, a "#" inside a text ("3#楼") is part of it:
//
//   project 工程名称=某住宅楼          one of the twenty project labels
//   personnel 检测人1=张三             one of the seven stored personnel labels
//   set 仪器型号=HT225                 project-wide: 模具选择 布局选择 测试面潮湿干燥
//                                     测试面光洁粗糙 仪器型号 检定编号 仪器编号 混凝土号 坐标信息
//   member F001                       starts a member (instrument files: four hex digits)
//   face 01 | direction 01 | angle 5A | pumped 01
//   curve 国家统一新版 | tested 2021/3/5 | cast 2021/1/10
//   type 梁 | position 一层 | grade C30 | coordinates A-1
//   carbonation 1.5 1.0 ...           depths in mm, one per test area (instrument: 12 or 16)
//   area 36 38 40 ...                 sixteen readings, one statement per test area
//   generate 999 16 7                 that many members of that many areas, from a seed
//   include demo.txt                  the statements of another description (beside this one)
//   edit 一层柱KZ-1                    makes an earlier member current again, to change it
//
// A ".REC" file is computed first with the standard tables of <table dir>
// (default: the program directory, where the build puts them).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "app/AppState.h"
#include "app/Records.h"
#include "calc/StrengthComputation.h"
#include "datafiles/FileContents.h"
#include "datafiles/InstrumentFile.h"
#include "datafiles/ProjectFile.h"
#include "datafiles/RawDataFile.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/ProgramDirectory.h"
#include "platform/Text.h"
#include "tables/TableLoaders.h"

using platform::Sprintf;

namespace {

constexpr const char* kProjectLabels[kProjectInfoCount] = {
    "工程名称", "工程地址", "设计单位", "施工单位", "监理单位", "监督单位", "生产单位",
    "建设单位", "检测单位", "委托单位", "委托编号", "委托日期", "结构类型", "试验编号",
    "检测原因", "报告编号", "建筑面积", "环境温度", "环境湿度", "龄期"};
constexpr const char* kPersonnelLabels[kPersonnelInfoCount - 1] = {
    "检测人1", "检测人2", "计算人", "见证人", "审核人", "批准人", "负责人"};

// Reports messages of the table loaders on the console.
class ConsoleHost : public platform::Host {
 public:
  int MessageBox(const std::string& text, const std::string&, unsigned) override {
    std::cerr << text << "\n";
    return platform::IDOK;
  }
  std::optional<std::string> ChooseOpenFile(const platform::FileChoice&) override { return {}; }
  std::optional<std::string> ChooseSaveFile(const platform::FileChoice&) override { return {}; }
  bool OpenDocument(const std::string&) override { return false; }
};

bool Fail(int line, const std::string& what) {
  std::cerr << "line " << line << ": " << what << "\n";
  return false;
}

int LabelIndex(const char* const* labels, int count, const std::string& label) {
  for (int i = 0; i < count; ++i)
    if (label == labels[i]) return i;
  return -1;
}

std::string* ProjectField(FileProject& p, const std::string& label) {
  const std::map<std::string, std::string*> fields = {
      {"模具选择", &p.strMould},           {"布局选择", &p.strLayout},
      {"测试面潮湿干燥", &p.strMoisture},  {"测试面光洁粗糙", &p.strFinish},
      {"仪器型号", &p.strInstrumentModel}, {"检定编号", &p.strCalibrationNo},
      {"仪器编号", &p.strInstrumentNo},    {"混凝土号", &p.strConcreteNo},
      {"坐标信息", &p.strCoordinates}};
  auto it = fields.find(label);
  return it == fields.end() ? nullptr : it->second;
}

void AddArea(FileMember& m, const std::vector<int>& readings) {
  for (int r : readings) m.strReadings.push_back(Sprintf("%02d", r));
  ++m.nAreaCount;
  m.strAreaCount = std::to_string(m.nAreaCount);
}

void Generate(FileContents& contents, int count, int areas, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> reading(25, 48), carbonation(0, 40), code(0, 2);
  const char* angles[] = {"00", "0F", "1E", "2D", "3C", "4B", "5A"};
  for (int i = 0; i < count; ++i) {
    FileMember& m = contents.members.emplace_back();
    m.strName = Sprintf("F%03X", i % 0x1000);
    m.strCastingFace = Sprintf("%02d", code(random));
    m.strAngleDirection = Sprintf("%02d", code(random) % 2);
    m.strAngle = angles[random() % 7];
    m.strPumped = Sprintf("%02d", code(random) % 2);
    m.strCurve = InstrumentCurveName(static_cast<int>(random() % 11));
    m.strTestDate = Sprintf("2024/%d/%d", 1 + i % 12, 1 + i % 28);
    for (int k = 0; k < kMaxAreas; ++k)
      m.strCarbonation.push_back(Sprintf("%.1f", carbonation(random) / 10.0));
    for (int k = 0; k < areas; ++k) {
      std::vector<int> readings;
      for (int j = 0; j < kReadingsPerArea; ++j) readings.push_back(reading(random));
      AddArea(m, readings);
    }
    m.hasDescription = m.hasCurve = m.hasTestDate = true;
  }
}

// A description may include another; a chain this deep is a loop.
constexpr int kMaxIncludeDepth = 8;

bool ParseDescription(std::istream& in, const std::string& folder, int depth, FileContents& contents) {
  contents.hasProject = true;
  std::string text;
  FileMember* m = nullptr;
  for (int line = 1; std::getline(in, text); ++line) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const size_t first = text.find_first_not_of(" \t");
    if (first != std::string::npos && text[first] == '#') continue;
    std::istringstream words(text);
    std::string key;
    if (!(words >> key)) continue;
    std::string rest;
    std::getline(words >> std::ws, rest);
    while (!rest.empty() && rest.back() == ' ') rest.pop_back();
    const size_t equals = rest.find('=');
    const std::string label = rest.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : rest.substr(equals + 1);

    if (key == "project" || key == "personnel") {
      const bool project = key == "project";
      const int i = project ? LabelIndex(kProjectLabels, kProjectInfoCount, label)
                            : LabelIndex(kPersonnelLabels, kPersonnelInfoCount - 1, label);
      if (i < 0 || equals == std::string::npos) return Fail(line, "unknown label " + label);
      (project ? contents.project.projectInfo : contents.project.personnelInfo)[i] = value;
      continue;
    }
    if (key == "set") {
      std::string* field = ProjectField(contents.project, label);
      if (!field || equals == std::string::npos) return Fail(line, "unknown field " + label);
      *field = value;
      continue;
    }
    if (key == "generate") {
      int count = 0, areas = 0;
      unsigned seed = 1;
      std::istringstream(rest) >> count >> areas >> seed;
      if (count < 0 || areas < 0 || areas > kMaxAreas) return Fail(line, "bad generate");
      Generate(contents, count, areas, seed);
      m = nullptr;
      continue;
    }
    if (key == "include") {
      std::ifstream included(folder + rest);
      if (!included) return Fail(line, "cannot read " + folder + rest);
      if (depth >= kMaxIncludeDepth) return Fail(line, "includes nested too deeply");
      if (!ParseDescription(included, folder, depth + 1, contents)) return Fail(line, "in " + rest);
      m = nullptr;
      continue;
    }
    if (key == "edit") {
      m = nullptr;
      for (FileMember& member : contents.members)
        if (member.strName == rest) m = &member;
      if (!m) return Fail(line, "no member " + rest);
      continue;
    }
    if (key == "member") {
      m = &contents.members.emplace_back();
      m->strName = rest;
      m->strCastingFace = m->strAngleDirection = m->strAngle = m->strPumped = "00";
      m->strAreaCount = "0";
      m->hasDescription = m->hasCurve = m->hasTestDate = true;
      continue;
    }
    if (!m) return Fail(line, "'" + key + "' outside a member");
    const std::map<std::string, std::string*> texts = {
        {"face", &m->strCastingFace}, {"direction", &m->strAngleDirection},
        {"angle", &m->strAngle},      {"pumped", &m->strPumped},
        {"curve", &m->strCurve},      {"tested", &m->strTestDate},
        {"cast", &m->strCastingDate}, {"type", &m->strMemberType},
        {"position", &m->strPosition}, {"grade", &m->strDesignGrade},
        {"coordinates", &m->strCoordinates}};
    if (auto it = texts.find(key); it != texts.end()) {
      *it->second = rest;
    } else if (key == "carbonation") {
      std::istringstream values(rest);
      double depth;
      m->strCarbonation.clear();
      while (values >> depth) m->strCarbonation.push_back(Sprintf("%.1f", depth));
    } else if (key == "area") {
      std::istringstream values(rest);
      std::vector<int> readings;
      int r;
      while (values >> r) readings.push_back(r);
      if (readings.size() != kReadingsPerArea) return Fail(line, "an area has sixteen readings");
      if (m->nAreaCount == kMaxAreas) return Fail(line, "more than sixteen test areas");
      AddArea(*m, readings);
    } else {
      return Fail(line, "unknown statement " + key);
    }
  }
  if (static_cast<int>(contents.members.size()) > kMaxMembers) return Fail(0, "more than 999 members");
  return true;
}

bool WriteProject(const FileContents& contents, const std::string& output, std::string tableDir) {
  if (tableDir.empty()) tableDir = platform::ProgramDirectory();
  if (!tableDir.empty() && tableDir.back() != '/') tableDir += '/';
  ConsoleHost host;
  platform::ScopedHost scoped(host);
  State().m_strAppDir = tableDir;
  LoadAllStandardTables();
  ApplyFileContents(contents);
  // The file keeps the first personnel text of the project, not of the last member.
  PersonnelInfo[0] = contents.project.personnelInfo[0];
  ComputeAllMembers();
  if (RefreshSaveCopy() >= 0) {
    std::cerr << "every member needs a name\n";
    return false;
  }
  return WriteProjectFile(output);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: MakeSampleFile <description> <output.VKR|.VKR2|.REC> [<table dir>]\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  FileContents contents;
  const std::string description = argv[1];
  const size_t slash = description.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : description.substr(0, slash + 1);
  if (!ParseDescription(in, folder, 0, contents)) return 1;
  const std::string output = argv[2];
  bool written = false;
  if (platform::HasExtension(output, ".REC")) {
    written = WriteProject(contents, output, argc > 3 ? argv[3] : "");
  } else if (platform::HasExtension(output, ".VKR") || platform::HasExtension(output, ".VKR2")) {
    const InstrumentFormat format = platform::HasExtension(output, ".VKR")
                                        ? InstrumentFormat::Older
                                        : InstrumentFormat::Newer;
    written = WriteRawDataFile(output, EncodeInstrumentBytes(contents.members, format));
  } else {
    std::cerr << "the output must end in .VKR, .VKR2 or .REC\n";
    return 2;
  }
  if (!written) {
    std::cerr << "cannot write " << output << "\n";
    return 1;
  }
  return 0;
}
