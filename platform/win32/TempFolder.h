// Temporary folders of one process: a fixed name under the user's temporary folder would be
// shared by two hosts at once, each deleting the other's open copies.
#pragma once
#include <string>

namespace svy {
// Makes a new folder under the temporary folder (GetTempPath) whose name is `prefix` and a
// unique ending, and gives its module path (no trailing `\\`); "" when it cannot be made.
// The folder and everything in it are removed when the process ends (or by RemoveTempFolder).
std::string MakeTempFolder(const char* prefix);
void RemoveTempFolder(const std::string& modulePath);
}  // namespace svy
