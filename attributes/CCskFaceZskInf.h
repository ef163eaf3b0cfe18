// The face values that a drawing style holds once for its cadastral conditions: three
// bytes and three sizes. It has no schema word: its owner's schema steers the load.
#pragma once
#include "win32/WinTypes.h"

class CArchive;

class CCskFaceZskInf {
 public:
  CCskFaceZskInf() { Init(); }
  void Init();

  // Doubles exactly: a NaN equals nothing.
  bool operator==(CCskFaceZskInf other) const;
  bool operator!=(CCskFaceZskInf other) const { return !(*this == other); }

  // The three sizes are in archives from schema 178 on.
  void Serialize(CArchive& ar, unsigned long schema);
  static constexpr UINT ArchiveSize = 27;

  BYTE InfByte1;
  BYTE InfByte2;
  BYTE InfByte3;
  double InfVal1;
  double InfVal2;
  double InfVal3;
};
