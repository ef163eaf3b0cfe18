// The launcher dialog: its pages of command, part and document groups. For now it is the
// owner of the launcher's command table, which every construction builds afresh from the
// built-in pages.
#pragma once
#include <memory>

#include "launcher/CWinsCmdTbl.h"
#include "mfc/CDWordArray.h"
#include "mfc/CDialog.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CWinsCmdGroup;
class DocInfoEx;
class CWinsCmdNote;
class VCmdManager;

// One built-in row: a command or program number (0 an empty cell), whether it goes into
// the group's first list, and its own name (UTF-8, made CP932 when the table is built;
// null: the command manager's name of the number).
struct WINSDEFCMD {
  DWORD dwID;
  DWORD bList1;
  const char* pszName;
};

class CVSvyWinsDlg : public CDialog {
 public:
  CVSvyWinsDlg();
  ~CVSvyWinsDlg() override;

  CWinsCmdTbl* GetCmdTbl() const { return m_pCmdTbl.get(); }

  // Replaces the table's content with the three built-in pages.
  void MakeDefaultCmdTbl();
  void MakeTochiTokiGroups(VCmdManager* pMgr, CWinsCmdNote* pNote);
  void MakeFutsuTatemonoGroups(VCmdManager* pMgr, CWinsCmdNote* pNote);
  void MakeKubunTatemonoGroups(VCmdManager* pMgr, CWinsCmdNote* pNote);
  void AddDefaultGroup(VCmdManager* pMgr, CWinsCmdNote* pNote, LPCTSTR lpszName, COLORREF color, DWORD dwKind,
                       const WINSDEFCMD* pRows, int nRows);

  // The part display the part grid drives: the preview and the two switches.
  BOOL IsPartPreviewVisible() const { return m_bPartPreview; }
  // Shows, highlights or centres the parts, as the switches say.
  virtual void DrawPartPreview(const CDWordArray& parts);
  BOOL m_bPartPreview = FALSE;
  // The document preview the document grid drives.
  BOOL IsDocPreviewVisible() const { return m_bDocPreview; }
  virtual void DrawDocPreview(const DocInfoEx* pDoc);
  BOOL m_bDocPreview = FALSE;
  BOOL m_bPartShowSelect = FALSE;  // "PartShowSelect"
  BOOL m_bPartShowCenter = FALSE;  // "PartShowCenter"

 protected:
  std::unique_ptr<CWinsCmdTbl> m_pCmdTbl;
};

// Adds one record to the group's first (bList1) or second list, named by its preset name
// or else by the command manager.
void AddDefaultCmdRec(VCmdManager* pMgr, CWinsCmdGroup* pGroup, DWORD dwID, DWORD bList1, const CString& strPreset);
