// The running commands of one document: a chain from the first command started to
// the current one on top. Starting a command that is not nested ends the chain first;
// a command that cannot be ended keeps it (and the new command does not start).
#pragma once
#include <memory>
#include <vector>

#include "framelib/VCmdProc.h"

class VCmdProcMng {
 public:
  explicit VCmdProcMng(CVDocument* pDoc) : m_pDoc(pDoc) {}
  VCmdProcMng(const VCmdProcMng&) = delete;
  VCmdProcMng& operator=(const VCmdProcMng&) = delete;
  ~VCmdProcMng();

  // Takes the command (deleted when it cannot start); TRUE when it became current.
  BOOL StartCmd(VCmdProc* pProc);
  // Ends the current command; FALSE when there is none or it cannot end.
  BOOL EndCmd();
  // Ends every command, the current first; FALSE (and the rest kept) at the first that
  // cannot end.
  BOOL AllCmdEnd();
  // Ends the commands that finished their work, from the top.
  void EndFinished();

  int GetCmdCount() const { return (int)m_chain.size(); }
  // The i-th running command, 0 the first started.
  VCmdProc* GetCmd(int i) const;
  BOOL IsRunning(UINT nCmdID) const;

  // The current command (null: none runs). With bTop FALSE the first of the chain.
  VCmdProc* CurrentCmdData(BOOL bTop = TRUE) const;
  // The window of the current command; with bSearch, of the nearest command below it
  // that has one when the current has none.
  CWnd* CurrentCmdWnd(BOOL bSearch = TRUE) const;

  CVDocument* GetDocument() const { return m_pDoc; }

 private:
  CVDocument* m_pDoc;
  std::vector<std::unique_ptr<VCmdProc>> m_chain;
};
