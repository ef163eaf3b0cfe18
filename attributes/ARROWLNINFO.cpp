/*
 * Keeps the arrow of a line end as a kind and a size, by default kind -1 with the size derived
 * from it, and packs them into 4 + 8 bytes.
 */
#include "attributes/ARROWLNINFO.h"

#include "attributes/ZskArchive.h"
#include "suite/ArwRatio.h"

ARROWLNINFO::ARROWLNINFO() { Init(); }

void ARROWLNINFO::Init() {
  ArrowKind = -1;
  ArrowSize = ArwRatioToSize(-1, 1.0);
}

BOOL ARROWLNINFO::operator==(ARROWLNINFO other) const {
  return ArrowKind == other.ArrowKind && ArrowSize == other.ArrowSize;
}

void ARROWLNINFO::GetImage(BYTE* out) const {
  zsk::ImageWriter w(out);
  w.I32(ArrowKind);
  w.F64(ArrowSize);
}

void ARROWLNINFO::SetImage(const BYTE* in) {
  zsk::ImageReader r(in);
  ArrowKind = r.I32();
  ArrowSize = r.F64();
}
