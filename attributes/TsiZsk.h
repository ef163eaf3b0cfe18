// The Tsi conditions of a drawing style: ten arrays of condition records, six sizes and
// the face values. The drawing style holds one and archives it last, under its own
// schema number.
#pragma once
#include "attributes/CskFaceZsk.h"
#include "attributes/CskLineZsk.h"
#include "attributes/FACEZSK_PAINT_ITEM.h"
#include "attributes/TsiCondHead.h"
#include "attributes/TsiFaceZsk.h"
#include "attributes/TsiHenZsk.h"
#include "attributes/TsiLineZsk.h"
#include "attributes/TsiPointZsk.h"
#include "attributes/ZskCond.h"
#include "mfc/CArray.h"
#include "win32/WinTypes.h"

class CArchive;

struct TsiPntZskCond {
  static constexpr int KeyCount = 16;
  TsiCondHead Head;
  WORD CondKeys[KeyCount];
  TsiPointZsk Zsk;

  TsiPntZskCond();
  bool operator==(const TsiPntZskCond& o) const;
  bool operator!=(const TsiPntZskCond& o) const { return !(*this == o); }
  // All sixteen keys from schema 180 on, the first alone under 179, none before.
  void Serialize(CArchive& ar, unsigned long schema);
};

struct TsiFaceFceCond : ZskKeyCond<TsiCondHead, TsiFaceZsk, 0xFFFE> {};
struct TsiFaceLnCond : ZskKeyCond<TsiCondHead, TsiLineZsk, 0xFFFE> {};
struct TsiFaceHenCond : ZskKeyCond<TsiCondHead, TsiHenZsk, 0xFFFE> {};
// The frame records have no key of their own: a new one holds 0.
struct TsiWakuLineZskCond : ZskKeyCond<TsiCondHead, TsiLineZsk, 0> {};
struct TsiFaceFceCcCond : ZskKeyCond<TsiCondHead, CskFaceZsk, 0xFFFE> {};
struct TsiFaceLnCcCond : ZskKeyCond<TsiCondHead, CskLineZsk, 0xFFFE> {};

struct TsiWakuStrZskCond {
  TsiCondHead Head;
  WORD CondKey = 0;
  TsiFaceZsk Zsk;
  WORD StrVal = 0;

  bool operator==(const TsiWakuStrZskCond& o) const;
  bool operator!=(const TsiWakuStrZskCond& o) const { return !(*this == o); }
  // The text value comes before the face set; it is in archives from schema 186 on.
  void Serialize(CArchive& ar, unsigned long schema);
};

struct TsiFacePaintCond {
  TsiCondHead Head;
  WORD CondKey = 0xFFFE;
  DWORD PaintVal1 = 0;
  FACEZSK_PAINT_ITEM PaintItem;

  bool operator==(const TsiFacePaintCond& o) const;
  bool operator!=(const TsiFacePaintCond& o) const { return !(*this == o); }
  // The paint item as its whole record, under every schema.
  void Serialize(CArchive& ar);
};

class CTsiFaceZskInf {
 public:
  CTsiFaceZskInf() { Init(); }
  void Init();

  // Doubles exactly: a NaN equals nothing.
  bool operator==(CTsiFaceZskInf other) const;
  bool operator!=(CTsiFaceZskInf other) const { return !(*this == other); }
  // Three bytes and three doubles, under every schema.
  void Serialize(CArchive& ar);
  static constexpr UINT ArchiveSize = 27;

  BYTE InfByte1;
  BYTE InfByte2;
  BYTE InfByte3;
  double InfVal1;
  double InfVal2;
  double InfVal3;
};

class TsiZsk {
 public:
  TsiZsk() { Init(); }
  TsiZsk(const TsiZsk& other) { Copy(other); }
  TsiZsk& operator=(const TsiZsk& other);
  // Empty arrays, the six sizes and the face values at their defaults.
  void Init();
  // Each array emptied and refilled with copies of the source's records in order.
  void Copy(const TsiZsk& other);

  // In the order of the archive: array by array, record by record (the order counts),
  // then the sizes and the face values.
  bool operator==(const TsiZsk& other) const;
  bool operator!=(const TsiZsk& other) const { return !(*this == other); }

  // Storing writes the newest layout whatever the schema; loading takes the drawing
  // style's schema, first resetting everything, and reads only what that schema had.
  void Serialize(CArchive& ar, unsigned long schema);
  // Bytes of an object with empty arrays.
  static constexpr UINT EmptyArchiveSize = 10 * 4 + 6 * 8 + CTsiFaceZskInf::ArchiveSize;

  CArray<TsiPntZskCond> PntZskConds;
  CArray<TsiPntZskCond> PntZskConds2;
  CArray<TsiFaceFceCond> FaceFceConds;
  CArray<TsiFaceLnCond> FaceLnConds;
  CArray<TsiFacePaintCond> FacePaintConds;
  CArray<TsiFaceHenCond> FaceHenConds;
  CArray<TsiWakuStrZskCond> WakuStrZskConds;
  CArray<TsiWakuLineZskCond> WakuLineZskConds;
  double ZskVal1;
  double ZskVal2;
  double ZskVal3;
  double ZskVal4;
  double ZskVal5;
  double ZskVal6;
  CArray<TsiFaceFceCcCond> FaceFceCcConds;
  CArray<TsiFaceLnCcCond> FaceLnCcConds;
  CTsiFaceZskInf FaceZskInf;
};
