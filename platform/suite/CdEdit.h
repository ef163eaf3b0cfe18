// The form library: where its form editor is installed, and how a form file is opened in it.
#pragma once
#include <vector>

#include "mfc/CString.h"

// The form editor's full module path, in the product program folder.
CString GetOpenCdeditPath();

// Opens a form file in the form editor, the text (a title; may be empty) as its own
// argument: the editor gets its arguments as a list, never through a command line that a
// shell would split. TRUE when the editor was asked to start.
BOOL OpenCdedit(const CString& strFile, const CString& strText);

// What the form library was asked to start (the editor is another program: the stand-in
// records it and starts nothing).
namespace cdedit {
struct Start {
  CString program;
  std::vector<CString> args;
};
std::vector<Start>& Starts();
}  // namespace cdedit
