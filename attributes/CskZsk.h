// The cadastral conditions of a drawing style: eight arrays of condition records
// (points, point symbols, faces, face lines, frame texts, frame lines, traverse faces,
// traverse lines) and four single records. The drawing style holds one and archives it
// inside its own archive under its own schema number.
#pragma once
#include "attributes/CCskFaceZskInf.h"
#include "attributes/CskCondHead.h"
#include "attributes/CskFaceZsk.h"
#include "attributes/CskLineZsk.h"
#include "attributes/CskPointKigo.h"
#include "attributes/CskPointZsk.h"
#include "attributes/SvyPointZsk.h"
#include "attributes/ZskCond.h"
#include "mfc/CArray.h"
#include "win32/WinTypes.h"

class CArchive;

struct CskPntZskCond : ZskKeysCond<CskCondHead, CskPntKeys, CskPointZsk> {
  SvyPointZsk SvyZsk;

  bool operator==(const CskPntZskCond& o) const;
  bool operator!=(const CskPntZskCond& o) const { return !(*this == o); }
  // The cadastral point set, then the survey point set, each with its own schema word.
  void Serialize(CArchive& ar);
};
struct CskPntKigoCond : ZskKeysCond<CskCondHead, CskPntKeys, CskPointKigo> {};
struct CskFaceFceCond : ZskKeysCond<CskCondHead, CskFaceKeys, CskFaceZsk> {};
struct CskFaceLnCond : ZskKeysCond<CskCondHead, CskFaceKeys, CskLineZsk> {};
// The frame records start with key 0, as the frame records of the Tsi family do.
struct CskWakuStrZskCond : ZskKeyCond<CskCondHead, CskFaceZsk, 0> {};
struct CskWakuLineZskCond : ZskKeyCond<CskCondHead, CskLineZsk, 0> {};
struct CskTrvFceCond : ZskKeysCond<CskCondHead, CskTrvKeys, CskFaceZsk> {};
struct CskTrvLnCond : ZskKeysCond<CskCondHead, CskTrvKeys, CskLineZsk> {};

struct CskWordDoubleRec {
  WORD WordValue = 0;
  double DoubleValue = 3.0;
  bool operator==(const CskWordDoubleRec& o) const { return WordValue == o.WordValue && DoubleValue == o.DoubleValue; }
  bool operator!=(const CskWordDoubleRec& o) const { return !(*this == o); }
};

struct CskFlagRec {
  DWORD Flag = 1;
  bool operator==(const CskFlagRec& o) const { return Flag == o.Flag; }
  bool operator!=(const CskFlagRec& o) const { return !(*this == o); }
};

struct CskFiveDoubleRec {
  DWORD Flag = 1;
  double Real1 = 2.0;
  double Real2 = 4.0;
  double Real3 = 0.5;
  double Real4 = 1.0;
  double Real5 = 0.5;
  DWORD LastLong = 1;
  bool operator==(const CskFiveDoubleRec& o) const;
  bool operator!=(const CskFiveDoubleRec& o) const { return !(*this == o); }
};

class CskZsk {
 public:
  CskZsk() { Init(); }
  CskZsk(const CskZsk& other) { Copy(other); }
  CskZsk& operator=(const CskZsk& other);
  // Empty arrays, single records at their defaults.
  void Init();
  // Each array emptied and refilled with copies of the source's records in order.
  void Copy(const CskZsk& other);

  // Array by array, record by record at equal indexes (the order counts), then the
  // single records, in the order of the archive but for the traverse arrays, which
  // come last.
  bool operator==(const CskZsk& other) const;
  bool operator!=(const CskZsk& other) const { return !(*this == other); }

  // Storing writes everything whatever the schema; loading takes the schema of the
  // drawing style, whose archive holds the block, and first resets the whole block, so
  // that nothing of an earlier load survives.
  void Serialize(CArchive& ar, unsigned long schema);
  // Bytes of a block with empty arrays.
  static constexpr UINT EmptyArchiveSize = 117;

  CArray<CskPntZskCond> CskPntZskConds;
  CArray<CskPntKigoCond> CskPntKigoConds;
  CArray<CskFaceFceCond> CskFaceFceConds;
  CArray<CskFaceLnCond> CskFaceLnConds;
  CArray<CskWakuStrZskCond> CskWakuStrZskConds;
  CArray<CskWakuLineZskCond> CskWakuLineZskConds;
  CskWordDoubleRec CskWordDouble;
  CCskFaceZskInf CskFaceInf;
  CskFlagRec CskFlag;
  CskFiveDoubleRec CskFiveDouble;
  CArray<CskTrvFceCond> CskTrvFceConds;
  CArray<CskTrvLnCond> CskTrvLnConds;
};
