// The DM filter pane of the suite's DM filter library, as far as the survey documents use
// it: the document it is bound to and its element check. Its window, tree and dialog are
// the library's and not built here; the DM codes it filters out are set by its caller.
#pragma once
#include <set>

#include "framelib/CVBasePane.h"
#include "win32/WinTypes.h"

class CVDocument;
class DEMELM;

class CVDmFilterBar : public CVBasePane {
  DECLARE_DYNAMIC(CVDmFilterBar)

 public:
  CVDmFilterBar() = default;
  ~CVDmFilterBar() override = default;

  // Makes the pane "ＤＭフィルタ" in the frame; 0 on failure.
  int CreateDmFilterBar(CWnd* pParent);
  const CVDocument* GetDocument() const { return m_pDoc; }
  // Binds the pane to a document, or unbinds it with null.
  void SetDocument(CVDocument* pDoc) { m_pDoc = pDoc; }
  // 1 when the pane is not bound to that document; otherwise whether the element passes the
  // filter: an element whose DM code (its DM element or group record) is filtered out fails.
  int IsFilterCheck(CVDocument* pDoc, DEMELM* pElm, int bDraw, int bSelect, int bExport) const;
  // the DM codes filtered out
  std::set<WORD>& FilteredCodes() { return m_codes; }

 private:
  CVDocument* m_pDoc = nullptr;
  std::set<WORD> m_codes;
};
