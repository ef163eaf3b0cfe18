// The road-plan library: the road plans (centre lines, widths and their parts) that the
// road programs of a binder share. The module loads it by name and makes one road-plan
// handle per binder with its entry ROADKZCREATE, frees it with ROADKZFREE, and works on
// the plans through RoadKzMake objects made on that handle.
//
//   HMODULE h = LoadLibrary(ROADKZ_LIBNAME);
//   auto create = (PFN_ROADKZCREATE)GetProcAddress(h, "ROADKZCREATE");
//   void* handle = create(pDoc, sysDefFolder, sysDefFolder2);
//   RoadKzMake(handle, 0xFFFFFFFF).RemoveRecInAllPart(part);
//   ((PFN_ROADKZFREE)GetProcAddress(h, "ROADKZFREE"))(handle);
//   FreeLibrary(h);
#pragma once
#include <vector>

#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CVDocument;

#define ROADKZ_LIBNAME "RoadKz.dll"

// Makes the road-plan handle of a document's binder from the system's two definition
// folders; null when the folders are not given.
typedef void* (*PFN_ROADKZCREATE)(CVDocument* pDoc, const char* sysDefFolder, const char* sysDefFolder2);
typedef void (*PFN_ROADKZFREE)(void* handle);

// The road plans of one road part (rec), or of every part (0xFFFFFFFF).
class RoadKzMake {
 public:
  RoadKzMake(void* handle, DWORD rec);
  virtual ~RoadKzMake() = default;

  int IsOpen() const { return m_handle != nullptr; }
  DWORD GetRec() const { return m_rec; }
  // Takes a part out of every road plan that refers to it; 1 when the handle is valid.
  int RemoveRecInAllPart(DWORD part);

 private:
  void* m_handle;
  DWORD m_rec;
};

namespace svy {
// Registers the library under ROADKZ_LIBNAME (done when the process starts; a test that
// replaced it puts it back).
void RegisterRoadKzLibrary();
// How many road-plan handles are alive, and the parts taken out of the road plans of a
// handle (oldest first), for the host's checks.
int RoadKzLiveHandles();
std::vector<DWORD> RoadKzRemovedParts(void* handle);
// The folders a handle was made with ("" for a handle that is none).
CString RoadKzDefFolder(void* handle, int which);
}  // namespace svy
