#pragma once
// Fixtures and scratch files for the data-file tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/AppState.h"
#include "app/Records.h"
#include "datafiles/RawDataFile.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "tables/StandardTables.h"
#include "tables/TableLoaders.h"
#include "../LimitedChild.h"

namespace datafilestest {

inline std::string FixturePath(const std::string& name) {
  return std::string(VELMORA_SOURCE_DIR) + "/tests/fixtures/datafiles/" + name;
}

// A new folder `folder` holding a copy of the fixture project as "p.REC";
// the project's path with every link resolved.
inline std::string ProjectInNewFolder(const std::filesystem::path& folder) {
  std::filesystem::create_directory(folder);
  const std::string project = (std::filesystem::canonical(folder) / "p.REC").string();
  std::filesystem::copy_file(FixturePath("project.REC"), project);
  return project;
}

inline std::string ReadBytes(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(platform::ReadFileBytes(path, bytes)) << path;
  return bytes;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  ASSERT_TRUE(platform::WriteFileAtomic(path, bytes)) << path;
}

// Writes over the file at `path` itself: the same file, other bytes.
inline void WriteInPlace(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  ASSERT_GE(fd, 0) << path;
  const ssize_t written = ::write(fd, bytes.data(), bytes.size());
  ::close(fd);
  ASSERT_EQ(written, static_cast<ssize_t>(bytes.size())) << path;
}

// Runs `load` in a child limited to `ceiling` bytes of address space and a
// minute of time; gives what it returned, or "" when the child did not end
// on its own.
inline std::string RunLimited(const std::function<std::string()>& load, rlim_t ceiling) {
  const limited::Outcome outcome = limited::RunLimited(load, ceiling);
  return outcome.finished ? outcome.text : std::string();
}

// Runs `part` in a child bound by file permissions as every user but root
// is, whoever runs the tests; gives what it returned, or says the child did
// not end on its own.
inline std::string RunWithoutOverrides(const std::function<std::string()>& part) {
  const limited::Outcome outcome = limited::RunWithoutOverrides(part);
  return outcome.finished ? outcome.text : "the child did not end on its own: " + outcome.text;
}

// A file of the given bytes (two hex digits each) and the end-of-transfer line,
// as the download writes it.
inline std::string InstrumentFileOf(std::vector<std::string> bytes) {
  bytes.insert(bytes.end(), 16, "FF");
  return FormatRawData(bytes);
}

// Everything back to the start of a run, a recording host installed, the
// shipped tables loaded and a scratch directory of its own.
class DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllRecords();
    ResetStandardTables();
    ResetAppState();
    platform::SetHost(&host);
    State().m_strAppDir = std::string(VELMORA_SOURCE_DIR) + "/data/";
    LoadAllStandardTables();
    host.clear();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::path(::testing::TempDir()) /
          (std::string("velmora_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    platform::SetHost(nullptr);
    ResetAllRecords();
    ResetStandardTables();
    ResetAppState();
    std::filesystem::remove_all(dir);
  }
  std::string Scratch(const std::string& name) const { return (dir / name).string(); }
  // Copies a fixture into the scratch directory under another name.
  std::string CopyFixture(const std::string& fixture, const std::string& name) const {
    const std::string path = Scratch(name);
    std::filesystem::copy_file(FixturePath(fixture), path,
                               std::filesystem::copy_options::overwrite_existing);
    return path;
  }

  platform::RecordingHost host;
  std::filesystem::path dir;
};

}  // namespace datafilestest
