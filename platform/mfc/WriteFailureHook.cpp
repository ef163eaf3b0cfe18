#include "mfc/WriteFailureHook.h"

#include "win32/AtomicFile.h"

namespace svy {

// One count for every writer: the class library's files share the hook of the
// whole-or-nothing writer of platform/win32.
void SetFileWriteFailureHook(int n) { SetAtomicWriteFailure(n); }

bool FileWriteShouldFail() { return AtomicWriteHookFires(); }

}  // namespace svy
