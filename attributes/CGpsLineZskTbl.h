// The GNSS line attribute sets of a drawing style, one per GNSS line kind.
#pragma once
#include "attributes/GpsZskTable.h"
#include "attributes/SvyLineZsk.h"

// GNSS line kinds; the kinds 1 to 14 occur.
enum GPS_LN_ZSK_KND : int32_t {};

// An entry of the line table.
struct CGpsLineZsk {
  using KindType = GPS_LN_ZSK_KND;
  using SetType = SvyLineZsk;
  GPS_LN_ZSK_KND Kind = GPS_LN_ZSK_KND(0);
  SvyLineZsk Zsk;
};

template <>
struct GpsZskTraits<CGpsLineZsk> {
  static constexpr int LegacyCount = 12;
  static constexpr int MaxDefaultKinds = 12;
  // Which legacy sets an archive of the version stored, in order; returns how many.
  static int LegacySlots(WORD version, int* slots);
  // The kinds a figure kind starts with, in order; returns how many.
  static int DefaultKinds(SVY_ZKSBT_TYPE figure, int* kinds);
  static void InitDefaultSet(SvyLineZsk& set) { set.Init(); }
};

class CGpsLineZskTbl : public GpsZskTable<CGpsLineZsk> {};
