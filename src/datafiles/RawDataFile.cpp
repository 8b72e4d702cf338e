/*
 * Formats received bytes, each already two hex digits, as comma-separated lines of sixteen,
 * converts the text to text mode and writes it atomically.
 */
#include "datafiles/RawDataFile.h"

#include "platform/Text.h"

std::string FormatRawData(const std::vector<std::string>& rawByteList) {
  std::string text;
  text.reserve(rawByteList.size() * 3 + rawByteList.size() / 16 * 2);
  for (size_t i = 0; i < rawByteList.size(); ++i) {
    text += rawByteList[i];
    text += (i % 16 == 15) ? "\r\n" : ",";
  }
  // A short last line ends in a comma, which becomes the CR of its line end: seventeen bytes give
  // one full line, then "XX\r\n".
  if (!rawByteList.empty() && rawByteList.size() % 16 != 0) {
    text.back() = '\r';
    text += '\n';
  }
  return platform::ToTextMode(text);
}

bool WriteRawDataFile(const std::string& path, const std::vector<std::string>& rawByteList,
                      int* errorNumber) {
  return platform::WriteFileAtomic(path, FormatRawData(rawByteList), errorNumber);
}
