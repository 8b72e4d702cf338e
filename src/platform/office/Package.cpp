#include "platform/office/Package.h"

#include "platform/AtomicFile.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace office {
namespace {

constexpr const char* kContentTypes = "[Content_Types].xml";
constexpr zip_uint32_t kDeflateLevel = 6;

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw OfficeError("无法打开模板文件：" + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};

}  // namespace

Package Package::Read(const std::string& path) { return FromBytes(ReadWholeFile(path), path); }

Package Package::FromBytes(const std::string& bytes, const std::string& name) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) throw OfficeError("不是有效的文档文件：" + name);
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
  if (!archive) {
    zip_source_free(source);
    zip_error_fini(&error);
    throw OfficeError("不是有效的文档文件：" + name);
  }
  Package package;
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive.get(), i, 0, &stat) != 0) throw OfficeError("不是有效的文档文件：" + name);
    std::string partName = stat.name;
    if (!partName.empty() && partName.back() == '/') continue;  // a folder entry
    std::string data(static_cast<size_t>(stat.size), '\0');
    zip_file_t* file = zip_fopen_index(archive.get(), i, 0);
    if (!file) throw OfficeError("不是有效的文档文件：" + name);
    const zip_int64_t read = data.empty() ? 0 : zip_fread(file, data.data(), data.size());
    zip_fclose(file);
    if (read != static_cast<zip_int64_t>(data.size())) throw OfficeError("不是有效的文档文件：" + name);
    package.parts_.emplace_back(std::move(partName), std::move(data));
  }
  if (!package.Has(kContentTypes)) throw OfficeError("不是有效的文档文件：" + name);
  return package;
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
