// The numbering and naming rules of a binder: one rule for each of the two kinds of
// coordinate points, one for each group of part programs and, optionally, one for a
// single program. From them the manager proposes the next vacant number and an unused
// name for a new point or part, asking the binder's databases, and it keeps the rules in
// the binder's text file SvyNoName.inf (CP932, CRLF):
//
//   // 座標
//   V,2
//   // 座標
//   Z, 0, 0, 1, "&N"<TAB>// 測点
//   Z, 1, 0, 1, "&N"<TAB>// 計算点
//
//   // パート
//   G, "group", 0, 1, "&P[&N]"
//   <TAB>P, 329, 0, 1, "設置-&N"<TAB>// name of the program's part database
//
// A rule line is key, identifier, id mode, next number and quoted macro. On reading,
// "//" outside double quotes starts a comment, fields are split at commas outside
// double quotes, and a file is valid only with a V line of 1 or more (1: an old file,
// whose group names are brought up to date).
#pragma once
#include "datamodel/SvyNoNameInfo.h"
#include "mfc/CMapStringToPtr.h"
#include "mfc/CMapWordToPtr.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CVacantChecker;
class TrelkSvySysData;

class SvyNoNameMgr {
 public:
  explicit SvyNoNameMgr(TrelkSvySysData* pOwner);
  SvyNoNameMgr(const SvyNoNameMgr& o);
  SvyNoNameMgr& operator=(const SvyNoNameMgr& o);
  virtual ~SvyNoNameMgr();

  // ---- the file
  // Starts from the defaults, then reads the file; 1 when it had a valid version line,
  // 0 when it is missing, unreadable or without one (the lines read stay applied).
  int Load(const char* pszPath);
  // 1 when the file was written; 0 leaves the old file as it was.
  int Save(const char* pszPath);

  // ---- the rules
  SvyGrpNoNameInfo* FindGrpInfo(const char* pszGroup) const;
  SvyPrgNoNameInfo* FindPrgInfo(WORD wPrgNo) const;
  int GetZhyInfoCnt() const { return 2; }
  SvyZhyNoNameInfo* GetZhyInfomation(int nIndex);
  static const char* GetZhyString(int nIndex);
  static const char* GetNoMacroString() { return "&N"; }
  static const char* GetPrgMacroString() { return "&P"; }
  TrelkSvySysData* GetOwner() const { return m_pOwner; }

  // ---- coordinate points (kind 0 survey points, any other value computed points)
  WORD ZaGetIdMode(int nKind) const;
  void ZaSetIdMode(int nKind, WORD wMode);
  ULONG ZaGenerateNextNo(int nKind);                  // 0: none
  CString ZaGenerateNextName(int nKind, ULONG ulNo);  // empty: none
  void ZaUpdateNextNo(int nKind, ULONG ulNo);
  void ZaUpdateNextName(int nKind, const char* pszName);

  // ---- parts, by program number
  WORD PrgGetIdMode(WORD wPrgNo) const;
  void PrgSetIdMode(WORD wPrgNo, WORD wMode);
  ULONG PrgGenerateNextNo(WORD wPrgNo);
  // The name of a part of wPrgNo in which "&P" stands for the name of wNamePrgNo.
  CString PrgGenerateNextNameEx(WORD wPrgNo, WORD wNamePrgNo, ULONG ulNo);
  CString PrgGenerateNextName(WORD wPrgNo, ULONG ulNo) { return PrgGenerateNextNameEx(wPrgNo, wPrgNo, ulNo); }
  void PrgUpdateNextNo(WORD wPrgNo, ULONG ulNo);
  void PrgUpdateNextName(WORD wPrgNo, const char* pszName);

  // Longest generated names, in bytes.
  enum { MAXZANAME = 16, MAXPARTNAME = 65 };
  static constexpr ULONG kNoLimit = 0x7FFFFFFF;

  // The first offset from ulStart at which the checker has a vacant number whose name
  // (text, then ulBase + offset, zero-padded to nWidth digits) is unused; -1 when none.
  static long FindVacantOffset(CVacantChecker& checker, ULONG ulStart, const char* pszText, ULONG ulBase, ULONG ulLimit,
                               int nMaxLen, int nWidth);

 protected:
  void Copy(const SvyNoNameMgr& o);
  void RemoveAll();
  void Init();
  void LoadHai();
  void ReadLine(const CString& line, BOOL& bValid, BOOL& bOld);

  SvyZhyNoNameInfo& ZhyRule(int nKind) { return m_zhy[nKind == 0 ? 0 : 1]; }
  const SvyZhyNoNameInfo& ZhyRule(int nKind) const { return m_zhy[nKind == 0 ? 0 : 1]; }
  // The rule of a program: its own, else its group's; null when neither.
  SvyNoNameInfo* PrgRule(WORD wPrgNo, SvyPrgNoNameInfo** ppOwn, SvyGrpNoNameInfo** ppGrp) const;
  CString ExpandPrgMacro(const CString& macro, WORD wNamePrgNo) const;

  ULONG ZaVacantNo(const SvyZhyNoNameInfo& rule) const;
  long ZaVacantOffset(const SvyZhyNoNameInfo& rule, const char* pszText, ULONG ulBase, int nWidth) const;
  ULONG PrgVacantNo(const SvyPrgNoNameInfo* pOwn, const SvyGrpNoNameInfo* pGrp) const;
  long PrgVacantOffset(WORD wPrgNo, const SvyNoNameInfo& rule, const char* pszText, ULONG ulBase, int nWidth) const;
  long RuleVacantOffset(WORD wPrgNo, const SvyPrgNoNameInfo* pOwn, const SvyGrpNoNameInfo* pGrp, const char* pszText,
                        ULONG ulBase, int nWidth) const;

  void* ZaDBHandle() const;
  void* PartDBHandle() const;
  WORD CommonIdMode() const;

  TrelkSvySysData* m_pOwner;
  SvyZhyNoNameInfo m_zhy[2];
  CMapWordToPtr m_prgInfos;    // program number -> SvyPrgNoNameInfo*, owned
  CMapStringToPtr m_grpInfos;  // group name -> SvyGrpNoNameInfo*, owned
};
