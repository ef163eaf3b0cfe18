/*
 * Sets the defaults of an arrow with its dimension parameters, stores and loads its packed image,
 * and compares arrows in two ways, by field value or by stored bytes.
 */
#include "attributes/ARROWINFO.h"

#include "attributes/ZskArchive.h"
#include "suite/ArwRatio.h"

ARROWINFO::ARROWINFO() { Init(); }

void ARROWINFO::Init() {
  Byte1 = Byte2 = Byte3 = Byte4 = 0;
  Value1 = 0;
  Byte5 = 0;
  ArrowKind = 8;
  ArrowSize = ArwRatioToSize(8, 1.0);
  Value2 = 0;
  DimParam.Init();
}

BOOL ARROWINFO::operator==(ARROWINFO other) const {
  return Byte1 == other.Byte1 && Byte2 == other.Byte2 && Byte3 == other.Byte3 && Byte4 == other.Byte4 &&
         Value1 == other.Value1 && Byte5 == other.Byte5 && ArrowKind == other.ArrowKind &&
         ArrowSize == other.ArrowSize && Value2 == other.Value2 && DimParam == other.DimParam;
}

// The sum is 4 + 4 + 1 + 4 + 8 + 4 + 40 = 65 bytes. ArrowKind therefore starts at the odd offset
// 9, so the image cannot be overlaid with the struct.
void ARROWINFO::GetImage(BYTE* out) const {
  zsk::ImageWriter w(out);
  w.U8(Byte1);
  w.U8(Byte2);
  w.U8(Byte3);
  w.U8(Byte4);
  w.U32(Value1);
  w.U8(Byte5);
  w.I32(ArrowKind);
  w.F64(ArrowSize);
  w.U32(Value2);
  w.F64(DimParam.Param1);
  w.F64(DimParam.Param2);
  w.F64(DimParam.Param3);
  w.F64(DimParam.Param4);
  w.F64(DimParam.Param5);
}

void ARROWINFO::SetImage(const BYTE* in) {
  zsk::ImageReader r(in);
  Byte1 = r.U8();
  Byte2 = r.U8();
  Byte3 = r.U8();
  Byte4 = r.U8();
  Value1 = r.U32();
  Byte5 = r.U8();
  ArrowKind = r.I32();
  ArrowSize = r.F64();
  Value2 = r.U32();
  DimParam.Param1 = r.F64();
  DimParam.Param2 = r.F64();
  DimParam.Param3 = r.F64();
  DimParam.Param4 = r.F64();
  DimParam.Param5 = r.F64();
}

// Differs from operator== on doubles: an ArrowSize of 0.0 and one of -0.0 are equal there but not
// here, and a NaN equals its own copy only here.
BOOL ARROWINFO::SameImage(const ARROWINFO& other) const { return zsk::SameImage(*this, other); }
