/*
 * Answers LoadLibrary, GetProcAddress and FreeLibrary from a table in memory, filled by
 * RegisterNamedLibrary. A handle is the address of a library's record, and it is looked up among
 * the known records before use. Entries can be fetched only while the load count is above zero, so
 * a load has to come first. One lock guards the table: the public functions take it, while the
 * helpers in the unnamed namespace expect it held. It isn't recursive, so no function may call a
 * locking one while holding it.
 */
#include "win32/Module.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "win32/Mbcs.h"
#include "win32/OsPath.h"

namespace {

struct Library {
  std::string fileName;  // as registered
  std::map<std::string, FARPROC> entries;
  std::set<std::string> missingEntries;
  bool registered = false;  // false: only a handle handed out, nothing to load
  // Stops new loads only; handles already loaded keep their count and can still be freed.
  bool missing = false;
  int loads = 0;
  int loadsEver = 0;
};

struct Registry {
  std::mutex lock;
  // keyed by the folded file name; entries live until the process ends so that a
  // handle stays a valid pointer even after its library is unregistered
  std::map<std::string, Library*> byName;
  // Owns the records that byName points to. Each is allocated on its own, so growth of the vector
  // leaves the addresses, and with them the handles, unchanged.
  std::vector<std::unique_ptr<Library>> all;
};

Registry& Libs() {
  // Made on first use, so registrations from static initialisers work whatever order they run in.
  static Registry r;
  return r;
}

// The name Windows would look for: the file part, folded, ".dll" when there is no dot.
std::string Key(const char* fileName) {
  std::string name = svy::ModulePathFileName(fileName ? fileName : "");
  // "C:\Bin\RoadKz" gives "roadkz.dll"; a name with a dot anywhere keeps its ending.
  if (name.find('.') == std::string::npos) name += ".dll";
  svy::MbcsMakeLower(name);
  return name;
}

Library* Find(const char* fileName) {
  auto it = Libs().byName.find(Key(fileName));
  return it == Libs().byName.end() ? nullptr : it->second;
}

Library* FromHandle(HMODULE h) {
  for (auto& lib : Libs().all) {
    // Compares addresses without following `h`, so a stray value gives null.
    if (reinterpret_cast<HMODULE>(lib.get()) == h) return lib.get();
  }
  return nullptr;
}

// The slot of a name, made when there is none yet (the lock held).
Library* Slot(const char* fileName) {
  // The reference goes straight into the map, so filling it below also stores the new record. That
  // record starts unregistered, and LoadLibrary refuses it until it is registered.
  Library*& slot = Libs().byName[Key(fileName)];
  if (!slot) {
    Libs().all.push_back(std::make_unique<Library>());
    slot = Libs().all.back().get();
    slot->fileName = svy::ModulePathFileName(fileName);
  }
  return slot;
}

}  // namespace

HMODULE LoadLibrary(LPCSTR lpLibFileName) {
  std::lock_guard<std::mutex> g(Libs().lock);
  Library* lib = lpLibFileName && *lpLibFileName ? Find(lpLibFileName) : nullptr;
  if (!lib || lib->missing || !lib->registered) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  ++lib->loads;
  ++lib->loadsEver;
  return reinterpret_cast<HMODULE>(lib);
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  std::lock_guard<std::mutex> g(Libs().lock);
  Library* lib = FromHandle(hModule);
  // A handle from NamedLibraryHandle is refused here until the library has been loaded.
  if (!lib || lib->loads <= 0) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  // an ordinal (a "name" below 0x10000) is never exported by a stand-in
  if (reinterpret_cast<uintptr_t>(lpProcName) < 0x10000) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  // Must follow the ordinal test, since the lookup reads lpProcName as a string.
  auto it = lib->entries.find(lpProcName);
  if (it == lib->entries.end() || lib->missingEntries.count(lpProcName)) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return it->second;
}

BOOL FreeLibrary(HMODULE hLibModule) {
  std::lock_guard<std::mutex> g(Libs().lock);
  Library* lib = FromHandle(hLibModule);
  if (!lib || lib->loads <= 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Only the count drops. After two loads, two frees succeed and a third fails.
  --lib->loads;
  return TRUE;
}

namespace svy {

bool RegisterNamedLibrary(const char* fileName, std::initializer_list<NamedEntry> entries) {
  std::lock_guard<std::mutex> g(Libs().lock);
  Library* slot = Slot(fileName);
  // Registering again reuses the record: handle and counts stay, while old entries and all missing
  // marks go.
  slot->registered = true;
  slot->fileName = ModulePathFileName(fileName);
  slot->entries.clear();
  slot->missingEntries.clear();
  slot->missing = false;
  // If a name occurs twice, the later entry wins.
  for (const NamedEntry& e : entries) slot->entries[e.name] = e.proc;
  return true;
}

void UnregisterNamedLibrary(const char* fileName) {
  std::lock_guard<std::mutex> g(Libs().lock);
  if (Library* lib = Find(fileName)) {
    // The record itself stays, so outstanding handles can still be freed, though their entries are
    // no longer found.
    lib->missing = true;
    lib->entries.clear();
  }
}

void SetNamedLibraryMissing(const char* fileName, bool missing) {
  std::lock_guard<std::mutex> g(Libs().lock);
  // A name without a record is ignored, not remembered for a later registration.
  if (Library* lib = Find(fileName)) lib->missing = missing;
}

void SetNamedEntryMissing(const char* fileName, const char* entry, bool missing) {
  std::lock_guard<std::mutex> g(Libs().lock);
  if (Library* lib = Find(fileName)) {
    // The entry stays in the table and is merely hidden, so erasing the mark brings it back.
    if (missing) lib->missingEntries.insert(entry);
    else lib->missingEntries.erase(entry);
  }
}

HMODULE NamedLibraryHandle(const char* fileName) {
  std::lock_guard<std::mutex> g(Libs().lock);
  return reinterpret_cast<HMODULE>(Slot(fileName));
}

int NamedLibraryLoadCount(const char* fileName) {
  std::lock_guard<std::mutex> g(Libs().lock);
  Library* lib = Find(fileName);
  return lib ? lib->loads : 0;
}

int NamedLibraryLoadsEver(const char* fileName) {
  std::lock_guard<std::mutex> g(Libs().lock);
  Library* lib = Find(fileName);
  return lib ? lib->loadsEver : 0;
}

std::string NamedLibraryFileName(HMODULE hModule) {
  std::lock_guard<std::mutex> g(Libs().lock);
  Library* lib = FromHandle(hModule);
  return lib && lib->loads > 0 ? lib->fileName : std::string();
}

NamedLibraryMissing::NamedLibraryMissing(const char* fileName, const char* entry)
    : m_file(fileName ? fileName : ""), m_entry(entry ? entry : ""), m_isEntry(entry != nullptr) {
  // The mark is a flag and not a count: of two such objects for the same target, the first
  // destroyed makes it present again.
  if (m_isEntry) SetNamedEntryMissing(m_file.c_str(), m_entry.c_str(), true);
  else SetNamedLibraryMissing(m_file.c_str(), true);
}

NamedLibraryMissing::~NamedLibraryMissing() {
  if (m_isEntry) SetNamedEntryMissing(m_file.c_str(), m_entry.c_str(), false);
  else SetNamedLibraryMissing(m_file.c_str(), false);
}

}  // namespace svy
