// The plan record of a drawing kind: one division line.
#pragma once
#include "attributes/SvyDivLnZsk.h"
#include "win32/WinTypes.h"

class CArchive;

// Assignment goes through Copy and so keeps the target's own schema, whereas copy construction
// takes the source's.
class HeimenZsk {
 public:
  HeimenZsk() { Init(); }
  HeimenZsk(const HeimenZsk& other) : m_DivLn(other.m_DivLn), m_wSchema(other.m_wSchema) {}
  ~HeimenZsk() {}
  HeimenZsk& operator=(const HeimenZsk& other);
  void Init();
  // The division line only.
  void Copy(const HeimenZsk& other) { m_DivLn = other.m_DivLn; }

  BOOL operator==(const HeimenZsk& other) const { return m_DivLn == other.m_DivLn; }
  BOOL operator!=(const HeimenZsk& other) const { return !(*this == other); }

  // The reference is to the member itself, so it shows later changes and must not outlive the
  // record.
  const SvyDivLnZsk& GetSvyDivLnZsk() const { return m_DivLn; }
  void SetSvyDivLnZsk(const SvyDivLnZsk& v) { m_DivLn = v; }
  // The number last loaded, or ZSK_SCHEMA after Init.
  WORD GetVer() const { return m_wSchema; }

  void Serialize(CArchive& ar);

 private:
  SvyDivLnZsk m_DivLn;
  WORD m_wSchema = ZSK_SCHEMA;
};
