// Libraries loaded by name at run time. Nothing is loaded from disk: a stand-in library
// of the suite registers its entries under its file name, and LoadLibrary finds it
// there. Library names match as Windows matches them (the file name only, without regard
// to ASCII case, ".dll" assumed when the name has no extension); entry names match
// exactly. A missing library gives NULL and ERROR_MOD_NOT_FOUND, a missing entry NULL
// and ERROR_PROC_NOT_FOUND.
//
//   static bool s_reg = svy::RegisterNamedLibrary("RoadKz.dll",
//       {{"ROADKZCREATE", &RoadKzCreate}, {"ROADKZFREE", &RoadKzFree}});
//   svy::NamedLibraryMissing gone("RoadKz.dll");   // in a test: the library is absent
#pragma once
#include <initializer_list>
#include <string>

#include "win32/WinError.h"
#include "win32/WinTypes.h"

// The reasons a library's start-up entry ("DllMain") is called with.
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

HMODULE LoadLibrary(LPCSTR lpLibFileName);
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
BOOL FreeLibrary(HMODULE hLibModule);
#define LoadLibraryA LoadLibrary

namespace svy {

struct NamedEntry {
  template <class R, class... A>
  NamedEntry(const char* n, R (*f)(A...)) : name(n), proc(reinterpret_cast<FARPROC>(f)) {}
  const char* name;
  FARPROC proc;
};

// Registers (or replaces) a library; true, so that it can start a static initialiser.
bool RegisterNamedLibrary(const char* fileName, std::initializer_list<NamedEntry> entries);
void UnregisterNamedLibrary(const char* fileName);
// Makes a registered library (or one of its entries) look absent, or present again.
void SetNamedLibraryMissing(const char* fileName, bool missing);
void SetNamedEntryMissing(const char* fileName, const char* entry, bool missing);
// The handle the library of that name has whenever it is loaded, without loading it;
// a resource module of the same name has the same handle, so that one handle serves
// the library's entries and its resources.
HMODULE NamedLibraryHandle(const char* fileName);
// How many LoadLibrary calls of the library are not yet matched by FreeLibrary.
int NamedLibraryLoadCount(const char* fileName);
// How many LoadLibrary calls of the library succeeded since the process started.
int NamedLibraryLoadsEver(const char* fileName);
// The registered file name of a loaded library ("" for a handle that is none).
std::string NamedLibraryFileName(HMODULE hModule);

// For the life of the object the library is absent (or, with `entry`, that entry).
class NamedLibraryMissing {
 public:
  explicit NamedLibraryMissing(const char* fileName, const char* entry = nullptr);
  ~NamedLibraryMissing();
  NamedLibraryMissing(const NamedLibraryMissing&) = delete;
  NamedLibraryMissing& operator=(const NamedLibraryMissing&) = delete;

 private:
  std::string m_file;
  std::string m_entry;
  bool m_isEntry;
};

}  // namespace svy

namespace svy {
// Loads a library for one call of an entry of type F and frees it again; `failed` when the
// library or the entry is missing.
template <class F, class R, class... A>
R CallNamedEntry(const char* fileName, const char* entry, R failed, A&&... args) {
  HMODULE h = LoadLibrary(fileName);
  if (!h) return failed;
  F f = reinterpret_cast<F>(GetProcAddress(h, entry));
  R r = f ? static_cast<R>(f(static_cast<A&&>(args)...)) : failed;
  FreeLibrary(h);
  return r;
}
}  // namespace svy
