#pragma once
// Texts between the records (UTF-8) and the data files (GBK).
#include <string>
#include <string_view>

#include "platform/Text.h"

inline bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// A text field of a file as the program holds it: ASCII as it stands, anything
// else decoded from GBK.
inline std::string GbkField(std::string_view field) {
  return IsAscii(field) ? std::string(field) : platform::GbkToUtf8(field);
}
inline std::string GbkField(std::string&& field) {
  return IsAscii(field) ? std::move(field) : platform::GbkToUtf8(field);
}

// Assigns a text, copying its characters in place when the lengths agree:
// readings are two characters wherever they go, a quarter of a million of them.
inline void AssignText(std::string& to, std::string_view from) {
  if (to.size() != from.size())
    to.assign(from);
  else if (from.size() <= 4)
    // No call for a reading, and no store when it is the same: a save copy
    // refreshed again is mostly unchanged and its lines stay clean.
    for (size_t i = 0; i < from.size(); ++i) {
      if (to[i] != from[i]) to[i] = from[i];
    }
  else
    std::char_traits<char>::copy(to.data(), from.data(), from.size());
}

// A user text as a comma-separated line can hold it: a comma would split it
// and a line break would shift every later field, so the comma becomes the
// full-width "，" and line breaks are dropped.
inline std::string FieldText(const std::string& text) {
  if (text.find_first_of(",\r\n") == std::string::npos) return text;
  std::string out;
  out.reserve(text.size() + 4);
  for (char c : text) {
    if (c == ',') out += "，";
    else if (c != '\r' && c != '\n') out.push_back(c);
  }
  return out;
}
