/*
 * Converts each received byte into two upper-case hex digits in RawByteList. With grouping, it
 * logs every sixteen values as one line, and the capture stops once a line equals
 * EndOfTransferLine. Reset starts a capture, and SaveRawData writes the list through
 * WriteRawDataFile, resetting only when the write succeeds.
 */
#include "datafiles/RawDataReceiver.h"

#include "app/Messages.h"
#include "app/Records.h"
#include "datafiles/FileProblems.h"
#include "datafiles/RawDataFile.h"

namespace {

constexpr DownloadFormat kDownloadFormats[] = {
    {"旧版格式", "Format 1", ".VKR", "回弹仪数据文件 (*.VKR)|*.VKR|"},
    {"新版格式", "Format 2", ".VKR2", "回弹仪数据文件 (*.VKR2)|*.VKR2|"},
};

constexpr int kLineBytes = 16;
constexpr char kHexDigits[] = "0123456789ABCDEF";  // "%02X" of a byte

}  // namespace

const DownloadFormat* FindDownloadFormat(const std::string& text) {
  for (const auto& format : kDownloadFormats)
    if (text == format.zh || text == format.en) return &format;
  return nullptr;
}

void RawDataReceiver::Reset() {
  RawByteList.clear();
  m_nByteCount = 0;
  complete_ = false;
}

void RawDataReceiver::Receive(std::string_view bytes, bool grouping, std::vector<std::string>& log) {
  for (char c : bytes) {
    // Once complete, the rest of this chunk and every later chunk are dropped until Reset.
    if (complete_) return;
    const auto b = static_cast<unsigned char>(c);
    RawByteList.push_back({kHexDigits[b >> 4], kHexDigits[b & 0xF]});
    ++m_nByteCount;
    m_bIncomplete = 1;
    if (!grouping || m_nByteCount % kLineBytes != 0) continue;
    // Lines are counted from the first byte of the capture, never from where
    // a reception happened to start.
    std::string line;
    // The line is the last sixteen list entries, so it may span chunks: after a chunk of 12 bytes,
    // a chunk of 20 closes a line at its fourth byte.
    for (size_t i = RawByteList.size() - kLineBytes; i < RawByteList.size(); ++i) {
      if (!line.empty()) line += ' ';
      line += RawByteList[i];
    }
    log.push_back(line);
    if (line == EndOfTransferLine) {
      log.push_back(kTransferCompleteLog);
      complete_ = true;
    }
  }
}

bool RawDataReceiver::SaveRawData(const std::string& path) {
  if (int error = 0; !WriteRawDataFile(path, RawByteList, &error)) {
    ShowMessageWithReason(MessageText(msg::kRawDataSaveFailed), msg::kRawDataSaveFailed,
                          WriteFailureReason(error));
    return false;
  }
  // Reset does not touch this flag, so it is cleared here and set again by the next received byte.
  m_bIncomplete = 0;
  Reset();
  return true;
}
