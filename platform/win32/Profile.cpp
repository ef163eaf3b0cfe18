#include "win32/Profile.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win32/AtomicFile.h"
#include "win32/TextLines.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"
#include "win32/UserFolders.h"

namespace svy {

std::string ProfileOsPath(const char* fileName) {
  std::string name = fileName ? fileName : "";
  bool hasFolder = false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (_ismbblead((unsigned char)name[i]) && i + 1 < name.size()) {
      ++i;
      continue;
    }
    if (name[i] == '\\' || name[i] == '/' || name[i] == ':') hasFolder = true;
  }
  if (!hasFolder) return GetSettingsDir() + "/" + Cp932ToUtf8(name);
  return ToOsPath(name.c_str());
}

}  // namespace svy

namespace {

// One process-wide lock: each call reads, changes and writes a whole file.
std::mutex& ProfileLock() {
  static std::mutex m;
  return m;
}

bool IsProfileSpace(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == 0x1A;
}

std::string_view Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsProfileSpace((unsigned char)s[b])) ++b;
  while (e > b && IsProfileSpace((unsigned char)s[e - 1])) --e;
  return s.substr(b, e - b);
}

// The text up to the first line break: a name or value never splits a line of the file.
std::string OneLine(const char* s) {
  std::string v = s ? s : "";
  size_t cut = v.find_first_of("\r\n");
  if (cut != std::string::npos) v.resize(cut);
  return v;
}

bool SameName(std::string_view a, std::string_view b) { return svy::MbcsCompareNoCase(a, b) == 0; }

// The byte count of the longest prefix of at most `max` bytes that ends on a character
// boundary, so that a truncated copy never leaves half a double-byte character.
size_t CharBoundary(std::string_view s, size_t max) {
  if (max >= s.size()) return s.size();
  size_t i = 0;
  while (i < max) {
    size_t step = (_ismbblead((unsigned char)s[i]) && i + 1 < s.size()) ? 2 : 1;
    if (i + step > max) break;
    i += step;
  }
  return i;
}

struct Line {
  enum Kind { Blank, Comment, Section, Key, Other } kind = Blank;
  std::string text;   // as in the file, without the line break
  std::string name;   // section or key name, trimmed
  std::string value;  // key value, trimmed
};

Line ParseLine(std::string text) {
  Line ln;
  ln.text = std::move(text);
  std::string_view t = Trim(ln.text);
  if (t.empty()) return ln;
  if (t[0] == ';') {
    ln.kind = Line::Comment;
    return ln;
  }
  if (t[0] == '[') {
    size_t close = std::string_view::npos;
    for (size_t i = 1; i < t.size(); ++i) {
      if (_ismbblead((unsigned char)t[i]) && i + 1 < t.size()) {
        ++i;
        continue;
      }
      if (t[i] == ']') close = i;
    }
    if (close != std::string_view::npos) {
      ln.kind = Line::Section;
      ln.name = std::string(Trim(t.substr(1, close - 1)));
      return ln;
    }
  }
  size_t eq = t.find('=');  // '=' is never a trail byte
  if (eq == std::string_view::npos) {
    ln.kind = Line::Other;
    return ln;
  }
  ln.kind = Line::Key;
  ln.name = std::string(Trim(t.substr(0, eq)));
  ln.value = std::string(Trim(t.substr(eq + 1)));
  return ln;
}

class IniFile {
 public:
  // False when the file exists but cannot be read; a missing file reads as empty.
  bool Load(const std::string& osPath) {
    m_path = osPath;
    m_lines.clear();
    std::string bytes;
    if (!svy::ReadWholeFile(osPath, bytes)) {
      m_exists = false;
      m_err = errno;
      return errno == ENOENT;
    }
    m_exists = true;
    for (std::string_view text : svy::SplitTextLines(bytes)) m_lines.push_back(ParseLine(std::string(text)));
    return true;
  }

  bool Exists() const { return m_exists; }
  int LoadError() const { return m_err; }

  // [first, last) line indexes of the body of the first section named `name`.
  std::optional<std::pair<size_t, size_t>> FindSection(std::string_view name) const {
    for (size_t i = 0; i < m_lines.size(); ++i) {
      if (m_lines[i].kind == Line::Section && SameName(m_lines[i].name, name)) {
        size_t j = i + 1;
        while (j < m_lines.size() && m_lines[j].kind != Line::Section) ++j;
        return std::make_pair(i + 1, j);
      }
    }
    return std::nullopt;
  }

  const Line* FindKey(std::string_view section, std::string_view key) const {
    auto body = FindSection(section);
    if (!body) return nullptr;
    for (size_t i = body->first; i < body->second; ++i) {
      if (m_lines[i].kind == Line::Key && SameName(m_lines[i].name, key)) return &m_lines[i];
    }
    return nullptr;
  }

  std::vector<std::string> SectionNames() const {
    std::vector<std::string> names;
    for (const Line& ln : m_lines) {
      if (ln.kind == Line::Section && !ln.name.empty()) names.push_back(ln.name);
    }
    return names;
  }

  const std::vector<Line>& Lines() const { return m_lines; }

  // Changes; each answers whether the file's text changed.
  bool SetKey(const std::string& section, const std::string& key, const std::string& value) {
    auto body = FindSection(section);
    if (!body) {
      m_lines.push_back(ParseLine("[" + section + "]"));
      m_lines.push_back(ParseLine(key + "=" + value));
      return true;
    }
    for (size_t i = body->first; i < body->second; ++i) {
      Line& ln = m_lines[i];
      if (ln.kind == Line::Key && SameName(ln.name, key)) {
        if (ln.value == value) return false;
        ln = ParseLine(ln.name + "=" + value);
        return true;
      }
    }
    m_lines.insert(m_lines.begin() + InsertPoint(*body), ParseLine(key + "=" + value));
    return true;
  }

  bool DeleteKey(const std::string& section, const std::string& key) {
    auto body = FindSection(section);
    if (!body) return false;
    bool changed = false;
    for (size_t i = body->second; i-- > body->first;) {
      if (m_lines[i].kind == Line::Key && SameName(m_lines[i].name, key)) {
        m_lines.erase(m_lines.begin() + i);
        changed = true;
      }
    }
    return changed;
  }

  bool DeleteSection(const std::string& section) {
    bool changed = false;
    while (auto body = FindSection(section)) {
      m_lines.erase(m_lines.begin() + (body->first - 1), m_lines.begin() + body->second);
      changed = true;
    }
    return changed;
  }

  // Replaces every line of the section's body (keys, comments, stray lines) by `keys`.
  void ReplaceSection(const std::string& section, const std::vector<std::string>& keys) {
    auto body = FindSection(section);
    size_t at;
    if (!body) {
      m_lines.push_back(ParseLine("[" + section + "]"));
      at = m_lines.size();
    } else {
      size_t end = InsertPoint(*body);  // trailing blank lines stay as the gap before the next
      m_lines.erase(m_lines.begin() + body->first, m_lines.begin() + end);
      at = body->first;
    }
    std::vector<Line> add;
    for (const std::string& k : keys) add.push_back(ParseLine(k));
    m_lines.insert(m_lines.begin() + at, add.begin(), add.end());
  }

  // One write per line, through a temporary file renamed into place.
  bool Save(int& err) const {
    svy::AtomicFile f;
    bool ok = f.Open(m_path);
    for (size_t i = 0; ok && i < m_lines.size(); ++i) ok = f.Write(m_lines[i].text + "\r\n");
    ok = ok && f.Commit();
    err = ok ? 0 : (f.Error() ? f.Error() : EIO);
    return ok;
  }

 private:
  // After the last non-blank line of a section body.
  size_t InsertPoint(std::pair<size_t, size_t> body) const {
    size_t at = body.second;
    while (at > body.first && m_lines[at - 1].kind == Line::Blank) --at;
    return at;
  }

  std::string m_path;
  std::vector<Line> m_lines;
  bool m_exists = false;
  int m_err = 0;
};

// Copies one string with Windows' single-value truncation: at most nSize-1 bytes and a
// terminating zero; returns the bytes copied, nSize-1 when it had to cut.
DWORD CopyValue(std::string_view v, LPSTR buf, DWORD nSize) {
  if (!buf || nSize == 0) return 0;
  if (v.size() <= (size_t)nSize - 1) {
    memcpy(buf, v.data(), v.size());
    buf[v.size()] = 0;
    return (DWORD)v.size();
  }
  size_t n = CharBoundary(v, nSize - 1);
  memcpy(buf, v.data(), n);
  memset(buf + n, 0, nSize - n);
  return nSize - 1;
}

// A list of zero-terminated strings closed by one more zero, as Windows fills it when
// a section or key name is NULL: a list that does not fit is cut, ends in two zeros and
// answers nSize-2. `values` (when given) are appended to their names with '='.
DWORD CopyList(const std::vector<std::string>& names, const std::vector<std::string>* values, LPSTR buf, DWORD nSize) {
  if (!buf || nSize == 0) return 0;
  if (nSize <= 2) {
    memset(buf, 0, nSize);
    return 0;
  }
  DWORD len = nSize;
  char* p = buf;
  auto put = [&](std::string_view s) {
    size_t n = CharBoundary(s, len - 2);
    memcpy(p, s.data(), n);
    p[n] = 0;
    p += n + 1;
    len -= (DWORD)(n + 1);
  };
  for (size_t i = 0; i < names.size(); ++i) {
    if (len <= 2) break;
    put(names[i]);
    if (len < 2) break;
    if (values) {
      p[-1] = '=';
      put((*values)[i]);
    }
  }
  *p = 0;
  if (len <= 1) {
    p[-1] = 0;
    return nSize - 2;
  }
  return nSize - len;
}

// Section names as Windows lists them: a name that does not fit, with room for the
// closing zero, is cut and the answer is nSize-2.
DWORD CopySectionNames(const std::vector<std::string>& names, LPSTR buf, DWORD nSize) {
  if (!buf || nSize == 0) return 0;
  if (nSize == 1) {
    buf[0] = 0;
    return 0;
  }
  char* p = buf;
  DWORD left = nSize - 1;
  for (const std::string& name : names) {
    DWORD need = (DWORD)name.size() + 1;
    if (need >= left) {
      if (left > 0) {
        size_t n = CharBoundary(name, left - 1);
        memcpy(p, name.data(), n);
        memset(p + n, 0, (left - 1) - n);
        p += left - 1;
        *p++ = 0;
      }
      *p = 0;
      return nSize - 2;
    }
    memcpy(p, name.data(), need);
    p += need;
    left -= need;
  }
  *p = 0;
  return (DWORD)(p - buf);
}

std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) return v.substr(1, v.size() - 2);
  return v;
}

// RtlUnicodeStringToInteger with base 0: blanks, a sign, then 0x/0o/0b or decimal,
// up to the first character that is not a digit of the base.
UINT ParseProfileInt(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  unsigned base = 10;
  if (i + 1 < s.size() && s[i] == '0') {
    char c = s[i + 1];
    if (c == 'x' || c == 'X') base = 16;
    else if (c == 'o' || c == 'O') base = 8;
    else if (c == 'b' || c == 'B') base = 2;
    if (base != 10) i += 2;
  }
  uint32_t v = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    unsigned d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else break;
    if (d >= base) break;
    v = v * base + d;
  }
  return neg ? (UINT)(0u - v) : (UINT)v;
}

std::string TrimmedArg(const char* s) { return std::string(Trim(OneLine(s))); }

BOOL SaveOrFail(const IniFile& ini) {
  int err = 0;
  if (ini.Save(err)) return TRUE;
  SetLastError(svy::ErrnoToWin32(err == ENOENT ? ENOTDIR : err));
  return FALSE;
}

// The file loaded under the profile lock, its section `app` edited by `edit` (true when it
// changed something) and the file written back only then.
template <class Edit>
BOOL EditProfile(LPCSTR lpAppName, LPCSTR lpFileName, Edit edit) {
  if (!lpAppName || !lpFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(ProfileLock());
  IniFile ini;
  if (!ini.Load(svy::ProfileOsPath(lpFileName))) {
    SetLastError(svy::ErrnoToWin32(ini.LoadError()));
    return FALSE;
  }
  if (!edit(ini, TrimmedArg(lpAppName))) return TRUE;
  return SaveOrFail(ini);
}

}  // namespace

DWORD GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString, DWORD nSize,
                              LPCSTR lpFileName) {
  std::lock_guard<std::mutex> lock(ProfileLock());
  if (!lpReturnedString || nSize == 0) return 0;
  IniFile ini;
  ini.Load(svy::ProfileOsPath(lpFileName));
  if (!ini.Exists()) SetLastError(ERROR_FILE_NOT_FOUND);
  if (!lpAppName) return CopySectionNames(ini.SectionNames(), lpReturnedString, nSize);
  std::string section = TrimmedArg(lpAppName);
  if (!lpKeyName) {
    std::vector<std::string> keys;
    if (auto body = ini.FindSection(section)) {
      for (size_t i = body->first; i < body->second; ++i) {
        // a key without a name would end the list early for every caller
        const Line& ln = ini.Lines()[i];
        if (ln.kind == Line::Key && !ln.name.empty()) keys.push_back(ln.name);
      }
    }
    return CopyList(keys, nullptr, lpReturnedString, nSize);
  }
  if (const Line* ln = ini.FindKey(section, TrimmedArg(lpKeyName))) {
    return CopyValue(Unquote(ln->value), lpReturnedString, nSize);
  }
  std::string def = lpDefault ? lpDefault : "";
  while (!def.empty() && def.back() == ' ') def.pop_back();
  return CopyValue(def, lpReturnedString, nSize);
}

UINT GetPrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault, LPCSTR lpFileName) {
  if (!lpAppName || !lpKeyName) return (UINT)nDefault;
  char buf[64];
  if (GetPrivateProfileString(lpAppName, lpKeyName, "", buf, sizeof buf, lpFileName) == 0) {
    return (UINT)nDefault;
  }
  return ParseProfileInt(buf);
}

DWORD GetPrivateProfileSection(LPCSTR lpAppName, LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName) {
  std::lock_guard<std::mutex> lock(ProfileLock());
  if (!lpReturnedString || nSize == 0) return 0;
  IniFile ini;
  ini.Load(svy::ProfileOsPath(lpFileName));
  if (!ini.Exists()) SetLastError(ERROR_FILE_NOT_FOUND);
  std::vector<std::string> names, values;
  if (lpAppName) {
    if (auto body = ini.FindSection(TrimmedArg(lpAppName))) {
      for (size_t i = body->first; i < body->second; ++i) {
        const Line& ln = ini.Lines()[i];
        if (ln.kind == Line::Key && !ln.name.empty()) {
          names.push_back(ln.name);
          values.push_back(ln.value);
        }
      }
    }
  }
  return CopyList(names, &values, lpReturnedString, nSize);
}

DWORD GetPrivateProfileSectionNames(LPSTR lpszReturnBuffer, DWORD nSize, LPCSTR lpFileName) {
  return GetPrivateProfileString(nullptr, nullptr, nullptr, lpszReturnBuffer, nSize, lpFileName);
}

BOOL WritePrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName) {
  if (!lpAppName && !lpKeyName && !lpString) return TRUE;  // "flush the cache": nothing cached
  return EditProfile(lpAppName, lpFileName, [&](IniFile& ini, const std::string& section) {
    if (!lpKeyName) return ini.DeleteSection(section);
    if (!lpString) return ini.DeleteKey(section, TrimmedArg(lpKeyName));
    return ini.SetKey(section, TrimmedArg(lpKeyName), OneLine(lpString));
  });
}

BOOL svy::WritePrivateProfileKeys(LPCSTR lpAppName, const ProfileKeys& keys, LPCSTR lpFileName) {
  return EditProfile(lpAppName, lpFileName, [&](IniFile& ini, const std::string& section) {
    bool changed = false;
    for (const auto& [key, value] : keys)
      if (ini.SetKey(section, TrimmedArg(key.c_str()), OneLine(value.c_str()))) changed = true;
    return changed;
  });
}

BOOL WritePrivateProfileSection(LPCSTR lpAppName, LPCSTR lpString, LPCSTR lpFileName) {
  return EditProfile(lpAppName, lpFileName, [&](IniFile& ini, const std::string& section) {
    if (!lpString) return ini.DeleteSection(section);
    std::vector<std::string> keys;
    for (const char* p = lpString; *p; p += strlen(p) + 1) {
      std::string item = OneLine(p);
      size_t eq = item.find('=');
      if (eq == std::string::npos) continue;
      keys.push_back(std::string(Trim(std::string_view(item).substr(0, eq))) + "=" +
                     std::string(Trim(std::string_view(item).substr(eq + 1))));
    }
    ini.ReplaceSection(section, keys);
    return true;
  });
}
