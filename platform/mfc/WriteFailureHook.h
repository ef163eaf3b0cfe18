// A test hook for every writer of files: makes the Nth write from now fail as a full
// disk would, so that tests can show a failed save leaves the old file as it was.
#pragma once

namespace svy {
// n >= 1: the nth write from now fails (once); 0 turns the hook off. The count is
// shared with svy::SetAtomicWriteFailure, so it covers every writer of files.
void SetFileWriteFailureHook(int n);
// Every writer calls this before each write to the operating system; true means the
// write must fail (the writer then reports its own failure, as for ENOSPC).
bool FileWriteShouldFail();
}  // namespace svy
