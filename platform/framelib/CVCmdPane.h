// The frame library's command pane (the command palette): the command groups of the current
// system; a group may be detached into the mini command pane and attached back.
#pragma once
#include "framelib/CVBasePane.h"

class VCmdInf;
class VCmdManager;

class CVCmdPane : public CVBasePane {
  DECLARE_DYNAMIC(CVCmdPane)

 public:
  // The pane's id when it makes it itself.
  static const UINT kID = 4141;
  // Makes the pane's window in the frame (hidden until shown); TRUE when it exists.
  using CVBasePane::Create;  // the window forms stay reachable beside the pane's own
  BOOL Create(CWnd* pFrame);
  // A group went to the mini command pane, or came back from it.
  void OnDetachedMiniCmdPaneGroup(VCmdManager* pManager, VCmdInf* pGroup);
  void OnAttachedMiniCmdPaneGroup();
  // The group detached now (null: none).
  VCmdInf* GetDetachedGroup() const { return m_pDetached; }

 private:
  VCmdInf* m_pDetached = nullptr;
};
