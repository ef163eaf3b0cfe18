/*
 * Keeps two separate tables of owned entries, one by command id and one by program number. Lookups
 * and lists hand out plain pointers, which hold only until the entry is replaced or the manager is
 * destroyed.
 */
#include "framelib/VCmdManager.h"

VCmdManager::VCmdManager(UINT nKind) : m_nKind(nKind) {}

VCmdManager::~VCmdManager() = default;

VCmdInf* VCmdManager::GetInf(UINT nCmdID) const {
  auto it = m_cmds.find(nCmdID);
  return it == m_cmds.end() ? nullptr : it->second.get();
}

VCmdInf* VCmdManager::GetPrgInf(WORD wPrgNo) const {
  auto it = m_prgs.find(wPrgNo);
  return it == m_prgs.end() ? nullptr : it->second.get();
}

VCmdInf* VCmdManager::AddInf(VCmdInf* pInf) {
  if (!pInf) return nullptr;
  // Deletes an entry already held under this id.
  m_cmds[pInf->GetCmdID()].reset(pInf);
  return pInf;
}

VCmdInf* VCmdManager::AddPrgInf(VCmdInf* pInf) {
  // Program number 0 stands for none, so it cannot be a key; the refused entry is deleted because
  // ownership has already passed here.
  if (!pInf || pInf->GetPrgNo() == 0) {
    delete pInf;
    return nullptr;
  }
  m_prgs[pInf->GetPrgNo()].reset(pInf);
  return pInf;
}

std::vector<VCmdInf*> VCmdManager::GetInfs() const {
  std::vector<VCmdInf*> out;
  for (const auto& [id, inf] : m_cmds) out.push_back(inf.get());
  return out;
}

std::vector<VCmdInf*> VCmdManager::GetPrgInfs() const {
  std::vector<VCmdInf*> out;
  for (const auto& [prg, inf] : m_prgs) out.push_back(inf.get());
  return out;
}
