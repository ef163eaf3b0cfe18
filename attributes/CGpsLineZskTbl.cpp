/*
 * Tells which line kinds apply, either as the slots an archive of a given version holds or as the
 * defaults of a figure.
 */
#include "attributes/CGpsLineZskTbl.h"

#include <iterator>

int GpsZskTraits<CGpsLineZsk>::LegacySlots(WORD version, int* slots) {
  // Kinds 9 to 12 came at 183, kind 9 itself only at 185.
  int n = 0;
  // Slot i stands for kind i + 1: version 184 gives slots 0 to 7 and then 9 onwards, leaving out
  // slot 8.
  for (int i = 0; i < LegacyCount; i++) {
    if (version < 183 && i >= 8) break;
    if (version < 185 && i == 8) continue;
    slots[n++] = i;
  }
  return n;
}

int GpsZskTraits<CGpsLineZsk>::DefaultKinds(SVY_ZKSBT_TYPE figure, int* kinds) {
  static const int kTenken[] = {1, 2, 3, 13, 5, 6, 7, 8, 9};
  static const int kHendo[] = {1, 2, 14};
  if (figure == SVY_ZKSBT_GNSS_SEIKA || figure == SVY_ZKSBT_GNSS_KEIKAKU) {
    for (int i = 0; i < 12; i++) kinds[i] = i + 1;
    return 12;
  }
  const int* from = nullptr;
  int n = 0;
  if (figure == SVY_ZKSBT_TENKEN_FUZU) {
    from = kTenken;
    n = (int)std::size(kTenken);
  } else if (IsHendoZkSbt(figure)) {
    from = kHendo;
    n = (int)std::size(kHendo);
  }
  // Another figure leaves n at 0, so nothing is written; kinds needs room for 12.
  for (int i = 0; i < n; i++) kinds[i] = from[i];
  return n;
}
