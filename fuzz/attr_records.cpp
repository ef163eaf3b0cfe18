// Loads every attribute record and set, and the paint-item file layouts, from arbitrary
// bytes. The first byte picks the class (modulo 128), the next two the schema handed to a
// sub-record; the rest is the archive.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "attributes/CADJKN_FONT.h"
#include "attributes/CCskFaceZskInf.h"
#include "attributes/CGpsZsk.h"
#include "attributes/CskFaceZsk.h"
#include "attributes/CskLineZsk.h"
#include "attributes/CskPointKigo.h"
#include "attributes/CskPointZsk.h"
#include "attributes/CskZsk.h"
#include "attributes/FACEZSK_TIBAN_FLAG.h"
#include "attributes/SVYCAD_ROUNDJKN.h"
#include "attributes/SvyCadDrawJkn.h"
#include "attributes/SvyCadJknStr.h"
#include "attributes/SvyCadJkn_LnAttr.h"
#include "attributes/SvyFaceZsk.h"
#include "attributes/SvyFcZsk_Attr.h"
#include "attributes/SvyFcZsk_Paint.h"
#include "attributes/SvyFcZsk_Qsk.h"
#include "attributes/SvyFcZsk_Sansha.h"
#include "attributes/SvyFcZsk_Tiban.h"
#include "attributes/SvyInAngZsk.h"
#include "attributes/SvyKjnMouzuZsk.h"
#include "attributes/SvyKjnTnknZsk.h"
#include "attributes/SvyLineZsk.h"
#include "attributes/SvyLnZsk_Arrge.h"
#include "attributes/SvyPointZsk.h"
#include "attributes/SvyPtZsk_Mark.h"
#include "attributes/SvyPtZsk_PtName.h"
#include "attributes/SvyRsnNmZsk.h"
#include "attributes/SvySnkHyoZsk.h"
#include "attributes/SvySnkLnZsk.h"
#include "attributes/SvySnkPntZsk.h"
#include "attributes/SvyTraversZsk.h"
#include "attributes/TsiFaceZsk.h"
#include "attributes/TsiHenZsk.h"
#include "attributes/TsiLineZsk.h"
#include "attributes/TsiPointZsk.h"
#include "attributes/TsiZsk.h"
#include "mfc/CArchive.h"
#include "mfc/CMemFile.h"

namespace {

// For classes whose Serialize takes the archive alone. A load that throws leaves before anything
// is stored and ends in the entry function's handler. The stored bytes are not compared with the
// input; the check is that storing runs through.
template <class T>
void LoadHeaded(CArchive& ar) {
  T obj;
  obj.Serialize(ar);
  // What was loaded must store again whole.
  CMemFile out;
  CArchive st(&out, CArchive::store);
  // The same method runs in the other direction, chosen by the archive's mode.
  obj.Serialize(st);
  // Closing flushes the archive's buffer, so the last bytes reach the memory file as well.
  st.Close();
}

// For records that carry no version of their own and are told it by the caller. One schema serves
// both the load and the store, so both directions take the branches of the same version.
template <class T>
void LoadSub(CArchive& ar, unsigned long schema) {
  T obj;
  obj.Serialize(ar, schema);
  CMemFile out;
  CArchive st(&out, CArchive::store);
  obj.Serialize(st, schema);
  st.Close();
}

// The paint-item file layouts; what was read is written again.
void LoadPaintFile(CArchive& ar, bool legacy) {
  // The items and the byte are filled by either loader and passed on together to the one storing
  // function, so legacy input also goes through the current writer.
  SvyFcZsk_Paint::ItemArray items;
  BYTE byte = 0;
  if (legacy) SvyFcZsk_Paint::LoadLegacyPaintItemFile(ar, items, byte);
  else SvyFcZsk_Paint::LoadPaintItemFile(ar, items, byte);
  CMemFile out;
  CArchive st(&out, CArchive::store);
  SvyFcZsk_Paint::StorePaintItemFile(st, items, byte);
  st.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Three bytes are needed for the class and the schema; an input of exactly three is valid and
  // leaves an empty body.
  if (size < 3) return 0;
  // The whole byte is kept and reduced at each use, so 143 picks the same class as 15.
  const unsigned kind = data[0];
  // Low byte first: the bytes 0x34 and 0x12 give 0x1234, or 4660. The schema thus ranges from 0 to
  // 65535.
  const unsigned long schema = data[1] | (unsigned(data[2]) << 8);
  // An exact-size copy, so that a read past the end is caught by the sanitizer.
  std::vector<BYTE> body(data + 3, data + size);
  // This number has no case in the switch below, because SetImage takes a plain block and its
  // length instead of an archive. Case 5 loads the same class through an archive.
  if (kind % 128 == 15) {
    SVYCAD_ROUNDJKN r;
    r.SetImage(body.data(), (UINT)body.size());
    return 0;
  }
  // The memory file is given the vector's own buffer, so body has to outlive it and must not be
  // resized from here on. An empty body is passed as null with length 0.
  CMemFile mf(body.empty() ? nullptr : body.data(), (UINT)body.size());
  try {
    // Declared inside the try block, the archive is destroyed before the handler runs, while the
    // memory file it refers to still exists.
    CArchive ar(&mf, CArchive::load);
    // The numbers are part of the input format: renumbering a case would make saved inputs reach a
    // different class, so new classes are better given free numbers. A value without a case, such
    // as 100, loads nothing and goes straight to Close.
    switch (kind % 128) {
      case 0: LoadHeaded<SvyPointZsk>(ar); break;
      case 1: LoadHeaded<SvyLineZsk>(ar); break;
      case 2: LoadHeaded<SvyTraversZsk>(ar); break;
      case 3: LoadHeaded<SvyKjnMouzuZsk>(ar); break;
      case 4: LoadHeaded<SvyKjnTnknZsk>(ar); break;
      case 5: LoadHeaded<SVYCAD_ROUNDJKN>(ar); break;
      case 6: {
        // Loaded only; this class is not stored again, unlike those that go through the helpers.
        CADJKN_FONT f;
        f.Serialize(ar);
        break;
      }
      case 7: LoadSub<SvyCadJkn_LnAttr>(ar, schema); break;
      case 8: LoadSub<SvyCadJknStr>(ar, schema); break;
      case 9: LoadSub<SvyCadDrawJkn>(ar, schema); break;
      case 10: LoadSub<SvyPtZsk_Mark>(ar, schema); break;
      case 11: LoadSub<SvyPtZsk_PtName>(ar, schema); break;
      case 12: LoadSub<SvyLnZsk_Arrge>(ar, schema); break;
      case 13: LoadSub<SvyRsnNmZsk>(ar, schema); break;
      case 14: LoadSub<SvyInAngZsk>(ar, schema); break;
      case 16: LoadHeaded<SvyFaceZsk>(ar); break;
      case 17: LoadSub<SvyFcZsk_Tiban>(ar, schema); break;
      case 18: LoadSub<SvyFcZsk_Attr>(ar, schema); break;
      case 19: LoadSub<SvyFcZsk_Paint>(ar, schema); break;
      case 20: LoadSub<SvyFcZsk_Sansha>(ar, schema); break;
      case 21: LoadSub<SvyFcZsk_Qsk>(ar, schema); break;
      case 22: LoadSub<CGpsZsk>(ar, schema); break;
      // Both paint-item layouts share one helper; the flag picks the loader, false for the current
      // layout and true for the legacy one.
      case 23: LoadPaintFile(ar, false); break;
      case 24: LoadPaintFile(ar, true); break;
      case 25: {
        // Loaded only, as with case 6.
        FACEZSK_TIBAN_FLAG f;
        f.Serialize(ar);
        break;
      }
      case 26: LoadSub<SvySnkPntZsk>(ar, schema); break;
      case 27: LoadSub<SvySnkLnZsk>(ar, schema); break;
      case 28: LoadSub<SvySnkHyoZsk>(ar, schema); break;
      case 29: LoadHeaded<CskFaceZsk>(ar); break;
      case 30: LoadHeaded<CskLineZsk>(ar); break;
      case 32: LoadHeaded<CskPointZsk>(ar); break;
      case 33: LoadHeaded<CskPointKigo>(ar); break;
      case 34: LoadSub<CskFcZsk_Tiban>(ar, schema); break;
      case 35: LoadSub<CskPtZsk_Mark>(ar, schema); break;
      case 36: LoadSub<CskPtZsk_PtKigo>(ar, schema); break;
      case 37: LoadSub<CCskFaceZskInf>(ar, schema); break;
      case 38: LoadSub<CskZsk>(ar, schema); break;
      case 39: LoadHeaded<CskPntZskCond>(ar); break;
      case 40: LoadHeaded<CskPntKigoCond>(ar); break;
      case 41: LoadHeaded<CskFaceFceCond>(ar); break;
      case 42: LoadHeaded<CskFaceLnCond>(ar); break;
      case 43: LoadHeaded<CskWakuStrZskCond>(ar); break;
      case 44: LoadHeaded<CskWakuLineZskCond>(ar); break;
      case 45: LoadHeaded<CskTrvFceCond>(ar); break;
      case 46: LoadHeaded<CskTrvLnCond>(ar); break;
      case 47: LoadSub<CskCadJkn_LnAttr>(ar, schema); break;
      case 48: LoadSub<CskPtZsk_PtName>(ar, schema); break;
      case 49: LoadHeaded<TsiFaceZsk>(ar); break;
      case 50: LoadHeaded<TsiHenZsk>(ar); break;
      case 51: LoadHeaded<TsiLineZsk>(ar); break;
      case 52: LoadHeaded<TsiPointZsk>(ar); break;
      case 53: LoadSub<TsiFcZsk_Tiban>(ar, schema); break;
      case 54: LoadSub<TsiPtZsk_Mark>(ar, schema); break;
      case 55: LoadSub<TsiZsk>(ar, schema); break;
      case 56: LoadSub<TsiPntZskCond>(ar, schema); break;
      case 57: LoadSub<TsiWakuStrZskCond>(ar, schema); break;
      case 58: LoadHeaded<TsiFaceFceCond>(ar); break;
      case 59: LoadHeaded<TsiFaceLnCond>(ar); break;
      case 60: LoadHeaded<TsiFacePaintCond>(ar); break;
      case 61: LoadHeaded<TsiFaceHenCond>(ar); break;
      case 62: LoadHeaded<TsiWakuLineZskCond>(ar); break;
      case 63: LoadHeaded<TsiFaceFceCcCond>(ar); break;
      case 64: LoadHeaded<TsiFaceLnCcCond>(ar); break;
      case 65: LoadHeaded<CTsiFaceZskInf>(ar); break;
      case 66: LoadSub<TsiCadJkn_LnAttr>(ar, schema); break;
      case 67: LoadSub<TsiPtZsk_PtName>(ar, schema); break;
    }
    // Closing within the try block lets an exception thrown here reach the same handler.
    ar.Close();
  } catch (CException* e) {
    // Library exceptions arrive as pointers and are released through Delete, otherwise each
    // refused input would leak one. Exceptions of other types are not caught and stop the run.
    e->Delete();
  }
  // Refused and accepted inputs end alike; a failure shows as a crash, a sanitizer report or an
  // uncaught exception.
  return 0;
}
