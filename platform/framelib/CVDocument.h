// The frame library's document: a compound document with a drawing-element model, the
// per-document data of its system (CreateSubData), the part system data of its binder,
// its running commands, its board and its help contexts. The host's templates make
// documents from their run-time class records and drive them through the virtual
// operations below, in this order:
//
//   made from the class record, linked to the application and the binder's part system
//   data, then CreateSubData, InitDocument, InitDemData; then
//   new:   the model is made (DemInitData without storage), CreateNewData
//   open:  the compound file is opened, the model loaded from it, the sub-data's
//          ReadFromStorage, AfterLoadData (OnRepairDocument when the user asks to
//          repair a file whose data could not be read)
//   save:  OnSaveDocument: the frame's stream, the model, the sub-data's WriteToStorage
//   close: OnCloseDocument
//
// The document file: the stream "VDocInfo" (below), the model's storage "DemModel" and
// whatever the sub-data writes. "VDocInfo" holds, little-endian: "VDOC", version u16 (1),
// system number u16, file system number u16, division count u16, division mask u16.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "dem/DemTypes.h"
#include "framelib/COleDocument.h"
#include "geometry/MTRX.h"
#include "geometry/PT.h"
#include "geometry/RECTX.h"
#include "mfc/AtlTypes.h"
#include "suite/TrelkIni.h"
#include "win32/FileApi.h"

class CCmdUI;
class CDC;
class CDrawMap;
class CVApp;
class CVDocSubData;
class CVDocView;
class DEM;
class DEMOBJ;
class TrelkSysData;
class VCmdProcMng;
class VDocBoardData;
class VDocPrintData;
class DemObjFuncData;

struct CDemSnapResult;

// What a snap found: the point and the object it lies on.
class CVDocSnapResult {
 public:
  // Takes over the detailed result of a search of the model.
  void SetDemSnapResult(const CDemSnapResult& res);
  PT m_pt;
  ULONG m_ulObjNo = 0xFFFFFFFF;  // the element (or none)
  ULONG m_ulDivNo = 0xFFFFFFFF;  // its division
  WORD m_wKind = 0;              // what was snapped: the snap mode bit that found it
  BYTE m_bFigure = 0;            // the kind of figure it lies on
};

// The frame library's own messages.
#define VMSG_PAINTOBSERVER 0x8020   // to paint observers: wParam the view, lParam its CDC*
#define VMSG_DOCBOARDUPDATE 0x8024  // the document's board changed: wParam the document
// The view mask of every kind of document view.
#define VDOCVIEW_ALLMASK 0x1FFUL
// Commands of part programs: 0x8600 + the program number.
#define VCMD_PARTPRG_BASE 0x8600u
#define VCMD_PARTPRG_LAST (0x8600u + 23000u)

class CVDocument : public COleDocument, public DemEventListener {
  DECLARE_DYNAMIC(CVDocument)

 public:
  CVDocument();
  ~CVDocument() override;

  // ---- what the frame library keeps on the document
  CVApp* GetApp() const { return m_pApp; }
  TrelkSysData* GetPartSysData() const { return m_pPartSysData; }
  DEM* GetDem() const { return m_pDem.get(); }
  CVDocSubData* GetSubData() const { return m_pSubData.get(); }
  VCmdProcMng* GetCmdProcMng() const { return m_pCmdProcMng.get(); }
  // The binder's part database (null without binder data or part database).
  void* GetPartDBHandle() const;
  // Set by the template before CreateSubData.
  void _Link(CVApp* pApp, TrelkSysData* pPartSysData, DWORD dwRegNo);
  void _SetSubData(CVDocSubData* pSub);
  // The document's number in the host's list of documents.
  DWORD GetRegNo() const { return m_dwRegNo; }

  // ---- system numbers, divided numbering, temporary folder
  virtual WORD GetSysNo() { return 0; }
  virtual WORD GetPartSysNo() { return TRELKSYS_PART; }
  // The system under whose document folder the file is kept (the system number unless
  // the file says otherwise).
  WORD GetFileSysNo();
  void SetFileSysNo(WORD w) { m_wFileSysNo = w; }
  // Divided numbering: only numbers whose residue modulo the count has its bit set in
  // the mask are the document's.
  WORD GetDivNum() const { return m_wDivNum; }
  WORD GetDivMsk() const { return m_wDivMsk; }
  void SetDivision(WORD wNum, WORD wMsk);
  BOOL IsDivNo(ULONG ulNo) const;
  // The document's own temporary folder (made on asking, removed when it closes).
  CString GetTempPathA();

  // ---- creation and loading
  virtual CVDocSubData* CreateSubData(HWND hWnd);
  virtual int InitDocument(LPCTSTR lpszPath);
  // Fills the element model's sizes (GetDemInitData) before the model is made.
  virtual void InitDemData();
  virtual int CreateNewData();
  virtual int AfterLoadData();
  virtual int AfterLoadAnyData() { return 1; }
  virtual int AfterNewPage(WORD wPage);
  virtual int CreateBaseDivision(ULONG ulPageNo);
  // Reads the model of a file again after its data could not be read; 1 when it did.
  virtual int OnRepairDocument(int nCode, LPCTSTR lpszPath);
  virtual int DemWriteOnlyRoot() { return 0; }
  DemInitData& GetDemInitData() { return m_demInit; }
  // The creation guard: while it is neither 0 nor all ones, a new document is being
  // made from other data and CreateNewData makes nothing.
  DWORD GetCreateGuard() const { return m_dwCreateGuard; }
  void SetCreateGuard(DWORD dw) { m_dwCreateGuard = dw; }
  // Makes the first page from the model root's rectangle (or gives the first page the
  // root's size) with its default division; 1 when done.
  int CreatePage();
  // The division every page has (ID 0, the page's current division); 1 when done.
  int CreateDefDivision(ULONG ulPageNo);
  // Writes a fresh copy of the document to a new file (the model as it is now, the
  // sub-data, the frame's stream); 1 when the file was written.
  int WriteNewDocFile(LPCTSTR lpszPath, int nFlag);
  // The system number a document file says it is of; 0 when the file is not one.
  static WORD ReadFileSysNo(LPCTSTR lpszPath);
  // Lets go of the document's file (its root storage), keeping the data in memory.
  BOOL FreeFromLoadFile();

  // ---- the class library's operations
  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
  BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
  void OnCloseDocument() override;
  BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE) override;
  void SetModifiedFlag(BOOL bModified = TRUE) override;
  void ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault) override;
  BOOL SaveToStorage(IStorage* pStg) override;
  BOOL LoadFromStorage(IStorage* pStg) override;

  // ---- commands
  virtual UINT GetDefaultCmdID() { return 0x8000; }
  // A command of the document's own range; the base starts it (OnCmdSetup).
  virtual int OnDocCmd(UINT nID);
  // A command of the extended range (0x8400-0x84FF); the base starts it.
  virtual int OnDocExCmd(UINT nID);
  virtual void OnUpdateUIDoc(CCmdUI* pCmdUI);
  virtual void OnUpdateUIDocEx(CCmdUI* pCmdUI);
  virtual void OnUpdateUIEditCmd(CCmdUI* pCmdUI);
  // Starts a command: its command process when the command table has one, the part
  // program of a part-program command; 1 when something started.
  virtual int OnCmdSetup(UINT nID);
  // Called before a command is posted, so that the model is in its editing state.
  virtual int ToDemMode() { return 1; }
  virtual BOOL CanStartCmd();
  // Ends every running command; FALSE when one could not end.
  BOOL AllCmdEnd();
  // Output of the parts chosen for calculation through their part programs.
  virtual int PartCalcRun(int nMode);
  // The status-bar indicators, ended by all ones.
  virtual const UINT* GetStatusBarIndicators();
  virtual void* GeExData(int nKind) {
    (void)nKind;
    return nullptr;
  }
  virtual int OnImport();
  virtual int OnExport();
  virtual int OnDropFile(LPCTSTR lpszPath);
  virtual void OnOutputDblClick(int, int) {}
  virtual void HelpIndexOpen(int nIndex);
  // Help contexts: a push gives back what to pop.
  UINT HelpPush(UINT nContext);
  void HelpPop(UINT nToken);
  UINT GetHelpContext() const { return m_helpStack.empty() ? 0 : m_helpStack.back(); }
  // Routes commands and their state through the message map, then OnDocCmd/OnDocExCmd.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // ---- mouse, snap, selection, events
  // A mouse message of a view (window coordinates); non-zero when the document used it,
  // so that the current command does not see it. The base uses none.
  virtual int OnMouseMsg(CVDocView* pView, UINT nMsg, UINT nFlags, CPoint point);
  // How the views hand a mouse message on: the document first, then the current command.
  int RouteMouseMsg(CVDocView* pView, UINT nMsg, UINT nFlags, CPoint point);
  // Snaps the cursor (a point of the view's window) to the model's figures of the view's
  // page; 1 with the point found (model coordinates) when something was found.
  virtual int Snap(CVDocView* pView, WORD wMode, CPoint point, PT& ptResult, CVDocSnapResult* pResult);
  // Selection of elements: the elements selected in the document.
  virtual int OnSetSelectSw(int nParam);
  void SelectElm(ULONG ulNo, BOOL bOn);
  BOOL IsSelected(ULONG ulNo) const;
  const std::vector<ULONG>& GetSelection() const { return m_selection; }
  void ClearSelection();
  // An event of the element model (ulSource 0: the model's own change).
  virtual void OnDemEvent(ULONG ulSource, const DEM_EVENT_DATA& ev);
  void OnDemEvent(const DEM_EVENT_DATA& ev) override { OnDemEvent(0, ev); }

  // ---- undo and redo of the model (-1 on failure). UndoStep(name) makes a step, also without
  // model changes, and gives its number; UndoStep() and RedoStep() give the number of the step
  // they undid or redid; the others give the model's new position.
  virtual int UndoStep();
  virtual int UndoStep(LPCTSTR lpszName);
  virtual int UndoStart();
  virtual int UndoStop();
  virtual int UndoAll();
  virtual int RedoStep();
  virtual int RedoAll();
  virtual int GetStepPos();
  virtual int UndoToPos(int nPos);

  // ---- flushing: while the switch is off, changes are not brought to the views
  virtual void SetFlushSw(int nSw);
  int GetFlushSw() const { return m_nFlushSw; }
  virtual int Flush();

  // ---- drawing and printing
  // Draws a page of the model into a device (rectangle in device units, view matrix
  // from model to device); the base draws the model (DrawModel), then the sub-data's part.
  virtual void DrawData(CDC* pDC, WORD wPage, const CRect& rect, const MTRX& m, int nPrint);
  // The model's divisions of a page that are not hidden, pass by pass (4, 3, 0, 2, 1).
  void DrawModel(CDC* pDC, WORD wPage, const CRect& rect, const MTRX& m, int nPrint);
  // Marks and overlays after the model is drawn in a view.
  virtual void DrawDocExt(CDC* pDC, CVDocView* pView) {
    (void)pDC;
    (void)pView;
  }
  // Whether the model's drawing takes an object (1) or passes over it (0).
  virtual int DemObjFuncSystemCheck(WORD wKind, DEMOBJ* pObj, DemObjFuncData* pData);
  virtual VDocPrintData* CreateVDocPrintData();
  // The paper area of a page (model coordinates); 1 when the page exists.
  virtual int GetRealPaperArea(WORD wPage, RECTX& rect);
  // Prints the document to a PDF file through its print data; 1 when every page printed.
  int PrintToPdf(LPCTSTR lpszPdfPath);
  // Tells the paint observers that a view painted.
  void NotifyPaintObservers(CVDocView* pView, CDC* pDC);
  void AddPaintObserver(HWND hWnd);
  void RemovePaintObserver(HWND hWnd);

  // ---- activation, divisions, host services
  virtual void OnActivate(BOOL bActivate, CVDocView* pView, int nCode);
  virtual void OnMDIActivate(BOOL bActivate);
  BOOL IsActiveDocument() const { return m_bActive; }
  virtual int SetCurrentDivision(CVDocView* pView, LPCTSTR lpszName, int a, int b);
  virtual ULONG OnSelectDivision(CWnd* pParent, WORD wPage, ULONG ulDivision);
  virtual int CreateViewProc(int nCode);
  virtual BYTE GetCurZKEI() { return 0; }
  virtual CDrawMap* GetDrawMap() { return nullptr; }

  // ---- views
  void AllViewUpdate();
  // The document views whose kind bit is in the mask (0x1FF: all kinds).
  CVDocView* _GetFirstView(POSITION& pos, DWORD dwMask = VDOCVIEW_ALLMASK) const;
  CVDocView* _GetNextView(POSITION& pos, DWORD dwMask = VDOCVIEW_ALLMASK) const;
  // Shows an area of the model in every document view; 1 when a view took it.
  int ShowAreaInViews(const RECTX& rect);

  // ---- the board: values under board kinds, in the order appended
  void ClearBoardAll();
  void ClearBoard(DWORD dwKind);
  // Appends a value (the document owns it); 1, or 0 for a null value.
  int AppendBoard(DWORD dwKind, VDocBoardData* pData);
  int GetBoardCnt(DWORD dwKind) const;
  VDocBoardData* GetBoard(DWORD dwKind, int nIndex) const;

  // A 32-bit run field of calculation runs and a busy word (non-zero while the frame
  // library works on the document: field data are not taken then).
  int m_nPartCalcRun = 0;
  DWORD m_dwBusy = 0;

 protected:
  // The frame library's stream of the document file.
  BOOL WriteDocInfo(IStorage* pStg);
  BOOL ReadDocInfo(IStorage* pStg);
  // Makes the element model: new, or loaded from the storage.
  BOOL MakeDem(IStorage* pStg);

  CVApp* m_pApp = nullptr;
  TrelkSysData* m_pPartSysData = nullptr;
  std::unique_ptr<DEM> m_pDem;
  std::unique_ptr<CVDocSubData> m_pSubData;
  std::unique_ptr<VCmdProcMng> m_pCmdProcMng;
  DemInitData m_demInit;
  DWORD m_dwRegNo = 0;
  DWORD m_dwCreateGuard = 0;
  WORD m_wFileSysNo = 0;
  WORD m_wDivNum = 1;
  WORD m_wDivMsk = 1;
  int m_nFlushSw = 1;
  int m_nDemError = 0;       // the model's error of the last load that failed
  BOOL m_bRepaired = FALSE;  // the open went through OnRepairDocument
  BOOL m_bActive = FALSE;
  CString m_strTempPath;
  std::vector<UINT> m_helpStack;
  std::vector<HWND> m_paintObservers;
  std::vector<ULONG> m_selection;
  std::map<DWORD, std::vector<std::unique_ptr<VDocBoardData>>> m_board;
};
