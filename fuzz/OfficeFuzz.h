#pragma once
// What the office-layer fuzz targets share: a step the layer may refuse.
#include "platform/office/Package.h"

// Runs one step of filling a report; a refusal is the layer's answer (the
// report would end with its message), anything else reaches the fuzzer.
template <typename F>
void Try(F&& step) {
  try {
    step();
  } catch (const office::OfficeError&) {
  }
}
