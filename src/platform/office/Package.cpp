#include "platform/office/Package.h"

#include "platform/AtomicFile.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string_view>

namespace office {
namespace {

constexpr const char* kContentTypes = "[Content_Types].xml";
constexpr zip_uint32_t kDeflateLevel = 6;

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

std::string AsciiLower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// A part name the package may hold: relative, without ".." or empty steps
// that could lead out of a folder it is unpacked into, no backslashes or
// control characters (another tool would read them as folders or cut the name).
bool IsSafePartName(const std::string& name) {
  if (name.empty() || name.size() > 1024 || name.front() == '/') return false;
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == ':') return false;
  size_t from = 0;
  for (;;) {
    const size_t slash = name.find('/', from);
    const std::string_view step(name.data() + from, (slash == std::string::npos ? name.size() : slash) - from);
    if (step == ".." || step == "." || (step.empty() && slash != std::string::npos)) return false;
    if (slash == std::string::npos) return true;
    from = slash + 1;
  }
}

// Reads every entry of an open archive into `package`, bounded before anything
// is allocated: a template is a few hundred kilobytes, the largest report a
// few hundred megabytes; a file claiming or unpacking to more is refused.
void ReadEntries(zip_t* archive, const std::string& name, std::vector<std::pair<std::string, std::string>>& parts) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count < 0) throw OfficeError("不是有效的文档文件：" + name);
  if (static_cast<zip_uint64_t>(count) > Package::kMaxParts) throw OfficeError("文档部件过多：" + name);
  // Every name and declared size is checked before any part is read.
  struct Entry {
    zip_uint64_t index;
    std::string name;
    zip_uint64_t size;
  };
  std::vector<Entry> entries;
  std::set<std::string> seen;  // in lower case: part names ignore case
  zip_uint64_t total = 0;
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE))
      throw OfficeError("不是有效的文档文件：" + name);
    std::string partName = stat.name;
    const bool folder = !partName.empty() && partName.back() == '/';
    if (!IsSafePartName(folder ? partName.substr(0, partName.size() - 1) : partName))
      throw OfficeError("文档中有无效的部件名：" + name);
    if (!seen.insert(AsciiLower(partName)).second) throw OfficeError("文档部件重复（" + partName + "）：" + name);
    if (folder) continue;
    if (stat.size > Package::kMaxPartBytes) throw OfficeError("文档部件过大（" + partName + "）：" + name);
    total += stat.size;
    if (total > Package::kMaxPackageBytes) throw OfficeError("文档解压后过大：" + name);
    entries.push_back({i, std::move(partName), stat.size});
  }
  parts.reserve(entries.size());
  for (Entry& entry : entries) {
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive, entry.index, 0));
    if (!file) throw OfficeError("文档部件无法读取（" + entry.name + "）：" + name);
    // Exactly the size the entry declares, and not a byte more: an entry
    // unpacking beyond its size is damaged (or built to exhaust memory).
    std::string data(static_cast<size_t>(entry.size), '\0');
    size_t got = 0;
    while (got < data.size()) {
      const zip_int64_t read = zip_fread(file.get(), data.data() + got, data.size() - got);
      if (read <= 0) break;
      got += static_cast<size_t>(read);
    }
    char extra;
    if (got != data.size() || zip_fread(file.get(), &extra, 1) != 0)
      throw OfficeError("文档部件已损坏（" + entry.name + "）：" + name);
    parts.emplace_back(std::move(entry.name), std::move(data));
  }
}

}  // namespace

Package Package::FromArchive(zip_t* archive, const std::string& name) {
  Package package;
  ReadEntries(archive, name, package.parts_);
  if (!package.Has(kContentTypes)) throw OfficeError("不是有效的文档文件：" + name);
  return package;
}

Package Package::Read(const std::string& path) {
  // The archive reads the file where it lies: only the parts come into memory.
  int errorCode = 0;
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open(path.c_str(), ZIP_RDONLY, &errorCode));
  if (!archive) {
    if (errorCode == ZIP_ER_OPEN || errorCode == ZIP_ER_NOENT || errorCode == ZIP_ER_READ)
      throw OfficeError("无法打开模板文件：" + path);
    throw OfficeError("不是有效的文档文件：" + path);
  }
  return FromArchive(archive.get(), path);
}

Package Package::FromBytes(const std::string& bytes, const std::string& name) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) throw OfficeError("不是有效的文档文件：" + name);
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
  zip_error_fini(&error);
  if (!archive) {
    zip_source_free(source);
    throw OfficeError("不是有效的文档文件：" + name);
  }
  return FromArchive(archive.get(), name);
}

bool Package::Has(const std::string& partName) const {
  return std::any_of(parts_.begin(), parts_.end(), [&](const auto& p) { return p.first == partName; });
}

const std::string& Package::Get(const std::string& partName) const {
  for (const auto& p : parts_)
    if (p.first == partName) return p.second;
  throw OfficeError("文档缺少部件：" + partName);
}

void Package::Put(const std::string& partName, std::string bytes) {
  for (auto& p : parts_) {
    if (p.first == partName) {
      p.second = std::move(bytes);
      return;
    }
  }
  parts_.emplace_back(partName, std::move(bytes));
}

std::string Package::Take(const std::string& partName) {
  for (auto& p : parts_)
    if (p.first == partName) return std::move(p.second);
  throw OfficeError("文档缺少部件：" + partName);
}

void Package::Remove(const std::string& partName) {
  parts_.erase(std::remove_if(parts_.begin(), parts_.end(), [&](const auto& p) { return p.first == partName; }),
               parts_.end());
}

std::vector<std::string> Package::PartNames() const {
  std::vector<std::string> names;
  for (const auto& p : parts_) names.push_back(p.first);
  return names;
}

std::string Package::ToBytes() const {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!target) throw OfficeError("无法生成文档");
  zip_source_keep(target);
  zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  if (!archive) {
    zip_source_free(target);
    throw OfficeError("无法生成文档");
  }
  std::vector<const std::pair<std::string, std::string>*> ordered;
  for (const auto& p : parts_)
    if (p.first == kContentTypes) ordered.push_back(&p);
  for (const auto& p : parts_)
    if (p.first != kContentTypes) ordered.push_back(&p);
  for (const auto* p : ordered) {
    zip_source_t* data = zip_source_buffer(archive, p->second.data(), p->second.size(), 0);
    const zip_int64_t index =
        data ? zip_file_add(archive, p->first.c_str(), data, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      if (data) zip_source_free(data);
      zip_discard(archive);
      zip_source_free(target);
      throw OfficeError("无法生成文档");
    }
    // The library's default is the slowest level: several times the time on a
    // large report for hardly a smaller file.
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kDeflateLevel);
  }
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    zip_source_free(target);
    throw OfficeError("无法生成文档");
  }
  std::string bytes;
  zip_stat_t stat;
  if (zip_source_stat(target, &stat) == 0 && zip_source_open(target) == 0) {
    bytes.resize(static_cast<size_t>(stat.size));
    const zip_int64_t read = bytes.empty() ? 0 : zip_source_read(target, bytes.data(), bytes.size());
    zip_source_close(target);
    if (read != static_cast<zip_int64_t>(bytes.size())) bytes.clear();
  }
  zip_source_free(target);
  if (bytes.empty()) throw OfficeError("无法生成文档");
  return bytes;
}

void Package::Write(const std::string& path) const {
  const std::string bytes = ToBytes();
  // The report's own name is replaced, never followed: a link put there by
  // someone else must not carry the report into another file.
  platform::AtomicFile file;
  int error = 0;
  if (!file.Open(path, false, &error) || !file.Write(bytes, &error) || !file.Commit(&error))
    throw OfficeError(path + "：" + std::strerror(error));
}

}  // namespace office
