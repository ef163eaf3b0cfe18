// A request for figure items and the answer to it: a mask of the items, then where each
// item's value lies (only the pointers of masked items are used).
#pragma once

#include "datamodel/C3SyaBlk.h"
#include "datamodel/CCbnBunZoku.h"
#include "datamodel/CQskPlace.h"
#include "datamodel/CYouPlace.h"
#include "datamodel/CZanQsk.h"
#include "win32/WinTypes.h"

namespace SvyCadFig {

// the items, each the bit that names it in a mask and its key in the figure block
inline constexpr DWORD FIG_ADDR = 0x001;
inline constexpr DWORD FIG_ZSKIDX = 0x002;
inline constexpr DWORD FIG_SANFUGO = 0x004;
inline constexpr DWORD FIG_QSKPLACE = 0x008;
inline constexpr DWORD FIG_ZANQSK = 0x010;
inline constexpr DWORD FIG_CZCODE = 0x020;
inline constexpr DWORD FIG_3SYABLK = 0x040;
inline constexpr DWORD FIG_YOUPLACE = 0x080;
inline constexpr DWORD FIG_CBNBUNZOKU = 0x100;
inline constexpr DWORD FIG_ALL = 0x1FF;

class CFigInfo {
 public:
  DWORD m_dwMask = 0;
  ULONG* m_pAddr = nullptr;
  BYTE* m_pZskIdx = nullptr;
  WORD* m_pSanFugo = nullptr;
  CQskPlace* m_pQskPlace = nullptr;
  CZanQsk* m_pZanQsk = nullptr;
  ULONG* m_pCzCode = nullptr;
  C3SyaBlk* m_p3SyaBlk = nullptr;
  CYouPlace* m_pYouPlace = nullptr;
  CCbnBunZoku* m_pCbnBunZoku = nullptr;
};

}  // namespace SvyCadFig
