// The classic bar library's figure-attribute bar: the attributes a new figure is drawn
// with (layer, colour, line pattern, line width, drawing order), shown as fields. The
// frame calls UpdateDemAttr when the document's model changes and UpdateDemAttrSelect
// when the current attributes do; the bar reads them from the main frame.
#pragma once
#include "framelib/CVClassicToolBar.h"
#include "framelib/CVFrameWnd.h"

class CVCadAttrBar : public CVClassicToolBar {
  DECLARE_SERIAL(CVCadAttrBar)

 public:
  CVCadAttrBar() = default;
  ~CVCadAttrBar() override = default;

  virtual BOOL Create(CWnd* pParentWnd, UINT nID, DWORD dwCtrlStyle = TBSTYLE_FLAT, DWORD dwStyle = SVY_MENU_BAR_STYLE,
                      CRect rcBorders = CRect(0, 0, 0, 0)) {
    return CVClassicToolBar::Create(pParentWnd, nID, 0, dwCtrlStyle, dwStyle, rcBorders);
  }
  // The fields of the active document (none without one).
  virtual void UpdateDemAttr();
  // The values in force from the frame's current drawing attributes.
  virtual void UpdateDemAttrSelect();
  BOOL HasDocument() const { return m_bDoc; }
  const CURGRAPHICDATA& GetShown() const { return m_shown; }
  // The texts of the fields as they show.
  CString GetFieldText(int nField) const;

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void DrawPane(CDC* pDC) override;

 private:
  BOOL m_bDoc = FALSE;
  CURGRAPHICDATA m_shown;
};
