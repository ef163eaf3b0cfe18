// Paths of parts files (the symbols that sheets place): "<root>\<folder>\<name>.prt".
// The folder and the name are single path elements: a name with a separator ('\', '/',
// ':') or a "..", or an empty one, makes no path, so that a name read from a settings
// file cannot lead out of the parts folder.
#pragma once
#include "mfc/CString.h"
#include "win32/WinTypes.h"

// The path of a parts file of kind 0 (the only kind); empty when no path can be made.
CString MakePartsFilePath(int nKind, LPCSTR lpszRoot, LPCSTR lpszFolder, LPCSTR lpszName);
// Whether a text is one path element as above (CP932: a trail byte is never a separator).
BOOL IsPartsPathElement(LPCSTR lpsz);
