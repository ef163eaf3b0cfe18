#include "win32/OsPath.h"

#include <vector>

#include "win32/Mbcs.h"

namespace svy {

std::string ToOsPath(const char* modulePath) {
  std::string s = modulePath ? modulePath : "";
  for (size_t i = 0; i < s.size(); ++i) {
    if (_ismbblead((unsigned char)s[i]) && i + 1 < s.size()) {
      ++i;
      continue;
    }
    if (s[i] == '\\') s[i] = '/';
  }
  return Cp932ToUtf8(s);
}

std::string FromOsPath(const std::string& osPath) {
  std::string s = Utf8ToCp932(osPath);
  for (size_t i = 0; i < s.size(); ++i) {
    if (_ismbblead((unsigned char)s[i]) && i + 1 < s.size()) {
      ++i;
      continue;
    }
    if (s[i] == '/') s[i] = '\\';
  }
  return s;
}

namespace {

// Splits at `\\` and `/` outside double-byte characters; empty components are kept.
std::vector<std::string> SplitPath(const std::string& s) {
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = (unsigned char)s[i];
    if (_ismbblead(c) && i + 1 < s.size()) {
      parts.back() += s[i];
      parts.back() += s[++i];
      continue;
    }
    if (c == '\\' || c == '/') parts.emplace_back();
    else parts.back() += s[i];
  }
  return parts;
}

size_t LastSeparator(const std::string& s) {
  size_t last = std::string::npos;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = (unsigned char)s[i];
    if (_ismbblead(c) && i + 1 < s.size()) {
      ++i;
      continue;
    }
    if (c == '\\' || c == '/') last = i;
  }
  return last;
}

}  // namespace

bool JoinUnder(const char* base, const char* rel, std::string& out) {
  std::string b = base ? base : "";
  std::string r = rel ? rel : "";
  if (!r.empty() && (r[0] == '\\' || r[0] == '/')) return false;
  std::vector<std::string> kept;
  for (const std::string& part : SplitPath(r)) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (kept.empty()) return false;
      kept.pop_back();
      continue;
    }
    bool dotsAndSpaces = true;
    for (char c : part) {
      if (c != '.' && c != ' ') {
        dotsAndSpaces = false;
        break;
      }
    }
    if (dotsAndSpaces) return false;
    // ':' is a drive or a stream name on Windows; outside text gets neither
    for (size_t i = 0; i < part.size(); ++i) {
      if (_ismbblead((unsigned char)part[i]) && i + 1 < part.size()) {
        ++i;
        continue;
      }
      if (part[i] == ':') return false;
    }
    kept.push_back(part);
  }
  std::string joined = b;
  for (const std::string& part : kept) {
    size_t sep = LastSeparator(joined);
    bool endsWithSep = !joined.empty() && sep == joined.size() - 1;
    if (!joined.empty() && !endsWithSep) joined += '\\';
    joined += part;
  }
  out = joined;
  return true;
}

std::string ModulePathFileName(const char* modulePath) {
  std::string s = modulePath ? modulePath : "";
  size_t sep = LastSeparator(s);
  return sep == std::string::npos ? s : s.substr(sep + 1);
}

std::string ModulePathFolder(const char* modulePath) {
  std::string s = modulePath ? modulePath : "";
  size_t sep = LastSeparator(s);
  return sep == std::string::npos ? std::string() : s.substr(0, sep);
}

}  // namespace svy
