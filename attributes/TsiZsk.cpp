/*
 * Archives, copies and compares the condition records of a drawing style. TsiZsk::Serialize drives
 * the work: it hands each array to SerializeRecords, which passes the records one by one to their
 * own Serialize. On a load the caller's schema decides which arrays and fields are expected. No
 * field is tagged in the stream, so load and store have to keep the same sequence, and arrays or
 * values that an old archive lacks fall back to defaults.
 */
#include "attributes/TsiZsk.h"

#include "attributes/ZskArchive.h"

TsiPntZskCond::TsiPntZskCond() {
  for (WORD& k : CondKeys) k = 0xFFFE;
}

bool TsiPntZskCond::operator==(const TsiPntZskCond& o) const {
  if (!(Head == o.Head)) return false;
  for (int i = 0; i < KeyCount; i++)
    if (CondKeys[i] != o.CondKeys[i]) return false;
  return Zsk == o.Zsk;
}

void TsiPntZskCond::Serialize(CArchive& ar, unsigned long schema) {
  Head.Serialize(ar);
  // Under schema 179 only CondKeys[0] is read; the other fifteen keep the constructor's 0xFFFE
  // because SerializeConds loads into a fresh record. A reused record would keep its old keys
  // there.
  const int keys = ar.IsStoring() || schema >= 180 ? KeyCount : schema == 179 ? 1 : 0;
  for (int i = 0; i < keys; i++) zsk::Exchange(ar, CondKeys[i]);
  Zsk.Serialize(ar);
}

bool TsiWakuStrZskCond::operator==(const TsiWakuStrZskCond& o) const {
  return Head == o.Head && CondKey == o.CondKey && Zsk == o.Zsk && StrVal == o.StrVal;
}

void TsiWakuStrZskCond::Serialize(CArchive& ar, unsigned long schema) {
  Head.Serialize(ar);
  zsk::Exchange(ar, CondKey);
  // Up to schema 185 Zsk follows CondKey directly, so reading StrVal there would take two bytes of
  // the face set and shift the rest of the load.
  if (ar.IsStoring() || schema >= 186) zsk::Exchange(ar, StrVal);
  else StrVal = 0;
  Zsk.Serialize(ar);
}

bool TsiFacePaintCond::operator==(const TsiFacePaintCond& o) const {
  return Head == o.Head && CondKey == o.CondKey && PaintVal1 == o.PaintVal1 && PaintItem == o.PaintItem;
}

void TsiFacePaintCond::Serialize(CArchive& ar) {
  Head.Serialize(ar);
  zsk::Exchange(ar, CondKey);
  zsk::Exchange(ar, PaintVal1);
  // The item's own version steers its record: the newest is the whole record.
  PaintItem.Serialize(ar, ZSK_SCHEMA);
}

void CTsiFaceZskInf::Init() {
  InfByte1 = 1;
  InfByte2 = 2;
  InfByte3 = 2;
  InfVal1 = 1.0;
  InfVal2 = 3.0;
  InfVal3 = 3.0;
}

bool CTsiFaceZskInf::operator==(CTsiFaceZskInf o) const {
  return InfByte1 == o.InfByte1 && InfByte2 == o.InfByte2 && InfByte3 == o.InfByte3 && InfVal1 == o.InfVal1 &&
         InfVal2 == o.InfVal2 && InfVal3 == o.InfVal3;
}

// Going field by field keeps any alignment padding out of the archive, hence 3 + 3 * 8 = 27 bytes.
void CTsiFaceZskInf::Serialize(CArchive& ar) {
  if (ar.IsStoring()) ar << InfByte1 << InfByte2 << InfByte3 << InfVal1 << InfVal2 << InfVal3;
  else ar >> InfByte1 >> InfByte2 >> InfByte3 >> InfVal1 >> InfVal2 >> InfVal3;
}

TsiZsk& TsiZsk::operator=(const TsiZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void TsiZsk::Init() {
  PntZskConds.RemoveAll();
  PntZskConds2.RemoveAll();
  FaceFceConds.RemoveAll();
  FaceLnConds.RemoveAll();
  FacePaintConds.RemoveAll();
  FaceHenConds.RemoveAll();
  WakuStrZskConds.RemoveAll();
  WakuLineZskConds.RemoveAll();
  ZskVal1 = 23.5;
  ZskVal2 = 35.0;
  ZskVal3 = 23.5;
  ZskVal4 = 35.0;
  ZskVal5 = 23.5;
  ZskVal6 = 35.0;
  FaceFceCcConds.RemoveAll();
  FaceLnCcConds.RemoveAll();
  FaceZskInf.Init();
}

// The copy constructor runs this without Init, so a size left out here would be uninitialized in
// the new object.
void TsiZsk::Copy(const TsiZsk& o) {
  zsk::CopyConds(PntZskConds, o.PntZskConds);
  zsk::CopyConds(PntZskConds2, o.PntZskConds2);
  zsk::CopyConds(FaceFceConds, o.FaceFceConds);
  zsk::CopyConds(FaceLnConds, o.FaceLnConds);
  zsk::CopyConds(FacePaintConds, o.FacePaintConds);
  zsk::CopyConds(FaceHenConds, o.FaceHenConds);
  zsk::CopyConds(WakuStrZskConds, o.WakuStrZskConds);
  zsk::CopyConds(WakuLineZskConds, o.WakuLineZskConds);
  ZskVal1 = o.ZskVal1;
  ZskVal2 = o.ZskVal2;
  ZskVal3 = o.ZskVal3;
  ZskVal4 = o.ZskVal4;
  ZskVal5 = o.ZskVal5;
  ZskVal6 = o.ZskVal6;
  zsk::CopyConds(FaceFceCcConds, o.FaceFceCcConds);
  zsk::CopyConds(FaceLnCcConds, o.FaceLnCcConds);
  FaceZskInf = o.FaceZskInf;
}

bool TsiZsk::operator==(const TsiZsk& o) const {
  return zsk::SameConds(PntZskConds, o.PntZskConds) && zsk::SameConds(PntZskConds2, o.PntZskConds2) &&
         zsk::SameConds(FaceFceConds, o.FaceFceConds) && zsk::SameConds(FaceLnConds, o.FaceLnConds) &&
         zsk::SameConds(FacePaintConds, o.FacePaintConds) && zsk::SameConds(FaceHenConds, o.FaceHenConds) &&
         zsk::SameConds(WakuStrZskConds, o.WakuStrZskConds) && zsk::SameConds(WakuLineZskConds, o.WakuLineZskConds) &&
         ZskVal1 == o.ZskVal1 && ZskVal2 == o.ZskVal2 && ZskVal3 == o.ZskVal3 && ZskVal4 == o.ZskVal4 &&
         ZskVal5 == o.ZskVal5 && ZskVal6 == o.ZskVal6 && zsk::SameConds(FaceFceCcConds, o.FaceFceCcConds) &&
         zsk::SameConds(FaceLnCcConds, o.FaceLnCcConds) && FaceZskInf == o.FaceZskInf;
}

namespace {

template <class R>
void SerializeRecords(CArchive& ar, CArray<R>& conds) {
  zsk::SerializeConds(ar, conds, [&](R& rec) { rec.Serialize(ar); });
}

// For records whose own layout varies with the caller's schema; the overload above serves those
// that need no schema passed in.
template <class R>
void SerializeRecords(CArchive& ar, CArray<R>& conds, unsigned long schema) {
  zsk::SerializeConds(ar, conds, [&](R& rec) { rec.Serialize(ar, schema); });
}

}  // namespace

void TsiZsk::Serialize(CArchive& ar, unsigned long schema) {
  const bool storing = ar.IsStoring();
  if (!storing) {
    // Resetting before the version check means that a schema below 179 consumes no bytes and still
    // leaves defaults, not the previous contents.
    Init();
    if (schema < 179) return;
  }
  // What the archive holds, by the age of its schema.
  const bool full = storing || schema >= 186;
  const bool faces = storing || schema >= 180;
  // An empty array still costs its four-byte count. With all arrays empty, schema 179 reads six
  // counts and one double, 32 bytes; 180 to 185 read nine counts, one double and the face values,
  // 71 bytes; from 186 on it is 115.
  SerializeRecords(ar, PntZskConds, schema);
  if (full) SerializeRecords(ar, PntZskConds2, schema);
  SerializeRecords(ar, FaceFceConds);
  SerializeRecords(ar, FaceLnConds);
  SerializeRecords(ar, FacePaintConds);
  if (faces) SerializeRecords(ar, FaceHenConds);
  SerializeRecords(ar, WakuStrZskConds, schema);
  SerializeRecords(ar, WakuLineZskConds);
  if (storing) {
    ar << ZskVal1 << ZskVal2 << ZskVal3 << ZskVal4 << ZskVal5 << ZskVal6;
  } else if (full) {
    ar >> ZskVal1 >> ZskVal2 >> ZskVal3 >> ZskVal4 >> ZskVal5 >> ZskVal6;
  } else {
    // The short form of schemas 179 to 185: one size for the first two.
    double d;
    ar >> d;
    ZskVal1 = ZskVal2 = d;
    ZskVal3 = ZskVal4 = 3.0;
    ZskVal5 = ZskVal6 = 0.0;
  }
  // Under schema 179 the set ends here: both Cc arrays stay empty and FaceZskInf keeps the values
  // from Init.
  if (!faces) return;
  SerializeRecords(ar, FaceFceCcConds);
  SerializeRecords(ar, FaceLnCcConds);
  FaceZskInf.Serialize(ar);
}
