// The palette-window library: a small drawing window of its own with a tool bar, a view of a
// paper area in millimetres (y up) with grid and paper, and a status strip. What it shows is
// painted by the caller's paint procedure in the view's transformation; its commands go to the
// caller's command procedure, except the library's own (33792-33803: whole, zoom, pan, previous
// area, paper, grid, redraw), which it carries out itself. Mouse input in the view goes to the
// current command, which is the resident command unless one of the library's own is running.
// Window class "XPsw", so a dialog template can hold one.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/MTRX.h"
#include "geometry/RECTX.h"
#include "mfc/CString.h"
#include "mfc/CWnd.h"

class CCmdUI;
class CDC;
class CMenu;
class CXPsw;

// The library's own commands.
inline constexpr UINT XPSW_CMD_WHOLE = 33792;     // the whole area
inline constexpr UINT XPSW_CMD_ZOOMIN2 = 33793;   // twice as large about the centre
inline constexpr UINT XPSW_CMD_ZOOMOUT2 = 33794;  // half as large about the centre
inline constexpr UINT XPSW_CMD_WINDOW = 33795;    // zoom to a dragged rectangle
inline constexpr UINT XPSW_CMD_PAN = 33796;       // drag the drawing
inline constexpr UINT XPSW_CMD_ZOOMIN = 33797;    // a third larger about the centre
inline constexpr UINT XPSW_CMD_ZOOMOUT = 33798;   // a third smaller about the centre
inline constexpr UINT XPSW_CMD_PREV = 33799;      // the area shown before
inline constexpr UINT XPSW_CMD_PAPER = 33800;     // paper shown or not
inline constexpr UINT XPSW_CMD_GRID = 33801;      // grid shown or not
inline constexpr UINT XPSW_CMD_REDRAW = 33802;    // paint again
inline constexpr UINT XPSW_CMD_CENTER = 33803;    // the paper's centre to the middle
inline constexpr UINT XPSW_CMD_FIRST = XPSW_CMD_WHOLE;
inline constexpr UINT XPSW_CMD_LAST = XPSW_CMD_CENTER;

// A command of the palette: it takes the mouse in the view, in view pixels and in paper
// co-ordinates. The palette owns the commands it is given.
class CXPswCmd {
 public:
  explicit CXPswCmd(CXPsw* pPsw) : m_pPsw(pPsw) {}
  virtual ~CXPswCmd() = default;
  virtual UINT GetCmdID() const { return 0; }
  virtual void OnLButtonDown(UINT /*nFlags*/, CPoint /*pt*/, const PT& /*paper*/) {}
  virtual void OnLButtonUp(UINT /*nFlags*/, CPoint /*pt*/, const PT& /*paper*/) {}
  virtual void OnLButtonDblClk(UINT /*nFlags*/, CPoint /*pt*/, const PT& /*paper*/) {}
  virtual void OnMouseMove(UINT /*nFlags*/, CPoint /*pt*/, const PT& /*paper*/) {}
  // Fills the context menu shown on a right click in the view; an empty menu is not shown.
  virtual void BuildContextMenu(CMenu* /*pMenu*/) {}
  // Drawn over the view after everything else (a rubber band).
  virtual void DrawOver(CDC* /*pDC*/) {}
  CXPsw* GetPsw() const { return m_pPsw; }

 private:
  CXPsw* m_pPsw;
};

// The view of the palette: the paper and its grid in the palette's colours.
class CXPswView : public CWnd {
  DECLARE_DYNAMIC(CXPswView)

 public:
  CXPswView() = default;
  using CWnd::Create;
  BOOL Create(CXPsw* pPsw);

  void SetGridData(double dx, double dy) {
    m_gridX = dx;
    m_gridY = dy;
  }
  double GetGridX() const { return m_gridX; }
  double GetGridY() const { return m_gridY; }
  void SetGridVisible(BOOL b) { m_gridVisible = b; }
  BOOL IsGridVisible() const { return m_gridVisible; }
  void SetPaperVisible(BOOL b) { m_paperVisible = b; }
  BOOL IsPaperVisible() const { return m_paperVisible; }
  void SetBkgndColor(COLORREF c) { m_bk = c; }
  void SetPaperColor(COLORREF c) { m_paper = c; }
  void SetMonitorColor(COLORREF c) { m_monitor = c; }
  void SetMarkingColor(COLORREF c) { m_marking = c; }
  void SetCrossColor(COLORREF c) { m_cross = c; }
  COLORREF GetBkgndColor() const { return m_bk; }
  COLORREF GetPaperColor() const { return m_paper; }
  COLORREF GetMonitorColor() const { return m_monitor; }
  COLORREF GetMarkingColor() const { return m_marking; }
  COLORREF GetCrossColor() const { return m_cross; }
  // Paints the view into a device context the size of its client area.
  void DrawView(CDC* pDC);

 protected:
  afx_msg void OnPaint();
  afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  void PostNcDestroy() override {}

 private:
  CXPsw* m_pPsw = nullptr;
  double m_gridX = 10.0, m_gridY = 10.0;
  BOOL m_gridVisible = TRUE;
  BOOL m_paperVisible = TRUE;
  COLORREF m_bk = RGB(255, 255, 255), m_paper = RGB(255, 255, 255), m_monitor = RGB(0, 0, 0);
  COLORREF m_marking = RGB(255, 0, 0), m_cross = RGB(0, 0, 255);

  DECLARE_MESSAGE_MAP()
};

class CXPsw : public CWnd {
  DECLARE_DYNAMIC(CXPsw)

 public:
  using PaintProc = std::function<void(CXPsw* psw, CDC* pDC, int left, int top, int right, int bottom)>;
  using CommandProc = std::function<void(CXPsw* psw, UINT id)>;
  using UpdateProc = std::function<void(CXPsw* psw, CCmdUI* pCmdUI)>;

  struct Button {
    UINT id = 0;  // 0: a separator
    CString bitmap;
    CString tip;  // "status text\ntip"
    BOOL enabled = TRUE;
    BOOL checked = FALSE;
  };

  static const char* const kClassName;  // "XPsw"
  static const int kToolBarHeight = 24;
  static const int kButtonSize = 22;
  static const int kStatusHeight = 18;

  CXPsw();
  ~CXPsw() override;
  // Registers the window class so that templates can make the window.
  static void RegisterClass();
  using CWnd::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
  // Takes over a control of a dialog made from the "XPsw" class.
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

  // Button pictures come from this folder (a module path); a button whose file is missing
  // shows the library's own picture for its command, or its tip's first letter.
  void SetBitmapDir(LPCSTR dir) { m_bitmapDir = dir ? dir : ""; }
  // id 0 is a separator; a null bitmap or tip takes the library's own for its commands.
  void AddButton(UINT id, LPCSTR bitmap = nullptr, LPCSTR tip = nullptr);
  const std::vector<Button>& GetButtons() const { return m_buttons; }
  // The button rectangles in the palette's client co-ordinates (separators left out).
  CRect GetButtonRect(int index) const;
  // The tip text of a command's button (the part after the line break).
  CString GetButtonTip(UINT id) const;
  // Items of the tool bar's commands, in its order, with their status texts.
  void BuildMenuFromToolBar(CMenu* pMenu) const;

  // The resident command: the one that takes the mouse while none of the library's own runs.
  void SetStayCmd(CXPswCmd* pCmd);
  CXPswCmd* GetStayCmd() const { return m_stay.get(); }
  CXPswCmd* GetCurrentCmd() const;
  void SetPaintProc(PaintProc p) { m_paint = std::move(p); }
  void SetCommandProc(CommandProc p) { m_command = std::move(p); }
  void SetUpdateCmdUIProc(UpdateProc p) { m_update = std::move(p); }
  void SetUser(void* p) { m_user = p; }
  void* GetUser() const { return m_user; }

  void SetStatusBarVisible(BOOL b);
  BOOL IsStatusBarVisible() const { return m_statusVisible; }
  void SetXYMonitorVisible(BOOL b);
  BOOL IsXYMonitorVisible() const { return m_xyVisible; }
  void SetToolBarVisible(BOOL b);
  BOOL IsToolBarVisible() const { return m_toolVisible; }
  // The status strip's text: the fly-by text of the button under the mouse, else the mouse's
  // co-ordinates while the monitor is shown.
  CString GetStatusText() const { return m_status; }

  // The shown area and the whole area in paper co-ordinates.
  void GetPAreaNow(double& x1, double& y1, double& x2, double& y2) const;
  void GetPAreaMax(double& x1, double& y1, double& x2, double& y2) const;
  void SetPAreaNow(double x1, double y1, double x2, double y2, BOOL bRedraw = TRUE);
  // The transformation of what is painted onto the paper, and the paper rectangle; the whole
  // area is the paper with a twentieth of its size around it.
  void SetUPMtrxPRect(const MTRX& m, double x1, double y1, double x2, double y2, BOOL bRedraw = TRUE);
  const MTRX& GetUPMtrx() const { return m_up; }
  RECTX GetPaperRect() const { return m_paper; }
  // Paper co-ordinates onto the view's pixels (the shown area fitted to the view, its middle
  // in the view's middle, no distortion), and back.
  MTRX GetViewMtrx() const;
  PT ViewToPaper(CPoint pt) const;

  CXPswView* GetView() const { return m_view.get(); }
  // Runs a command as a click of its button would: the library's own here, others to the
  // command procedure. Disabled commands do nothing.
  void RunCommand(UINT id);
  // The buttons' states asked anew of the update procedure.
  void UpdateButtons();
  void DrawPalette(CDC* pDC);

  // The library's commands end their work here: back to the resident command.
  void EndCommand();
  void Zoom(double factor);
  void PushArea();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  void PostNcDestroy() override {}

 private:
  friend class CXPswView;
  void Layout();
  void SetupChildren();
  void OnViewMouse(UINT msg, UINT nFlags, CPoint pt);
  void OnViewContextMenu(CPoint pt);
  void ShowXY(const PT& paper);
  const Button* FindButton(UINT id) const;

  std::string m_bitmapDir;
  std::vector<Button> m_buttons;
  std::unique_ptr<CXPswView> m_view;
  std::unique_ptr<CXPswCmd> m_stay;
  std::unique_ptr<CXPswCmd> m_own;    // one of the library's commands while it runs
  std::unique_ptr<CXPswCmd> m_ended;  // the one that just ended, until its handler returns
  PaintProc m_paint;
  CommandProc m_command;
  UpdateProc m_update;
  void* m_user = nullptr;
  BOOL m_statusVisible = TRUE, m_xyVisible = TRUE, m_toolVisible = TRUE;
  CString m_status;
  MTRX m_up;
  RECTX m_paper{0, 0, 100, 100};
  RECTX m_now{-5, -5, 105, 105};
  std::vector<RECTX> m_history;

  DECLARE_MESSAGE_MAP()
};
