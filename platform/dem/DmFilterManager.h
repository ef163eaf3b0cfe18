// The DM filter of a drawing: the draw, select and export switches per base kind (0 CAD,
// 1 DM, 2 face, 3 face and line, 4 circle and arc, 5 point and direction, 6 annotation) and
// per DM code (code number, sub-number, element type class), and the selector that picks
// the layers whose elements without DM code are shown. Anything never set passes.
//
// An element with a DM code passes a check when every asked switch is on for its code,
// for kind 1 and for the kind of its type class; one without passes when they are on for
// kind 0. A selector (a named set of layers from the selector file) holds back, while it
// is in use, every element without DM code outside its layers.
#pragma once
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "mfc/CString.h"
#include "win32/WinTypes.h"

class DEMELM;
class CWnd;

struct DMFILTER_SW {
  BYTE bDraw = 1;
  BYTE bSelect = 1;
  BYTE bExport = 1;
  friend bool operator==(const DMFILTER_SW&, const DMFILTER_SW&) = default;
};

// The check masks: which switches a check asks for.
inline constexpr int DMFILTER_DRAW = 1;
inline constexpr int DMFILTER_SELECT = 2;
inline constexpr int DMFILTER_EXPORT = 4;

// Base kinds.
inline constexpr int DMBASE_CAD = 0;
inline constexpr int DMBASE_DM = 1;
// The "other" row of the code list: the switches of codes that have no row of their own.
inline constexpr WORD DMCODE_OTHER = 0xFFFF;
inline constexpr BYTE DMSUB_OTHER = 0xFF;
inline constexpr BYTE DMCLASS_OTHER = 0xFF;

// One selector of the selector file.
struct DMSELECTOR {
  int nID = 0;
  CString strName;
  std::set<WORD> layers;
  friend bool operator==(const DMSELECTOR&, const DMSELECTOR&) = default;
};

// The selector file (a CSV text of the CSV reader, code page 932), one selector a line:
//   id,"name",layer,layer,...   id 0-2147483647, each layer 0-65535 or a range "from-to"
// A line whose first field begins with '/' is a comment; a line that does not fit, or whose
// id or name (without regard to case) an earlier line has, is skipped.
std::vector<DMSELECTOR> ReadDmSelectors(const std::string& bytes);

class DmFilterManager {
 public:
  using CodeKey = std::tuple<WORD, BYTE, BYTE>;  // code number, sub-number, type class

  DMFILTER_SW GetBaseSw(int nKind) const;
  void SetBaseSw(int nKind, const DMFILTER_SW& sw);
  BOOL GetBaseDrawSw(int nKind) const { return GetBaseSw(nKind).bDraw ? TRUE : FALSE; }
  void SetBaseDrawSw(int nKind, BOOL bOn);
  DMFILTER_SW GetCodeSw(WORD wCode, BYTE bSub, BYTE bClass) const;
  void SetCodeSw(WORD wCode, BYTE bSub, BYTE bClass, const DMFILTER_SW& sw);
  // One switch (DMFILTER_DRAW, _SELECT or _EXPORT) of a base kind or a code.
  void SetBaseSwBit(int nKind, int nBit, BOOL bOn);
  void SetCodeSwBit(WORD wCode, BYTE bSub, BYTE bClass, int nBit, BOOL bOn);

  // The checks of an element (non-zero: passes). FilterCheck judges an element with a DM
  // code by that code (DMCODE_OTHER, DMSUB_OTHER: the "other" row), BaseFilterCheck one
  // without; a mask of 0 passes. SelectorFilterCheck holds back an element outside the
  // selector's layers while a selector is in use.
  int FilterCheck(const DEMELM* pElm, WORD wCode, BYTE bSub, int nMask) const;
  int BaseFilterCheck(const DEMELM* pElm, int nMask) const;
  int SelectorFilterCheck(const DEMELM* pElm) const;

  // Selectors. SetUseSelector answers whether the switch changed. The id of no selector
  // is -1; a selector id that the file lacks selects none, and then nothing is held back.
  int SetUseSelector(BOOL bUse);
  BOOL GetUseSelector() const { return m_bUseSelector ? TRUE : FALSE; }
  int GetSelectorID() const { return m_nSelector; }
  CString GetSelectorName() const;
  // The user picks a selector in a modal list; OK answers the id picked, Cancel `nID`.
  int SelectSelector(CWnd* pParent, int nID);
  void SetSelector(int nID);
  // The selectors known (read from GetDMSelectorFileName at first need); tests and the
  // host may put their own.
  const std::vector<DMSELECTOR>& GetSelectors() const;
  void SetSelectors(std::vector<DMSELECTOR> selectors);

  const std::map<int, DMFILTER_SW>& BaseSwitches() const { return m_base; }
  const std::map<CodeKey, DMFILTER_SW>& CodeSwitches() const { return m_code; }
  void Clear() {
    m_base.clear();
    m_code.clear();
    m_codeFast.clear();
    for (DMFILTER_SW& sw : m_baseFast) sw = DMFILTER_SW{};
    m_bUseSelector = false;
    m_nSelector = -1;
  }
  // the switches and the selector state (not the selector list)
  friend bool operator==(const DmFilterManager& a, const DmFilterManager& b) {
    return a.m_base == b.m_base && a.m_code == b.m_code && a.m_bUseSelector == b.m_bUseSelector &&
           a.m_nSelector == b.m_nSelector;
  }

 private:
  const DMSELECTOR* FindSelector(int nID) const;
  static bool Covers(const DMFILTER_SW& sw, int nMask);

  std::map<int, DMFILTER_SW> m_base;
  std::map<CodeKey, DMFILTER_SW> m_code;
  // the same switches for the checks, which run once per element drawn: the codes by one
  // word, the base kinds 0-7 by their number
  static constexpr int kFastKinds = 8;
  std::unordered_map<DWORD, DMFILTER_SW> m_codeFast;
  DMFILTER_SW m_baseFast[kFastKinds];
  bool m_bUseSelector = false;
  int m_nSelector = -1;
  mutable bool m_bSelectorsRead = false;
  mutable std::vector<DMSELECTOR> m_selectors;
};
