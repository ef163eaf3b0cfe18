// Kernel handles: events, threads and whatever else a HANDLE names live in one table, so
// that CloseHandle and the wait functions work on all of them. A handle value is never
// reused, so a closed handle stays detectable.
#pragma once
#include <memory>

#include "win32/WinTypes.h"

namespace svy {

class KernelObject {
 public:
  virtual ~KernelObject() = default;
  // Waitable objects answer these under the table's wait lock (see WinSync.cpp).
  virtual bool IsWaitable() const { return false; }
  virtual bool IsSignaled(DWORD threadId) const {
    (void)threadId;
    return false;
  }
  // A wait was satisfied by this object: an auto-reset event resets, a mutex is owned.
  virtual void Acquire(DWORD threadId) { (void)threadId; }
};

// Adds an object; the handle holds one reference until CloseHandle.
HANDLE InsertHandle(std::shared_ptr<KernelObject> object);
// The object a handle names, or null for a closed or unknown handle.
std::shared_ptr<KernelObject> LookupHandle(HANDLE h);
template <class T>
std::shared_ptr<T> LookupHandleAs(HANDLE h) {
  return std::dynamic_pointer_cast<T>(LookupHandle(h));
}

}  // namespace svy

BOOL CloseHandle(HANDLE hObject);
#define DUPLICATE_CLOSE_SOURCE 0x00000001
#define DUPLICATE_SAME_ACCESS 0x00000002
BOOL DuplicateHandle(HANDLE hSourceProcessHandle, HANDLE hSourceHandle, HANDLE hTargetProcessHandle,
                     HANDLE* lpTargetHandle, DWORD dwDesiredAccess, BOOL bInheritHandle, DWORD dwOptions);
