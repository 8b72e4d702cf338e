#pragma once
// The rebound hammer's data files: the received bytes as text, two hex digits
// a byte, sixteen to a line. The older instrument's ".VKR" record is a two-line
// header and one line per test area; the newer instrument's ".VKR2" record a
// six-line header with the test date and a curve index, then the test areas.
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/FileContents.h"

enum class InstrumentFormat { Older, Newer };

// The curve the newer instrument selects by index; nullptr for an index
// outside its table.
const char* InstrumentCurveName(int index);

// The text the records are decoded from: the file up to its first NUL, without
// its last character (the final LF of a downloaded file), without spaces and
// commas. Each complete line becomes 32 hex digits and CR CR LF.
std::string DecodingText(std::string_view fileBytes);

// Decodes the records one after another up to the end-of-transfer line (or the
// end of the text). Refused, with `contents` untouched: a text not
// beginning with "F", a test-area count outside 0..16, a record cut short, more
// than 999 members.
ReadStatus DecodeInstrumentFile(std::string_view fileBytes, InstrumentFormat format,
                                FileContents& contents);

// The bytes the instrument would send for these members, each as two hex
// digits, ending with the end-of-transfer line; written with WriteRawDataFile.
// Texts are placed as the decoding reads them: the name as its four
// characters (another name as F0 and the member's number), codes and readings as two, carbonation depths "d.d" as the byte
// of their two digits, the test date "yyyy/m/d" and the curve (by name) for
// the newer format.
std::vector<std::string> EncodeInstrumentBytes(const std::vector<FileMember>& members,
                                               InstrumentFormat format);
