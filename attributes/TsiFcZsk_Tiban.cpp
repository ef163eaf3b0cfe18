/*
 * Keeps a survey land-number set together with six members of its own, and layers each operation
 * over the base class. Init, Copy, comparison and Serialize handle the own members first and then
 * call the base version. Assignment goes through Copy.
 */
#include "attributes/TsiFcZsk_Tiban.h"

#include "attributes/ZskArchive.h"

TsiFcZsk_Tiban& TsiFcZsk_Tiban::operator=(const TsiFcZsk_Tiban& other) {
  if (this != &other) Copy(other);
  return *this;
}

void TsiFcZsk_Tiban::InitOwn() {
  m_TbnVal1 = 0;
  m_TbnText.Empty();
  m_TbnVal2 = 0;
  m_TbnVal3 = 0.0;
  m_TbnVal4 = 0;
  m_TbnVal5 = 0;
}

void TsiFcZsk_Tiban::Init() {
  InitOwn();
  SvyFcZsk_Tiban::Init();
}

// The copy constructor calls this alone because its initializer list has already copied the base;
// Copy has to add the base part.
void TsiFcZsk_Tiban::CopyOwn(const TsiFcZsk_Tiban& o) {
  m_TbnVal1 = o.m_TbnVal1;
  m_TbnText = o.m_TbnText;
  m_TbnVal2 = o.m_TbnVal2;
  m_TbnVal3 = o.m_TbnVal3;
  m_TbnVal4 = o.m_TbnVal4;
  m_TbnVal5 = o.m_TbnVal5;
}

void TsiFcZsk_Tiban::Copy(const TsiFcZsk_Tiban& o) {
  CopyOwn(o);
  SvyFcZsk_Tiban::Copy(o);
}

BOOL TsiFcZsk_Tiban::operator==(const TsiFcZsk_Tiban& o) const {
  return m_TbnVal1 == o.m_TbnVal1 && m_TbnText == o.m_TbnText && m_TbnVal2 == o.m_TbnVal2 && m_TbnVal3 == o.m_TbnVal3 &&
         m_TbnVal4 == o.m_TbnVal4 && m_TbnVal5 == o.m_TbnVal5 && SvyFcZsk_Tiban::operator==(o);
}

void TsiFcZsk_Tiban::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) ar << m_TbnVal1 << m_TbnText << m_TbnVal2 << m_TbnVal3 << m_TbnVal4 << m_TbnVal5;
  else if (schema < ZSK_SCHEMA_FUTURE) ar >> m_TbnVal1 >> m_TbnText >> m_TbnVal2 >> m_TbnVal3 >> m_TbnVal4 >> m_TbnVal5;
  SvyFcZsk_Tiban::Serialize(ar, schema);
}
