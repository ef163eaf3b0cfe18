/*
 * Treats the point table, the line table and the variation set as one value and passes each
 * operation on to all three. Both constructors run Init before anything else, so Copy, comparison
 * and Serialize can dereference the parts without a null check.
 */
#include "attributes/CGpsZsk.h"

CGpsZsk& CGpsZsk::operator=(const CGpsZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void CGpsZsk::Init() {
  if (!m_pPointTbl) m_pPointTbl = std::make_unique<CGpsPointZskTbl>();
  if (!m_pLineTbl) m_pLineTbl = std::make_unique<CGpsLineZskTbl>();
  if (!m_pHendo) m_pHendo = std::make_unique<CGpsHendoZsk>();
  m_pPointTbl->Init();
  m_pLineTbl->Init();
  m_pHendo->Init();
}

void CGpsZsk::Init(SVY_ZKSBT_TYPE figure) {
  Init();
  m_pPointTbl->Init(figure);
  m_pLineTbl->Init(figure);
  m_pHendo->Init(figure);
}

void CGpsZsk::Copy(const CGpsZsk& o) {
  *m_pPointTbl = *o.m_pPointTbl;
  *m_pLineTbl = *o.m_pLineTbl;
  *m_pHendo = *o.m_pHendo;
}

BOOL CGpsZsk::operator==(const CGpsZsk& o) const {
  return *m_pPointTbl == *o.m_pPointTbl && *m_pLineTbl == *o.m_pLineTbl && *m_pHendo == *o.m_pHendo;
}

void CGpsZsk::Serialize(CArchive& ar, unsigned long schema) {
  // Loading reads by position, so the order point, line, variation has to stay the same for both
  // directions.
  m_pPointTbl->Serialize(ar, schema);
  m_pLineTbl->Serialize(ar, schema);
  m_pHendo->Serialize(ar, schema);
}
