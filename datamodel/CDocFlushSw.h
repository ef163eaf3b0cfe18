// Keeps a document's flushing off while a bulk change of extension objects runs, and gives
// the document and its element model their switches back when the change ends.
#pragma once

class CVDocument;
class DEM;

class CDocFlushSw {
 public:
  explicit CDocFlushSw(CVDocument* pDoc);
  CDocFlushSw(const CDocFlushSw&) = delete;
  CDocFlushSw& operator=(const CDocFlushSw&) = delete;
  virtual ~CDocFlushSw();

 private:
  DEM* m_pDem = nullptr;
  CVDocument* m_pDoc = nullptr;
  int m_nDocFlushSw = 1;
  int m_nDemMapFlushSw = 1;
};
