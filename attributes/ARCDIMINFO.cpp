/*
 * Sets the defaults of an arc dimension, compares two of them, and converts one to its packed
 * image and back.
 */
#include "attributes/ARCDIMINFO.h"

#include "attributes/ZskArchive.h"
#include "suite/ArwRatio.h"

ARCDIMINFO::ARCDIMINFO() { Init(); }

void ARCDIMINFO::Init() {
  Byte1 = Byte2 = Byte3 = Byte4 = 0;
  Value1 = 0;
  ArrowKind1 = 8;
  // The size is derived from the kind at ratio 1.0, so changing the default kind means changing
  // both calls' first argument with it.
  ArrowSize1 = ArwRatioToSize(8, 1.0);
  ArrowKind2 = 8;
  ArrowSize2 = ArwRatioToSize(8, 1.0);
  Value2 = 6.0;
  Value3 = 1.0;
}

BOOL ARCDIMINFO::operator==(ARCDIMINFO other) const {
  return Byte1 == other.Byte1 && Byte2 == other.Byte2 && Byte3 == other.Byte3 && Byte4 == other.Byte4 &&
         Value1 == other.Value1 && ArrowKind1 == other.ArrowKind1 && ArrowSize1 == other.ArrowSize1 &&
         ArrowKind2 == other.ArrowKind2 && ArrowSize2 == other.ArrowSize2 && Value2 == other.Value2 &&
         Value3 == other.Value3;
}

// Written field by field because the image has no padding: 4 + 4 + 4 + 8 + 4 + 8 + 8 + 8 = 48
// bytes, which out must have room for. SetImage must read in this same order.
void ARCDIMINFO::GetImage(BYTE* out) const {
  zsk::ImageWriter w(out);
  w.U8(Byte1);
  w.U8(Byte2);
  w.U8(Byte3);
  w.U8(Byte4);
  w.U32(Value1);
  w.I32(ArrowKind1);
  w.F64(ArrowSize1);
  w.I32(ArrowKind2);
  w.F64(ArrowSize2);
  w.F64(Value2);
  w.F64(Value3);
}

void ARCDIMINFO::SetImage(const BYTE* in) {
  zsk::ImageReader r(in);
  Byte1 = r.U8();
  Byte2 = r.U8();
  Byte3 = r.U8();
  Byte4 = r.U8();
  Value1 = r.U32();
  ArrowKind1 = r.I32();
  ArrowSize1 = r.F64();
  ArrowKind2 = r.I32();
  ArrowSize2 = r.F64();
  Value2 = r.F64();
  Value3 = r.F64();
}
