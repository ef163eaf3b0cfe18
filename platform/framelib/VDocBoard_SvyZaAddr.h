// A board value holding one coordinate-point address (type code 0x30001). It has no
// text form.
#pragma once
#include "framelib/VDocBoard_Dword.h"

#define VDOCBOARD_SVYZAADDR 0x30001UL

class VDocBoard_SvyZaAddr : public VDocBoard_Dword {
  DECLARE_DYNAMIC(VDocBoard_SvyZaAddr)

 public:
  VDocBoard_SvyZaAddr();
  explicit VDocBoard_SvyZaAddr(ULONG ulAddr);

  VDocBoardData* CopySelf() const override;
  int FromString(const CString&) override { return 0; }
  int ToString(CString&) const override { return 0; }

  void SetAddr(const ULONG& ulAddr) { SetDataDw(0, ulAddr); }
  // Nonzero when the value holds an address.
  int GetAddr(ULONG& ulAddr) const;
};
