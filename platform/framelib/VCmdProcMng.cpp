/*
 * Runs a document's commands as a stack whose last element is the current one. StartCmd clears the
 * chain unless the new command is nested, then pushes and starts it; EndCmd, AllCmdEnd and
 * EndFinished take commands off the top, calling OnEnd before deleting each.
 */
#include "framelib/VCmdProcMng.h"

VCmdProcMng::~VCmdProcMng() {
  // A document going away ends its commands whatever they say.
  while (!m_chain.empty()) {
    std::unique_ptr<VCmdProc> p = std::move(m_chain.back());
    m_chain.pop_back();
    p->OnEnd();
  }
}

BOOL VCmdProcMng::StartCmd(VCmdProc* pProc) {
  std::unique_ptr<VCmdProc> p(pProc);
  if (!p) return FALSE;
  // With A below B and only A refusing to end, B is ended, A stays and the new command is deleted.
  if (!p->IsNested() && !AllCmdEnd()) return FALSE;
  VCmdProc* raw = p.get();
  // Pushed before OnStart, so the command is already the current one while it starts.
  m_chain.push_back(std::move(p));
  if (!raw->OnStart()) {
    m_chain.pop_back();
    return FALSE;
  }
  // A command may finish inside OnStart; it is then deleted here and the result is still TRUE, so
  // the caller must not keep pProc.
  EndFinished();
  return TRUE;
}

BOOL VCmdProcMng::EndCmd() {
  if (m_chain.empty() || !m_chain.back()->CanEnd()) return FALSE;
  std::unique_ptr<VCmdProc> p = std::move(m_chain.back());
  m_chain.pop_back();
  p->OnEnd();
  return TRUE;
}

BOOL VCmdProcMng::AllCmdEnd() {
  while (!m_chain.empty())
    if (!EndCmd()) return FALSE;
  return TRUE;
}

// Does not ask CanEnd. A finished command below an unfinished one waits until it reaches the top.
void VCmdProcMng::EndFinished() {
  while (!m_chain.empty() && m_chain.back()->IsFinished()) {
    std::unique_ptr<VCmdProc> p = std::move(m_chain.back());
    m_chain.pop_back();
    p->OnEnd();
  }
}

VCmdProc* VCmdProcMng::GetCmd(int i) const {
  if (i < 0 || i >= (int)m_chain.size()) return nullptr;
  return m_chain[(size_t)i].get();
}

BOOL VCmdProcMng::IsRunning(UINT nCmdID) const {
  for (const auto& p : m_chain)
    if (p->GetCmdID() == nCmdID) return TRUE;
  return FALSE;
}

VCmdProc* VCmdProcMng::CurrentCmdData(BOOL bTop) const {
  if (m_chain.empty()) return nullptr;
  return bTop ? m_chain.back().get() : m_chain.front().get();
}

CWnd* VCmdProcMng::CurrentCmdWnd(BOOL bSearch) const {
  for (auto it = m_chain.rbegin(); it != m_chain.rend(); ++it) {
    if (CWnd* w = (*it)->GetCmdWnd()) return w;
    if (!bSearch) break;
  }
  return nullptr;
}
