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

#include "frame/MsgDlgBar.h"
#include "frame/SvyFrameSettings.h"
#include "framelib/CVFrameWnd.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CDrawMap;
class CV3DViewFrame;
class CMenu;
class CVAlignToolBar;
class CVAllWinPane;
class CVAttrToolBar;
class CVBasePane;
class CVCadAttrBar;
class CVCadPositionBar;
class CVCadViewBar;
class CVCategoryMenuToolBar;
class CVCmdBar;
class CVCmdPane;
class CVDmFilterBar;
class CVDspSwToolBar;
class CVfxDialog;
class CVLinkMenuToolBar;
class CVMiniCmdBar;
class CVMiniCmdPane;
class CVOutputPane;
class CVSelectSwPane;
class CVSnapSwPane;
class CVSnapToolBar;
class CVSvyAskBar;
class CVSvyCmdPain;
class CVSvyDataBar;
class CVSvyDBSheetBar;
class CVSvyDbBar;
class CVSvyKktBar;
class CVSvyMainBar;
class CVSvyMenuBar;
class CVMenuObj;
class CVSvyMenuObj;
class CVSvyNaviBar;
class CVSvyWinsBar;
class CVZoomWinPane;
class VTriVeiw64Mng;
class CVPartMngBar;
class CVPartPane;
class CVSvy3DViewBar;
class CVSvyBar;
class CVSvyClassicBar;
class CVSvyFlowBar;
class CVSvyDrawSwBar;
class CVSvyRoadBar;
class CVSvyWinsCadBar;
class TrelkSysData;

// Commands whose buttons show the common number/name mode.
#define ID_SVY_NONAME_MODE 33539
#define ID_SVY_NONAME_NO 33579
#define ID_SVY_NONAME_NAME 33580
#define ID_SVY_NONAME_NONAME 33581

class CVSvyFrameWnd : public CVFrameWnd {
  DECLARE_DYNAMIC(CVSvyFrameWnd)

 public:
  // The frame's looks (ChangeFrameLook).
  enum FRAMELOOK { LOOK_ORIGINAL, LOOK_BLACK, LOOK_WHITE, LOOK_LUNABLUE, LOOK_AQUA, LOOK_WINEX, LOOK_NONE };

  CVSvyFrameWnd();
  ~CVSvyFrameWnd() override;

  // ---- constant answers to the frame library
  int GetCreatableUserToolBarCount() override { return 10; }
  BOOL UseKeyCodeEdit() override { return TRUE; }
  BOOL UseLayoutMenu() override { return TRUE; }
  BOOL UseToolBarSwManager() override { return TRUE; }
  BOOL IsDetachMiniCmdPaneAvailable() override { return m_pMiniCmdPane != nullptr; }

  // ---- mini command pane: one detached group at a time, one group per deferred batch
  BOOL AttachMiniCmdPane(CBasePane* pPane) override;
  BOOL DetachMiniCmdPane(VCmdManager* pManager, VCmdInf* pGroup) override;
  void BeginDeferDetachMiniCmdPanes() override;
  BOOL DeferDetachMiniCmdPane(VCmdManager* pManager, VCmdInf* pGroup) override;
  void EndDeferDetachMiniCmdPanes() override;
  // Keeps the detached group's name in the profile under the system's number (0: the active
  // document's, 3 without one).
  void WriteDetachMiniCmdPaneGroup(LPCSTR lpszName, UINT nSysNo);

  // ---- making and docking the bars and panes (CVSvyFrameWndCreate.cpp): each chain stops
  // at the first step that fails; docking skips what was not made
  BOOL CreateToolBars() override;
  BOOL CreatePanes() override;
  void DockToolBars() override;
  void DockPanes() override;
  // Packs the rows of the docked tool bars again.
  void ArrangeToolBars();
  // ---- the command menus of the category bar (CVSvyFrameWndMenuObj.cpp)
  // Loads the part (kind 3) or CAD (kind 4) menu of the menu type of the property file;
  // 0 for another type or a failed load.
  int LaodPartMenuObj(CVMenuObj* pMenu);
  int LaodCadMenuObj(CVMenuObj* pMenu);
  // The category bar with the menu of the active document's kind (nothing without one, or
  // when the load fails).
  void ReLoadSvyCategoryMenuToolBar();
  // The menu-bar file settings of the active document's user menu; 0 for the standard menu.
  int SettingSvyCategoryMenuToolBar();
  // The main bar of the active document's kind (the part one without a CAD document).
  CVSvyMainBar* PSvyMainBar() const;
  // The temporary-image mode on the all-window pane's draw options (bit 29).
  static void ApplyAllWinTempImageMode(CVAllWinPane* pPane, BYTE bMode);

  // ---- the menus of the bars and panes: an item each that exists and may be listed
  BOOL BuildToolBarsMenu(CMenu& menu) override;
  BOOL BuildPanesMenu(CMenu& menu) override;
  BOOL BuildCtrlBarsMenu(CMenu& menu) override;
  CBasePane* GetCtrlBarOfCommand(UINT nID) override;
  // The survey menu's item shows or hides its two bars together.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void SetNaviBar(CVSvyNaviBar* p) { m_pNaviBar = p; }
  void SetAllWinPane(CVAllWinPane* p) { m_pAllWinPane = p; }
  void SetZoomWinPane(CVZoomWinPane* p) { m_pZoomWinPane = p; }
  void SetAttrBar(CVAttrToolBar* p) { m_pAttrBar = p; }

  // ---- small frame operations
  // whether area marks and sheet-frame marks are drawn (1 without the settings record)
  int GetAreaMarkMode() const { return m_pSettings ? m_pSettings->nAreaMarkMode : 1; }
  int GetZukakuMarkMode() const { return m_pSettings ? m_pSettings->nZukakuMarkMode : 1; }
  int IsDrawMsg() const { return m_bDrawMsg; }
  void ChangeFrameLook(int nLook);
  BOOL ChangeLayoutMode(LPCSTR lpszName) { return RestoreLayoutInfo(lpszName); }
  // The pane minimum-size switch, module-wide; switching it on expands the filter and
  // launcher panes to their minimum sizes.
  void EnablePaneMinSize(BOOL bEnable);
  static BOOL IsEnablePaneMinSize();
  // Hands a dialog to the survey command pane (the frame has none, so nothing happens).
  void CmdPainSetChild(CVfxDialog* pDlg);
  // The 3D-view manager, module-wide, made and deleted with the frame.
  static VTriVeiw64Mng* PVTriVeiw64Mng();
  // The module-wide flag and the two values kept by the part pane's auto hiding.
  static int GetflgPutZavle();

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
  CVSvyMainBar* PSvyPartMainBar() const { return m_pPartMainBar; }
  CVSvyMainBar* PSvyCadMainBar() const { return m_pCadMainBar; }
  CVCategoryMenuToolBar* PCategoryBar() const { return m_pCategoryBar; }
  CVLinkMenuToolBar* PLinkBar() const { return m_pLinkBar; }
  CVSvyAskBar* PAskBar() const { return m_pAskBar; }
  CVSvyDBSheetBar* PDBSheetBar() const { return m_pDBSheetBar; }
  CVAttrToolBar* PAttrBar() const { return m_pAttrBar; }
  CVDspSwToolBar* PDspSwBar() const { return m_pDspSwBar; }
  CVSnapToolBar* PSnapBar() const { return m_pSnapBar; }
  virtual CVSnapToolBar* PSnapToolBar() const { return m_pSnapBar; }
  CVAlignToolBar* PAlignBar() const { return m_pAlignBar; }
  CVSvyMenuBar* PSvyMenuBar() const { return m_pSvyMenuBar; }
  CVSvyDbBar* PSvyDbBar() const { return m_pSvyDbBar; }
  CVSvyDataBar* PSvyDataBar() const { return m_pSvyDataBar; }
  CVCadAttrBar* PCadAttrBar() const { return m_pCadAttrBar; }
  CVCadPositionBar* PCadPositionBar() const { return m_pCadPositionBar; }
  CVCadViewBar* PCadViewBar() const { return m_pCadViewBar; }
  virtual CVCmdPane* PCmdPane() const { return m_pCmdPane; }
  virtual CVCmdBar* PCmdBar() const { return nullptr; }
  virtual CVMiniCmdPane* PMiniCmdPane() const { return m_pMiniCmdPane; }
  virtual CVMiniCmdBar* PMiniCmdBar() const { return nullptr; }
  virtual CVAllWinPane* PAllWinPane() const { return m_pAllWinPane; }
  virtual CVZoomWinPane* PZoomWinPane() const { return m_pZoomWinPane; }
  virtual CVOutputPane* POutputPane() const { return m_pOutputPane; }
  virtual CVSelectSwPane* PSelectSwPane() const { return m_pSelectSwPane; }
  virtual CVSnapSwPane* PSnapSwPane() const { return m_pSnapSwPane; }
  CVSvyKktBar* PKktBar() const { return m_pKktBar; }
  void SetKktBar(CVSvyKktBar* p) { m_pKktBar = p; }
  CVBasePane* PSvyDrawSwBar() const;
  CVSvyDrawSwBar* PDrawSwBar() const { return m_pDrawSwBar; }
  void SetDrawSwBar(CVSvyDrawSwBar* p) { m_pDrawSwBar = p; }
  CVDmFilterBar* DmFilterBar() const { return m_pDmFilterBar; }
  CVDmFilterBar* PDmFilterBar() const { return m_pDmFilterBar; }
  CVSvyWinsBar* PSvyWinsBar() const { return m_pWinsBar; }
  // never made: always null
  CVSvyCmdPain* PSvyCmdPain() const { return m_pSvyCmdPain; }
  CVSvyNaviBar* PSvyNaviBar() const { return m_pNaviBar; }
  CVSvyMenuObj* PPartMenuObj() const { return m_pPartMenuObj; }
  CVSvyMenuObj* PCadMenuObj() const { return m_pCadMenuObj; }
  void SetMiniCmdPane(CVMiniCmdPane* p) { m_pMiniCmdPane = p; }
  void SetCmdPane(CVCmdPane* p) { m_pCmdPane = p; }
  void SetDmFilterBar(CVDmFilterBar* p) { m_pDmFilterBar = p; }
  void SetSvyWinsBar(CVSvyWinsBar* p) { m_pWinsBar = p; }
  // Makes the CAD palette pane "ZARPH CADメニュー", shows it, hands it to the frame library
  // and keeps it; 0 when it cannot be made (the frame's pane creation then stops).
  int CreateWinsCadPane();
  // The CAD palette pane (the frame library owns it once appended).
  CVSvyWinsCadBar* PSvyWinsCadBar() const { return m_pWinsCadBar; }
  void SetSvyWinsCadBar(CVSvyWinsCadBar* p) { m_pWinsCadBar = p; }
  void SetRoadBar(CVSvyRoadBar* p) { m_pRoadBar = p; }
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

  // Refreshes the display-filter pane from the active document.
  virtual void UpdateSvyDrawSwBar();

  // The user's temporary hiding of the GSI map, module-wide.
  static BOOL GetGsiMapTemhideSw();
  static void SetGsiMapTemhideSw(BOOL bSw);

 protected:
  // The creation steps, in their order.
  BOOL CreateSvyMainBar();
  BOOL CreateCmdMenuBar();
  BOOL CreateSvyBar();
  BOOL CreateAskBar();
  BOOL CreateDBSheetBar();
  BOOL CreateAttrBar();
  BOOL CreateDspSwBar();
  BOOL CreateSnapBar();
  BOOL CreateAlignBar();
  BOOL CreateSvyMenuBar();
  BOOL CreateSvyClassicBar();
  BOOL CreateSvyDbBar();
  BOOL CreateSvyDataBar();
  BOOL CreateCadAttrBar();
  BOOL CreateCadPositionBar();
  BOOL CreateCadViewBar();
  BOOL CreateRoadBar();
  BOOL Create3DViewPane();
  BOOL CreateCmdPane();
  BOOL CreateMiniCmdPane();
  BOOL CreatePartPane();
  BOOL CreateAllWinPane();
  BOOL CreateZoomWinPane();
  BOOL CreateOutputPane();
  BOOL CreateSelectSwPane();
  BOOL CreateSnapSwPane();
  BOOL CreateKktPane();
  BOOL CreateDrawSwPane();
  BOOL CreateDmFilterPane();
  BOOL CreateWinsCadPaneStep();
  BOOL CreateSvyCmdPain();
  BOOL CreateNaviPane();
  BOOL CreateFlowPane();
  template <class Bar>
  BOOL CreateStdBar(Bar*& member, UINT nID, UINT nResID, const char* pszCaption, int nForCad = 0);
  template <class Bar, class Make>
  BOOL CreateClassicBar(Bar*& member, const char* pszCaption, Make make);
  template <class Pane, class Make>
  BOOL CreatePaneStep(Pane*& member, const char* pszCaption, Make make);
  void DeleteCmdMenus();

  // Resets the module-wide switches kept beside the frame.
  static void ResetModuleSwitches();
  // Makes the module-wide 3D-view manager for a frame (null: deletes it).
  static void Make3DViewMng(CVSvyFrameWnd* pFrame);
  // Makes pure green clear in the bars' shared picture list; FALSE when it is empty.
  static BOOL ClearGreenOfSharedImages();
  // Copies the record's display values into the module-wide values.
  void PublishPzDispValues() const;

  std::unique_ptr<SvyFrameSettings> m_pSettings;  // the settings record
  CVSvyBar* m_pSvyBar = nullptr;
  CVSvyClassicBar* m_pSvyClassicBar = nullptr;
  CVSvyFlowBar* m_pSvyFlowBar = nullptr;
  CVSvyRoadBar* m_pRoadBar = nullptr;
  CVSvyWinsCadBar* m_pWinsCadBar = nullptr;
  CDrawMap* m_pDrawMap = nullptr;
  CVSvy3DViewBar* m_p3DViewBar = nullptr;
  CVPartPane* m_pPartPane = nullptr;
  CVSvyMainBar* m_pPartMainBar = nullptr;
  CVSvyMainBar* m_pCadMainBar = nullptr;
  CVCategoryMenuToolBar* m_pCategoryBar = nullptr;
  CVLinkMenuToolBar* m_pLinkBar = nullptr;
  CVSvyAskBar* m_pAskBar = nullptr;
  CVSvyDBSheetBar* m_pDBSheetBar = nullptr;
  CVAttrToolBar* m_pAttrBar = nullptr;
  CVDspSwToolBar* m_pDspSwBar = nullptr;
  CVSnapToolBar* m_pSnapBar = nullptr;
  CVAlignToolBar* m_pAlignBar = nullptr;
  CVSvyMenuBar* m_pSvyMenuBar = nullptr;
  CVSvyDbBar* m_pSvyDbBar = nullptr;
  CVSvyDataBar* m_pSvyDataBar = nullptr;
  CVCadAttrBar* m_pCadAttrBar = nullptr;
  CVCadPositionBar* m_pCadPositionBar = nullptr;
  CVCadViewBar* m_pCadViewBar = nullptr;
  CVCmdPane* m_pCmdPane = nullptr;
  CVMiniCmdPane* m_pMiniCmdPane = nullptr;
  CVAllWinPane* m_pAllWinPane = nullptr;
  CVZoomWinPane* m_pZoomWinPane = nullptr;
  CVOutputPane* m_pOutputPane = nullptr;
  CVSelectSwPane* m_pSelectSwPane = nullptr;
  CVSnapSwPane* m_pSnapSwPane = nullptr;
  CVSvyKktBar* m_pKktBar = nullptr;
  CVSvyDrawSwBar* m_pDrawSwBar = nullptr;
  CVDmFilterBar* m_pDmFilterBar = nullptr;
  CVSvyWinsBar* m_pWinsBar = nullptr;
  CVSvyCmdPain* m_pSvyCmdPain = nullptr;
  CVSvyNaviBar* m_pNaviBar = nullptr;
  int m_bDrawMsg = 1;
  CVSvyMenuObj* m_pPartMenuObj = nullptr;
  CVSvyMenuObj* m_pCadMenuObj = nullptr;

 public:
  // ---- the settings record's other fields and the values the profile keeps per call
  // (CVSvyFrameWndSettings.cpp); the setters of the byte and string fields change nothing
  // without the record
  void SetAreaMarkMode(int n) { m_pSettings->nAreaMarkMode = n; }
  void SetZukakuMarkMode(int n) { m_pSettings->nZukakuMarkMode = n; }
  int GetShowDmFilterMode() const { return m_pSettings->bShowDmFilterMode; }
  void SetShowDmFilterMode(int n) { m_pSettings->bShowDmFilterMode = n; }
  void SetPzOrderPartDoc(unsigned char n);
  void SetPzOrderCadDoc(unsigned char n);
  void SetPzPaintOrder(unsigned char n);
  void SetPZExFontSw(unsigned char n);
  void SetPZExFontName(const CString& name);
  // Stores the mode and shows it in the overall-view pane's drawing options.
  void SetDemDrawTempImageMode(unsigned char n);
  void ApplyTempImageModeToAllWinPane();
  // The DM filter pane's base draw switch of a DM draw command (TRUE, and FALSE for the
  // setter, without the pane).
  BOOL GetDmDraw(UINT nID) const;
  BOOL SetDmDraw(UINT nID, BOOL bOn);
  static void SetflgPutZavle(int n);
  BOOL GetModeCmdPain() const;
  void SetModeCmdPain(BOOL b);
  BOOL GetModeCmdSheet() const;
  void SetModeCmdSheet(BOOL b);
  BOOL ReadArrangeToolBarMode() const;
  void WriteArrangeToolBarMode(int n);
  BOOL ReadAutoPartPaneMode() const;
  void WriteAutoPartPaneMode(int n);
  BOOL ReadAutoSvyFlowBarMode() const;
  void WriteAutoSvyFlowBarMode(int n);
  CString ReadRecentCategory() const;
  void WriteRecentCategory(LPCSTR lpszName);
  CString ReadDetachMiniCmdPaneGroup(UINT nSysNo) const;

  // ---- the field-data load (CVSvyFrameWndQRX.cpp) and the message sheets
  // (CVSvyFrameWndMsgSheet.cpp)
 public:
  // Loads the field data the external field-data program has stocked into the active
  // document; nothing without one, while the document or the frame is busy or while an
  // exchange runs. A running command stops it with a message.
  void QRXStockerLoad();
  // Fills the sheet array from the sheet files of the product and of the binder (no windows).
  void InitMsgSheet();
  // A new sheet of the kind under the first free number (its file claims it), with the
  // title or the kind's default caption; the 99th taken tells the user. Without an open
  // binder no binder sheet is made. FALSE when none was made. dwValue is kept with the
  // sheet; its colour is the kind's default.
  BOOL CreateMsgSheet(LPCSTR lpszTitle, DWORD dwValue, BOOL bSystem);
  // Takes a sheet of the array out and removes its file; nothing for a sheet not there.
  void DeleteMsgSheet(MsgDlgBar* pSheet);
  // Shows or hides every sheet; the switch follows.
  void DrawMsgSheet(BOOL bShow);
  // The windows of the sheets of the array, shown as the switch says (the frame's creation).
  void CreateMsgSheetWindows();
  const MsgDlgBarArray& GetMsgSheets() const { return m_arrMsgSheet; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  MsgDlgBarArray m_arrMsgSheet;
  DECLARE_MESSAGE_MAP()

 public:
  // ---- the launcher pane and the notices it takes (CVSvyFrameWndWins.cpp)
  int CreateWinsPane();
  void OnCreatePartSysData(TrelkSysData* pData) override;
  // 0x8013: a cabinet's document table changed (wParam the document, lParam the kind).
  LRESULT OnVmsgDocTblEvent(WPARAM wParam, LPARAM lParam);

 public:
  // ---- tool-bar visibility per system, customisation and the mode images
  // (CVSvyFrameWndToolBars.cpp)
  void InitToolBarVisibleSw() override;
  void SaveToolBarVisibleSw(UINT nSysNo) override;
  void UpdateToolBarVisibleSw(UINT nSysNo, BOOL bRecalc) override;
  void GetToolBarsInCustomize(std::vector<CVBaseToolBar*>& list) override;
  BOOL IsAvailableCmdInCustomize(UINT nID, LPCTSTR lpszName) override;
  BOOL IsUnavailableCommand(CWnd* pWnd, UINT nID) override;
  BOOL IsToolBarHolderID(UINT nID) override { return nID == 33601; }
  BOOL IsPaneHolderID(UINT nID) override { return nID == 33631; }
  BOOL IsCtrlBarHolderID(UINT) override { return FALSE; }
  UINT GetFirstCreatableUserToolBarID() override { return 33621; }
  // The edit mode (non-zero: part/CAD selection) and the part-drawing display mode (0
  // hidden, 1 normal, 2 background; another value changes nothing) on the survey bar.
  void OnChangePartCadSelMode(BOOL bOn);
  void OnChangePartzuDispMode(BYTE bMode);

  // ---- layout hooks and panes shown on demand (CVSvyFrameWndLayout.cpp)
  void PreLoadState(LPCTSTR lpszProfileName) override;
  void PostLoadState(LPCTSTR lpszProfileName) override;
  void PreSaveState(LPCTSTR lpszProfileName) override;
  void PostSaveState(LPCTSTR lpszProfileName) override;
  BOOL IsDetachMiniCmdPaneGroup(VCmdInf* pInf) override;
  // Restores a layout and then shows the launcher pane of the active document's kind.
  BOOL RestoreLayoutInfoEx(LPCTSTR lpszName);
  // Shows the survey launcher pane (or the CAD one) and hides the other; nothing unless
  // both exist. A swap asked for during a swap runs after it.
  void ShowSvyWinsBar(BOOL bSurvey, BOOL bActivate);
  void ShowDmFilterBar(BOOL bShow, BOOL bActivate);
  // The DM filter pane may show: a survey CAD document is active and no road work runs.
  BOOL IsAvailableDmFilterBar();
  BOOL IsAvailableDmFilterBarForPaneMenu();
  BOOL IsDmFilterBarVisible();
  // Hides the part pane, the launcher pane and the work-flow pane for a while under a mark;
  // the same mark shows them again.
  void HideAutoPartPane(int nMark);
  void ShowAutoPartPane(int nMark);
  void ResetLayerComboBoxDispNote() override;
  CV3DViewFrame* P3DViewFrame();
  static void ResetHideMarks();

  // ---- notifications of the frame library and the private messages
  // (CVSvyFrameWndNotify.cpp)
  void OnChangeSystem(UINT nSysNo) override;
  void OnDestroyPartSysData(TrelkSysData* pData) override;
  void OnChangeGraphicData() override;
  void OnChangeTableData() override;
  void OnChangeCurrentXY(int nGcsr, const PT& pt) override;
  void OnChangeCurrentDivision(CVDocument* pDoc, DEMDIVISION* pDivision) override;
  void OnChangeCurrentDocument(CVDocument* pDoc) override;
  afx_msg void OnDestroy();
  afx_msg void OnClose();
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg void OnSysColorChange();
  // 0x800D: wParam 1, the DM code records changed; 0x800E: the display switches changed.
  afx_msg LRESULT OnDmMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnChangeDemAttrswMsg(WPARAM wParam, LPARAM lParam);
  // 0x8011, 0x8012, 0x8015: the parts on the board of the document in wParam are drawn
  // alone, hidden, or made into sheets; 0x8029 prints the list of the parts to calculate.
  // A document no longer open is left alone. Each answers 1.
  afx_msg LRESULT OnVmsgPartExtract(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVmsgPartExtractOff(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVmsgPartMakeZumen(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVmsgPartListPrint(WPARAM wParam, LPARAM lParam);
  // 0x8028: the snap mode (low word of wParam) and flags (low word of lParam).
  afx_msg LRESULT OnVmsgSnapModeChanged(WPARAM wParam, LPARAM lParam);
  // 0x80FF: lParam 0 loads the stocked field data, 1 posts the command that does.
  afx_msg LRESULT OnQRXStockerLoad(WPARAM wParam, LPARAM lParam);
  // 0x8109: for the 3D-view manager (0 without one).
  afx_msg LRESULT OnV3DviewX64Proc(WPARAM wParam, LPARAM lParam);
  // ---- the popups the frame fills and the recent category (CVSvyFrameWndMenuObj.cpp)
  // Fills the place holders of a popup about to show: 33601 the tool-bar menu, 33631 the
  // pane menu, 32963 the background map's kinds; FALSE when the frame library refuses it.
  BOOL OnShowPopupMenu(CMFCPopupMenu* pMenuPopup) override;
  // Selects the category stored as recent on the category bar (nothing without one).
  void RestoreRecentCategory();

  // ---- the background map the frame makes (it reads its switches) and deletes
 private:
  std::unique_ptr<CDrawMap> m_pOwnDrawMap;
};

// The host's main window when it is the survey frame; null otherwise.
CVSvyFrameWnd* SvyGetMainFrame();
