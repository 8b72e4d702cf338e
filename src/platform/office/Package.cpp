#include "platform/office/Package.h"

#include "platform/AtomicFile.h"

#include <zip.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <set>
#include <string_view>

namespace office {
namespace {

constexpr const char* kContentTypes = "[Content_Types].xml";
// Measured on the 189 MB document part of a 999-member record sheet: level 6
// took 0.61 s for 2.6 MB, level 3 0.28 s for 3.6 MB, levels 1 and 2 no less
// time than 3 for a larger file, 4 and 5 twice the time of 3. A report is
// written once to a local disk and opened there, so the time counts and a
// megabyte does not; level 3 has the fast matcher's speed with its best size.
constexpr zip_uint32_t kDeflateLevel = 3;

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

std::string Package::WrittenTooMuch(const std::string& partName) {
  return "文档超出写入上限（" + std::to_string(kMaxWrittenBytes >> 20) + " MB），已停止写入：" + partName;
}

namespace {

// A produced part as libzip reads it: pieces are asked for as the deflater
// needs more input, so only one piece is held at a time.
struct ProducedSource {
  const PartProducer* producer = nullptr;
  const std::string* name = nullptr;
  unsigned long long* written = nullptr;  // by every part of the package so far
  unsigned long long counted = 0;         // of that, by this part's current reading
  PartPieces pieces;
  std::string piece;
  size_t at = 0;
  bool more = false;
  zip_error_t error{};
  std::exception_ptr failure;
};

zip_int64_t ReadProduced(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  auto& source = *static_cast<ProducedSource*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      try {
        source.pieces = (*source.producer)();
      } catch (...) {
        source.failure = std::current_exception();
        zip_error_set(&source.error, ZIP_ER_READ, 0);
        return -1;
      }
      source.piece.clear();
      source.at = 0;
      source.more = true;
      // A part read again counts once.
      *source.written -= source.counted;
      source.counted = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      auto* out = static_cast<char*>(data);
      zip_uint64_t given = 0;
      while (given < length) {
        if (source.at == source.piece.size()) {
          if (!source.more) break;
          source.piece.clear();
          source.at = 0;
          try {
            source.more = source.pieces(source.piece);
            *source.written += source.piece.size();
            source.counted += source.piece.size();
            if (*source.written > Package::kMaxWrittenBytes) throw OfficeError(Package::WrittenTooMuch(*source.name));
          } catch (...) {
            source.failure = std::current_exception();
            zip_error_set(&source.error, ZIP_ER_READ, 0);
            return -1;
          }
          continue;
        }
        const size_t take = std::min<size_t>(source.piece.size() - source.at, length - given);
        std::memcpy(out + given, source.piece.data() + source.at, take);
        source.at += take;
        given += take;
      }
      return static_cast<zip_int64_t>(given);
    }
    case ZIP_SOURCE_CLOSE:
      source.pieces = nullptr;
      std::string().swap(source.piece);
      return 0;
    case ZIP_SOURCE_STAT: {
      // The size is not known before the part is produced; the archive learns
      // it while writing.
      auto* stat = static_cast<zip_stat_t*>(data);
      zip_stat_init(stat);
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&source.error, data, length);
    case ZIP_SOURCE_FREE:
      return 0;  // owned by the writer, which reads its failure afterwards
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
      zip_error_set(&source.error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

// The archive written straight into a descriptor of ours: libzip's own file
// target would write a temporary file of its choosing and rename it over the
// name, stepping around the exclusive temporary file the report owns.
// The archive asks where it is and seeks back to finish every entry's
// header: positions are kept here rather than asked of the system, a
// thousand entries costing no more calls than their bytes need.
struct DescriptorTarget {
  int descriptor = -1;
  std::string buffer;  // bytes not yet written: the library writes in small blocks
  zip_uint64_t bufferAt = 0;  // where the buffer's bytes go
  zip_uint64_t end = 0;       // the file's length as written so far
  zip_error_t error{};
  int systemError = 0;

  bool Flush() {
    size_t done = 0;
    while (done < buffer.size()) {
      const ssize_t wrote = ::pwrite(descriptor, buffer.data() + done, buffer.size() - done,
                                     static_cast<off_t>(bufferAt + done));
      if (wrote < 0) {
        if (errno == EINTR) continue;
        Fail(ZIP_ER_WRITE);
        return false;
      }
      done += static_cast<size_t>(wrote);
    }
    bufferAt += done;
    end = std::max(end, bufferAt);
    buffer.clear();
    return true;
  }
  zip_int64_t Fail(int code) {
    systemError = errno;
    zip_error_set(&error, code, errno);
    return -1;
  }
};

constexpr size_t kWriteBlock = 1 << 20;

zip_int64_t WriteDescriptor(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  auto& target = *static_cast<DescriptorTarget*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN:
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_COMMIT_WRITE:
    case ZIP_SOURCE_ROLLBACK_WRITE:
    case ZIP_SOURCE_REMOVE:
    case ZIP_SOURCE_FREE:
      if (command == ZIP_SOURCE_COMMIT_WRITE && !target.Flush()) return -1;
      return 0;
    case ZIP_SOURCE_READ:
    case ZIP_SOURCE_TELL:
      return 0;  // the archive is new: nothing to read
    case ZIP_SOURCE_SEEK:
      return zip_source_seek_compute_offset(0, 0, data, length, &target.error) < 0 ? -1 : 0;
    case ZIP_SOURCE_STAT: {
      auto* stat = static_cast<zip_stat_t*>(data);
      zip_stat_init(stat);
      stat->valid = ZIP_STAT_SIZE;
      stat->size = 0;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_BEGIN_WRITE:
      target.buffer.clear();
      target.bufferAt = target.end = 0;
      if (::ftruncate(target.descriptor, 0) != 0) return target.Fail(ZIP_ER_WRITE);
      return 0;
    case ZIP_SOURCE_WRITE:
      target.buffer.append(static_cast<const char*>(data), length);
      if (target.buffer.size() >= kWriteBlock && !target.Flush()) return -1;
      return static_cast<zip_int64_t>(length);
    case ZIP_SOURCE_SEEK_WRITE: {
      if (!target.Flush()) return -1;
      const zip_int64_t to = zip_source_seek_compute_offset(target.bufferAt, target.end, data, length, &target.error);
      if (to < 0) return -1;
      target.bufferAt = static_cast<zip_uint64_t>(to);
      return 0;
    }
    case ZIP_SOURCE_TELL_WRITE:
      return static_cast<zip_int64_t>(target.bufferAt + target.buffer.size());
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&target.error, data, length);
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(
          ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
          ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_WRITE, ZIP_SOURCE_COMMIT_WRITE,
          ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_SEEK_WRITE, ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE,
          ZIP_SOURCE_SUPPORTS, -1);
    default:
      zip_error_set(&target.error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

}  // namespace

// Adds every part to `archive` and closes it; throws (after discarding the
// archive) when a part cannot be added or the archive cannot be written. A
// producer's own exception is what reaches the caller.
void Package::Archive(zip_t* archive, std::span<const ProducedPart> produced,
                      const std::function<std::string()>& failure) const {
  std::vector<std::unique_ptr<ProducedSource>> sources;
  const auto fail = [&]() {
    zip_discard(archive);
    for (const auto& source : sources)
      if (source->failure) std::rethrow_exception(source->failure);
    throw OfficeError(failure());
  };
  // A name produced twice would keep one of them and lose the others.
  std::set<std::string> producedNames;
  for (const ProducedPart& part : produced)
    if (!producedNames.insert(AsciiLower(part.name)).second) {
      zip_discard(archive);
      throw OfficeError("文档部件重复（" + part.name + "）");
    }
  const auto producedFor = [&](const std::string& name) -> const ProducedPart* {
    for (const ProducedPart& part : produced)
      if (part.name == name) return &part;
    return nullptr;
  };
  // Stored parts in order ("[Content_Types].xml" first), produced ones in
  // their places; produced parts without a stored namesake at the end.
  struct Entry {
    const std::string* name;
    const std::string* bytes;
    const ProducedPart* part;
  };
  std::vector<Entry> entries;
  const auto add = [&](const std::pair<std::string, std::string>& p) {
    entries.push_back({&p.first, &p.second, producedFor(p.first)});
  };
  for (const auto& p : parts_)
    if (p.first == kContentTypes) add(p);
  for (const auto& p : parts_)
    if (p.first != kContentTypes) add(p);
  for (const ProducedPart& part : produced)
    if (!Has(part.name)) entries.push_back({&part.name, nullptr, &part});

  // Stored parts count at once, produced ones as their pieces come.
  unsigned long long written = 0;
  for (const Entry& entry : entries) {
    if (entry.part) continue;
    written += entry.bytes->size();
    if (written > kMaxWrittenBytes) {
      zip_discard(archive);
      throw OfficeError(WrittenTooMuch(*entry.name));
    }
  }
  for (const Entry& entry : entries) {
    zip_source_t* data = nullptr;
    if (entry.part) {
      sources.push_back(std::make_unique<ProducedSource>());
      ProducedSource& source = *sources.back();
      source.producer = &entry.part->producer;
      source.name = entry.name;
      source.written = &written;
      zip_error_init(&source.error);
      data = zip_source_function(archive, ReadProduced, &source);
    } else {
      data = zip_source_buffer(archive, entry.bytes->data(), entry.bytes->size(), 0);
    }
    const zip_int64_t index =
        data ? zip_file_add(archive, entry.name->c_str(), data, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      if (data) zip_source_free(data);
      fail();
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kDeflateLevel);
  }
  if (zip_close(archive) != 0) fail();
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
  try {
    Archive(archive, {}, [] { return std::string("无法生成文档"); });
  } catch (...) {
    zip_source_free(target);
    throw;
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

void Package::WriteTo(int descriptor, std::span<const ProducedPart> produced) const {
  DescriptorTarget target;
  target.descriptor = descriptor;
  zip_error_init(&target.error);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_function_create(WriteDescriptor, &target, &error);
  if (!source) throw OfficeError("无法生成文档");
  zip_t* archive = zip_open_from_source(source, ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) {
    zip_source_free(source);
    throw OfficeError("无法生成文档");
  }
  Archive(archive, produced, [&target] {
    return target.systemError ? std::string(std::strerror(target.systemError)) : std::string("无法生成文档");
  });
}

void Package::Write(const std::string& path, std::span<const ProducedPart> produced) const {
  // The report's own name is replaced, never followed: a link put there by
  // someone else must not carry the report into another file. An unfinished
  // temporary goes with `file`.
  platform::AtomicFile file;
  int error = 0;
  if (!file.Open(path, false, &error)) throw OfficeError(path + "：" + std::strerror(error));
  WriteTo(file.Descriptor(), produced);
  if (!file.Commit(&error)) throw OfficeError(path + "：" + std::strerror(error));
}

}  // namespace office
