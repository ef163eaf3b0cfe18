// A layer division of a page: ID, name, switches (paper, bottom, hidden, selectable by the
// user, real mode, extension mode), the 16-bit parent word, system parameter, upward matrix,
// draw byte and extension data; the parent of elements.
#pragma once

#include "dem/DEMOBJ.h"

class DEMPAGE;
class DemDrawData;

class DEMDIVISION : public DEMOBJ {
 public:
  // parentNo -1 (DEM_NONE) opens the division wherever it lies
  DEMDIVISION(DEM* dem, ULONG no = DEM_NONE, ULONG parentNo = DEM_NONE, DEMOBJ* parent = nullptr);

  ULONG GetId() const { return m_b.Get().ulId; }
  void SetId(ULONG id) { m_b.Edit().ulId = id; }
  const CString& GetName() const { return m_b.Get().strName; }
  void SetName(LPCSTR name) { m_b.Edit().strName = name; }

  void SetIsPaper(int on) { Sw(DEMDIV_PAPER, on); }
  // the division's paper switch; with withPage also a division of a paper page counts as paper
  BOOL GetIsPaper(int withPage = 1) const;
  void BtmSw(int on) { Sw(DEMDIV_BTM, on); }
  BOOL IsBtm() const { return Has(DEMDIV_BTM); }
  void HideSw(int on) { Sw(DEMDIV_HIDE, on); }
  BOOL IsHide() const { return Has(DEMDIV_HIDE); }
  void SetUserCanSel(int on) { Sw(DEMDIV_USERSEL, on); }
  BOOL GetUserCanSel() const { return Has(DEMDIV_USERSEL); }
  void RealMode(int on) { Sw(DEMDIV_REAL, on); }
  BOOL IsRealMode() const { return Has(DEMDIV_REAL); }
  void ExtMode(int on) { Sw(DEMDIV_EXT, on); }
  BOOL IsExtMode() const { return Has(DEMDIV_EXT); }

  WORD GetParentWord() const { return m_b.Get().wParent; }
  void SetParentWord(WORD w) { m_b.Edit().wParent = w; }
  ULONG GetSysParam() const { return m_b.Get().ulSysParam; }
  void SetSysParam(ULONG v) { m_b.Edit().ulSysParam = v; }
  BYTE GetDrawSw() const { return m_b.Get().bDrawSw; }
  void SetDrawSw(BYTE sw) { m_b.Edit().bDrawSw = sw; }

  // the division's transformation; mode 1 its own, mode 0 followed by the root's
  void SetUPMtrx(const MTRX& m) { m_b.Edit().mtrx = m; }
  MTRX GetUPMtrx(int mode = 1) const;

  ULONG GetExtDataNo() const { return m_b.Get().ulExtNo; }
  void SetExtDataNo(ULONG no) { m_b.Edit().ulExtNo = no; }

  // a new object of the page that holds the division (null when there is none)
  virtual DEMPAGE* CreatePageObj() const;

  // draws the division's elements of the draw data's pass (DemDrawData::DrawDivision); 0 when
  // the drawing was broken off
  BOOL Draw(DemDrawData* dd);

 protected:
  DEMDIVISION(DEM* dem, Deferred d) : DEMOBJ(dem, d) {}
  BYTE NewKind() const override { return DEMOBJ_DIVISION; }
  bool AcceptNode(const DemRecHead* h) const override { return h->kind == DEMOBJ_DIVISION; }
  void BindBody(DemRecHead* h) override { m_b.Bind(h); }
  void NewBody() override { m_b.New(); }
  bool BodyDirty() const override { return m_b.Dirty(); }
  void CleanBody() override { m_b.Clean(); }
  DemBodyImage BodyImage() const override { return m_b.Get(); }

 private:
  BOOL Has(WORD bit) const { return (m_b.Get().wSw & bit) ? TRUE : FALSE; }
  void Sw(WORD bit, int on) {
    WORD& s = m_b.Edit().wSw;
    s = on ? (WORD)(s | bit) : (WORD)(s & ~bit);
  }
  DemBody<DemDivRec, DemDivNode> m_b;
};
