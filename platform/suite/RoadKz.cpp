/*
 * Keeps the road-plan handles in one process-wide set, guarded by one mutex. The create entry adds
 * a handle and the free entry takes it out. Other functions look a handle up in the set under the
 * lock before they touch its data, so an unknown or freed one gives an empty result.
 */
#include "suite/RoadKz.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "win32/Module.h"

namespace {

struct RoadKzData {
  CVDocument* pDoc = nullptr;
  CString defFolder;
  CString defFolder2;
  std::vector<DWORD> removed;
};

std::mutex& Lock() {
  static std::mutex m;
  return m;
}

// Only handles that this library made and has not freed are ever dereferenced.
std::set<RoadKzData*>& Live() {
  static std::set<RoadKzData*> s;
  return s;
}

// Compares the address only and does not follow it; the caller must hold Lock().
RoadKzData* Checked(void* handle) {
  auto* d = static_cast<RoadKzData*>(handle);
  return Live().count(d) ? d : nullptr;
}

void* RoadKzCreate(CVDocument* pDoc, const char* sysDefFolder, const char* sysDefFolder2) {
  if (!sysDefFolder || !*sysDefFolder || !sysDefFolder2 || !*sysDefFolder2) return nullptr;
  auto* d = new RoadKzData;
  d->pDoc = pDoc;
  d->defFolder = sysDefFolder;
  d->defFolder2 = sysDefFolder2;
  // The lock is needed only from here, since no other thread can know the new handle yet.
  std::lock_guard<std::mutex> g(Lock());
  Live().insert(d);
  return d;
}

void RoadKzFree(void* handle) {
  std::lock_guard<std::mutex> g(Lock());
  RoadKzData* d = Checked(handle);
  // Null, unknown and already freed handles are ignored.
  if (!d) return;
  Live().erase(d);
  delete d;
}

bool Register() {
  return svy::RegisterNamedLibrary(ROADKZ_LIBNAME, {{"ROADKZCREATE", &RoadKzCreate}, {"ROADKZFREE", &RoadKzFree}});
}

const bool s_registered = Register();

}  // namespace

RoadKzMake::RoadKzMake(void* handle, DWORD rec) : m_handle(handle), m_rec(rec) {
  std::lock_guard<std::mutex> g(Lock());
  if (!Checked(handle)) m_handle = nullptr;
}

int RoadKzMake::RemoveRecInAllPart(DWORD part) {
  std::lock_guard<std::mutex> g(Lock());
  // Looked up again, because the handle may have been freed since the constructor checked it.
  RoadKzData* d = Checked(m_handle);
  if (!d) return 0;
  // The values 0 and 0xFFFFFFFF are not recorded, yet the call still answers 1.
  if (part != 0 && part != 0xFFFFFFFF) d->removed.push_back(part);
  return 1;
}

namespace svy {

void RegisterRoadKzLibrary() { Register(); }

int RoadKzLiveHandles() {
  std::lock_guard<std::mutex> g(Lock());
  (void)s_registered;
  return (int)Live().size();
}

std::vector<DWORD> RoadKzRemovedParts(void* handle) {
  std::lock_guard<std::mutex> g(Lock());
  RoadKzData* d = Checked(handle);
  return d ? d->removed : std::vector<DWORD>();
}

CString RoadKzDefFolder(void* handle, int which) {
  std::lock_guard<std::mutex> g(Lock());
  RoadKzData* d = Checked(handle);
  if (!d) return CString();
  return which == 0 ? d->defFolder : d->defFolder2;
}

}  // namespace svy
