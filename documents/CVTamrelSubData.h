// The survey data of a document: what a survey CAD or part document keeps beside the
// frame library's document (its drawing areas with their object maps, its connection
// lines, its stream in the document file).
//
// For now it holds no drawing areas yet, so it has no object maps to give.
#pragma once
#include <memory>

#include "framelib/CVDocSubData.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "win32/WinTypes.h"

class CVSvyObjMap;

class CVTamrelSubData : public CVDocSubData {
  DECLARE_DYNAMIC(CVTamrelSubData)

 public:
  CVTamrelSubData(CVDocument* pDoc, HWND hWnd) : CVDocSubData(pDoc, hWnd) {}
  ~CVTamrelSubData() override = default;

  // The object map of one kind (1 coordinate points, 2 parts, 3 connection lines,
  // 4 commands) of a drawing area; null when the area has none.
  virtual CVSvyObjMap* GetObjMap(WORD wArea, WORD wKind);

  // The document's part-drawing conditions.
  SvyPzDocJkn& PzDocJkn() { return *m_pPzDocJkn; }

 private:
  std::unique_ptr<SvyPzDocJkn> m_pPzDocJkn = std::make_unique<SvyPzDocJkn>();
};
