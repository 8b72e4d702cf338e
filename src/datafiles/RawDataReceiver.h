#pragma once
// The capture side of the instrument download, without a port: byte chunks in,
// lines of sixteen values out to the log, the end-of-transfer line found however
// the stream was cut into receptions, and the raw file written from RawByteList.
#include <string>
#include <string_view>
#include <vector>

// The two instrument generations the download offers; the save path's
// extension decides later how the file is decoded.
struct DownloadFormat {
  const char* zh;         // format combo text
  const char* en;         // the same in English
  const char* extension;  // ".VKR"
  const char* filter;     // save-dialog filter
};

// The format named by a combo text in either language, or nullptr.
const DownloadFormat* FindDownloadFormat(const std::string& text);

// Logged after the end-of-transfer line.
inline constexpr const char* kTransferCompleteLog = "数据传输完毕…………";

class RawDataReceiver {
 public:
  // A new capture: RawByteList and the count start from nothing, and a
  // completed transfer that was never saved is dropped.
  void Reset();

  // The bytes of one reception in arrival order. With `grouping`, every
  // sixteenth byte closes a line that goes to `log`, and the end-of-transfer
  // line completes the transfer; bytes after it belong to no transfer and are
  // dropped. Without grouping (no known format) bytes are only collected.
  void Receive(std::string_view bytes, bool grouping, std::vector<std::string>& log);

  // The end line arrived and the bytes wait to be saved.
  bool Complete() const { return complete_; }
  // Set by every byte until a transfer is saved.
  bool Incomplete() const { return m_bIncomplete != 0; }
  int ByteCount() const { return m_nByteCount; }

  // Writes the received bytes to `path`; an existing file is replaced only by
  // a complete new one. Success empties the list. Failure tells the user and
  // keeps every byte, so they can go to another path.
  bool SaveRawData(const std::string& path);

 private:
  int m_nByteCount = 0;
  int m_bIncomplete = 1;
  bool complete_ = false;
};
