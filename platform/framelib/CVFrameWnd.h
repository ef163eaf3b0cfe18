// The frame library's main frame: the MDI frame of the host with its tool bars and
// panes. While it is made it asks its overrides to create and dock the system's bars and
// panes and to load their state; it is told when the binder's part system data comes
// and goes and when the current system, document, division, cursor position or graphic
// data change. Bars and panes handed to it (AppendToolBar, AppendPane) are its own; its
// docking manager lays them out, and their layout is saved when the frame goes and
// loaded when it is made (platform/framelib/README.md).
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "framelib/CBasePane.h"
#include "framelib/CDockingManager.h"
#include "framelib/CMDIFrameWnd.h"
#include "geometry/PT.h"

class CMenu;
class CVBaseToolBar;
class CVDocument;
class CDockingPanesRow;
class DEMDIVISION;
class TrelkSysData;
class VCmdInf;
class VCmdManager;

// The frame's current drawing attributes: what a new figure is drawn with.
struct CURGRAPHICDATA {
  int nColor = 0;    // colour number
  int nWidth = 0;    // pen-width number
  int nPattern = 0;  // pen-pattern number
  int nLayer = 0;    // layer number
  int bAux = 0;      // auxiliary-figure switch
  int nOrder = 0;    // drawing order
  bool operator==(const CURGRAPHICDATA&) const = default;
};

// Kinds of bars of ShowCtrlBars.
#define SVY_CTRLBARS_TOOLBARS 0x2  // docked tool bars
#define SVY_CTRLBARS_PANES 0x4     // docked panes (tab groups and auto-hidden ones too)
#define SVY_CTRLBARS_FLOATING 0x8  // floating bars and panes

class CVFrameWnd : public CMDIFrameWnd {
  DECLARE_DYNAMIC(CVFrameWnd)

 public:
  CVFrameWnd();
  ~CVFrameWnd() override;

  // Makes the main window: the MDI client, then the system's bars and panes
  // (CreateToolBars, CreatePanes, DockToolBars, DockPanes), then their saved state
  // (PreLoadState, LoadState of each, PostLoadState). FALSE when a step failed.
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

  // ---- what a system's frame creates (the base creates nothing)
  virtual BOOL CreateToolBars() { return TRUE; }
  virtual BOOL CreatePanes() { return TRUE; }
  virtual void DockToolBars() {}
  virtual void DockPanes() {}
  virtual void PreLoadState(LPCTSTR) {}
  virtual void PostLoadState(LPCTSTR) {}
  virtual void PreSaveState(LPCTSTR) {}
  virtual void PostSaveState(LPCTSTR) {}
  // The profile name of the frame's layout.
  LPCTSTR GetProfileName() const { return m_strProfile; }
  // Saves the layout of every bar and pane under a profile name (with the hooks around);
  // loads one back and lays the frame out (FALSE when nothing was saved under it).
  void SaveAllState(LPCTSTR lpszProfileName);
  BOOL LoadAllState(LPCTSTR lpszProfileName);
  // Named layouts: a profile name of their own.
  virtual BOOL SaveLayoutInfo(LPCTSTR lpszName) {
    SaveAllState(lpszName);
    return TRUE;
  }
  virtual BOOL RestoreLayoutInfo(LPCTSTR lpszName) { return LoadAllState(lpszName); }
  // The layout as a file (written whole or not at all); importing a damaged file changes nothing.
  virtual BOOL ExportLayoutInfo(LPCTSTR lpszPath);
  virtual BOOL ImportLayoutInfo(LPCTSTR lpszPath);
  // The layout as it stands: every bar and pane, then the tool-bar switches.
  LayoutInfo GetLayoutInfo() const;
  // Lays out a layout (unknown pane ids dropped).
  void ApplyLayoutInfo(const LayoutInfo& info);
  // Shows or hides whole kinds of bars at once: nKinds is a sum of SVY_CTRLBARS_* and
  // bRecalc lays the frame out at once. The layout export keeps what it was.
  virtual void ShowCtrlBars(UINT nKinds, BOOL bShow, BOOL bRecalc);
  // Frame features that a layout export switches off for a while.
  BOOL IsEnabledDocSelectTabs() const { return m_bDocSelectTabs; }
  virtual void SetSelectTabsMode(BOOL bEnable) { m_bDocSelectTabs = bEnable ? TRUE : FALSE; }
  BOOL IsEnabledKeyCodeEdit() const { return m_bKeyCodeEdit; }
  virtual void EnableKeyCodeEdit(BOOL bEnable) { m_bKeyCodeEdit = bEnable ? TRUE : FALSE; }
  BOOL IsEnabledLayoutMenu() const { return m_bLayoutMenu; }
  virtual void EnableLayoutMenu(BOOL bEnable) { m_bLayoutMenu = bEnable ? TRUE : FALSE; }
  // The frame has loaded its saved layout (panes save changes of their own from then on).
  BOOL IsLayoutLoaded() const { return m_bLayoutLoaded; }
  CDockingManager* GetDockingManager() override { return m_pDockManager.get(); }
  // A bar or pane by its control id (null for none).
  CBasePane* FindPane(UINT nID) const;
  // Draws the frame's client area with its bars, panes and floating panes to an image.
  BOOL DrawLayoutToPng(const char* pszModulePath);
  BOOL DestroyWindow() override;

  // ---- bars and panes
  BOOL AppendToolBar(CBasePane* pBar);
  BOOL AppendPane(CBasePane* pPane);
  const std::vector<CBasePane*>& EnumToolBars() const { return m_toolBars; }
  const std::vector<CBasePane*>& EnumPanes() const { return m_panes; }
  // Docks a pane on the side of a dock bar id.
  BOOL DockingPane(UINT nDockBarID, CBasePane* pPane);
  // Docks a tool bar in a row after the previous one; gives the bar for the next call.
  CBasePane* DockingToolBar(UINT nDockBarID, CBasePane* pBar, CBasePane* pPrev);
  // Tabs a pane with an anchor (they share its side); gives the new anchor.
  CBasePane* AttachToPane(CBasePane* pAnchor, CBasePane* pPane, int nDockMethod, int nParam);
  // Docks a pane on the anchor's side, after it.
  BOOL DockingToPane(CBasePane* pAnchor, CBasePane* pPane, DWORD dwAlignment);
  void ShowPane(CBasePane* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
  void RecalcLayout(BOOL bNotify = TRUE) override;
  // The all-window pane's draw-option word (0 without the pane), and the zoom pane's
  // rectangle inverted on a context of the all-window pane: drawn once before a drawing over
  // the pane and once after, it leaves the pane as it was (nothing without a rectangle).
  DWORD GetAllWinPaneDrawOption() const;
  void DrawAllWinPaneZoomRect(CDC* pDC);
  // The row of a bar or pane (null when floating or hidden away).
  CDockingPanesRow* GetPaneRow(CBasePane* pBar) const { return pBar ? pBar->GetPaneRow() : nullptr; }

  // ---- the record of the frame's creation: every bar and pane appended and every dock,
  // attach, float, show and hide while the frame makes and docks them (CVFrameWndLog.cpp)
  const std::vector<CString>& GetCreationLog() const { return m_creationLog; }
  // Adds a line while the record runs.
  void LogCreation(const CString& line);
  BOOL IsLoggingCreation() const { return m_bLogCreation; }
  // Tells the user once that a bar or pane could not be made (the frame goes on without it).
  virtual void ReportCreationFailure();
  friend class FrameLogPause;

  // ---- buttons and bars
  // A command's button shows the image of another command (0: its own again).
  void SetButtonImageWithAnotherCommandId(UINT nID, UINT nOtherID);
  // The command whose image a command's button shows.
  UINT GetButtonImageCommandId(UINT nID) const;
  // Tool-bar visibility kept per system number and bar id.
  void SetToolBarVisibleSw(UINT nSysNo, UINT nBarID, BOOL bShow);
  BOOL GetToolBarVisibleSw(UINT nSysNo, UINT nBarID, BOOL bDefault) const;
  virtual BOOL IsUnavailableCommand(CWnd*, UINT) { return FALSE; }
  // The switches' defaults (the base sets none: a bar without a switch keeps what it
  // shows); keeping what the bars show now for a system (0: the current one); showing
  // and hiding the bars as a system's switches say (bRecalc lays the frame out at once).
  // The frame sets the defaults once its bars are docked, keeps the current system's
  // switches before it changes systems and when it saves its layout, and applies the
  // new system's after the change.
  virtual void InitToolBarVisibleSw() {}
  virtual void SaveToolBarVisibleSw(UINT nSysNo);
  virtual void UpdateToolBarVisibleSw(UINT nSysNo, BOOL bRecalc);
  // ---- the menu of the bars and panes (a right click on a docked tool bar): the system's
  // frame fills it with an item per bar or pane, whose command shows or hides it
  virtual BOOL BuildToolBarsMenu(CMenu&) { return FALSE; }
  virtual BOOL BuildPanesMenu(CMenu&) { return FALSE; }
  virtual BOOL BuildCtrlBarsMenu(CMenu& menu) {
    BuildToolBarsMenu(menu);
    BuildPanesMenu(menu);
    return TRUE;
  }
  // The bar or pane whose show/hide command an id is (null: none).
  virtual CBasePane* GetCtrlBarOfCommand(UINT) { return nullptr; }
  // Opens the menu at a screen point, each item checked while its bar shows; the item
  // chosen shows or hides its bar.
  void ShowCtrlBarsMenu(CPoint point);
  // The bars' show/hide commands are the frame's own: enabled, checked while the bar shows.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // ---- customisation of the bars
  virtual BOOL CanCustomizeToolBar() const { return TRUE; }
  // The bars the customisation lists: every tool bar of the frame library that allows it.
  virtual void GetToolBarsInCustomize(std::vector<CVBaseToolBar*>& list);
  // A command (or, with id -1, a popup entry of that name) the customisation offers.
  virtual BOOL IsAvailableCmdInCustomize(UINT, LPCTSTR) { return TRUE; }
  // Menu items that stand for the lists of bars, of panes, of both.
  virtual BOOL IsToolBarHolderID(UINT) { return FALSE; }
  virtual BOOL IsPaneHolderID(UINT) { return FALSE; }
  virtual BOOL IsCtrlBarHolderID(UINT) { return FALSE; }
  // The control id of the first bar the user makes.
  virtual UINT GetFirstCreatableUserToolBarID() { return 0xE804; }
  // How many bars the user may make; whether key-code editing, the layout menu and the
  // tool-bar switch manager are offered; whether groups may go to the mini command pane.
  virtual int GetCreatableUserToolBarCount() { return 0; }
  virtual BOOL UseKeyCodeEdit() { return FALSE; }
  virtual BOOL UseLayoutMenu() { return FALSE; }
  virtual BOOL UseToolBarSwManager() { return FALSE; }
  virtual BOOL IsDetachMiniCmdPaneAvailable() { return FALSE; }
  // A command group goes to the mini command pane or comes back (FALSE: not taken); a batch
  // of detachments is announced between Begin and End.
  virtual BOOL AttachMiniCmdPane(CBasePane*) { return FALSE; }
  virtual BOOL DetachMiniCmdPane(VCmdManager*, VCmdInf*) { return FALSE; }
  virtual void BeginDeferDetachMiniCmdPanes() {}
  virtual BOOL DeferDetachMiniCmdPane(VCmdManager*, VCmdInf*) { return FALSE; }
  virtual void EndDeferDetachMiniCmdPanes() {}
  // Whether a command group is the one kept in the mini command pane.
  virtual BOOL IsDetachMiniCmdPaneGroup(VCmdInf*) { return FALSE; }
  // The layer lists' display notes changed (the system's frame redraws what shows them).
  virtual void ResetLayerComboBoxDispNote() {}
  // What the customisation shows: a line a bar ("id caption", user bars marked), then a
  // line a button ("  command text", hidden ones marked).
  std::vector<CString> GetCustomizeList();
  // The customise command: the list in a dialog (when the frame allows customisation).
  afx_msg void OnToolBarCustomize();

  // ---- notifications, in the order of their slots
  virtual void OnChangeSystem(UINT nSysNo);
  virtual void OnCreatePartSysData(TrelkSysData* pData);
  virtual void OnDestroyPartSysData(TrelkSysData* pData);
  virtual void OnChangeGraphicData() {}
  // The current drawing attributes, to read and to change; ApplyCurrentGraphicData makes
  // the changes the frame's own (with bNotify, the bars and panes are told through
  // OnChangeGraphicData).
  CURGRAPHICDATA& GetCurrentGraphicData() { return m_graphic; }
  const CURGRAPHICDATA& GetAppliedGraphicData() const { return m_applied; }
  void ApplyCurrentGraphicData(BOOL bNotify);
  virtual void OnChangeTableData() {}
  virtual void OnChangeCurrentXY(int nGcsr, const PT& pt);
  virtual void OnChangeCurrentDivision(CVDocument* pDoc, DEMDIVISION* pDivision);
  virtual void OnChangeCurrentDocument(CVDocument* pDoc);
  UINT GetCurSysNo() const { return m_nCurSysNo; }
  CVDocument* GetCurrentDocument() const { return m_pCurDoc; }
  const PT& GetCurrentXY() const { return m_ptCurrent; }
  // A busy word the frame library keeps for the frame (non-zero while it works on the
  // frame: field data are not taken then).
  DWORD m_dwBusy = 0;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  void GetMDIClientRect(RECT& r) override;

  std::unique_ptr<CDockingManager> m_pDockManager;
  std::vector<CString> m_creationLog;
  BOOL m_bLogCreation = FALSE;
  BOOL m_bStateSaved = FALSE;
  BOOL m_bLayoutLoaded = FALSE;
  BOOL m_bDocSelectTabs = TRUE;
  BOOL m_bKeyCodeEdit = TRUE;
  BOOL m_bLayoutMenu = TRUE;
  CString m_strProfile = "Workspace";
  std::vector<CBasePane*> m_toolBars;
  std::vector<CBasePane*> m_panes;
  std::map<UINT, UINT> m_buttonImages;
  std::map<std::pair<UINT, UINT>, BOOL> m_barVisible;
  CURGRAPHICDATA m_graphic;
  CURGRAPHICDATA m_applied;
  UINT m_nCurSysNo = 0;
  CVDocument* m_pCurDoc = nullptr;
  PT m_ptCurrent;

  DECLARE_MESSAGE_MAP()
};
