// A message sheet (付箋): a small note window over the main window that keeps one line of
// text. A system sheet belongs to the installation (the product's message-sheet folder), a
// binder sheet to the binder it was made in (the binder folder); each is kept in an INI file
// of its own, section "MSGDLGBAR". The frame owns the sheets; a sheet keeps the folder it
// came from, so that it is saved and deleted there whichever binder is open later.
#pragma once
#include <vector>

#include "mfc/CString.h"
#include "suite/CVfxDialog.h"

// The sheets' dialog templates and the edit control they hold.
#define IDD_MSGDLGBAR_BINDER 10057
#define IDD_MSGDLGBAR_SYSTEM 10059
#define IDC_MSGDLGBAR_EDIT 10070

class MsgDlgBar : public CVfxDialog {
 public:
  // lpszText: the text of a new sheet (the sheet file's text wins when it has one);
  // dwValue: a value kept with the sheet; nCascade: 0 for a sheet read from its file,
  // else the new sheet is dated now and placed on the main window's work area, shifted
  // by 10 pixels times the number.
  MsgDlgBar(LPCSTR lpszFileName, LPCSTR lpszText, DWORD dwValue, int nCascade, BOOL bSystem);
  ~MsgDlgBar() override;

  // The modeless window of the sheet from a template, under the parent.
  using CVfxDialog::Create;
  BOOL Create(UINT nIDTemplate, CWnd* pParentWnd) override;
  BOOL OnInitDialog() override;

  // Reads the sheet file (missing keys and numbers that are no numbers keep the defaults);
  // writes it, TRUE when it was written.
  void LoadSettings();
  BOOL SaveSettings();

  // The folder of a kind's sheets now: the product's message-sheet folder or the binder's.
  static CString KindFolder(BOOL bSystem);
  // The sheet's file: the folder it came from, a backslash and its file name.
  CString GetFilePath() const;
  const CString& GetFileName() const { return m_strFileName; }
  const CString& GetFolder() const { return m_strFolder; }
  BOOL IsSystem() const { return m_bSystem ? TRUE : FALSE; }

  CString m_strText;
  CString m_strFileName;  // without folder
  CString m_strCreateTime;
  CString m_strUpdateTime;
  COLORREF m_color = 0;
  int m_nLeft = 14;
  int m_nTop = 87;
  int m_nWidth = 87;
  int m_nHeight = 14;
  DWORD m_dwValue = 0;
  BYTE m_bInitialized = 0;
  int m_nAnchorX = 0;
  int m_nAnchorY = 0;
  int m_bSystem = 0;

 private:
  CString m_strFolder;  // where the sheet came from
};

// A kind's default colour in "MSGDLGBAR.INI" of the user's settings folder: read over the
// colour given (a missing file or key keeps its component), written as decimal text.
void ReadMsgDlgBarIniColor(COLORREF& color, BOOL bSystem);
void WriteMsgDlgBarIniColor(COLORREF color, BOOL bSystem);
// The built-in colours: yellow for system sheets, yellow-green for binder sheets.
COLORREF MsgDlgBarBuiltInColor(BOOL bSystem);
// The date text of the local time now ("未登録" stands for none).
CString MsgDlgBarNowText();

// The frame's message sheets, in order, owned: each is saved and deleted when the array
// goes. A sheet taken out while one of its own handlers runs is kept (hidden) until the
// next change of the array, so that the handler returns into a live object.
class MsgDlgBarArray {
 public:
  MsgDlgBarArray() = default;
  MsgDlgBarArray(const MsgDlgBarArray&) = delete;
  MsgDlgBarArray& operator=(const MsgDlgBarArray&) = delete;
  ~MsgDlgBarArray();

  int GetSize() const { return (int)m_sheets.size(); }
  MsgDlgBar* GetAt(int i) const { return m_sheets[i]; }
  void Add(MsgDlgBar* pSheet) { m_sheets.push_back(pSheet); }
  int Find(const MsgDlgBar* pSheet) const;
  // Takes the entry out (the later ones move up) and deletes the sheet later.
  void RemoveAndDeleteLater(int i);
  // Deletes the sheets taken out before.
  void DeletePending();
  // Whether a sheet of the array lives in that file.
  BOOL HoldsFile(const CString& path) const;

 private:
  std::vector<MsgDlgBar*> m_sheets;
  std::vector<MsgDlgBar*> m_pending;
};
