// The classic bar library's position bar: the cursor's co-ordinates and the current
// division of the drawing, as the frame reports them.
#pragma once
#include "framelib/CVClassicDialogBar.h"
#include "geometry/PT.h"

class DEMDIVISION;

class CVCadPositionBar : public CVClassicDialogBar {
  DECLARE_SERIAL(CVCadPositionBar)

 public:
  CVCadPositionBar() = default;
  ~CVCadPositionBar() override = default;

  BOOL Create(CWnd* pParentWnd, UINT nID, UINT nTemplateID = 0, DWORD dwCtrlStyle = TBSTYLE_FLAT,
              DWORD dwStyle = SVY_MENU_BAR_STYLE, CRect rcBorders = CRect(0, 0, 0, 0)) override {
    return CVClassicDialogBar::Create(pParentWnd, nID, nTemplateID, dwCtrlStyle, dwStyle, rcBorders);
  }
  // Shows a point (in metres, to the millimetre); the missing point shows blank fields.
  virtual void SetXY(const PT& pt);
  // Shows a division's number and name (null: none).
  virtual void SetDivision(DEMDIVISION* pDivision);
  const CString& GetXText() const { return m_strX; }
  const CString& GetYText() const { return m_strY; }
  const CString& GetDivisionText() const { return m_strDivision; }

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void DrawPane(CDC* pDC) override;

 private:
  CString m_strX, m_strY, m_strDivision;
};
