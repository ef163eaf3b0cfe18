// The stand-in part document the host drives until the module's own survey part document
// takes its place: a part document of the frame library's kind with a small sub-data of its
// own. It records the virtual operations the frame library calls on it, so that the demo can
// show the order, and draws the binder's coordinate points on its paper. The CAD documents
// are the module's own survey CAD documents.
#pragma once
#include <string>
#include <vector>

#include "framelib/CVDocSubData.h"
#include "framelib/CVPartDocument.h"

namespace svyhost {

// The operations called on the host's documents, in order ("part CreateSubData" ...).
std::vector<std::string>& HostCallLog();

// The host documents' own stream "HostSubData": version u32 (1), then the binder
// folder the document was made in as a u32 length and that many CP932 bytes.
class HostSubData : public CVDocSubData {
 public:
  HostSubData(CVDocument* pDoc, HWND hWnd, const char* tag);
  ~HostSubData() override;
  int WriteToStorage(IStorage* pStg) override;
  int ReadFromStorage(IStorage* pStg) override;
  void DrawData(CDC* pDC, WORD wPage, CRect& rect, const MTRX& view) override;

  CString m_strBinder;  // the binder folder the document was made in
  std::string m_tag;
};

class HostPartDocument : public CVPartDocument {
  DECLARE_DYNCREATE(HostPartDocument)

 public:
  HostPartDocument();
  ~HostPartDocument() override;
  CVDocSubData* CreateSubData(HWND hWnd) override;
  int InitDocument(LPCTSTR lpszPath) override;
  void InitDemData() override;
  int CreateNewData() override;
  int AfterLoadData() override;
  BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
  void OnCloseDocument() override;
  void DrawData(CDC* pDC, WORD wPage, const CRect& rect, const MTRX& m, int nPrint) override;
};

}  // namespace svyhost
