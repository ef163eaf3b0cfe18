// The survey part document: the document of a binder's parts and their drawings, with
// the survey data as its sub-data. Its model holds one page with the part area; the
// binder's parts are drawn on it by the part-drawing store. While it is loaded or new it
// is the application's current part document. Its drawing and snapping are in
// CVSvyPartDocumentDraw.cpp.
//
// Settings shared by every part document of the process, read by each construction and
// written back by each destruction (when the file was read whole, or was missing):
//   SvyPartPrintJkn.ini (product settings folder) [PartPrintJknSec]: the part print
//     conditions, one key per field of PARTPRINTJKN in its order.
//   <binder conditions>\SvyPartDoc.INI [SVYPARTDOC] "PaperRectView": "1" while the
//     paper rectangle is shown, else "0".
#pragma once
#include <memory>

#include "framelib/CVPartDocument.h"
#include "framelib/VJyoken.h"
#include "geometry/MTRX.h"
#include "geometry/RECTX.h"
#include "mfc/AtlTypes.h"
#include "mfc/CDWordArray.h"

class CmdMsgBox;
class CVTamrelSubData;
class CWnd;
class DemDrawData;
class SvyCmdDrwJkn;
class SvyCmdJkn;

// Sent to the main window when the zone converter asks for a document to open.
#define ID_SVY_PREOPEN_DOC 33577
// Posted to the main window when a layer division is chosen.
#define ID_SVY_SELECT_DIVISION 33795
// The registry value of the document the zone converter asks for, under the base system's
// key joined with this sub-key.
#define SVY_PREOPEN_REGKEY "Trelk\\PELORIN2"
#define SVY_PREOPEN_REGVALUE "reg_AppPreOpenDocNo"

class CVSvyPartDocument : public CVPartDocument {
  DECLARE_DYNCREATE(CVSvyPartDocument)

 public:
  CVSvyPartDocument();
  ~CVSvyPartDocument() override;

  // ---- what the frame library asks
  WORD GetSysNo() override { return 3; }
  WORD GetPartSysNo() override { return 3; }
  int DemWriteOnlyRoot() override { return 0; }
  UINT GetDefaultCmdID() override { return m_nDefaultCmdID; }
  // Null without the binder's part system data.
  CVDocSubData* CreateSubData(HWND hWnd) override;
  int InitDocument(LPCTSTR lpszPath) override;
  int CreateNewData() override;
  int AfterLoadData() override;
  int AfterNewPage(WORD) override { return 1; }
  int OnRepairDocument(int nCode, LPCTSTR lpszPath) override;
  BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
  BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE) override;
  // Refused (FALSE) when the user cancels the wait for a companion program.
  BOOL SaveModified() override;
  void OnCloseDocument() override;
  void SetFlushSw(int nSw) override;
  int Flush() override;
  int OnImport() override;
  int OnExport() override;
  int OnDropFile(LPCTSTR lpszPath) override;
  void HelpIndexOpen(int nIndex) override;
  ULONG OnSelectDivision(CWnd* pParent, WORD wPage, ULONG ulDivision) override;
  int OnMouseMsg(CVDocView*, UINT, UINT, CPoint) override { return 0; }
  BYTE GetCurZKEI() override;
  // the main frame's background map; null without a survey frame
  CDrawMap* GetDrawMap() override;
  const UINT* GetStatusBarIndicators() override;
  VDocPrintData* CreateVDocPrintData() override;
  void* GeExData(int) override { return nullptr; }

  // ---- drawing and snapping (CVSvyPartDocumentDraw.cpp)
  void DrawData(CDC* pDC, WORD wPage, const CRect& rect, const MTRX& m, int nPrint) override;
  void Draw(DemDrawData* pDD, DEMOBJ* pPage, CDC* pDC, WORD wPageNo, const MTRX& m, CRect rect, CVTamrelSubData* pSub,
            BYTE bFilter, int bPrint);
  void DrawEx(DemDrawData* pDD, DEMOBJ* pPage, CDC* pDC, WORD wPageNo, const MTRX& m, CRect rect, CVTamrelSubData* pSub,
              BYTE bFilter, int bPrint, int bDrawPart, int bDrawCad);
  void DrawDocExt(CDC* pDC, CVDocView* pView) override;
  int DemObjFuncSystemCheck(WORD wKind, DEMOBJ* pObj, DemObjFuncData* pData) override;
  int CheckProc(WORD wKind, DEMOBJ* pObj, DemObjFuncData* pData);
  int Snap(CVDocView* pView, WORD wMode, CPoint point, PT& ptResult, CVDocSnapResult* pResult) override;
  int GetRealPaperArea(WORD wPage, RECTX& rect) override;
  // The extent of the part drawings and the drawn points mapped by the matrix, joined with
  // the page's paper; for a page other than 0 the paper alone. 1 when there is one.
  int GetRealArea(WORD wOrder, RECTX& rect, MTRX m);
  // The extent of the binder's points that the drawings show; 1 when one was found.
  int GetZahyouRectU(RECTX& rect);
  // the page order of the active document view; 0xFFFF without one
  WORD GetActiveViewPageOrder();

  // ---- switches and module-wide settings
  // whether part drawings are drawn, searched and snapped in this document
  int GetPartzuSw() const { return m_bPartzuSw; }
  void SetPartzuSw(int b) { m_bPartzuSw = b; }
  int GetDemSnapSw() const { return m_bDemSnap; }
  void SetDemSnapSw(int b) { m_bDemSnap = b; }
  int GetPartzuSnapSw() const { return m_bPartzuSnap; }
  void SetPartzuSnapSw(int b) { m_bPartzuSnap = b; }
  // the print conditions of the binder (calculation sheets and areas) the drawings follow
  VJyoken& GetPrintJyoken() { return *m_pPrintJyoken; }
  static BYTE GetKaNoNameMode();
  static void SetKaNoNameMode(BYTE bMode);
  static BYTE GetNorthMode();
  static void SetNorthMode(BYTE bMode);
  // 1 while the paper rectangle is shown
  static int IsVewPaperRect();
  static void VewPaperRect(int bOn);
  static int& ImportChoice();
  static int& ExportChoice();
  static BYTE& View3DSaveFlag();
  static UINT& WaitCmdID();
  // The settings files (module paths); the second is "" without a binder folder.
  static CString GetPartPrintJknPath();
  static CString GetPartDocIniPath();
  // Reads (writes) the part print conditions and the paper-rectangle flag.
  static void LoadSettings();
  static void SaveSettings();

  // ---- services
  // the binder's coordinate-point database (0 without one)
  void* GetZaDBHandle();
  int IsDrawMapActive();
  int IsDrawMapDivActive();
  int IsDrawMapGrpActive();
  // the part print conditions through the paper-setting library; 1 on OK
  int PartPringJkn(CWnd* pParent, int bEndCmds);
  // The paper rectangle of the frame's background map in the binder's coordinate system;
  // 0 without the map or the binder's coordinate database object.
  int GetDrawMapRect(RECTX& rect);

  // ---- commands and their states (CVSvyPartDocumentCmd.cpp)
  int OnDocCmd(UINT nID) override;
  int OnDocExCmd(UINT nID) override;
  void OnUpdateUIDoc(CCmdUI* pCmdUI) override;
  void OnUpdateUIDocEx(CCmdUI* pCmdUI) override;
  void OnUpdateUIEditCmd(CCmdUI* pCmdUI) override;
  int PartCalcRun(int nMode) override;
  void OnDemEvent(ULONG ulSource, const DEM_EVENT_DATA& ev) override;
  using CVDocument::OnDemEvent;
  // changes the paper scale of the part page (undo step "用紙縮尺の変更")
  void SetPaperScale();
  void SetBackZu();
  void SetBackRaster();
  // The command to start once the document can (the host's id, kept between calls).
  UINT GetWaitCmdID() { return WaitCmdID(); }
  void SetWaitCmdID(UINT nID) { WaitCmdID() = nID; }
  // Starts the waiting command when the active document is idle; otherwise forgets it.
  void OpenWaitCmdID();
  // Opens a form file of the document cabinet in the form editor.
  void OpenChFile();
  // The background-map commands; each refreshes the map's views when it changed something.
  void EditMapImg();
  void SetMapImg();
  void SetMapImgFile(LPCTSTR lpszPath);
  void OpenDrawMapSw();
  void MekeHTile_Conta();
  void MekeHTile_HPtElm();
  void MekeHTile_SketchUp();
  void MekeHTile_ViewGsi3d();
  void MekeHTile_ViewGsi();
  void MekeVTile_ToElm();
  // the part document's form-selection mark and command message box (the sheet output)
  int& FormSelectMark() { return m_bFormSelect; }
  CmdMsgBox* GetCmdMsgBox() { return m_pCmdMsgBox.get(); }

  // ---- activation (CVSvyPartDocumentActivate.cpp)
  void OnMDIActivate(BOOL bActivate) override;

  // ---- undo and redo (CVSvyPartDocumentUndo.cpp): the element model, the coordinate-point
  // database and the part database step together, all or nothing
  int UndoStep() override;
  int UndoStep(LPCTSTR lpszName) override;
  int UndoStart() override;
  int UndoStop() override;
  int UndoAll() override;
  int RedoStep() override;
  int RedoAll() override;
  int UndoToPos(int nPos) override;
  // tells the running command's window and the flow pane of an undo (kind 0) or redo (kind 1):
  // phase 0 before, 1 after
  void UndoProc(int nKind, int nPhase);

 protected:
  // one print (printing) or screen drawing of the part drawings of the sub-data
  virtual void DrawPartOnce(CVTamrelSubData* pSub, CDC* pDC, WORD wPageNo, const CRect& rect, const MTRX& m,
                            int bPrint);
  afx_msg void OnFileClose();
  afx_msg void OnFileSave();
  afx_msg void OnFileSaveAs();
  DECLARE_MESSAGE_MAP()

 private:
  CVTamrelSubData* Sub();
  BOOL IsRoadBarActive() const;
  // The four companion checks; with bCanRefuse, FALSE when the user cancelled a wait.
  BOOL WaitForCompanions(BOOL bCanRefuse);
  void _DrawCad(DemDrawData* pDD, DEMOBJ* pPage, BYTE bFilter);
  void _DrawPart(CDC* pDC, WORD wPageNo, const CRect& rect, const MTRX& m, int bPrint);
  void _DrawPzData(CDC* pDC, WORD wPageNo, const CRect& rect, const MTRX& m, BYTE bPos, int bPrint);

  int m_bDemSnap = 1;
  int m_bPartzuSnap = 1;
  int m_bPartzuSw = 1;
  int m_nReserved = 0;
  std::unique_ptr<VJyoken> m_pPrintJyoken;
  std::unique_ptr<SvyCmdJkn> m_pCmdJkn;
  std::unique_ptr<SvyCmdDrwJkn> m_pCmdDrwJkn;
  std::unique_ptr<CmdMsgBox> m_pCmdMsgBox;
  CString m_strText1 = "Err", m_strText2 = "Err", m_strText3 = "Err";
  int m_bFormSelect = 1;
  CDWordArray m_numbers;
  UINT m_nDefaultCmdID = 32768;
};
