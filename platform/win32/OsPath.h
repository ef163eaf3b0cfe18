// The one place where the module's Windows-style paths meet the operating system.
#pragma once
#include <string>

namespace svy {
// Turns a module path (code page 932, `\\` separators) into an operating-system path
// (UTF-8, `/`). A `\\` that is the trail byte of a double-byte character is kept.
std::string ToOsPath(const char* modulePath);
}  // namespace svy
