// The mark of a cadastral point: the survey point mark and two switches of the
// cadastral programs.
#pragma once
#include "attributes/SvyPtZsk_Mark.h"
#include "win32/WinTypes.h"

class CArchive;

class CskPtZsk_Mark : public SvyPtZsk_Mark {
 public:
  CskPtZsk_Mark() : m_MarkSw1(1), m_MarkSw2(1) {}
  CskPtZsk_Mark(const CskPtZsk_Mark& other) = default;
  ~CskPtZsk_Mark() {}
  CskPtZsk_Mark& operator=(const CskPtZsk_Mark& other);
  void Init();
  void Copy(const CskPtZsk_Mark& other);

  BOOL operator==(const CskPtZsk_Mark& other) const;
  BOOL operator!=(const CskPtZsk_Mark& other) const { return !(*this == other); }

  // Each switch as a 32-bit word; the second is in archives from schema 177 on.
  void Serialize(CArchive& ar, unsigned long schema);

  BYTE MarkSw1() const { return m_MarkSw1; }
  void MarkSw1(BYTE v) { m_MarkSw1 = v ? 1 : 0; }
  BYTE MarkSw2() const { return m_MarkSw2; }
  void MarkSw2(BYTE v) { m_MarkSw2 = v ? 1 : 0; }

 private:
  BYTE m_MarkSw1;
  BYTE m_MarkSw2;
};
