// The survey main frame. Module code that works on the frame first tests the host's
// main window against CVSvyFrameWnd::GetThisClass (SvyGetMainFrame does it) and skips
// its frame work when the main window is not the survey frame; a pane or bar pointer of
// the frame may be null, and callers test it before use.
//
// This is the frame as far as the binder data needs it now: the part-drawing display
// values with their settings record, the common number/name mode shown on the bars,
// the photo-mark switch, and the bars and panes the binder data talks to.
#pragma once
#include <memory>

#include "frame/SvyFrameSettings.h"
#include "framelib/CVFrameWnd.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CDrawMap;
class CVDmFilterBar;
class CVPartMngBar;
class CVPartPane;
class CVSvy3DViewBar;
class CVSvyBar;
class CVSvyClassicBar;
class CVSvyFlowBar;
class CVSvyDrawSwBar;
class CVSvyRoadBar;
class CVSvyWinsCadBar;

// Commands whose buttons show the common number/name mode.
#define ID_SVY_NONAME_MODE 33539
#define ID_SVY_NONAME_NO 33579
#define ID_SVY_NONAME_NAME 33580
#define ID_SVY_NONAME_NONAME 33581

class CVSvyFrameWnd : public CVFrameWnd {
  DECLARE_DYNAMIC(CVSvyFrameWnd)

 public:
  CVSvyFrameWnd();
  ~CVSvyFrameWnd() override;

  // ---- part-drawing display values (with the settings record; without it the setters
  // change nothing and the getters give their fallbacks)
  void SetPzEmphasiseLn(WORD w);
  void SetPzEmphasiseStr(WORD w);
  void SetPzOpenfaceStr(WORD w);
  void SetPzOpaqueStr(WORD w);
  void SetPzAdjustStr(double d);
  WORD IsPzEmphasiseLn() const;
  WORD IsPzEmphasiseStr() const;
  WORD IsPzOpenfaceStr() const;
  WORD IsPzOpaqueStr() const;
  double GetPzAdjustStr() const;
  unsigned char GetPZExFontSw() const;
  CString GetPZExFontName() const;
  unsigned char GetPzOrderCadDoc() const;
  unsigned char GetPzOrderPartDoc() const;
  unsigned char GetPzPaintOrder() const;
  unsigned char GetDemDrawTempImageMode() const;
  // whether area marks and sheet-frame marks are drawn (1 without the settings record)
  int GetAreaMarkMode() const { return m_pSettings ? m_pSettings->nAreaMarkMode : 1; }
  int GetZukakuMarkMode() const { return m_pSettings ? m_pSettings->nZukakuMarkMode : 1; }
  // the settings record itself (null without one)
  SvyFrameSettings* GetSettings() const { return m_pSettings.get(); }

  // ---- the common number/name mode (1 number, 2 name, 3 both; 0 changes nothing)
  void OnChangeNoNameMode(WORD wMode);

  // ---- the module-wide photo-mark switch (survey points draw photo marks while on)
  static int IsDrawPhotoMark();
  static void SetDrawPhotoMark(int bOn);

  // ---- bars and panes (null when absent); the frame does not own them
  CVSvyBar* PSvyBar() const { return m_pSvyBar; }
  CVSvyClassicBar* PSvyClassicBar() const { return m_pSvyClassicBar; }
  CVSvyFlowBar* PSvyFlowBar() const { return m_pSvyFlowBar; }
  void SetSvyBar(CVSvyBar* p) { m_pSvyBar = p; }
  void SetSvyClassicBar(CVSvyClassicBar* p) { m_pSvyClassicBar = p; }
  void SetSvyFlowBar(CVSvyFlowBar* p) { m_pSvyFlowBar = p; }
  CVSvyRoadBar* PRoadBar() const { return m_pRoadBar; }
  // Makes the CAD palette pane "ZARPH CADメニュー", shows it, hands it to the frame library
  // and keeps it; 0 when it cannot be made (the frame's pane creation then stops).
  int CreateWinsCadPane();
  // The CAD palette pane (the frame library owns it once appended).
  CVSvyWinsCadBar* PSvyWinsCadBar() const { return m_pWinsCadBar; }
  void SetSvyWinsCadBar(CVSvyWinsCadBar* p) { m_pWinsCadBar = p; }
  void SetRoadBar(CVSvyRoadBar* p) { m_pRoadBar = p; }
  CVDmFilterBar* PDmFilterBar() const { return m_pDmFilterBar; }
  void SetDmFilterBar(CVDmFilterBar* p) { m_pDmFilterBar = p; }
  CVSvyDrawSwBar* PDrawSwBar() const { return m_pDrawSwBar; }
  void SetDrawSwBar(CVSvyDrawSwBar* p) { m_pDrawSwBar = p; }
  // the frame's background map, null when it has none
  virtual CDrawMap* GetDrawMap() { return m_pDrawMap; }
  void SetDrawMap(CDrawMap* p) { m_pDrawMap = p; }
  // the 3D-view pane
  virtual CVSvy3DViewBar* PSvy3DViewiBar() { return m_p3DViewBar; }
  void Set3DViewBar(CVSvy3DViewBar* p) { m_p3DViewBar = p; }
  // The part pane, through which the launcher asks which part programs are shown, and the
  // part manager bar it holds.
  virtual CVPartPane* PPartPane() const { return m_pPartPane; }
  virtual CVPartMngBar* PPartMngBar() const;
  void SetPartPane(CVPartPane* p) { m_pPartPane = p; }

  // Refreshes the display-filter pane from the active document; the frame has no such pane
  // yet, so there is nothing to refresh.
  virtual void UpdateSvyDrawSwBar() {}

  // The user's temporary hiding of the GSI map, for the whole frame.
  BOOL GetGsiMapTemhideSw() const { return m_bGsiMapTemhide; }
  void SetGsiMapTemhideSw(BOOL bSw) { m_bGsiMapTemhide = bSw; }

 protected:
  // Copies the record's display values into the module-wide values.
  void PublishPzDispValues() const;

  std::unique_ptr<SvyFrameSettings> m_pSettings;  // the settings record
  CVSvyBar* m_pSvyBar = nullptr;
  CVSvyClassicBar* m_pSvyClassicBar = nullptr;
  CVSvyFlowBar* m_pSvyFlowBar = nullptr;
  CVSvyRoadBar* m_pRoadBar = nullptr;
  CVSvyWinsCadBar* m_pWinsCadBar = nullptr;
  CVDmFilterBar* m_pDmFilterBar = nullptr;
  CVSvyDrawSwBar* m_pDrawSwBar = nullptr;
  CDrawMap* m_pDrawMap = nullptr;
  CVSvy3DViewBar* m_p3DViewBar = nullptr;
  CVPartPane* m_pPartPane = nullptr;
  BOOL m_bGsiMapTemhide = FALSE;
};

// The host's main window when it is the survey frame; null otherwise.
CVSvyFrameWnd* SvyGetMainFrame();
