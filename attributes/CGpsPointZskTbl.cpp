/*
 * Supplies the point table template with its point-specific rules: the legacy sets an archive
 * held, the kinds a figure starts with and the contents of a default set.
 */
#include "attributes/CGpsPointZskTbl.h"

int GpsZskTraits<CGpsPointZsk>::LegacySlots(WORD version, int* slots) {
  // Before 182 the second kind had no set of its own.
  int n = 0;
  // Below 182 index 1 is skipped, so the slots are 0, 2, 3 up to 7 and n is 7; from 182 on it is
  // 8.
  for (int i = 0; i < LegacyCount; i++)
    if (version >= 182 || i != 1) slots[n++] = i;
  return n;
}

int GpsZskTraits<CGpsPointZsk>::DefaultKinds(SVY_ZKSBT_TYPE figure, int* kinds) {
  if (figure == SVY_ZKSBT_GNSS_SEIKA || figure == SVY_ZKSBT_GNSS_KEIKAKU || figure == SVY_ZKSBT_TENKEN_FUZU) {
    for (int i = 0; i < 8; i++) kinds[i] = i + 1;
    return 8;
  }
  if (IsHendoZkSbt(figure)) {
    kinds[0] = 9;
    kinds[1] = 4;
    kinds[2] = 10;
    return 3;
  }
  return 0;
}

void GpsZskTraits<CGpsPointZsk>::InitDefaultSet(SvyPointZsk& set) {
  set.Init();
  set.Get_pMark()->MarkFileName("Plot3");
}
