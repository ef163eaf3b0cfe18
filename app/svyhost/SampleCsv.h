// The shipped sample files of svyhost: comma-separated lines after a header line, CRLF or LF,
// empty lines skipped. Every line is checked before anything is taken, so a bad file gives
// nothing.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace svyhost {

// Hands each line's fields (a trailing comma gives an empty last field) to `take`, which
// answers false for a line it does not take; then `why` names the file, the line and `what`.
bool ReadSampleCsv(const std::string& path, const char* what,
                   const std::function<bool(const std::vector<std::string>& fields)>& take, std::string& why);

}  // namespace svyhost
