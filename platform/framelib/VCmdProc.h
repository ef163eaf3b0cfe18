// One running command of a document: started by the document's command-process
// manager, given the mouse messages of the document's views while it is current, and
// ended when it finishes or another command takes over. A command that wants messages
// of its own (undo notifications, board updates) has a window.
#pragma once
#include "mfc/AtlTypes.h"
#include "win32/WinTypes.h"

class CVDocument;
class CVDocView;
class CWnd;

class VCmdProc {
 public:
  VCmdProc(CVDocument* pDoc, UINT nCmdID) : m_pDoc(pDoc), m_nCmdID(nCmdID) {}
  virtual ~VCmdProc() = default;

  UINT GetCmdID() const { return m_nCmdID; }
  CVDocument* GetDocument() const { return m_pDoc; }
  // The command's window (null: it has none).
  virtual CWnd* GetCmdWnd() const { return nullptr; }
  // A nested command (a view zoom during another command) runs on top of the chain;
  // any other ends the running chain first.
  virtual BOOL IsNested() const { return FALSE; }

  // FALSE refuses to start; the command is then deleted.
  virtual BOOL OnStart() { return TRUE; }
  // FALSE while the command cannot be ended (it is in the middle of a step).
  virtual BOOL CanEnd() const { return TRUE; }
  virtual void OnEnd() {}
  // A mouse message of a view of the document; TRUE when the command used it.
  virtual BOOL OnMouseMsg(CVDocView*, UINT /*msg*/, UINT /*flags*/, CPoint /*pt*/) { return FALSE; }
  // Set by the command when its work is done; the manager then ends it.
  BOOL IsFinished() const { return m_bFinished; }
  void Finish() { m_bFinished = TRUE; }

 private:
  CVDocument* m_pDoc;
  UINT m_nCmdID;
  BOOL m_bFinished = FALSE;
};
