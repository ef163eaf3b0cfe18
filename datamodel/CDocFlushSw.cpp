#include "datamodel/CDocFlushSw.h"

#include "dem/DEM.h"
#include "framelib/CVDocument.h"

CDocFlushSw::CDocFlushSw(CVDocument* pDoc) : m_pDem(pDoc ? pDoc->GetDem() : nullptr), m_pDoc(pDoc) {
  if (!m_pDoc) return;
  m_nDocFlushSw = m_pDoc->GetFlushSw();
  if (m_pDem) m_nDemMapFlushSw = m_pDem->GetDemMapFlushSw();
  m_pDoc->SetFlushSw(0);
}

CDocFlushSw::~CDocFlushSw() {
  if (!m_pDoc) return;
  m_pDoc->SetFlushSw(m_nDocFlushSw);
  // the document's switch carries the model's along; give the model its own back when the two differed
  if (m_pDem && (m_nDocFlushSw != 0) != (m_nDemMapFlushSw != 0)) m_pDem->SetDemMapFlushSw(m_nDemMapFlushSw);
}
