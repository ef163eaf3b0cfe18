/*
 * Sorts drawing elements by three lookups that chain: the element gives a type, the type a class,
 * and the class a base kind. A circle gives type 3, class 2 and base kind 4.
 */
#include "dem/DmCommon.h"

#include "dem/DEMELM.h"

int DmGetElmType(const DEMELM* pElm) {
  if (!pElm) return 0;
  switch (pElm->GetElmKind()) {
    case DELM_KIND_PLN:
    // The closed switch alone separates face from line.
    case DELM_KIND_MPLN: return (pElm->GetSwWord() & DELM_SW_CLOSED) ? 1 : 2;
    case DELM_KIND_LN:
    case DELM_KIND_CLOTHOID: return 2;
    case DELM_KIND_CRL: return 3;
    case DELM_KIND_ARC: return 4;
    case DELM_KIND_PT: return 5;
    case DELM_KIND_SYM: return 6;
    case DELM_KIND_STR: return 7;
    default: return 0;
  }
}

BYTE DmElmTypeClass(int nType) {
  switch (nType) {
    case 1:
    case 2: return 0;
    case 3:
    case 4: return 2;
    case 5:
    case 6: return 1;
    case 7: return 3;
    default: return 0xFF;
  }
}

int DmClassBaseKind(BYTE bClass) {
  switch (bClass) {
    case 0: return 3;
    case 1: return 5;
    case 2: return 4;
    case 3: return 6;
    default: return -1;
  }
}
