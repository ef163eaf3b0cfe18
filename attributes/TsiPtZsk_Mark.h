// The mark of a Tsi point: the survey point mark and two switches.
#pragma once
#include "attributes/SvyPtZsk_Mark.h"
#include "win32/WinTypes.h"

class CArchive;

class TsiPtZsk_Mark : public SvyPtZsk_Mark {
 public:
  TsiPtZsk_Mark() : m_MarkSw1(1), m_MarkSw2(1) {}
  TsiPtZsk_Mark(const TsiPtZsk_Mark& other) = default;
  ~TsiPtZsk_Mark() {}
  TsiPtZsk_Mark& operator=(const TsiPtZsk_Mark& other);
  void Init();
  void Copy(const TsiPtZsk_Mark& other);

  BOOL operator==(const TsiPtZsk_Mark& other) const;
  BOOL operator!=(const TsiPtZsk_Mark& other) const { return !(*this == other); }

  // Both switches as 32-bit words under every schema, then the survey mark.
  void Serialize(CArchive& ar, unsigned long schema);

  BYTE MarkSw1() const { return m_MarkSw1; }
  void MarkSw1(BYTE v) { m_MarkSw1 = v ? 1 : 0; }
  BYTE MarkSw2() const { return m_MarkSw2; }
  void MarkSw2(BYTE v) { m_MarkSw2 = v ? 1 : 0; }

 private:
  BYTE m_MarkSw1;
  BYTE m_MarkSw2;
};
