/*
 * Moves the four fields at their declared widths, 4 + 1 + 4 + 4 bytes.
 */
#include "attributes/FACEZSK_TIBAN_FLAG.h"

#include "mfc/CArchive.h"

void FACEZSK_TIBAN_FLAG::Serialize(CArchive& ar) {
  if (ar.IsStoring()) ar << Value1 << Value2 << Value3 << Value4;
  else ar >> Value1 >> Value2 >> Value3 >> Value4;
}
