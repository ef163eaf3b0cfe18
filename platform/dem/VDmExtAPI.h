// The DM-extension manager library's questions about the DM data of elements: the element
// records of dem/DmExtElm.h, as the DM filter and the code list ask them.
#pragma once
#include <vector>

#include "win32/WinTypes.h"

class DEM;
class DEMELM;

// The DM code of an element: from its element record (the third byte its type class), or,
// with `bGroup` on a group element, from its group record (third byte 0xFF). FALSE, with the
// outputs as they were, when the element has none.
BOOL VDmExtAPI_GetDmInfoSimple(const DEMELM* pElm, WORD* pCode, BYTE* pSub, BYTE* pThird, int bGroup);
// The DM codes the model's live elements use, each once, in the order first met (pages,
// divisions, elements and the elements of groups, in model order), as words: code in the
// upper 16 bits, sub-number in bits 8-15 and the element type class (dem/DmCommon.h) in the
// low 8. The two switches are kept for callers and not used. The number of words.
int VDmExtAPI_GetUseDmInfoTable(DEM* pDem, int nReserved1, int nReserved2, std::vector<DWORD>& table);
