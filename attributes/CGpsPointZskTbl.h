// The GNSS point attribute sets of a drawing style, one per GNSS point kind.
#pragma once
#include "attributes/GpsZskTable.h"
#include "attributes/SvyPointZsk.h"

// GNSS point kinds; the kinds 1 to 10 occur.
enum GPS_PT_ZSK_KND : int32_t {};

// An entry of the point table.
struct CGpsPointZsk {
  using KindType = GPS_PT_ZSK_KND;
  using SetType = SvyPointZsk;
  GPS_PT_ZSK_KND Kind = GPS_PT_ZSK_KND(0);
  SvyPointZsk Zsk;
};

template <>
struct GpsZskTraits<CGpsPointZsk> {
  static constexpr int LegacyCount = 8;
  static constexpr int MaxDefaultKinds = 8;
  // Which legacy sets an archive of the version stored, in order; returns how many.
  static int LegacySlots(WORD version, int* slots);
  // The kinds a figure kind starts with, in order; returns how many.
  static int DefaultKinds(SVY_ZKSBT_TYPE figure, int* kinds);
  // Every default point is drawn with the plot mark.
  static void InitDefaultSet(SvyPointZsk& set);
};

class CGpsPointZskTbl : public GpsZskTable<CGpsPointZsk> {};
