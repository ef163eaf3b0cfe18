// The inner-angle text of a control point: a line-text arrangement with the arc that
// marks the angle, its layer division and its dimension. Not drawn by default.
#pragma once
#include "attributes/ARCDIMINFO.h"
#include "attributes/SvyLnZsk_Arrge.h"

class SvyInAngZsk : public SvyLnZsk_Arrge {
 public:
  SvyInAngZsk();
  SvyInAngZsk(const SvyInAngZsk& other) : SvyLnZsk_Arrge(other) { CopyOwn(other); }
  ~SvyInAngZsk() {}
  SvyInAngZsk& operator=(const SvyInAngZsk& other);
  void Init();
  void Copy(const SvyInAngZsk& other);

  // The arrangement part and the arc members, the arc's division name left out.
  BOOL operator==(const SvyInAngZsk& other) const;
  BOOL operator!=(const SvyInAngZsk& other) const { return !(*this == other); }

  void Serialize(CArchive& ar, unsigned long schema);
  static constexpr UINT ArchiveSize = SvyLnZsk_Arrge::ArchiveSize + 372;

  int GetIsTurn90() const { return m_IsTurn90; }
  void SetIsTurn90(int v) { m_IsTurn90 = v; }
  int IsDrawArcR() const { return m_IsDrawArcR; }
  void IsDrawArcR(int v) { m_IsDrawArcR = v; }
  DWORD ArcDivisionID() const { return m_ArcDivisionID; }
  void ArcDivisionID(DWORD v) { m_ArcDivisionID = v; }
  CString ArcDivisionName() const { return zsk::FieldText(m_ArcDivisionName, sizeof m_ArcDivisionName); }
  void ArcDivisionName(const char* s) { zsk::CopyText(m_ArcDivisionName, sizeof m_ArcDivisionName, s); }
  void ArcDivisionName(const CString& s) { ArcDivisionName(s.GetString()); }
  ARCDIMINFO ArcDimInfo() const { return m_ArcDimInfo; }
  void ArcDimInfo(const ARCDIMINFO& v) { m_ArcDimInfo = v; }

 private:
  void CopyOwn(const SvyInAngZsk& other);

  int m_IsTurn90;
  int m_IsDrawArcR;
  DWORD m_ArcDivisionID;
  char m_ArcDivisionName[ZSK_NAME_SIZE];
  ARCDIMINFO m_ArcDimInfo;
};
