// The class library's view: a child window of a frame that shows a document and draws
// it when it paints. The frame makes it from its run-time class record.
#pragma once
#include "mfc/CWnd.h"

class CDocument;
class CDocTemplate;
class CFrameWnd;
class CView;

// What a frame is made with: the view's class, the document, its template.
struct CCreateContext {
  CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

// The id of a frame's first pane (its view).
#define AFX_IDW_PANE_FIRST 0xE900

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)

 public:
  CView();
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  CFrameWnd* GetParentFrame() const;

  virtual void OnDraw(CDC* pDC) = 0;
  virtual void OnInitialUpdate();
  // The document changed: the base redraws the whole view.
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
  virtual void OnActivateFrame(UINT, CFrameWnd*) {}
  // Commands go to the view, then to its document.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  CDocument* m_pDocument = nullptr;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  void PostNcDestroy() override;  // the view deletes itself with its window

  DECLARE_MESSAGE_MAP()
};
