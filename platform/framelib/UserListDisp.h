// The user-list library: a dialog listing the parts that use a part (those its reference
// count counts), by program and name, from the part database of the binder open in the host.
#pragma once
#include <string>
#include <vector>

#include "win32/WinTypes.h"

class CWnd;

// Shows the list of the parts that use `dwPart` over the main window (mode 0 is the only
// mode). The number of parts listed; -1 when no binder's part database is open or the part
// is not in it (nothing is shown).
int UserListDisp(DWORD dwPart, int nMode);
// The lines the list shows for a part of a database: "program name<TAB>part name", a part in
// the trash can marked after its name.
std::vector<std::string> UserListLines(void* hPartDB, DWORD dwPart);
