/*
 * Stores typed records as blocks in an element's extension tree. A getter fetches the block's
 * bytes with DemGetElmBlock and decodes them before touching the caller's record; a setter encodes
 * the record and hands the bytes to DemSetElmBlock. The record types differ only in their field
 * list and code, so two templates do the work and a macro makes the public pairs.
 */
#include "dem/DemExtRec.h"

#include "dem/DEMELM.h"
#include "dem/DEMEXT.h"
#include "dem/DemBytes.h"
#include "dem/DemFunc.h"

BOOL DemGetElmBlock(const DEMELM* elm, ULONG code, std::vector<BYTE>& out) {
  if (!elm || !elm->GetDem() || elm->GetExtDataNo() == DEM_NONE) return FALSE;
  DEM* dem = elm->GetDem();
  const ULONG no = SerchExtData(dem, elm->GetExtDataNo(), 0, code);
  if (no == DEM_NONE) return FALSE;
  DEMEXT ext(dem, no);
  if (ext.IsError()) return FALSE;
  const BYTE* p = ext.GetDataPtr();
  // With a null data pointer both ends are null, so out becomes empty and the call still succeeds.
  out.assign(p, p ? p + ext.GetDataSize() : p);
  return TRUE;
}

BOOL DemSetElmBlock(DEMELM* elm, ULONG code, const std::vector<BYTE>& data) {
  if (!elm || !elm->GetDem() || data.size() > DEMEXT_MAXDATA) return FALSE;
  DEM* dem = elm->GetDem();
  const ULONG no = elm->GetExtDataNo() == DEM_NONE ? DEM_NONE : SerchExtData(dem, elm->GetExtDataNo(), 0, code);
  if (no != DEM_NONE) {
    DEMEXT ext(dem, no);
    return !ext.IsError() && ext.SetData(data.data(), (DWORD)data.size()) && ext.Flush();
  }
  // The cast to WORD loses nothing, because longer data was refused at the top.
  const DEMEXT_HEAD head{(WORD)data.size(), 0, code};
  return AppendExtData(elm, head, data.data(), (DWORD)data.size()) != DEM_NONE;
}

namespace {

template <class R>
BOOL GetRec(const DEMELM* elm, ULONG code, R& rec) {
  std::vector<BYTE> b;
  if (!DemGetElmBlock(elm, code, b)) return FALSE;
  DemByteReader r(b.data(), b.size());
  // Decoding goes into a local, so a failed read leaves the caller's record alone.
  R got;
  r.Field(got);
  // Bytes left over also fail: order data takes 4 + 2 = 6 bytes, so a block of 7 is refused.
  if (!r.Ok() || r.Left() != 0) return FALSE;
  rec = got;
  return TRUE;
}

template <class R>
BOOL SetRec(DEMELM* elm, ULONG code, const R& rec) {
  std::vector<BYTE> b;
  {
    DemByteWriter w(b);
    w.Field(rec);
  }
  return DemSetElmBlock(elm, code, b);
}

}  // namespace

#define DEM_EXTREC_FUNCS(Name, Type, Code)                                    \
  BOOL Get##Name(const DEMELM* elm, Type& d) { return GetRec(elm, Code, d); } \
  BOOL Set##Name(DEMELM* elm, const Type& d) { return SetRec(elm, Code, d); }

DEM_EXTREC_FUNCS(SunpoData, DEM_SUNPODATA, DEMEXT_CODE_SUNPO)
DEM_EXTREC_FUNCS(HikiLn, DEM_HIKILN, DEMEXT_CODE_HIKILN)
DEM_EXTREC_FUNCS(Balloon, DEM_BALLOON, DEMEXT_CODE_BALLOON)
DEM_EXTREC_FUNCS(ElmExtName, DEM_EXTNAME, DEMEXT_CODE_EXTNAME)
DEM_EXTREC_FUNCS(ContData, DEM_CONTDATA, DEMEXT_CODE_CONT)
DEM_EXTREC_FUNCS(SunpoHojoLn, DEM_SUNPOHOJOLN, DEMEXT_CODE_SUNPOHOJO)
DEM_EXTREC_FUNCS(OrderData, DEM_ORDERDATA, DEMEXT_CODE_ORDER)
