// The rule for the files a binder or document reads when it opens and writes back when
// it closes (numbering, condition and switch files, the survey settings and the other
// profile files the module keeps): a file is written back only if it was read whole and
// parsed, or did not exist. A file that could not be read or parsed stays byte for byte
// as it was, and the user is told once. The readers report here how reading went, the
// writers of those files ask here before writing; the marks last until the binder closes.
#pragma once
#include <string>

namespace svy {

// The reader of `osPath` is done: `parsed` says whether it understood the file. The bytes
// are judged here too: a missing file counts as read (writing makes it), a file that
// cannot be read, is empty or is not CP932 text counts as not parsed. Not parsed: the
// file is kept as it is and the user is told once (`whyUtf8`, or what was found here);
// false. The caller then works with the defaults.
bool NoteFileRead(const std::string& osPath, bool parsed, const char* whyUtf8 = nullptr);
// Whether the file may be written back: it was read whole and parsed, was written by this
// session, or does not exist.
bool MayWriteBack(const std::string& osPath);
// A writer replaced the file: it is this session's own from now on.
void NoteFileWritten(const std::string& osPath);
// Whether the new content of a file (written at `tempOsPath`) says what the file said
// when it was read, line ends aside: such a write is left out, the file keeps its bytes.
bool SameAsRead(const std::string& osPath, const std::string& tempOsPath);
// Whether a reader found the file unreadable: it is kept as it is until the binder closes.
bool IsFileKept(const std::string& osPath);
// The binder closed: the next opening reads every file anew.
void ForgetFileReads();

}  // namespace svy
