// The DM filter of a drawing: the draw, select and export switches per base kind (0 CAD,
// 1 DM, 2 face, 3 face and line, 4 circle and arc, 5 point and direction, 6 annotation) and
// per DM code (code number, sub-number, element type class). Anything never set passes.
#pragma once
#include <map>
#include <tuple>

#include "win32/WinTypes.h"

struct DMFILTER_SW {
  BYTE bDraw = 1;
  BYTE bSelect = 1;
  BYTE bExport = 1;
  friend bool operator==(const DMFILTER_SW&, const DMFILTER_SW&) = default;
};

class DmFilterManager {
 public:
  using CodeKey = std::tuple<WORD, BYTE, BYTE>;  // code number, sub-number, type class

  DMFILTER_SW GetBaseSw(int nKind) const;
  void SetBaseSw(int nKind, const DMFILTER_SW& sw) { m_base[nKind] = sw; }
  BOOL GetBaseDrawSw(int nKind) const { return GetBaseSw(nKind).bDraw ? TRUE : FALSE; }
  void SetBaseDrawSw(int nKind, BOOL bOn);
  DMFILTER_SW GetCodeSw(WORD wCode, BYTE bSub, BYTE bClass) const;
  void SetCodeSw(WORD wCode, BYTE bSub, BYTE bClass, const DMFILTER_SW& sw) { m_code[{wCode, bSub, bClass}] = sw; }

  const std::map<int, DMFILTER_SW>& BaseSwitches() const { return m_base; }
  const std::map<CodeKey, DMFILTER_SW>& CodeSwitches() const { return m_code; }
  void Clear() {
    m_base.clear();
    m_code.clear();
  }
  friend bool operator==(const DmFilterManager&, const DmFilterManager&) = default;

 private:
  std::map<int, DMFILTER_SW> m_base;
  std::map<CodeKey, DMFILTER_SW> m_code;
};
