/*
 * Keeps a tree of keys and values as a map from case-folded full path to key, stored as text in
 * one settings file. A call that reads or changes keys takes RegLock, gets its own copy of the
 * store from Load, finds the key through the handle's path, and passes a changed copy to Save. An
 * error return before Save therefore drops the edit. While a RegistryBatch is open, Load and Save
 * work on a shared copy in memory, and the outermost Commit writes the file.
 */
#include "win32/Registry.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "win32/AtomicFile.h"
#include "win32/TextLines.h"
#include "win32/Mbcs.h"
#include "win32/UserFolders.h"

// File form, one item a line, CRLF:
//   SVYREG 1
//   [HKEY_CURRENT_USER\Software\Trelk]      a key; components percent-escaped
//   4:Count=05000000                        type:name=data in hex
// Bytes outside 0x21..0x7E and any of "%=[]:\\" inside a name are written %XX.

namespace {

struct Value {
  std::string name;
  DWORD type = REG_NONE;
  std::string data;
};

// Values stay in the order they were first set; RegEnumValue sorts a separate list of pointers.
struct Key {
  std::string path;  // display spelling, components joined by '\\'
  std::vector<Value> values;
};

using Store = std::map<std::string, Key>;  // by folded path

// What an opened HKEY points to. It holds a path and not a Key pointer, because the store is
// rebuilt or copied on each call. A handle whose key was deleted thus gives ERROR_KEY_DELETED, and
// works again if the same path is created anew.
struct OpenKey {
  std::string folded;
  REGSAM access;
};

// Guards the file, the handle set and the batch. The mutex is not recursive: the exported
// functions and RegistryBatch lock it, and the helpers that run under it must not lock it again.
std::mutex& RegLock() {
  static std::mutex m;
  return m;
}

// The handles now open. Membership is checked before a handle is dereferenced, so a closed or
// made-up one is refused without touching its memory.
std::set<OpenKey*>& Handles() {
  static std::set<OpenKey*> s;
  return s;
}

std::string RegistryFile() { return svy::GetSettingsDir() + "/registry.dat"; }

// Map keys and lookups must both go through this, or a key made as "Software" would not be found
// as "SOFTWARE".
std::string Fold(std::string s) {
  svy::MbcsMakeLower(s);
  return s;
}

const char kHex[] = "0123456789ABCDEF";

// Leaves only printable ASCII, with the file's own delimiters encoded, so "My Key" becomes
// "My%20Key". Since '%' is escaped too, Unescape restores the exact bytes, including a double-byte
// character whose second byte is 0x5C.
std::string Escape(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c < 0x21 || c > 0x7E || strchr("%=[]:\\", c)) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += (char)c;
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool Unescape(const std::string& s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    // Both digits must be there: "%4" fails, while "%41" passes with i + 2 = 2 below the size 3.
    if (i + 2 >= s.size()) return false;
    int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out += (char)(hi * 16 + lo);
    i += 2;
  }
  return true;
}

// Two digits make a byte, so "05000000" gives the four bytes 05 00 00 00. An empty string is valid
// and gives empty data; an odd length is refused.
bool FromHex(const std::string& s, std::string& out) {
  if (s.size() % 2) return false;
  out.clear();
  for (size_t i = 0; i < s.size(); i += 2) {
    int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out += (char)(hi * 16 + lo);
  }
  return true;
}

// Splits a key path at '\\' outside double-byte characters; empty parts are dropped.
std::vector<std::string> SplitKey(const char* s) {
  std::vector<std::string> parts;
  std::string cur;
  for (size_t i = 0; s && s[i]; ++i) {
    unsigned char c = (unsigned char)s[i];
    // The second byte of a Shift-JIS character can be 0x5C, the same as '\\', so the pair is taken
    // together. A lead byte at the very end has no partner and is kept as a plain byte.
    if (_ismbblead(c) && s[i + 1]) {
      cur += s[i];
      cur += s[++i];
      continue;
    }
    if (c == '\\') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += (char)c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

// While a batch runs, the store lives here and the file is written once at its end.
struct Batch {
  int depth = 0;
  bool loaded = false;
  bool dirty = false;
  Store store;
};
Batch& TheBatch() {
  static Batch b;
  return b;
}

Store LoadFile();
LONG SaveFile(const Store& store);

// Returns a copy, so a caller may edit it freely and nothing changes until Save. In a batch the
// file is read at the first call only.
Store Load() {
  Batch& b = TheBatch();
  if (!b.depth) return LoadFile();
  if (!b.loaded) {
    b.store = LoadFile();
    b.loaded = true;
  }
  return b.store;
}

// Inside a batch this reports success before anything reaches the disk; a write error shows up
// only in the result of the outermost Commit.
LONG Save(const Store& store) {
  Batch& b = TheBatch();
  if (!b.depth) return SaveFile(store);
  b.store = store;
  b.loaded = b.dirty = true;
  return ERROR_SUCCESS;
}

// Malformed lines are skipped: a damaged file loses what it cannot show, never more.
Store LoadFile() {
  Store store;
  std::string bytes;
  if (!svy::ReadWholeFile(RegistryFile(), bytes)) return store;
  Key* cur = nullptr;
  for (std::string_view lineView : svy::SplitTextLines(bytes)) {
    std::string line(lineView);
    if (line.size() >= 2 && line[0] == '[' && line.back() == ']') {
      std::string path, comp;
      bool ok = true;
      for (const std::string& part : SplitKey(line.substr(1, line.size() - 2).c_str())) {
        if (!Unescape(part, comp) || comp.empty()) ok = false;
        if (!path.empty()) path += '\\';
        path += comp;
      }
      // Cleared before the check, so values below a malformed header are skipped and do not land
      // in the key before it.
      cur = nullptr;
      if (!ok || path.empty()) continue;
      // A path that appears twice merges into one key with the later spelling. The pointer kept in
      // cur stays valid because a std::map does not move its elements on insertion.
      Key& k = store[Fold(path)];
      k.path = path;
      cur = &k;
      continue;
    }
    // Escape encodes ':' and '=' inside names, so the first of each is the real delimiter.
    size_t colon = line.find(':'), eq = line.find('=');
    if (!cur || colon == std::string::npos || eq == std::string::npos || eq < colon) continue;
    Value v;
    std::string type = line.substr(0, colon);
    // Digits only and at most nine of them: the largest, 999999999, fits a DWORD and std::stoul
    // cannot throw.
    if (type.empty() || type.find_first_not_of("0123456789") != std::string::npos || type.size() > 9) continue;
    v.type = (DWORD)std::stoul(type);
    if (!Unescape(line.substr(colon + 1, eq - colon - 1), v.name)) continue;
    if (!FromHex(line.substr(eq + 1), v.data)) continue;
    cur->values.push_back(std::move(v));
  }
  return store;
}

LONG SaveFile(const Store& store) {
  if (!svy::MakeOsDirs(svy::GetSettingsDir())) return ERROR_CANTWRITE;
  std::string bytes = "SVYREG 1\r\n";
  // A key without values still gets its header line, so empty keys survive a reload.
  for (const auto& [folded, key] : store) {
    bytes += '[';
    std::vector<std::string> parts = SplitKey(key.path.c_str());
    for (size_t i = 0; i < parts.size(); ++i) {
      if (i) bytes += '\\';
      bytes += Escape(parts[i]);
    }
    bytes += "]\r\n";
    for (const Value& v : key.values) {
      bytes += std::to_string(v.type) + ":" + Escape(v.name) + "=";
      for (unsigned char c : v.data) {
        bytes += kHex[c >> 4];
        bytes += kHex[c & 15];
      }
      bytes += "\r\n";
    }
  }
  int err = 0;
  if (!svy::WriteWholeFile(RegistryFile(), bytes, &err)) return ERROR_CANTWRITE;
  return ERROR_SUCCESS;
}

// The folded path and display path of a handle; false for a handle that is none.
bool Resolve(HKEY h, std::string& folded, std::string& display, REGSAM& access) {
  if (h == HKEY_CURRENT_USER) {
    display = "HKEY_CURRENT_USER";
  } else if (h == HKEY_LOCAL_MACHINE) {
    display = "HKEY_LOCAL_MACHINE";
  } else {
    auto* k = reinterpret_cast<OpenKey*>(h);
    if (!Handles().count(k)) return false;
    folded = k->folded;
    access = k->access;
    display.clear();
    return true;
  }
  folded = Fold(display);
  access = KEY_ALL_ACCESS;
  return true;
}

HKEY NewHandle(const std::string& folded, REGSAM access) {
  auto* k = new OpenKey{folded, access};
  Handles().insert(k);
  return reinterpret_cast<HKEY>(k);
}

// A null name means the value named "". The pointer goes into key.values and is void once that
// vector grows or shrinks.
Value* FindValue(Key& key, const char* name) {
  std::string n = name ? name : "";
  for (Value& v : key.values) {
    if (svy::MbcsCompareNoCase(v.name, n) == 0) return &v;
  }
  return nullptr;
}

// Finds the key a handle names in a freshly read store.
Key* KeyOf(Store& store, HKEY h, REGSAM need, LONG& err) {
  std::string folded, display;
  REGSAM access = 0;
  if (!Resolve(h, folded, display, access)) {
    err = ERROR_INVALID_HANDLE;
    return nullptr;
  }
  // All needed bits must be present: a handle opened with KEY_READ (0x20019) lacks KEY_SET_VALUE
  // (0x0002), so setting a value through it is denied. A need of 0 passes with any access.
  if ((access & need) != need) {
    err = ERROR_ACCESS_DENIED;
    return nullptr;
  }
  auto it = store.find(folded);
  if (it == store.end()) {
    if (display.empty()) {
      err = ERROR_KEY_DELETED;
      return nullptr;
    }
    // The root is added to the caller's copy only and reaches the file if that caller saves.
    it = store.emplace(folded, Key{display, {}}).first;  // a root always exists
  }
  return &it->second;
}

// Walks the sub-key one component at a time, creating missing levels when asked: "Software\\Trelk"
// under a root can add two keys. A null or empty sub-key gives a new handle to the same key. A
// component over 255 bytes fails the call, and levels already added to the copy are dropped.
LONG OpenOrCreate(HKEY hKey, LPCSTR lpSubKey, REGSAM sam, PHKEY phkResult, LPDWORD disposition, bool create) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> g(RegLock());
  std::string folded, display;
  REGSAM access = 0;
  if (!Resolve(hKey, folded, display, access)) return ERROR_INVALID_HANDLE;
  Store store = Load();
  std::string path = display;
  if (path.empty()) {
    auto it = store.find(folded);
    if (it == store.end()) return ERROR_KEY_DELETED;
    path = it->second.path;
  }
  bool created = false;
  for (const std::string& part : SplitKey(lpSubKey)) {
    if (part.size() > 255) return ERROR_INVALID_PARAMETER;
    path += '\\';
    path += part;
    std::string f = Fold(path);
    auto it = store.find(f);
    if (it != store.end()) {
      path = it->second.path;  // keep the spelling the key was made with
      continue;
    }
    if (!create) return ERROR_FILE_NOT_FOUND;
    store[f].path = path;
    created = true;
  }
  if (created) {
    // Saved before the handle is made, so a failed write leaves no handle behind and *phkResult
    // unset.
    LONG r = Save(store);
    if (r != ERROR_SUCCESS) return r;
  }
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *phkResult = NewHandle(Fold(path), sam);
  return ERROR_SUCCESS;
}

// The display names of the direct sub-keys of a key, in folded order. A key written
// only through a deeper path still counts as there.
std::vector<std::string> SubKeysOf(const Store& store, const std::string& folded) {
  std::map<std::string, std::string> names;
  // The trailing backslash keeps siblings out: "software\\" does not match "software2".
  // Descendants are contiguous in the sorted map, so the scan starts at lower_bound and stops at
  // the first mismatch.
  std::string prefix = folded + "\\";
  for (auto it = store.lower_bound(prefix); it != store.end() && it->first.compare(0, prefix.size(), prefix) == 0;
       ++it) {
    std::vector<std::string> parts = SplitKey(it->second.path.c_str());
    size_t depth = SplitKey(folded.c_str()).size();
    if (parts.size() <= depth) continue;
    // Deeper descendants yield the same component again, and emplace keeps the first. A key sorts
    // before its own descendants, so its own spelling wins when it is stored.
    names.emplace(Fold(parts[depth]), parts[depth]);
  }
  std::vector<std::string> out;
  for (auto& [f, n] : names) out.push_back(n);
  return out;
}

// Copies a name into a caller's buffer of *cch characters (with its zero).
LONG CopyName(const std::string& name, LPSTR buf, LPDWORD cch) {
  if (!buf || !cch) return ERROR_INVALID_PARAMETER;
  // On input *cch must have room for the zero: "Trelk" needs 6. With 5 the call fails and sets
  // *cch to 6; on success *cch becomes 5.
  if (*cch <= name.size()) {
    *cch = (DWORD)name.size() + 1;
    return ERROR_MORE_DATA;
  }
  memcpy(buf, name.c_str(), name.size() + 1);
  *cch = (DWORD)name.size();
  return ERROR_SUCCESS;
}

}  // namespace

LONG RegCreateKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD, LPSTR, DWORD, REGSAM samDesired, _SECURITY_ATTRIBUTES*,
                    PHKEY phkResult, LPDWORD lpdwDisposition) {
  return OpenOrCreate(hKey, lpSubKey, samDesired, phkResult, lpdwDisposition, true);
}

LONG RegOpenKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult) {
  return OpenOrCreate(hKey, lpSubKey, samDesired, phkResult, nullptr, false);
}

LONG RegCreateKey(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult) {
  return OpenOrCreate(hKey, lpSubKey, KEY_ALL_ACCESS, phkResult, nullptr, true);
}

LONG RegOpenKey(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult) {
  return OpenOrCreate(hKey, lpSubKey, KEY_ALL_ACCESS, phkResult, nullptr, false);
}

LONG RegSetValueEx(HKEY hKey, LPCSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData) {
  // A null pointer is accepted only with a zero size.
  if (!lpData && cbData) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> g(RegLock());
  Store store = Load();
  LONG err = ERROR_SUCCESS;
  Key* key = KeyOf(store, hKey, KEY_SET_VALUE, err);
  if (!key) return err;
  std::string data(reinterpret_cast<const char*>(lpData), lpData ? cbData : 0);
  if (Value* v = FindValue(*key, lpValueName)) {
    // Overwriting keeps the value's position and the spelling of its first name.
    v->type = dwType;
    v->data = data;
  } else {
    key->values.push_back(Value{lpValueName ? lpValueName : "", dwType, data});
  }
  return Save(store);
}

LONG RegQueryValueEx(HKEY hKey, LPCSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  if (lpData && !lpcbData) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> g(RegLock());
  Store store = Load();
  LONG err = ERROR_SUCCESS;
  Key* key = KeyOf(store, hKey, KEY_QUERY_VALUE, err);
  if (!key) return err;
  Value* v = FindValue(*key, lpValueName);
  if (!v) return ERROR_FILE_NOT_FOUND;
  // Set before the size check, so the type is known even when the answer is ERROR_MORE_DATA.
  if (lpType) *lpType = v->type;
  DWORD size = (DWORD)v->data.size();
  if (lpData && *lpcbData < size) {
    *lpcbData = size;
    return ERROR_MORE_DATA;
  }
  if (lpData) memcpy(lpData, v->data.data(), size);
  if (lpcbData) *lpcbData = size;
  return ERROR_SUCCESS;
}

LONG RegDeleteValue(HKEY hKey, LPCSTR lpValueName) {
  std::lock_guard<std::mutex> g(RegLock());
  Store store = Load();
  LONG err = ERROR_SUCCESS;
  Key* key = KeyOf(store, hKey, KEY_SET_VALUE, err);
  if (!key) return err;
  Value* v = FindValue(*key, lpValueName);
  if (!v) return ERROR_FILE_NOT_FOUND;
  key->values.erase(key->values.begin() + (v - key->values.data()));
  return Save(store);
}

LONG RegCloseKey(HKEY hKey) {
  // Roots are constants and never enter the handle set, so closing one does nothing.
  if (hKey == HKEY_CURRENT_USER || hKey == HKEY_LOCAL_MACHINE) return ERROR_SUCCESS;
  std::lock_guard<std::mutex> g(RegLock());
  auto* k = reinterpret_cast<OpenKey*>(hKey);
  if (!Handles().erase(k)) return ERROR_INVALID_HANDLE;
  delete k;
  return ERROR_SUCCESS;
}

LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD, LPSTR lpClass, LPDWORD lpcchClass,
                  FILETIME* lpftLastWriteTime) {
  std::lock_guard<std::mutex> g(RegLock());
  Store store = Load();
  LONG err = ERROR_SUCCESS;
  Key* key = KeyOf(store, hKey, KEY_ENUMERATE_SUB_KEYS, err);
  if (!key) return err;
  // The list is rebuilt on each call, so adding or deleting sub-keys between calls shifts the
  // indexes.
  std::vector<std::string> subs = SubKeysOf(store, Fold(key->path));
  if (dwIndex >= subs.size()) return ERROR_NO_MORE_ITEMS;
  LONG r = CopyName(subs[dwIndex], lpName, lpcchName);
  if (r != ERROR_SUCCESS) return r;
  // Neither class names nor write times are stored, so they come back as empty and zero.
  if (lpClass && lpcchClass && *lpcchClass) *lpClass = 0;
  if (lpcchClass) *lpcchClass = 0;
  if (lpftLastWriteTime) *lpftLastWriteTime = FILETIME{0, 0};
  return ERROR_SUCCESS;
}

LONG RegEnumValue(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD, LPDWORD lpType,
                  LPBYTE lpData, LPDWORD lpcbData) {
  if (lpData && !lpcbData) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> g(RegLock());
  Store store = Load();
  LONG err = ERROR_SUCCESS;
  Key* key = KeyOf(store, hKey, KEY_QUERY_VALUE, err);
  if (!key) return err;
  std::vector<const Value*> values;
  for (const Value& v : key->values) values.push_back(&v);
  std::stable_sort(values.begin(), values.end(),
                   [](const Value* a, const Value* b) { return svy::MbcsCompareNoCase(a->name, b->name) < 0; });
  if (dwIndex >= values.size()) return ERROR_NO_MORE_ITEMS;
  const Value& v = *values[dwIndex];
  DWORD size = (DWORD)v.data.size();
  // Data size is tested before the name is copied, so neither buffer is written when the data does
  // not fit. Unlike RegQueryValueEx, the type is not reported then.
  if (lpData && *lpcbData < size) {
    *lpcbData = size;
    return ERROR_MORE_DATA;
  }
  LONG r = CopyName(v.name, lpValueName, lpcchValueName);
  if (r != ERROR_SUCCESS) return r;
  if (lpType) *lpType = v.type;
  if (lpData) memcpy(lpData, v.data.data(), size);
  if (lpcbData) *lpcbData = size;
  return ERROR_SUCCESS;
}

LONG RegDeleteKey(HKEY hKey, LPCSTR lpSubKey) {
  if (!lpSubKey) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> g(RegLock());
  Store store = Load();
  LONG err = ERROR_SUCCESS;
  // Needs no particular access right on the parent handle, only that its key still exists.
  Key* parent = KeyOf(store, hKey, 0, err);
  if (!parent) return err;
  std::vector<std::string> parts = SplitKey(lpSubKey);
  if (parts.empty()) return ERROR_ACCESS_DENIED;  // a key never deletes itself through an empty name
  std::string path = parent->path;
  for (const std::string& p : parts) path += "\\" + p;
  std::string folded = Fold(path);
  auto it = store.find(folded);
  // A path absent itself but with deeper keys counts as existing and is refused below as
  // non-empty. Past both checks the iterator is valid for erase.
  if (it == store.end() && SubKeysOf(store, folded).empty()) return ERROR_FILE_NOT_FOUND;
  if (!SubKeysOf(store, folded).empty()) return ERROR_ACCESS_DENIED;
  store.erase(it);
  return Save(store);
}

svy::RegistryBatch::RegistryBatch() {
  std::lock_guard<std::mutex> g(RegLock());
  ++TheBatch().depth;
}

LONG svy::RegistryBatch::Commit() {
  // Makes a second call, and the destructor after an explicit Commit, return the first result
  // without lowering the depth again.
  if (m_bDone) return m_nResult;
  m_bDone = true;
  std::lock_guard<std::mutex> g(RegLock());
  Batch& b = TheBatch();
  // An inner batch only lowers the depth; its success does not mean the file was written.
  if (--b.depth > 0) return m_nResult = ERROR_SUCCESS;
  m_nResult = b.dirty ? SaveFile(b.store) : ERROR_SUCCESS;
  // The memory copy is dropped even if the write failed, so later calls read the file again.
  b = Batch{};
  return m_nResult;
}

svy::RegistryBatch::~RegistryBatch() { Commit(); }
