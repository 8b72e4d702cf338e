#pragma once
#include <string>

namespace platform {

// The directory of the running executable with a trailing '/', or an empty
// text when it cannot be determined.
std::string ProgramDirectory();

}  // namespace platform
