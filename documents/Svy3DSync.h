// While the 3D view works in direct-height mode, the elements that survey commands make or
// change take the heights of the view's terrain. Both survey documents hand their element
// events here.
#pragma once
#include "dem/DemTypes.h"
#include "win32/WinTypes.h"

class CVDocument;

// Whether the running commands of the document are ones whose elements follow the terrain:
// the first command of the chain decides (one of the survey drawing commands: 1; the default
// command 32768: the frame's put-height switch; any other: 0). heightChoice becomes 0 when
// one of the commands that give heights of their own (22370-22372, 22704) runs, else 1.
int Is3DSyncCommand(CVDocument* pDoc, BYTE& heightChoice);
// Gives the vertices of the event's element the terrain heights (the vertices without a
// height only, while a command gives heights of its own and the element was just made).
// Events the sync raises itself, by writing the element back, are passed over.
void SyncDemEventTo3DView(CVDocument* pDoc, const DEM_EVENT_DATA& ev);
