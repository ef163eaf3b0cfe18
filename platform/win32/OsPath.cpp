#include "win32/OsPath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

#include "win32/Mbcs.h"

namespace svy {

namespace {

bool OsExists(const std::string& os) {
  struct stat st;
  return ::lstat(os.c_str(), &st) == 0;
}

// Names on disk are UTF-8, where every byte of a non-ASCII character is 0x80 or above: folding
// only ASCII bytes therefore compares double-byte characters whole, as Windows does.
bool SameNameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = (unsigned char)a[i], y = (unsigned char)b[i];
    if (x >= 'A' && x <= 'Z') x = (unsigned char)(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = (unsigned char)(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The entry of `folder` whose name differs from `name` only in ASCII case; the smallest such
// name when several do (only possible off Windows), "" when none does.
std::string FindNoCase(const std::string& folder, const std::string& name) {
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return {};
  std::string best;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    if (SameNameNoCase(n, name) && (best.empty() || n < best)) best = n;
  }
  ::closedir(d);
  return best;
}

// Windows finds "SvyKKtBar\New.bmp" in "SvyKktBar": when the exact path is missing, each
// component that does not exist as written takes an entry differing only in case. What can't
// be matched stays as written, so a file about to be made gets the name it was given.
std::string ResolveCase(const std::string& os) {
  if (os.empty() || OsExists(os)) return os;
  std::string cur;
  size_t pos = 0;
  if (os[0] == '/') {
    cur = "/";
    pos = 1;
  }
  while (pos <= os.size()) {
    size_t slash = os.find('/', pos);
    std::string comp = os.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    std::string tail = slash == std::string::npos ? std::string() : os.substr(slash);
    std::string joined = cur.empty() || cur.back() == '/' ? cur + comp : cur + "/" + comp;
    if (!comp.empty() && comp != "." && comp != ".." && !OsExists(joined)) {
      std::string match = FindNoCase(cur, comp);
      if (match.empty()) return joined + tail;
      joined = cur.empty() || cur.back() == '/' ? cur + match : cur + "/" + match;
    }
    cur = joined;
    if (slash == std::string::npos) break;
    pos = slash + 1;
    if (pos == os.size()) return cur + "/";
  }
  return cur;
}

}  // namespace

std::string ToOsPath(const char* modulePath) {
  std::string s = modulePath ? modulePath : "";
  for (size_t i = 0; i < s.size(); ++i) {
    if (_ismbblead((unsigned char)s[i]) && i + 1 < s.size()) {
      ++i;
      continue;
    }
    if (s[i] == '\\') s[i] = '/';
  }
  return ResolveCase(Cp932ToUtf8(s));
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
