// The frame library's mini command pane: one command group of the command pane, detached
// to stand on its own.
#pragma once
#include "framelib/CVBasePane.h"

class VCmdInf;
class VCmdManager;

class CVMiniCmdPane : public CVBasePane {
  DECLARE_DYNAMIC(CVMiniCmdPane)

 public:
  // Makes the pane's window in the frame with an id (hidden until shown).
  using CVBasePane::Create;  // the window forms stay reachable beside the pane's own
  BOOL Create(CWnd* pFrame, UINT nID);
  // Shows the commands of a group of a command manager; FALSE without either.
  BOOL Setup(VCmdManager* pManager, VCmdInf* pGroup);
  VCmdManager* GetManager() const { return m_pManager; }
  VCmdInf* GetGroup() const { return m_pGroup; }

 private:
  VCmdManager* m_pManager = nullptr;
  VCmdInf* m_pGroup = nullptr;
};
