#pragma once
// The raw instrument data file: the received bytes as two upper-case hex
// digits, sixteen to a line separated by commas, each line ended by CR LF
// written in text mode (so CR CR LF on disk).
#include <string>
#include <vector>

// The file bytes for a list of received bytes, each given as two hex digits.
std::string FormatRawData(const std::vector<std::string>& rawByteList);

// Writes the file atomically; false when it could not be written completely
// (*errorNumber then says why).
bool WriteRawDataFile(const std::string& path, const std::vector<std::string>& rawByteList,
                      int* errorNumber = nullptr);
