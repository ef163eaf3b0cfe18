// The suite's companion programs that must not be left running while the module's
// documents or the main frame close, named in this one place.
#pragma once

// Tested by executable name over a process snapshot.
#define SVY_COMPANION_CAD_EXE "svycad.exe"
// Tested by full module path under the product program folder.
#define SVY_DOCCAD_EXE "svydoccad.exe"
// Tested by the exact title of a top-level window.
#define SVY_3DVIEWER_TITLE "Svy3DViewer"
