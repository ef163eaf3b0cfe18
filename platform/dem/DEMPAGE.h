// A page of a model: its ID, name, page area, switches, current division and the two page
// parameters that drawing copies in; the parent of the layer divisions.
#pragma once

#include "dem/DEMOBJ.h"

class DEMDIVISION;
class DemDrawData;
class DemSnapData;

class DEMPAGE : public DEMOBJ {
 public:
  DEMPAGE(DEM* dem, ULONG no = DEM_NONE, ULONG parentNo = DEM_NONE, DEMOBJ* parent = nullptr);

  // position among the model's pages that are not deleted (0 the first; 0xFFFF when the page
  // is not filed or is deleted)
  WORD GetPageOrderNo() const;

  ULONG GetId() const { return m_b.Get().ulId; }
  void SetId(ULONG id) { m_b.Edit().ulId = id; }
  const CString& GetName() const { return m_b.Get().strName; }
  void SetName(LPCSTR name) { m_b.Edit().strName = name; }
  // width and height of the page in paper millimetres; the flag is not used by the model
  void SetPageArea(double w, double h, int flag = 0);
  BOOL GetPageArea(double& w, double& h) const;
  void CrtSw(int on) { Sw(DEMPAGE_CRT, on); }
  void DevSw(int on) { Sw(DEMPAGE_DEV, on); }
  void SelectSw(int on, int ex) {
    Sw(DEMPAGE_SELECT, on);
    Sw(DEMPAGE_SELECTEX, ex);
  }
  BOOL GetCrtSw() const { return (m_b.Get().bSw & DEMPAGE_CRT) ? TRUE : FALSE; }
  BOOL GetDevSw() const { return (m_b.Get().bSw & DEMPAGE_DEV) ? TRUE : FALSE; }
  BOOL GetSelectSw() const { return (m_b.Get().bSw & DEMPAGE_SELECT) ? TRUE : FALSE; }
  BOOL IsPaper() const { return (m_b.Get().bSw & DEMPAGE_PAPER) ? TRUE : FALSE; }
  void SetPaper(int on) { Sw(DEMPAGE_PAPER, on); }
  ULONG GetCurrentDivisionNo() const { return m_b.Get().ulCurDiv; }
  void SetCurrentDivisionNo(ULONG no) { m_b.Edit().ulCurDiv = no; }
  void SetPageParam(ULONG a, ULONG b) {
    m_b.Edit().ulParam[0] = a;
    m_b.Edit().ulParam[1] = b;
  }
  ULONG GetPageParam(int i) const { return (i == 0 || i == 1) ? m_b.Get().ulParam[i] : 0; }

  // the first division of the page with that ID that is not deleted (null when none)
  DEMDIVISION* CreateDivisionFromID(ULONG id) const;
  ULONG GetDivisionNoFromID(ULONG id) const;

  // Draws a division of the page in the draw data's pass when its top division (the one its
  // parent words lead to) is among the draw data's active divisions; 0 when the drawing was
  // broken off.
  BOOL DrawChildDivision(DEMDIVISION* division, DemDrawData* dd);
  // offers every element of the page's visible divisions to the snap search; 1 when the
  // search has found something
  int SnapPt(DemSnapData& sd);

 protected:
  BYTE NewKind() const override { return DEMOBJ_PAGE; }
  ULONG DefaultParent() const override { return DEM_ROOTNO; }
  bool AcceptNode(const DemRecHead* h) const override { return h->kind == DEMOBJ_PAGE; }
  void BindBody(DemRecHead* h) override { m_b.Bind(h); }
  void NewBody() override { m_b.New(); }
  bool BodyDirty() const override { return m_b.Dirty(); }
  void CleanBody() override { m_b.Clean(); }
  DemBodyImage BodyImage() const override { return m_b.Get(); }

 private:
  void Sw(BYTE bit, int on) {
    BYTE& s = m_b.Edit().bSw;
    s = on ? (BYTE)(s | bit) : (BYTE)(s & ~bit);
  }
  DemBody<DemPageRec, DemPageNode> m_b;
};
