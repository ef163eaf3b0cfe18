/*
 * Defaults, compares and packs a decoration. The image holds the four words in bytes 0 to 15, then
 * the nine doubles from byte 16, and both image methods must keep that order.
 */
#include "attributes/STRDECOTYPE.h"

#include "attributes/ZskArchive.h"

void STRDECOTYPE::Init() {
  for (DWORD& v : Value) v = 0;
  Param[0] = 1e-16;
  Param[1] = 1.1;
  for (int i = 2; i < 9; i++) Param[i] = 0.5;
}

BOOL STRDECOTYPE::operator==(const STRDECOTYPE& other) const { return zsk::SameImage(*this, other); }

void STRDECOTYPE::GetImage(BYTE* out) const {
  zsk::ImageWriter w(out);
  for (DWORD v : Value) w.U32(v);
  for (double p : Param) w.F64(p);
}

void STRDECOTYPE::SetImage(const BYTE* in) {
  zsk::ImageReader r(in);
  for (DWORD& v : Value) v = r.U32();
  for (double& p : Param) p = r.F64();
}
