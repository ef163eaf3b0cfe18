// The menu-bar control library's editor of a menu condition file ("kind, caption, command"
// a line): the file's items listed in their order, moved up or down, deleted or renamed;
// OK writes the file back whole (comment lines and lines that are no items stay where they
// are, byte for byte), Cancel leaves it as it was.
#pragma once
#include <string>
#include <vector>

#include "mfc/CDialog.h"
#include "mfc/CListCtrl.h"

class VMenuBarFileDlg : public CDialog {
 public:
  enum { IDC_ITEMS = 1000, IDC_UP, IDC_DOWN, IDC_DELETE, IDC_CAPTION, IDC_RENAME };
  // lpszPath: a module path of the file.
  VMenuBarFileDlg(LPCTSTR lpszPath, CWnd* pParent = nullptr);
  // 1 when the user confirmed and the file was written; 0 when cancelled, when the file
  // cannot be read (nothing is shown) or cannot be written (the user is told).
  int Run();

  struct Line {
    std::string raw;  // the line as the file has it, without its end
    bool item = false;
    int kind = 0;
    CString caption;
    int value = 0;
  };
  // The lines of a file's bytes; the bytes the lines give back.
  static std::vector<Line> ParseLines(const std::string& bytes);
  static std::string JoinLines(const std::vector<Line>& lines);
  // A line renamed: the caption field becomes the caption in double quotes (quotes inside
  // dropped), every other byte stays; the line as it was when the new one would be too long
  // for the reader.
  static std::string Renamed(const std::string& raw, const CString& caption);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnUp();
  afx_msg void OnDown();
  afx_msg void OnDelete();
  afx_msg void OnRename();
  afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  void Fill(int select);
  int Selected() const;          // the selected row, -1 when none
  int LineOfRow(int row) const;  // the line that a row shows
  void Swap(int row, int other);

  CString m_strPath;
  CWnd* m_pParent;
  std::vector<Line> m_lines;
  CListCtrl m_list;
  bool m_filling = false;
};
