// The host's command table of one system (kind 3 the part system, 4 the CAD system):
// the command entries by id and the part-program entries by program number, with the
// sizes of the command images.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "framelib/VCmdInf.h"
#include "mfc/AtlTypes.h"
#include "win32/WinTypes.h"

class VCmdManager {
 public:
  explicit VCmdManager(UINT nKind);
  VCmdManager(const VCmdManager&) = delete;
  VCmdManager& operator=(const VCmdManager&) = delete;
  virtual ~VCmdManager();

  UINT GetKind() const { return m_nKind; }

  // The entry of a command id; null for an id the table does not hold.
  VCmdInf* GetInf(UINT nCmdID) const;
  // The entry of a part program; null for a program the table does not hold.
  VCmdInf* GetPrgInf(WORD wPrgNo) const;
  // Adds (or replaces) an entry; the manager owns it. Returns it.
  VCmdInf* AddInf(VCmdInf* pInf);
  VCmdInf* AddPrgInf(VCmdInf* pInf);
  // The program entries in program-number order.
  std::vector<VCmdInf*> GetPrgInfs() const;
  // The command entries in id order.
  std::vector<VCmdInf*> GetInfs() const;
  int GetInfCount() const { return (int)m_cmds.size(); }

  // Image sizes of commands: large (palettes, launcher) and the command bar's.
  CSize GetImageSizeL() const { return CSize(48, 48); }
  CSize GetImageSizeH() const { return CSize(32, 32); }

 private:
  UINT m_nKind;
  std::map<UINT, std::unique_ptr<VCmdInf>> m_cmds;
  std::map<WORD, std::unique_ptr<VCmdInf>> m_prgs;
};
