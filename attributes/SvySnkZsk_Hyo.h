// The table condition of the Snk family: two format names and four drawing groups
// (texts, cells, inner and outer lines).
#pragma once
#include "attributes/ZskArchive.h"
#include "attributes/ZskDrawGroup.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class SvySnkZsk_Hyo {
 public:
  static constexpr size_t FmtNmSize = 30;

  SvySnkZsk_Hyo() { Init(); }
  SvySnkZsk_Hyo(const SvySnkZsk_Hyo& other) {
    Init();
    Copy(other);
  }
  ~SvySnkZsk_Hyo() {}
  SvySnkZsk_Hyo& operator=(const SvySnkZsk_Hyo& other);
  void Init();
  void Copy(const SvySnkZsk_Hyo& other);

  // Every field; format and division names without regard to letter case.
  BOOL operator==(const SvySnkZsk_Hyo& other) const;
  BOOL operator!=(const SvySnkZsk_Hyo& other) const { return !(*this == other); }

  // Nothing is read from schema 200 on; below 150 the defaults, nothing read.
  void Serialize(CArchive& ar, unsigned long schema);
  static constexpr UINT ArchiveSize = 1128;

  CString HyoFmtNm() const { return zsk::FieldText(m_HyoFmtNm, sizeof m_HyoFmtNm); }
  void HyoFmtNm(const char* s) { zsk::CopyText(m_HyoFmtNm, sizeof m_HyoFmtNm, s); }
  CString HyoCloFmtNm() const { return zsk::FieldText(m_HyoCloFmtNm, sizeof m_HyoCloFmtNm); }
  void HyoCloFmtNm(const char* s) { zsk::CopyText(m_HyoCloFmtNm, sizeof m_HyoCloFmtNm, s); }
  ZSK_DRAW_GROUP_ACCESSORS(Str, m_Group, 0)
  ZSK_DRAW_GROUP_ACCESSORS(Cel, m_Group, 1)
  ZSK_DRAW_GROUP_ACCESSORS(LnIn, m_Group, 2)
  ZSK_DRAW_GROUP_ACCESSORS(LnOut, m_Group, 3)

 private:
  static constexpr int GroupCount = 4;

  char m_HyoFmtNm[FmtNmSize];
  char m_HyoCloFmtNm[FmtNmSize];
  ZskDrawGroup m_Group[GroupCount];
};
