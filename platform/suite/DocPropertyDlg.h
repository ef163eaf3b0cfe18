// The document cabinet's property dialog of a document record: its file, size and dates shown,
// its title, author, comment, five keywords and memo edited. OK takes the edits into the record.
#pragma once
#include "mfc/CDialog.h"
#include "suite/VDocTable.h"

class DocPropertyDlg : public CDialog {
 public:
  enum {
    IDC_TITLE = 1001,
    IDC_FILE,
    IDC_SIZE,
    IDC_REGDATE,
    IDC_UPDDATE,
    IDC_AUTHOR,
    IDC_COMMENT,
    IDC_KEYWORD1,  // to IDC_KEYWORD1 + 4
    IDC_MEMO = IDC_KEYWORD1 + 5,
  };
  DocPropertyDlg(VDocTable::INFO& info, CWnd* pParent);
  // TRUE when the user confirmed; the record then holds the edits.
  BOOL Run();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  VDocTable::INFO& m_info;
  CWnd* m_pParent;
};
