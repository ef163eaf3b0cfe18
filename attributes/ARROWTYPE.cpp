/*
 * Compares and stores three doubles through one image, so a field added to GetImage counts in the
 * comparison too.
 */
#include "attributes/ARROWTYPE.h"

#include "attributes/ZskArchive.h"

BOOL ARROWTYPE::operator==(const ARROWTYPE& other) const { return zsk::SameImage(*this, other); }

void ARROWTYPE::GetImage(BYTE* out) const {
  zsk::ImageWriter w(out);
  for (double p : Param) w.F64(p);
}

void ARROWTYPE::SetImage(const BYTE* in) {
  zsk::ImageReader r(in);
  for (double& p : Param) p = r.F64();
}
