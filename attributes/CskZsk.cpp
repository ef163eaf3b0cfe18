/*
 * Manages the cadastral conditions of a drawing style as one block: reset, copy, comparison and
 * archiving of eight record arrays and four single records. Loading always starts from Init and
 * then reads as far as the schema of the drawing style allows, so whatever an older archive lacks
 * stays at its default or is filled in explicitly. The stages are 172, 173, 174 and 184.
 */
#include "attributes/CskZsk.h"

#include "attributes/ZskArchive.h"

bool CskPntZskCond::operator==(const CskPntZskCond& o) const {
  return ZskKeysCond::operator==(o) && SvyZsk == o.SvyZsk;
}

void CskPntZskCond::Serialize(CArchive& ar) {
  // The base part goes first; the survey set follows it in the archive.
  ZskKeysCond::Serialize(ar);
  SvyZsk.Serialize(ar);
}

bool CskFiveDoubleRec::operator==(const CskFiveDoubleRec& o) const {
  // The doubles are compared exactly, without a tolerance.
  return Flag == o.Flag && Real1 == o.Real1 && Real2 == o.Real2 && Real3 == o.Real3 && Real4 == o.Real4 &&
         Real5 == o.Real5 && LastLong == o.LastLong;
}

CskZsk& CskZsk::operator=(const CskZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void CskZsk::Init() {
  CskPntZskConds.RemoveAll();
  CskPntKigoConds.RemoveAll();
  CskFaceFceConds.RemoveAll();
  CskFaceLnConds.RemoveAll();
  CskWakuStrZskConds.RemoveAll();
  CskWakuLineZskConds.RemoveAll();
  // Assigning a fresh record brings back the defaults declared in the struct, here 0 and 3.0.
  CskWordDouble = CskWordDoubleRec();
  CskFaceInf.Init();
  CskFlag = CskFlagRec();
  CskFiveDouble = CskFiveDoubleRec();
  CskTrvFceConds.RemoveAll();
  CskTrvLnConds.RemoveAll();
}

// The copy constructor calls this without Init, so a member left out here would silently stay at
// its default in the copy.
void CskZsk::Copy(const CskZsk& o) {
  zsk::CopyConds(CskPntZskConds, o.CskPntZskConds);
  zsk::CopyConds(CskPntKigoConds, o.CskPntKigoConds);
  zsk::CopyConds(CskFaceFceConds, o.CskFaceFceConds);
  zsk::CopyConds(CskFaceLnConds, o.CskFaceLnConds);
  zsk::CopyConds(CskWakuStrZskConds, o.CskWakuStrZskConds);
  zsk::CopyConds(CskWakuLineZskConds, o.CskWakuLineZskConds);
  CskWordDouble = o.CskWordDouble;
  CskFaceInf = o.CskFaceInf;
  CskFlag = o.CskFlag;
  CskFiveDouble = o.CskFiveDouble;
  zsk::CopyConds(CskTrvFceConds, o.CskTrvFceConds);
  zsk::CopyConds(CskTrvLnConds, o.CskTrvLnConds);
}

bool CskZsk::operator==(const CskZsk& o) const {
  return zsk::SameConds(CskPntZskConds, o.CskPntZskConds) && zsk::SameConds(CskPntKigoConds, o.CskPntKigoConds) &&
         zsk::SameConds(CskFaceFceConds, o.CskFaceFceConds) && zsk::SameConds(CskFaceLnConds, o.CskFaceLnConds) &&
         zsk::SameConds(CskWakuStrZskConds, o.CskWakuStrZskConds) &&
         zsk::SameConds(CskWakuLineZskConds, o.CskWakuLineZskConds) && CskWordDouble == o.CskWordDouble &&
         CskFaceInf == o.CskFaceInf && CskFlag == o.CskFlag && CskFiveDouble == o.CskFiveDouble &&
         zsk::SameConds(CskTrvFceConds, o.CskTrvFceConds) && zsk::SameConds(CskTrvLnConds, o.CskTrvLnConds);
}

namespace {

template <class R>
void SerializeRecords(CArchive& ar, CArray<R>& conds) {
  // Only the archive is passed on, not the block's schema. The call is resolved on R, so a
  // CskPntZskCond also carries its survey set.
  zsk::SerializeConds(ar, conds, [&](R& rec) { rec.Serialize(ar); });
}

}  // namespace

void CskZsk::Serialize(CArchive& ar, unsigned long schema) {
  const bool storing = ar.IsStoring();
  if (!storing) {
    // The early returns below rely on this reset: members they skip are left at their defaults
    // instead of keeping values from before the load.
    Init();
    if (schema < 172) {
      // Archives of that age had one condition of each kind, at its defaults.
      CskPntZskConds.Add(CskPntZskCond());
      CskPntKigoConds.Add(CskPntKigoCond());
      CskFaceFceConds.Add(CskFaceFceCond());
      CskFaceLnConds.Add(CskFaceLnCond());
      CskWakuStrZskConds.Add(CskWakuStrZskCond());
      CskWakuLineZskConds.Add(CskWakuLineZskCond());
      CskTrvFceConds.Add(CskTrvFceCond());
      CskTrvLnConds.Add(CskTrvLnCond());
      return;
    }
  }
  SerializeRecords(ar, CskPntZskConds);
  SerializeRecords(ar, CskPntKigoConds);
  SerializeRecords(ar, CskFaceFceConds);
  SerializeRecords(ar, CskFaceLnConds);
  SerializeRecords(ar, CskWakuStrZskConds);
  SerializeRecords(ar, CskWakuLineZskConds);
  if (storing) ar << CskWordDouble.WordValue << CskWordDouble.DoubleValue;
  else ar >> CskWordDouble.WordValue >> CskWordDouble.DoubleValue;
  // An archive of schema 172 ends after the word and the double. Both traverse arrays get one
  // default record each, while CskFaceInf and the flags stay as Init left them.
  if (!storing && schema < 173) {
    CskTrvFceConds.Add(CskTrvFceCond());
    CskTrvLnConds.Add(CskTrvLnCond());
    return;
  }
  CskFaceInf.Serialize(ar, schema);
  // The traverse arrays come after the face information here, apart from the other six arrays,
  // because archives of schema 172 do not hold them.
  SerializeRecords(ar, CskTrvFceConds);
  SerializeRecords(ar, CskTrvLnConds);
  if (storing) {
    // The flags are DWORDs in memory but are archived as 16-bit switches, so the load below must
    // use the same width.
    zsk::StoreSwitch<WORD>(ar, CskFlag.Flag);
    zsk::StoreSwitch<WORD>(ar, CskFiveDouble.Flag);
    ar << CskFiveDouble.Real1 << CskFiveDouble.Real2 << CskFiveDouble.Real3 << CskFiveDouble.Real4
       << CskFiveDouble.Real5 << CskFiveDouble.LastLong;
    return;
  }
  // An archive of schema 173 ends here, which leaves both flags at 1 and the five doubles at their
  // defaults.
  if (schema < 174) return;
  CskFlag.Flag = zsk::LoadSwitch<WORD>(ar);
  CskFiveDouble.Flag = zsk::LoadSwitch<WORD>(ar);
  ar >> CskFiveDouble.Real1 >> CskFiveDouble.Real2 >> CskFiveDouble.Real3 >> CskFiveDouble.Real4 >> CskFiveDouble.Real5;
  // Schema 180, for example, has the doubles but not this last value. It then becomes 0, not the 1
  // of a new block, so such a block differs from a fresh one.
  if (schema >= 184) ar >> CskFiveDouble.LastLong;
  else CskFiveDouble.LastLong = 0;
}
