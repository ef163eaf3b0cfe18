// One entry of the host's command table: a command (menu, tool-bar and launcher id)
// with its program name and image, or the entry of a part program that commands refer
// to. A command that runs as a command process carries the function that makes it.
#pragma once
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CVDocument;
class VCmdProc;

// Makes the command process of a command for a document (null: it cannot run there).
typedef VCmdProc* (*PFN_CREATECMDPROC)(CVDocument* pDoc, UINT nCmdID);

class VCmdInf {
 public:
  VCmdInf(UINT nCmdID, const char* pszProName, const char* pszImage = "", WORD wPrgNo = 0, const char* pszGroup = "");
  virtual ~VCmdInf() = default;

  UINT GetCmdID() const { return m_nCmdID; }
  // The name of the command (or program) as the user sees it.
  const CString& GetProName() const { return m_strProName; }
  // The icon file of the command, in the product's bitmap folder.
  const CString& GetImageFileName() const { return m_strImage; }
  // The part program that the command refers to (0: none).
  WORD GetPrgNo() const { return m_wPrgNo; }
  const CString& GetGroupName() const { return m_strGroup; }

  void SetCreateProc(PFN_CREATECMDPROC pfn) { m_pfnCreate = pfn; }
  PFN_CREATECMDPROC GetCreateProc() const { return m_pfnCreate; }

 private:
  UINT m_nCmdID;
  CString m_strProName;
  CString m_strImage;
  WORD m_wPrgNo;
  CString m_strGroup;
  PFN_CREATECMDPROC m_pfnCreate = nullptr;
};
