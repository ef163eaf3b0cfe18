// The root of a model: its rectangle, upward matrix, grid, last page rectangle, current
// division and draw-switch mode; the parent of the pages.
#pragma once

#include "dem/DEMOBJ.h"

class DEMPAGE;

// draw-switch mode bits of the root
inline constexpr BYTE DEMROOT_DSW_NOALPHA = 0x04;  // no translucent paint when printing
inline constexpr BYTE DEMROOT_DSW_LNWIDTH = 0x80;  // lines drawn as thick as their width

class DEMROOT : public DEMOBJ {
 public:
  explicit DEMROOT(DEM* dem);

  RECTX Rect() const { return m_b.Get().rect; }
  void Rect(const RECTX& r) { m_b.Edit().rect = r; }
  MTRX GetUPMtrx() const { return m_b.Get().mtrx; }
  void SetUPMtrx(const MTRX& m) { m_b.Edit().mtrx = m; }
  const DEM_GRIDDATA& GetGridData() const { return m_b.Get().grid; }
  void SetGridData(const DEM_GRIDDATA& g) { m_b.Edit().grid = g; }
  // the rectangle that the next page takes over, when the continuation switch is on
  void SetLastPageRect(int flag, WORD page, const RECTX& r);
  BOOL GetLastPageRect(WORD& page, RECTX& r) const;
  BOOL BeContinuePageRect() const { return (m_b.Get().bSw & DEMROOT_CONTPAGE) ? TRUE : FALSE; }
  void SetContinuePageRect(BOOL on);
  // the current division (DEM_NONE: none)
  ULONG DivisionNo() const { return m_b.Get().ulCurDiv; }
  void DivisionNo(ULONG no) { m_b.Edit().ulCurDiv = no; }
  BYTE GetDrawSwMode() const { return m_b.Get().bDrawSwMode; }
  void SetDrawSwMode(BYTE mode) { m_b.Edit().bDrawSwMode = mode; }

  // the page at a position among the pages (0 the first); null when there is none
  DEMPAGE* CreatePageFromOrder(WORD order, int withDeleted = 0) const;

 protected:
  bool AcceptNode(const DemRecHead* h) const override { return h->kind == DEMOBJ_ROOT; }
  void BindBody(DemRecHead* h) override { m_b.Bind(h); }
  bool BodyDirty() const override { return m_b.Dirty(); }
  void CleanBody() override { m_b.Clean(); }
  DemBodyImage BodyImage() const override { return m_b.Get(); }

 private:
  DemBody<DemRootRec, DemRootNode> m_b;
};
