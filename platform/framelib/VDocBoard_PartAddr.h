// A board value holding one part number (board kind and type code 96).
#pragma once
#include "framelib/VDocBoard_Dword.h"

// The board kind of part addresses.
#define VDOCBOARD_PARTADDR 96UL

class VDocBoard_PartAddr : public VDocBoard_Dword {
  DECLARE_DYNAMIC(VDocBoard_PartAddr)

 public:
  VDocBoard_PartAddr();
  explicit VDocBoard_PartAddr(ULONG ulPart);

  VDocBoardData* CopySelf() const override;

  void SetAddr(const ULONG& ulPart) { SetDataDw(0, ulPart); }
  // Nonzero when the value holds a part number (neither 0 nor all ones).
  int GetAddr(ULONG& ulPart) const;
};
