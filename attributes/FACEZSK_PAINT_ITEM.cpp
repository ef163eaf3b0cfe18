/*
 * Compares a paint item, moves it through an archive as one packed block and derives a hatch from
 * an old fill pattern. StoredSize ties the block length to the version, and loading uses that
 * length to decide which fields to take. Loading does not derive the hatch; that is a separate
 * call.
 */
#include "attributes/FACEZSK_PAINT_ITEM.h"

#include "attributes/ZskArchive.h"
#include "geometry/GeoFunc.h"

bool FACEZSK_PAINT_ITEM::operator==(const FACEZSK_PAINT_ITEM& o) const {
  if (Code != o.Code || Color != o.Color || Pattern != o.Pattern || Paint.Value != o.Paint.Value ||
      Paint.Rate != o.Paint.Rate || Hatch.Value != o.Hatch.Value || Hatch.LineCount != o.Hatch.LineCount)
    return false;
  // All four families count, even those past LineCount, so leftovers in an unused family make two
  // items differ.
  for (int k = 0; k < FACEZSKHATCH_DATA::FamilyCount; k++) {
    if (Hatch.BasePoint[k] != o.Hatch.BasePoint[k] || Hatch.Pitch[k] != o.Hatch.Pitch[k] ||
        Hatch.Angle[k] != o.Hatch.Angle[k] || Hatch.LineColor[k] != o.Hatch.LineColor[k] ||
        Hatch.Extra1[k] != o.Hatch.Extra1[k] || Hatch.Extra2[k] != o.Hatch.Extra2[k])
      return false;
  }
  return LayerNo == o.LayerNo;
}

// Versions 130 to 139 lack only the trailing two-byte layer: 164 - 2 = 162 bytes.
UINT FACEZSK_PAINT_ITEM::StoredSize(unsigned long version) {
  if (version < 130) return 4;
  if (version < 140) return ImageSize - 2;
  return ImageSize;
}

void FACEZSK_PAINT_ITEM::Serialize(CArchive& ar, unsigned long version) {
  BYTE buf[ImageSize];
  if (ar.IsStoring()) {
    // The order and widths here are the format, and the load below must mirror them: 22 bytes,
    // then 4 families of 35, then 2, make 164.
    zsk::ImageWriter w(buf);
    w.U16(Code);
    w.U8(Color);
    w.U8(Pattern);
    w.U32(Paint.Value);
    w.F64(Paint.Rate);
    w.U16(Hatch.Value);
    w.U32(Hatch.LineCount);
    for (int k = 0; k < FACEZSKHATCH_DATA::FamilyCount; k++) {
      w.F64(Hatch.BasePoint[k].x);
      w.F64(Hatch.BasePoint[k].y);
      w.F64(Hatch.Pitch[k]);
      w.F64(Hatch.Angle[k]);
      w.U8(Hatch.LineColor[k]);
      w.U8(Hatch.Extra1[k]);
      w.U8(Hatch.Extra2[k]);
    }
    w.U16(LayerNo);
    ar.Write(buf, ImageSize);
    return;
  }
  const UINT n = StoredSize(version);
  zsk::ReadBlock(ar, buf, n);
  // A fresh item supplies defaults for fields the old form lacks, and this object stays unchanged
  // if the read throws.
  FACEZSK_PAINT_ITEM item;
  zsk::ImageReader r(buf);
  item.Code = r.U16();
  item.Color = r.U8();
  item.Pattern = r.U8();
  if (n > 4) {
    item.Paint.Value = r.U32();
    item.Paint.Rate = r.F64();
    item.Hatch.Value = r.U16();
    item.Hatch.LineCount = r.U32();
    for (int k = 0; k < FACEZSKHATCH_DATA::FamilyCount; k++) {
      item.Hatch.BasePoint[k].x = r.F64();
      item.Hatch.BasePoint[k].y = r.F64();
      item.Hatch.Pitch[k] = r.F64();
      item.Hatch.Angle[k] = r.F64();
      item.Hatch.LineColor[k] = r.U8();
      item.Hatch.Extra1[k] = r.U8();
      item.Hatch.Extra2[k] = r.U8();
    }
  }
  if (n == ImageSize) item.LayerNo = r.U16();
  *this = item;
}

void FACEZSK_PAINT_ITEM::HatchFromPattern() {
  // Degrees of the families of each old pattern, from pattern 2 on.
  static const double kFamilies[6][2] = {{0, -1}, {90, -1}, {135, -1}, {45, -1}, {0, 90}, {45, 135}};
  if (Pattern < 2 || Pattern > 7) return;
  // Pattern 6 takes row 4, {0, 90}: two families, at 0 and pi/2 radians. Pattern 4 takes row 2,
  // {135, -1}, where the negative second angle means one family.
  const double* deg = kFamilies[Pattern - 2];
  const int count = deg[1] < 0 ? 1 : 2;
  Hatch.LineCount = DWORD(count);
  for (int k = 0; k < count; k++) {
    Hatch.BasePoint[k] = FACEZSKHATCH_PT();
    Hatch.Pitch[k] = 5.0;
    Hatch.Angle[k] = DegToRad(deg[k]);
    Hatch.LineColor[k] = Color;
    Hatch.Extra1[k] = 0;
    Hatch.Extra2[k] = 0;
  }
}
