// The CAD palette's page button: shows the picture of the page it is bound to.
#pragma once
#include "launcher/XBmpButton.h"

class CWinsCadCmdNote;

class XMnuButton : public XBmpButton {
  DECLARE_DYNAMIC(XMnuButton)

 public:
  // Binds the page and loads its picture; a null page keeps the old picture.
  void SetCmdNote(CWinsCadCmdNote* pNote);
  CWinsCadCmdNote* GetCmdNote() const { return m_pNote; }

 protected:
  CWinsCadCmdNote* m_pNote = nullptr;  // not owned
};
