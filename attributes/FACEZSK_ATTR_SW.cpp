/*
 * Moves the three words in one fixed order, either way.
 */
#include "attributes/FACEZSK_ATTR_SW.h"

#include "mfc/CArchive.h"

void FACEZSK_ATTR_SW::Serialize(CArchive& ar) {
  if (ar.IsStoring()) ar << Value1 << Value2 << Value3;
  else ar >> Value1 >> Value2 >> Value3;
}
