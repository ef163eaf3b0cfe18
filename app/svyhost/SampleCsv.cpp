/*
 * Splits a comma-separated file into fields line by line and passes them to a callback, stopping
 * at the first line the callback refuses.
 */
#include "svyhost/SampleCsv.h"

#include <fstream>
#include <sstream>

namespace svyhost {

bool ReadSampleCsv(const std::string& path, const char* what,
                   const std::function<bool(const std::vector<std::string>& fields)>& take, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "cannot read " + path;
    return false;
  }
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (lineNo == 1 || line.empty()) continue;  // the header
    std::vector<std::string> f;
    std::stringstream ss(line);
    std::string field;
    while (std::getline(ss, field, ',')) f.push_back(field);
    // getline gives nothing after a final comma: "1,a," yields two fields, and this push adds the
    // empty third.
    if (line.back() == ',') f.push_back("");
    if (!take(f)) {
      why = path + ": line " + std::to_string(lineNo) + " is not " + what;
      return false;
    }
  }
  return true;
}

}  // namespace svyhost
