// A drawing element: the attribute words every element has (pen, width, style, layer, order,
// area, owner, system parameter), its switches, its extension data, and the geometry of its
// kind (DELM_PT … DELM_MPLN below). Elements lie in a layer division or in a group element
// (kind 2), which holds elements.
#pragma once

#include "dem/DEMOBJ.h"
#include "geometry/ARC3.h"
#include "geometry/CRCL.h"
#include "geometry/Clothoid.h"
#include "geometry/LN.h"
#include "geometry/POLY.h"

class DEMDIVISION;
class DemCopyData;

class DEMELM : public DEMOBJ {
 public:
  // opens an element of any kind; a new plain DEMELM is a group element
  DEMELM(DEM* dem, ULONG no = DEM_NONE, ULONG parentNo = DEM_NONE, DEMOBJ* parent = nullptr);

  BYTE GetElmKind() const { return m_b.Get().bKind; }

  void LnWidth(BYTE w) { m_b.Edit().bWidth = w; }
  BYTE GetLnWidth() const { return m_b.Get().bWidth; }
  void LnStyle(BYTE s) { m_b.Edit().bStyle = s; }
  BYTE GetLnStyle() const { return m_b.Get().bStyle; }
  void Pen(WORD colour) { m_b.Edit().wPen = colour; }
  WORD GetPen() const { return m_b.Get().wPen; }
  void Layer(WORD layer) { m_b.Edit().wLayer = layer; }
  WORD GetLayer() const { return m_b.Get().wLayer; }
  void Order(BYTE order) { m_b.Edit().bOrder = order; }
  BYTE GetOrder() const { return m_b.Get().bOrder; }
  void Area(BYTE area) { m_b.Edit().bArea = area; }
  BYTE GetArea() const { return m_b.Get().bArea; }
  void Owner(ULONG owner) { m_b.Edit().ulOwner = owner; }
  ULONG GetOwner() const { return m_b.Get().ulOwner; }
  void SysParam(ULONG v) { m_b.Edit().ulSysParam = v; }
  ULONG GetSysParam() const { return m_b.Get().ulSysParam; }

  // permissions and switches: 1 allows (or switches on), 0 forbids
  void ChangeSw(int on) { Sw(DELM_SW_CHANGE, on); }
  void CutSw(int on) { Sw(DELM_SW_CUT, on); }
  void AttrSw(int on) { Sw(DELM_SW_ATTR, on); }
  void DelSw(int on) { Sw(DELM_SW_DEL, on); }
  void MoveSw(int on) { Sw(DELM_SW_MOVE, on); }
  void CopySw(int on) { Sw(DELM_SW_COPY, on); }
  void HojoSw(int on) { Sw(DELM_SW_HOJO, on); }
  void CrtSw(int on) { Sw(DELM_SW_CRT, on); }
  void HideSw(int on) { Sw(DELM_SW_HIDE, on); }
  void SvyMarkSw(int on) { Sw(DELM_SW_SVYMARK, on); }
  void ExtMode(int on) { Sw(DELM_SW_EXT, on); }
  BOOL IsChangeSw() const { return Has(DELM_SW_CHANGE); }
  BOOL IsCutSw() const { return Has(DELM_SW_CUT); }
  BOOL IsAttrSw() const { return Has(DELM_SW_ATTR); }
  BOOL IsDelSw() const { return Has(DELM_SW_DEL); }
  BOOL IsMoveSw() const { return Has(DELM_SW_MOVE); }
  BOOL IsCopySw() const { return Has(DELM_SW_COPY); }
  BOOL IsHojoSw() const { return Has(DELM_SW_HOJO); }
  BOOL GetCrtSw() const { return Has(DELM_SW_CRT); }
  BOOL IsHide() const { return Has(DELM_SW_HIDE); }
  BOOL IsSvyMark() const { return Has(DELM_SW_SVYMARK); }
  BOOL IsExtMode() const { return Has(DELM_SW_EXT); }
  WORD GetSwWord() const { return m_b.Get().wSw; }
  // not deleted and its creation switch on
  BOOL IsActive() const;
  // a group element: one that holds elements
  BOOL IsSubBlk() const { return GetElmKind() == DELM_KIND_GROUP; }

  ULONG GetExtDataNo() const { return m_b.Get().ulExtNo; }
  void SetExtDataNo(ULONG no) { m_b.Edit().ulExtNo = no; }

  // the layer division that holds the element (through its groups); null when none
  DEMDIVISION* GetParentDivision() const;
  // the next element after this one in its division or group (null at the end)
  DEMELM* CreateNextElm() const;
  // the rectangle that the element covers (a group: its elements'; Empty() when nothing)
  RECTX GetRect() const;

  // Copies the element with its extension data (and a group with its elements) into the copy
  // context's target division; the new element's number, or DEM_NONE.
  ULONG Copy(DemCopyData& cd) const;

 protected:
  DEMELM(DEM* dem, Deferred d, BYTE fixedKind = 0) : DEMOBJ(dem, d), m_fixedKind(fixedKind) {}
  BYTE ElmKind() const { return m_fixedKind ? m_fixedKind : DELM_KIND_GROUP; }
  BYTE NewKind() const override { return DEMOBJ_ELEMENT; }
  bool AcceptNode(const DemRecHead* h) const override;
  void BindBody(DemRecHead* h) override { m_b.Bind(h); }
  void NewBody() override {
    m_b.New();
    m_b.Edit().bKind = ElmKind();
  }
  bool BodyDirty() const override { return m_b.Dirty(); }
  void CleanBody() override { m_b.Clean(); }
  DemBodyImage BodyImage() const override { return m_b.Get(); }
  // 0 for the plain DEMELM that takes every kind
  const BYTE m_fixedKind;

  const DemElmRec& R() const { return m_b.Get(); }
  DemElmRec& W() { return m_b.Edit(); }
  DemElmVar& WVar();

 private:
  BOOL Has(WORD bit) const { return (m_b.Get().wSw & bit) ? TRUE : FALSE; }
  void Sw(WORD bit, int on) {
    WORD& s = m_b.Edit().wSw;
    s = on ? (WORD)(s | bit) : (WORD)(s & ~bit);
  }
  DemBody<DemElmRec, DemElmNode> m_b;
};

// Elements of one kind. Each opens only elements of its kind and makes new ones of it.
#define DEM_ELM_KIND_CLASS(NAME, KIND)                                                     \
 public:                                                                                   \
  NAME(DEM* dem, ULONG no = DEM_NONE, ULONG parentNo = DEM_NONE, DEMOBJ* parent = nullptr) \
      : DEMELM(dem, Deferred{}, KIND) {                                                    \
    Setup(no, parentNo, parent);                                                           \
  }

class DELM_GRP : public DEMELM {
  DEM_ELM_KIND_CLASS(DELM_GRP, DELM_KIND_GROUP)
};

class DELM_PT : public DEMELM {
  DEM_ELM_KIND_CLASS(DELM_PT, DELM_KIND_PT)
  void SetPt(const PT& p) { W().pt[0] = p; }
  const PT& GetPt() const { return R().pt[0]; }
  // the point's mark
  void PtMode(BYTE mode) { W().bPtMode = mode; }
  BYTE GetPtMode() const { return R().bPtMode; }
  void PtSize(double s) { W().V(0) = s; }
  double GetPtSize() const { return R().V(0); }
};

class DELM_LN : public DEMELM {
  DEM_ELM_KIND_CLASS(DELM_LN, DELM_KIND_LN)
  void SetLn(const LN& ln) {
    W().pt[0] = ln.sp;
    W().pt[1] = ln.ep;
  }
  LN GetLn() const { return LN(R().pt[0], R().pt[1]); }
};

class DELM_ARC : public DEMELM {
  DEM_ELM_KIND_CLASS(DELM_ARC, DELM_KIND_ARC)
  void SetArc(const ARC3& a) {
    W().pt[0] = a.P1();
    W().pt[1] = a.P2();
    W().pt[2] = a.P3();
  }
  ARC3 GetArc() const { return ARC3(R().pt[0], R().pt[1], R().pt[2]); }
};

class DELM_CRL : public DEMELM {
  DEM_ELM_KIND_CLASS(DELM_CRL, DELM_KIND_CRL)
  void SetCrcl(const CRCL& c) {
    W().pt[0] = c.cp;
    W().V(0) = c.r;
  }
  CRCL GetCrcl() const { return CRCL(R().pt[0], R().V(0)); }
};

class DELM_CLOTHOID : public DEMELM {
  DEM_ELM_KIND_CLASS(DELM_CLOTHOID, DELM_KIND_CLOTHOID)
  void SetClothoid(const Clothoid& c) { WVar().clothoid = c; }
  Clothoid GetClothoid() const { return R().var ? R().var->clothoid : Clothoid(); }
};

class DELM_PLN : public DEMELM {
  DEM_ELM_KIND_CLASS(DELM_PLN, DELM_KIND_PLN)
  void SetPoly(const POLY& p) { WVar().poly = p; }
  const POLY& GetPoly() const;
  // makes the polyline a closed polygon
  void ToPolygon() { W().wSw |= DELM_SW_CLOSED; }
  BOOL IsPolygon() const { return (R().wSw & DELM_SW_CLOSED) ? TRUE : FALSE; }
};

// One element of several polylines, each kept as a DELM_PLN keeps its one; the polygon switch
// closes every one of them.
class DELM_MPLN : public DEMELM {
  DEM_ELM_KIND_CLASS(DELM_MPLN, DELM_KIND_MPLN)
  // the most polylines an element holds (the stored count is 16 bits)
  static constexpr int MAX_POLY = 0xFFFF;
  int GetPolyCount() const { return R().var ? (int)R().var->polys.size() : 0; }
  // polyline i; an empty one when i is out of range
  const POLY& GetPoly(int i) const;
  // replaces polyline i; FALSE (nothing changed) when i is out of range
  BOOL SetPoly(int i, const POLY& p);
  // appends a polyline; FALSE when the element is full
  BOOL AddPoly(const POLY& p);
  void RemoveAllPoly() { WVar().polys.clear(); }
  void ToPolygon() { W().wSw |= DELM_SW_CLOSED; }
  BOOL IsPolygon() const { return (R().wSw & DELM_SW_CLOSED) ? TRUE : FALSE; }
};

class DELM_STR : public DEMELM {
  DEM_ELM_KIND_CLASS(DELM_STR, DELM_KIND_STR)
  void SetStr(const DEM_STRDATA& s) { WVar().str = s; }
  const DEM_STRDATA& GetStr() const;
};

class DELM_SYM : public DEMELM {
  DEM_ELM_KIND_CLASS(DELM_SYM, DELM_KIND_SYM)
  // places parts `partsNo` at p with the values of the placement (angle, scale, offset, flag)
  void SetPt1Org(ULONG partsNo, const PT& p, double ang, double scale, double offset, bool flag);
  ULONG GetPartsNo() const { return R().ulAux; }
  const PT& GetPt() const { return R().pt[0]; }
  double GetAngle() const { return R().V(0); }
  double GetScale() const { return R().V(1); }
  double GetOffset() const { return R().V(2); }
  BOOL GetOrgFlag() const { return (R().wSw & DELM_SW_SYMFLAG) ? TRUE : FALSE; }
  void HollowSw(int on) {
    WORD& s = W().wSw;
    s = on ? (WORD)(s | DELM_SW_HOLLOW) : (WORD)(s & ~DELM_SW_HOLLOW);
  }
  BOOL IsHollow() const { return (R().wSw & DELM_SW_HOLLOW) ? TRUE : FALSE; }
};
