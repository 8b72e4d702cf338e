/*
 * Formats and parses numbers under one process-wide "C" locale object: formatting switches only
 * the calling thread's locale for the duration of the call, and parsing hands the locale to the _l
 * functions directly.
 */
#include "platform/Format.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace platform {
namespace {

locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

// Switches the calling thread to the "C" locale for its lifetime.
class ScopedCLocale {
 public:
  ScopedCLocale() : previous_(uselocale(CLocale())) {}
  ~ScopedCLocale() { uselocale(previous_); }

 private:
  locale_t previous_;
};

}  // namespace

std::string Sprintf(const char* format, ...) {
  ScopedCLocale c;
  char buffer[256];
  va_list args;
  va_start(args, format);
  va_list copy;
  // The copy is needed because the first vsnprintf consumes args, and a second pass must start
  // from a fresh list.
  va_copy(copy, args);
  int n = std::vsnprintf(buffer, sizeof(buffer), format, args);
  va_end(args);
  std::string out;
  if (n < 0) {
    va_end(copy);
    return out;
  }
  if (static_cast<size_t>(n) < sizeof(buffer)) {
    out.assign(buffer, static_cast<size_t>(n));
  } else {
    // Example: 300 characters give n = 300, so the string grows to 301 for vsnprintf's terminator,
    // then shrinks back to 300.
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), format, copy);
    out.resize(static_cast<size_t>(n));
  }
  va_end(copy);
  return out;
}

double StrToD(const char* text, char** end) { return strtod_l(text, end, CLocale()); }

int Atoi(const std::string& text) {
  return static_cast<int>(strtol_l(text.c_str(), nullptr, 10, CLocale()));
}

}  // namespace platform
