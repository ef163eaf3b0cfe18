// The lines of a text file as every reader of the system takes them: CRLF, a lone LF and
// a lone CR each end a line (files copied through other systems keep any of the three).
// Writers always write CRLF.
#pragma once
#include <string_view>
#include <vector>

namespace svy {

// The lines of `bytes` without their ends; a last line without an end counts, an empty
// text has no line.
inline std::vector<std::string_view> SplitTextLines(std::string_view bytes) {
  std::vector<std::string_view> out;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
      out.push_back(bytes.substr(pos));
      break;
    }
    out.push_back(bytes.substr(pos, end - pos));
    pos = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
  }
  return out;
}

}  // namespace svy
