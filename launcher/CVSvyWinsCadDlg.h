// The CAD palette dialog, the child of the CAD palette pane: a page button, ten group
// buttons and the attribute and snap rows over one command table. The table is read from
// the user's "WinsCadCmd.dat" when the palette is made (else the standard folder's file,
// else the built-in pages) and written back when it is destroyed.
#pragma once
#include <memory>

#include "launcher/CWinsCadCmdTbl.h"
#include "mfc/CString.h"
#include "suite/CVfxDialog.h"
#include "win32/WinTypes.h"

class CWinsCadCmdGroup;
class CWinsCadCmdNote;
class VCmdManager;

class CVSvyWinsCadDlg : public CVfxDialog {
  DECLARE_DYNAMIC(CVSvyWinsCadDlg)

 public:
  static constexpr UINT IDD = 800;
  // The icon sizes of the tool windows: small, middle, large, extra large.
  static constexpr int kIconSizes = 4;

  explicit CVSvyWinsCadDlg(CWnd* pParent = nullptr);
  ~CVSvyWinsCadDlg() override;

  // The palette is only ever the pane's modeless child.
  INT_PTR DoModal() override { return 3; }

  CWinsCadCmdTbl* GetCmdTbl() const { return m_pCmdTbl.get(); }
  int GetCurPage() const { return m_nCurPage; }
  int GetIconSize() const { return m_nIconSize; }

  // The standard settings folder's "WinsCadCmd.dat", else the built-in pages.
  void LoadDefaultCmdTbl();
  void MakeSvyCadCmdGroups(VCmdManager* pMgr, CWinsCadCmdNote* pNote);
  void MakeUserMenuGroups(VCmdManager* pMgr, CWinsCadCmdNote* pNote);
  void AddDefaultCadGroup(VCmdManager* pMgr, CWinsCadCmdNote* pNote, LPCTSTR lpszName, LPCTSTR lpszBitmap,
                          const DWORD* pRows, int nRows);
  void AddDefaultCadRec(VCmdManager* pMgr, CWinsCadCmdGroup* pGroup, DWORD dwID);

  // The next page, wrapping after the last; nothing with fewer than two pages.
  void NextPage();
  // Page 0 when the current page lies past the table's pages (after an import or reset).
  void KeepPageInTable();

  // "WinsCadCmd.dat" in the user's settings folder.
  static CString UserTablePath();

 protected:
  std::unique_ptr<CWinsCadCmdTbl> m_pCmdTbl;
  int m_nIconSize = 2;
  int m_nCurPage = 0;
  // The user's file was there but could not be read: it is kept as it is, not replaced
  // by the table at destruction.
  bool m_bKeepUserFile = false;
};
