/*
 * Implements file and folder work, wildcard matching, number formatting and INI values on top of
 * the Win32-style calls. The folder functions check their arguments, strip trailing separators and
 * then hand over to RemoveIn or CopyIn, which walk the tree recursively. Those two carry on after
 * a failed entry and report the failure at the end. Text is stepped through by character with
 * CharLen, so that a double-byte character is not split.
 */
#include "suite/VUtility.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "win32/FileApi.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"
#include "win32/Profile.h"
#include "win32/UserFolders.h"

namespace {

// A lead byte right before the terminator counts as one byte, so that stepping cannot jump past
// the end of the text.
size_t CharLen(const char* s) { return (_ismbblead((unsigned char)s[0]) && s[1]) ? 2 : 1; }

// Matches the whole text, not a part of it. For "*b?" and "abbc" the rest "b?" is tried at "abbc",
// then at "bbc", where a "c" is left over, and at "bc", which fits.
bool Fit(const char* p, const char* t) {
  while (*p) {
    if (*p == '*') {
      while (*p == '*') ++p;
      // A star at the end takes whatever is left, even nothing.
      if (!*p) return true;
      // Starts only at character boundaries, so a match cannot begin on a trail byte. The empty
      // rest need not be tried, since the pattern still wants at least one character.
      for (const char* s = t; *s; s += CharLen(s)) {
        if (Fit(p, s)) return true;
      }
      return false;
    }
    if (!*t) return false;
    size_t pl = CharLen(p), tl = CharLen(t);
    if (*p == '?') {
      ++p;
      t += tl;
      continue;
    }
    if (pl != tl || memcmp(p, t, pl) != 0) return false;
    p += pl;
    t += tl;
  }
  // The pattern is used up; text left over means no match.
  return !*t;
}

struct Entry {
  std::string name;
  bool dir;
};

// The entries of a folder, without "." and "..".
std::vector<Entry> List(const std::string& folder) {
  // The names are collected before the caller acts on them, so it can delete entries without
  // disturbing the search. A folder that cannot be searched gives the same empty list as an empty
  // one.
  std::vector<Entry> out;
  WIN32_FIND_DATA fd;
  HANDLE h = FindFirstFile((folder + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return out;
  do {
    if (!strcmp(fd.cFileName, ".") || !strcmp(fd.cFileName, "..")) continue;
    out.push_back(Entry{fd.cFileName, (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (FindNextFile(h, &fd));
  FindClose(h);
  return out;
}

bool IsFolder(const std::string& path) {
  DWORD a = GetFileAttributes(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// A path whose removal would take a whole disk with it.
bool IsRootOrEmpty(const std::string& folder) {
  std::string os = svy::ToOsPath(folder.c_str());
  while (os.size() > 1 && os.back() == '/') os.pop_back();
  if (os.empty() || os == "/" || os == "." || os == "..") return true;
  // Catches a bare drive such as "C:" or "C:\\", whatever its mapped path looks like.
  return folder.size() <= 3 && folder.size() >= 2 && folder[1] == ':';
}

std::string StripTrailingSeparator(std::string s) {
  while (s.size() > 1 && svy::ModulePathFileName(s.c_str()).empty()) s.pop_back();
  return s;
}

bool RemoveIn(const std::string& folder, const char* pattern, bool recursive) {
  bool ok = true;
  for (const Entry& e : List(folder)) {
    std::string path = folder + "\\" + e.name;
    if (e.dir) {
      if (recursive) {
        // The call stands before "&& ok", so the sub-folder is worked through even when something
        // failed earlier.
        ok = RemoveIn(path, pattern, true) && ok;
        RemoveDirectory(path.c_str());  // kept when files that did not fit remain
      }
    } else if (svy::FileNameMatches(pattern, e.name.c_str())) {
      ok = V_DeleteFile(path.c_str()) && ok;
    }
  }
  return ok;
}

// Sub-folders are made in the target even when no file in them fits the pattern.
bool CopyIn(const std::string& src, const std::string& dst, const char* pattern, bool recursive) {
  // Without a target folder no copy could succeed, so this branch of the tree is given up.
  if (!IsFolder(dst) && !V_MakeFolder(dst.c_str())) return false;
  bool ok = true;
  for (const Entry& e : List(src)) {
    std::string from = src + "\\" + e.name, to = dst + "\\" + e.name;
    if (e.dir) {
      if (recursive) ok = CopyIn(from, to, pattern, true) && ok;
    } else if (svy::FileNameMatches(pattern, e.name.c_str())) {
      ok = CopyFile(from.c_str(), to.c_str(), FALSE) && ok;
    }
  }
  return ok;
}

}  // namespace

BOOL V_CopyFile(LPCSTR source, LPCSTR target) {
  if (!source || !target) return FALSE;
  return CopyFile(source, target, FALSE);
}

BOOL V_DeleteFile(LPCSTR path) {
  if (!path || !*path) return FALSE;
  DWORD a = GetFileAttributes(path);
  // A file that is already missing counts as deleted; a folder of that name is refused below.
  if (a == INVALID_FILE_ATTRIBUTES) return TRUE;
  if (a & FILE_ATTRIBUTE_DIRECTORY) return FALSE;
  return DeleteFile(path);
}

BOOL V_RemoveFolder(LPCSTR folder, LPCSTR pattern, BOOL recursive) {
  if (!folder) return FALSE;
  std::string f = StripTrailingSeparator(folder);
  // Tested before anything is listed or deleted.
  if (IsRootOrEmpty(f)) return FALSE;
  DWORD a = GetFileAttributes(f.c_str());
  if (a == INVALID_FILE_ATTRIBUTES) return TRUE;
  if (!(a & FILE_ATTRIBUTE_DIRECTORY)) return FALSE;
  bool ok = RemoveIn(f, pattern && *pattern ? pattern : "*.*", recursive != FALSE);
  // Files that did not fit the pattern keep the folder in place, and that alone is no failure.
  if (List(f).empty()) ok = RemoveDirectory(f.c_str()) && ok;
  return ok ? TRUE : FALSE;
}

BOOL V_MakeFolder(LPCSTR folder) {
  if (!folder || !*folder) return FALSE;
  return svy::MakeOsDirs(svy::ToOsPath(folder)) ? TRUE : FALSE;
}

BOOL V_CopyFolder(LPCSTR source, LPCSTR target, LPCSTR pattern, BOOL recursive) {
  if (!source || !target || !*source || !*target) return FALSE;
  std::string src = StripTrailingSeparator(source), dst = StripTrailingSeparator(target);
  if (!IsFolder(src)) return FALSE;
  return CopyIn(src, dst, pattern && *pattern ? pattern : "*.*", recursive != FALSE) ? TRUE : FALSE;
}

CString V_GetFilePath(LPCSTR path) { return CString(svy::ModulePathFolder(path)); }

BOOL V_IsWildcard(LPCSTR text) {
  if (!text) return FALSE;
  for (const char* p = text; *p; p += CharLen(p)) {
    if (*p == '*' || *p == '?') return TRUE;
  }
  return FALSE;
}

int V_WildcardFit(LPCSTR pattern, LPCSTR text) {
  if (!pattern || !text) return 0;
  return Fit(pattern, text) ? 1 : 0;
}

int V_CompareString(LPCSTR a, LPCSTR b) {
  // A null pointer compares as an empty text.
  int c = strcmp(a ? a : "", b ? b : "");  // strcmp compares as unsigned char
  // strcmp promises only the sign of its result, so it is reduced to -1, 0 or 1.
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

CString V_CommaStr(double value, int decimals, LPCSTR suffix) {
  if (decimals < 0) decimals = 0;
  if (decimals > 15) decimals = 15;
  // Handled apart, because the grouping below expects digits.
  if (!std::isfinite(value))
    return CString(std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf") + (suffix ? suffix : "");
  // Large enough for any double: up to 309 digits before the point, a sign, the point and 15
  // decimals.
  char buf[512];
  snprintf(buf, sizeof buf, "%.*f", decimals, value);
  std::string s = buf;
  size_t start = (s[0] == '-') ? 1 : 0;
  size_t point = s.find('.');
  size_t intEnd = point == std::string::npos ? s.size() : point;
  std::string out = s.substr(0, start);
  // A comma follows a digit when the number of digits left before the point is a multiple of three
  // and not zero. In "-1234567.89" the digits 1 and 4 have 6 and 3 left, which gives
  // "-1,234,567.89".
  for (size_t i = start; i < intEnd; ++i) {
    out += s[i];
    size_t left = intEnd - i - 1;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  out += s.substr(intEnd);
  // a value that rounds to zero shows no sign
  if (start && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
  if (suffix) out += suffix;
  return CString(out);
}

int V_GetProfileInt(LPCSTR file, LPCSTR section, LPCSTR key, int defaultValue) {
  return (int)GetPrivateProfileInt(section, key, defaultValue, file);
}

BOOL V_WriteProfileInt(LPCSTR file, LPCSTR section, LPCSTR key, int value) {
  char buf[16];
  snprintf(buf, sizeof buf, "%d", value);
  return WritePrivateProfileString(section, key, buf, file);
}

double V_GetProfileDouble(LPCSTR file, LPCSTR section, LPCSTR key, double defaultValue) {
  char buf[128];
  DWORD n = GetPrivateProfileString(section, key, "", buf, sizeof buf, file);
  // A missing key and an empty value both come back with length 0.
  if (n == 0) return defaultValue;
  const char* b = buf;
  // from_chars does not accept a leading plus sign.
  if (*b == '+') ++b;
  double v = 0;
  // Reads with a point as decimal mark whatever the locale. Text after the number is ignored, so
  // "12.5mm" gives 12.5; a number out of range gives the default.
  auto [end, ec] = std::from_chars(b, buf + n, v);
  if (ec != std::errc() || end == b) return defaultValue;
  return v;
}

BOOL V_WriteProfileDouble(LPCSTR file, LPCSTR section, LPCSTR key, double value) {
  char buf[64];
  // to_chars writes no terminator, so one byte is held back for it.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, value);
  if (ec != std::errc()) return FALSE;
  *end = 0;
  return WritePrivateProfileString(section, key, buf, file);
}
