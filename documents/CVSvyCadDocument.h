// The survey CAD document: a drawing of the CAD system whose survey areas show the
// binder's survey objects, with the survey data as its sub-data. Its drawing merges the
// binder's part drawings into the layer order of the model (CVSvyCadDocumentDraw.cpp);
// its save through a temporary file is CVSvyCadDocumentSave.cpp.
#pragma once
#include <functional>

#include "framelib/CVCadDocument.h"
#include "geometry/MTRX.h"
#include "geometry/PT.h"
#include "geometry/RECTX.h"
#include "mfc/AtlTypes.h"

class CDWordArray;
class CVDmFilterBar;
class CVTamrelSubData;
class DEMDIVISION;
class DEMPAGE;
class DemSnapData;
class DEMELM;
class DemDrawData;
class SvyCadZu;
class SvyZumenKind;
struct SVY_SAKUZUJKN;

class CVSvyCadDocument : public CVCadDocument {
  DECLARE_DYNCREATE(CVSvyCadDocument)

 public:
  CVSvyCadDocument();
  // titled with its number
  explicit CVSvyCadDocument(WORD wNo);
  ~CVSvyCadDocument() override = default;

  // ---- what the frame library asks
  WORD GetSysNo() override { return 4; }
  WORD GetPartSysNo() override { return 3; }
  UINT GetDefaultCmdID() override { return m_nDefaultCmdID; }
  // Null without the binder's part system data.
  CVDocSubData* CreateSubData(HWND hWnd) override;
  void InitDemData() override;
  int CreateNewData() override;
  int AfterLoadData() override;
  int OnRepairDocument(int nCode, LPCTSTR lpszPath) override;
  void OnCloseDocument() override;
  void OnDemEvent(ULONG ulSource, const DEM_EVENT_DATA& ev) override;
  using CVDocument::OnDemEvent;
  void SetFlushSw(int nSw) override;
  int Flush() override;
  BYTE GetCurZKEI() override;
  CDrawMap* GetDrawMap() override;
  const UINT* GetStatusBarIndicators() override;
  void* GeExData(int) override { return nullptr; }
  VDocPrintData* CreateVDocPrintData() override;

  // ---- drawing (CVSvyCadDocumentDraw.cpp)
  void DrawData(CDC* pDC, WORD wPage, const CRect& rect, const MTRX& m, int nPrint) override;
  void Draw(DemDrawData* pDD, DEMOBJ* pPage, CDC* pDC, WORD wPageNo, const MTRX& m, CRect rect, CVTamrelSubData* pSub,
            BYTE bFilter, int bPrint);
  void DrawEx(DemDrawData* pDD, DEMOBJ* pPage, CDC* pDC, WORD wPageNo, const MTRX& m, CRect rect, CVTamrelSubData* pSub,
              BYTE bFilter, int bPrint, int bDrawPart, int bDrawCad);
  void DrawDocExt(CDC* pDC, CVDocView* pView) override;
  int DemObjFuncSystemCheck(WORD wKind, DEMOBJ* pObj, DemObjFuncData* pData) override;

  // ---- commands, their states, mouse and divisions (CVSvyCadDocumentCmd.cpp)
  int OnDocCmd(UINT nID) override;
  int OnDocExCmd(UINT nID) override;
  void OnUpdateUIDocEx(CCmdUI* pCmdUI) override;
  ULONG OnSelectDivision(CWnd* pParent, WORD wPage, ULONG ulDivision) override;
  int SetCurrentDivision(CVDocView* pView, LPCTSTR lpszName, int a, int b) override;
  // Every mouse message moves the active area to the one under the cursor (unless the
  // area lock is on); the message goes on to the host (0).
  int OnMouseMsg(CVDocView* pView, UINT nMsg, UINT nFlags, CPoint point) override;
  int OnImport() override;
  int OnExport() override;
  int OnDropFile(LPCTSTR lpszPath) override;
  void HelpIndexOpen(int nIndex) override;
  int PartCalcRun(int nMode) override;

  // ---- undo and redo (CVSvyCadDocumentUndo.cpp): each step told to the running command's
  // window and the flow pane before and after
  int UndoStep() override;
  int UndoStep(LPCTSTR lpszName) override;
  int UndoAll() override;
  int RedoStep() override;
  int RedoAll() override;
  int GetStepPos() override;
  int UndoToPos(int nPos) override;
  void UndoProc(int nKind, int nPhase);

  // ---- snapping (CVSvyCadDocumentSnap.cpp): the paper frame and the part drawings
  int Snap(CVDocView* pView, WORD wMode, CPoint point, PT& ptResult, CVDocSnapResult* pResult) override;

  // ---- activation (CVSvyCadDocumentActivate.cpp)
  void OnMDIActivate(BOOL bActivate) override;
  int CheckProc(WORD wKind, DEMOBJ* pObj, DemObjFuncData* pData);
  // The first checks of both survey documents' filters: drafts are skipped while the binder
  // hides them, unless drawn with option 0x80000 (0: skip); a division follows its switch in
  // the document's conditions (0 off; 2 draws it in the system colour).
  static int CheckDraftDisp(TrelkSysData* pSys, WORD wKind, DemObjFuncData* pData);
  static int CheckDivisionSw(CVTamrelSubData* pSub, const DEMDIVISION& div, WORD wKind, DemObjFuncData* pData);
  // The bottom divisions (others: the other divisions) of a page, pass by pass 4, 3, 0, 2, 1;
  // 0 when a division's drawing broke off.
  static int DrawDivisionsByPass(DemDrawData* pDD, DEMOBJ* pPage, BYTE bFilter, int bOthers);
  // The top divisions of a page in one pass, with the divisions under them.
  static int DrawActiveDivisions(DemDrawData* pDD, DEMOBJ* pPage, BYTE bFilter, BYTE bPass);
  // The background map of the current part document under a page of a survey document
  // (the page rectangle, or the sheet frame of a sheet whose paper is the page), mapped into
  // the draw data's device; narrowed to the draw rectangle when asked. 1 when it was drawn.
  static int DrawMapOnPage(CVDocument* pDoc, DemDrawData* pDD, const RECTX& page, int bNarrow,
                           unsigned long ulAddOption);
  // The background-map library's drawing of a document's map: the map's images through the
  // area transformation into the draw data's rectangle.
  static void DisplayDrawMap(CVDocument* pDoc, DemDrawData* pDD, CDrawMap* pMap, BYTE bZkei, unsigned long ulOption,
                             MTRX area, int nFlag, int nLayers);
  // The map's quick drawing straight into a view after the document.
  static void DrawMapExpress(CDrawMap* map, CVDocument* doc, CDC* pDC, CVDocView* pView, unsigned long option);
  // A survey document's snap at a point of the view: the snap data made for the page of the
  // view's page order (its grid, limit 9999), `search` run on them, the result read. 0
  // without a model, a view or that page, or when nothing was found.
  static int SnapOnPage(CVDocument* pDoc, CVDocView* pView, WORD wMode, CPoint point, PT& ptResult,
                        CVDocSnapResult* pResult, const std::function<void(DEMPAGE&, DemSnapData&)>& search);

  // ---- new document
  int SvyCreateNewData();
  // The paper, the model's page and the area matrix of a new document; 0 when the user
  // cancelled or there is no survey part document.
  int SvySetPaperData(MTRX& m, int* pbMakezu);
  // The matrix from metres to paper millimetres at a scale, centred on a point or not.
  static MTRX SetCreateDataMtrx(int nScale, const PT& center, double dPaperW, double dPaperH, int bCenter);
  // The first standard scale at which an extent fits the paper strictly; 25000 when none.
  static int GetStandardScale(const RECTX& extent, double dPaperW, double dPaperH);

  // ---- save through a temporary file (CVSvyCadDocumentSave.cpp); 1 on success
  int OnSaveDocumentNotPArea(LPCTSTR lpszPath);

  // ---- paper scale, background drawing, raster (commands of the host)
  void SetPaperScale();
  void SetBackZu();
  void SetBackZuMain();
  void SetBackRaster();

  // ---- survey data
  SvyCadZu* GetSvyCadZu() const { return m_pSvyCadZu; }
  void SetSvyCadZu(SvyCadZu* p) { m_pSvyCadZu = p; }
  // the drawing kind of the survey data (null without it)
  SvyZumenKind* GetZumenKind();
  BYTE GetZusiki(BYTE index, SVY_SAKUZUJKN& zusiki);
  BYTE GetZusikiCount();
  int GetPartTbl(CDWordArray& out);
  int GetZahyoTbl(CDWordArray& out);
  // the binder's coordinate-point database (0 without one)
  void* GetZaDBHandle();
  // The area of a division: a division whose ID exceeds 2000000 is area ID - 2000000 and
  // gives 1; with the limit on, only areas 1 to 250 count and others give area 0.
  static BOOL GetAreaNoInDivision(const DEMDIVISION* pDiv, WORD& wArea, int bLimit);
  // 1 with the active area when it exists and lies on that page
  int GetCurrentAreaNo(WORD wPage, WORD& wArea);
  // 1 while the current layer division is not a paper division
  int IsNotPaperDivision() const { return m_bNotPaper; }
  void SetNotPaperDivision(int b) { m_bNotPaper = b; }
  int GetPaperSnapSw() const { return m_bPaperSnap; }
  void SetPaperSnapSw(int b) { m_bPaperSnap = b; }
  int GetPartzuSnapSw() const { return m_bPartzuSnap; }
  void SetPartzuSnapSw(int b) { m_bPartzuSnap = b; }

  // ---- module-wide flags, set by every construction
  static int& ImportFlag();
  static int& ExportFlag();
  static int& FirstDrawFlag();

 protected:
  // one drawing of the part drawings: the given sub-data's print drawing when printing, else
  // the document's own screen drawing
  virtual void DrawPartOnce(CDC* pDC, WORD wPageNo, const CRect& rect, const MTRX& m, int bPrint);
  afx_msg void OnFileClose();
  afx_msg void OnFileSave();
  afx_msg void OnFileSaveAs();
  DECLARE_MESSAGE_MAP()

 private:
  void _Init();
  CVTamrelSubData* Sub();
  // the first area, its record and the active area of a new document, matrix M
  int MakeFirstArea(const MTRX& m);
  void _DrawCad(DemDrawData* pDD, DEMOBJ* pPage, BYTE bFilter);
  void _DrawPart(CDC* pDC, WORD wPageNo, const CRect& rect, const MTRX& m, int bPrint);
  void _DrawPzData(CDC* pDC, WORD wPageNo, const CRect& rect, const MTRX& m, BYTE bLevel, int bPrint);
  // the one-time conversion of older element data
  void ConvertOldData();
  BOOL IsRoadBarActive() const;

  SvyCadZu* m_pSvyCadZu = nullptr;
  CVTamrelSubData* m_pPrintSub = nullptr;  // the sub-data DrawEx was given, for printing
  int m_bPaperSnap = 1;
  int m_bPartzuSnap = 1;
  int m_bNotPaper = 1;
  UINT m_nDefaultCmdID = 0x8000;
};

// The module's current DM filter pane (a survey document's activation sets it); null
// while none.
CVDmFilterBar* SvyGetCurDmFilterBar();
void SvySetCurDmFilterBar(CVDmFilterBar* pBar);

// The write-failure question of a save: kind 1 part data, 0 document data; 1 when the
// user goes on.
int SvyAskWriteFailure(int nKind, WORD wSysNo);
