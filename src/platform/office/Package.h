#pragma once
// An Office Open XML package (a zip of parts) held in memory. The documents
// the report generators fill are read whole from a template and changed part
// by part; a large part can be produced piece by piece while the package is
// written, so that its text never stands whole in memory.
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct zip;

namespace office {

// A call the word processor or spreadsheet would refuse, a template that is not
// a usable package, or a file that cannot be written. The text names what is
// missing or what failed; it ends the report run.
class OfficeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A part written piece by piece: each call appends the part's next bytes to
// `piece` (handed over empty) and returns false once nothing follows (the
// piece of that call still counts). An exception thrown here ends the write;
// nothing is left behind and the exception reaches the writer's caller.
using PartPieces = std::function<bool(std::string& piece)>;
// Starts a part from its beginning; called again should the part be read twice.
using PartProducer = std::function<PartPieces()>;

// A part produced while the package is written, in place of (or beside) the
// stored parts.
struct ProducedPart {
  std::string name;
  PartProducer producer;
};

class Package {
 public:
  // What a package read may hold, far above any template and any report the
  // program writes (a document of 999 members is some 190 MB unpacked), and
  // low enough that a file at the limits, parsed, stays within a gigabyte.
  static constexpr unsigned long long kMaxPartBytes = 256ull << 20;
  static constexpr unsigned long long kMaxPackageBytes = 320ull << 20;
  static constexpr unsigned long long kMaxParts = 20000;
  // What a package written may hold, its parts counted unpacked: ten times
  // the largest report of 999 members (about 100 MB), so that only a template
  // built to multiply (a sheet of a million rows copied per member) reaches it.
  static constexpr unsigned long long kMaxWrittenBytes = 1ull << 30;
  // The message that stops a write, or the copies that would pass the
  // budget, naming the part that passed it.
  static std::string WrittenTooMuch(const std::string& partName);

  // Reads every part of the zip file at `path`; throws OfficeError when the
  // file is missing, unreadable or no zip, and naming the cause when a part
  // is larger than the limits, unpacks to other than its declared size, is
  // named twice (regardless of case) or has a name that is absolute or climbs
  // out of its folder.
  static Package Read(const std::string& path);
  // The same from bytes already in memory.
  static Package FromBytes(const std::string& bytes, const std::string& name = "package");

  bool Has(const std::string& partName) const;
  // Throws OfficeError naming the part when it is missing.
  const std::string& Get(const std::string& partName) const;
  // Replaces the part's bytes, or adds the part at the end.
  void Put(const std::string& partName, std::string bytes);
  void Remove(const std::string& partName);
  // Moves the part's bytes out, leaving the part empty until it is Put again.
  std::string Take(const std::string& partName);
  std::vector<std::string> PartNames() const;

  // The whole package as zip bytes ("[Content_Types].xml" first, as office
  // suites expect).
  std::string ToBytes() const;
  // Writes the package to `path` through a temporary file in the same folder
  // that replaces `path` (never a link's target) only when complete; throws
  // OfficeError with the system's reason when it cannot. A produced part of a
  // stored part's name takes its place; others follow the stored parts.
  // Writing stops with OfficeError, nothing left behind, once the parts pass
  // kMaxWrittenBytes.
  void Write(const std::string& path, std::span<const ProducedPart> produced = {}) const;
  // The same into an open, seekable file from its start (the file is
  // truncated first); the caller owns the descriptor and commits the file.
  void WriteTo(int descriptor, std::span<const ProducedPart> produced = {}) const;

 private:
  void Archive(struct zip* archive, std::span<const ProducedPart> produced,
               const std::function<std::string()>& failure) const;
  static Package FromArchive(zip* archive, const std::string& name);

  std::vector<std::pair<std::string, std::string>> parts_;
};

}  // namespace office
