#pragma once
// An Office Open XML package (a zip of parts) held in memory. The documents
// the report generators fill are read whole from a template, changed part by
// part and written out as a new file; nothing is streamed.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace office {

// A call the word processor or spreadsheet would refuse, a template that is not
// a usable package, or a file that cannot be written. The text names what is
// missing or what failed; it ends the report run.
class OfficeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Package {
 public:
  // Reads every part of the zip file at `path`; throws OfficeError when the
  // file is missing, unreadable or no zip.
  static Package Read(const std::string& path);
  // The same from bytes already in memory.
  static Package FromBytes(const std::string& bytes, const std::string& name = "package");

  bool Has(const std::string& partName) const;
  // Throws OfficeError naming the part when it is missing.
  const std::string& Get(const std::string& partName) const;
  // Replaces the part's bytes, or adds the part at the end.
  void Put(const std::string& partName, std::string bytes);
  void Remove(const std::string& partName);
  std::vector<std::string> PartNames() const;

  // The whole package as zip bytes ("[Content_Types].xml" first, as office
  // suites expect).
  std::string ToBytes() const;
  // Writes the package to `path` through a temporary file in the same folder
  // that replaces `path` (never a link's target) only when complete; throws OfficeError with the
  // system's reason when it cannot.
  void Write(const std::string& path) const;

 private:
  std::vector<std::pair<std::string, std::string>> parts_;
};

}  // namespace office
