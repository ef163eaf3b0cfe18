/*
 * Compares and archives the condition header. Storing and loading list the same six fields in the
 * same order, because the archive carries no tags to tell them apart.
 */
#include "attributes/CskCondHead.h"

bool CskCondHead::operator==(const CskCondHead& o) const {
  return CondParam1 == o.CondParam1 && CondParam2 == o.CondParam2 && CondParam3 == o.CondParam3 &&
         CondParam4 == o.CondParam4 && CondFlag == o.CondFlag && CondName == o.CondName;
}

void CskCondHead::Serialize(CArchive& ar) {
  if (ar.IsStoring()) ar << CondParam1 << CondParam2 << CondParam3 << CondParam4 << CondFlag << CondName;
  else ar >> CondParam1 >> CondParam2 >> CondParam3 >> CondParam4 >> CondFlag >> CondName;
}
