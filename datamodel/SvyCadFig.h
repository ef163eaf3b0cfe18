// Survey figure information on drawing elements: the number of the survey object that an
// element draws, its drawing code and the items of the area-computation commands, held
// together as one keyed block (CKeyMem) in the element's extension data under code 1100 and
// the host application's system number, so that they are saved, copied, undone and redone
// with the element.
#pragma once

#include "datamodel/CFigInfo.h"
#include "datamodel/CKeyMem.h"
#include "win32/WinTypes.h"

class DEMEXT;
class DEMOBJ;

namespace SvyCadFig {

// the extension code of a figure block
inline constexpr ULONG FIG_EXTCODE = 1100;
// the largest figure block an extension object holds
inline constexpr DWORD FIG_MAXBLOCK = 65535;

// the system number the host application reports for itself (0 without one)
WORD GetAppSysNo();

// Loads the figure block of that very object: an object without data has no items yet (an
// empty block, TRUE); a block of another system or code, a short one or one that is not a
// keyed block gives FALSE.
BOOL LoadFigBlock(const DEMEXT& ext, CKeyMem& km);
// Saves a block into the object (not flushed); FALSE for an empty block or one of more than
// 65535 bytes.
BOOL SaveFigBlock(DEMEXT& ext, const CKeyMem& km);

// ---- whole requests
// the mask of the asked items that were found and copied
DWORD GetFig(DEMEXT* pExt, CFigInfo& info);
DWORD GetFig(DEMOBJ* pElm, CFigInfo& info);
int SetFig(DEMEXT* pExt, const CFigInfo& info);
int SetFig(DEMOBJ* pElm, const CFigInfo& info);
int RemoveFig(DEMEXT* pExt, DWORD dwMask);
int RemoveFig(DEMOBJ* pElm, DWORD dwMask);

// ---- single items: Get gives 1 when the item was found and copied; Set and Remove give
// what SetFig and RemoveFig give with that item alone
#define SVYCADFIG_ITEM(NAME, GETTYPE, SETTYPE) \
  int Get##NAME(DEMEXT* pExt, GETTYPE& v);     \
  int Get##NAME(DEMOBJ* pElm, GETTYPE& v);     \
  int Set##NAME(DEMEXT* pExt, SETTYPE v);      \
  int Set##NAME(DEMOBJ* pElm, SETTYPE v);      \
  int Remove##NAME(DEMEXT* pExt);              \
  int Remove##NAME(DEMOBJ* pElm);
SVYCADFIG_ITEM(Addr, ULONG, ULONG)
SVYCADFIG_ITEM(ZskIdx, BYTE, BYTE)
SVYCADFIG_ITEM(SanFugo, WORD, WORD)
SVYCADFIG_ITEM(QskPlace, CQskPlace, const CQskPlace&)
SVYCADFIG_ITEM(ZanQsk, CZanQsk, const CZanQsk&)
SVYCADFIG_ITEM(CzCode, ULONG, ULONG)
SVYCADFIG_ITEM(3SyaBlk, C3SyaBlk, const C3SyaBlk&)
SVYCADFIG_ITEM(YouPlace, CYouPlace, const CYouPlace&)
SVYCADFIG_ITEM(CbnBunZoku, CCbnBunZoku, const CCbnBunZoku&)
#undef SVYCADFIG_ITEM

}  // namespace SvyCadFig
