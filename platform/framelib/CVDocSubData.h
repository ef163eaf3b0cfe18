// The per-document data that a system keeps beside the frame library's document: the
// frame library asks the document for it once (CVDocument::CreateSubData), keeps it as
// long as the document, lets it write and read its own part of the document's compound
// file on save and open, and lets it draw after the document's model.
#pragma once
#include "mfc/CObject.h"
#include "win32/WinTypes.h"

class CDC;
class CRect;
class CVDocument;
struct MTRX;
struct IStorage;

class CVDocSubData : public CObject {
  DECLARE_DYNAMIC(CVDocSubData)

 public:
  CVDocSubData(CVDocument* pDoc, HWND hWnd) : m_pDocument(pDoc), m_hWnd(hWnd) {}
  ~CVDocSubData() override = default;

  // Its part of the document file, in the document's root storage; 1 when written or
  // read. The base has nothing to keep.
  virtual int WriteToStorage(IStorage* pStg);
  virtual int ReadFromStorage(IStorage* pStg);
  // Draws after the document's model in a view (page order, device rectangle, view matrix).
  virtual void DrawData(CDC* pDC, WORD wPage, CRect& rect, const MTRX& view);

  CVDocument* GetDocument() const { return m_pDocument; }
  HWND GetHwnd() const { return m_hWnd; }

 protected:
  CVDocument* m_pDocument;  // the owning document, not owned
  HWND m_hWnd;              // the window the document was made for
};
