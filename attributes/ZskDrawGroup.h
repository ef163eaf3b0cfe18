// One drawing group of a table condition (texts, cells, inner or outer lines): its
// layer division, layer, colour, width and DM code. The area table and the Snk table
// each keep four, with accessors named after the group's prefix.
#pragma once
#include <cstring>

#include "attributes/ZskArchive.h"
#include "win32/WinTypes.h"

struct ZskDrawGroup {
  DWORD DivisionID;
  char DivisionName[ZSK_NAME_SIZE];
  BYTE LayerNo;
  BYTE Color;
  BYTE Width;
  DWORD DmCode;

  void Init() {
    DivisionID = 1;
    std::memset(DivisionName, 0, sizeof DivisionName);
    LayerNo = 0;
    Color = 0;
    Width = 0;
    DmCode = 0;
  }
  void Copy(const ZskDrawGroup& o) {
    DivisionID = o.DivisionID;
    std::memset(DivisionName, 0, sizeof DivisionName);  // no old tail is stored after the text
    zsk::CopyText(DivisionName, sizeof DivisionName, o.DivisionName);
    LayerNo = o.LayerNo;
    Color = o.Color;
    Width = o.Width;
    DmCode = o.DmCode;
  }
  // The division name without regard to letter case.
  bool SameAs(const ZskDrawGroup& o) const {
    return DivisionID == o.DivisionID && LayerNo == o.LayerNo && Color == o.Color && Width == o.Width &&
           DmCode == o.DmCode && zsk::TextEqualNoCase(DivisionName, o.DivisionName);
  }
};

// The accessor pairs of group g of the member array m, named with the prefix.
#define ZSK_DRAW_GROUP_ACCESSORS(Pfx, m, g)                                                      \
  DWORD Pfx##DivisionID() const { return m[g].DivisionID; }                                      \
  void Pfx##DivisionID(DWORD v) { m[g].DivisionID = v; }                                         \
  CString Pfx##DivisionName() const { return zsk::FieldText(m[g].DivisionName, ZSK_NAME_SIZE); } \
  void Pfx##DivisionName(const char* s) { zsk::CopyText(m[g].DivisionName, ZSK_NAME_SIZE, s); }  \
  void Pfx##DivisionName(const CString& s) { Pfx##DivisionName(s.GetString()); }                 \
  BYTE Pfx##LayerNo() const { return m[g].LayerNo; }                                             \
  void Pfx##LayerNo(BYTE v) { m[g].LayerNo = v; }                                                \
  BYTE Pfx##Color() const { return m[g].Color; }                                                 \
  void Pfx##Color(BYTE v) { m[g].Color = v; }                                                    \
  BYTE Pfx##Width() const { return m[g].Width; }                                                 \
  void Pfx##Width(BYTE v) { m[g].Width = v; }                                                    \
  DWORD Pfx##DmCode() const { return m[g].DmCode; }                                              \
  void Pfx##DmCode(DWORD v) { m[g].DmCode = v; }
