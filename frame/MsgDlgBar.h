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

// The sheet's menu and its commands.
#define ID_MSGDLGBAR_COLOR 9046
#define ID_MSGDLGBAR_DELETE 9047
#define ID_MSGDLGBAR_PROPERTY 9048
#define ID_MSGDLGBAR_EDIT 9049
#define ID_MSGDLGBAR_LAST 9051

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
  // Swallows every key-down while Escape is held, so that Escape never closes the sheet.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Reads the sheet file (numbers as atoi reads them; a width or height below 1 takes the
  // default); writes it in one rewrite, TRUE when it was written.
  void LoadSettings();
  BOOL SaveSettings();
  // The colour dialog over the sheet's colour; on OK the sheet and the kind's default take it.
  void ChooseColor();
  // After initialisation, the window's place and size become the sheet's.
  void SaveWindowRect();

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

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnKillFocusEdit();
  afx_msg void OnColor();
  afx_msg void OnDelete();
  afx_msg void OnProperty();
  afx_msg void OnEdit();
  afx_msg void OnNothing(UINT nID);
  afx_msg void OnUpdateMenu(CCmdUI* pCmdUI);
  afx_msg void OnMove(int x, int y);
  DECLARE_MESSAGE_MAP()

 private:
  // Moves the window with the pointer once it lies more than a pixel from the anchor.
  void DragTo(CPoint point);
  void ShowEdit();
  CString m_strFolder;  // where the sheet came from
};

// The text colour over a background: black when its luminance is above 128, else white.
COLORREF MsgDlgBarTextColor(COLORREF back);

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
