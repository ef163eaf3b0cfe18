// The one place where the module's Windows-style paths meet the operating system.
#pragma once
#include <string>

namespace svy {
// Turns a module path (code page 932, `\\` separators) into an operating-system path
// (UTF-8, `/`). A `\\` that is the trail byte of a double-byte character is kept.
// Names are found as Windows finds them: when the exact path is missing, a component that
// differs only in ASCII case from an entry on disk takes that entry's name (double-byte
// characters compared whole); the rest stays as written.
std::string ToOsPath(const char* modulePath);

// The other way: an operating-system path (UTF-8, `/`) as the module writes paths
// (code page 932, `\\`). Used for folders the system itself hands out (temp, program).
std::string FromOsPath(const std::string& osPath);

// Joins a relative path that came from outside data (a file, a record, a user) under
// `base` (a module path), so that it stays inside `base`: `\\` and `/` both separate,
// "." is dropped and ".." climbs only within what `rel` itself descended. False (and
// `out` untouched) when `rel` is absolute, names a drive or a stream (":"), holds a
// component of dots and spaces only (Windows trims those to ".."-like names), or would
// climb above `base`. On success `out` is `base`, one `\\` and the cleaned relative path
// (just `base` when nothing is left of `rel`).
bool JoinUnder(const char* base, const char* rel, std::string& out);

// The last component of a module path (after the last `\\` or `/`, DBCS-aware).
std::string ModulePathFileName(const char* modulePath);
// The part before the last separator ("" when there is none).
std::string ModulePathFolder(const char* modulePath);
}  // namespace svy
