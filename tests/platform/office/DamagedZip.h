#pragma once
// Damaged packages made on the spot: libzip writes any entry names, and the
// bytes are patched afterwards for what it will not write (a name twice, a
// size other than the data's). Loads run in a child process under an
// address-space ceiling, so a file that takes too much fails its test instead
// of the machine.
#include <zip.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/office/Package.h"
#include "../../LimitedChild.h"

namespace damaged {

using Entries = std::vector<std::pair<std::string, std::string>>;

inline Entries EntriesOf(const office::Package& package) {
  Entries entries;
  for (const std::string& name : package.PartNames()) entries.emplace_back(name, package.Get(name));
  return entries;
}

// The entries as zip bytes, deflated, in the order given.
inline std::string ZipBytes(const Entries& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_source_keep(target);
  zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  for (const auto& [name, data] : entries) {
    zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    EXPECT_GE(index, 0) << name;
    if (index >= 0) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
  }
  EXPECT_EQ(zip_close(archive), 0);
  std::string bytes;
  zip_stat_t stat;
  if (zip_source_stat(target, &stat) == 0 && zip_source_open(target) == 0) {
    bytes.resize(static_cast<size_t>(stat.size));
    zip_source_read(target, bytes.data(), bytes.size());
    zip_source_close(target);
  }
  zip_source_free(target);
  return bytes;
}

// Every occurrence of `from` becomes `to` (of the same length).
inline std::string Patched(std::string bytes, const std::string& from, const std::string& to) {
  for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
    bytes.replace(at, from.size(), to);
  return bytes;
}

// The unpacked size the entry `name` declares, in its local header and in the
// central directory.
inline std::string Declaring(std::string bytes, const std::string& name, uint32_t size) {
  const auto put = [&](size_t at) {
    for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>((size >> (8 * k)) & 0xFF);
  };
  for (size_t at = 0; at + 46 + name.size() <= bytes.size(); ++at) {
    if (bytes.compare(at, 4, "PK\x03\x04") == 0 && bytes.compare(at + 30, name.size(), name) == 0) put(at + 22);
    if (bytes.compare(at, 4, "PK\x01\x02") == 0 && bytes.compare(at + 46, name.size(), name) == 0) put(at + 24);
  }
  return bytes;
}

using limited::Outcome;
using limited::RunLimited;

}  // namespace damaged
