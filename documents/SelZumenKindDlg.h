// The choice of the drawing sheet to make from the selected parts. OK writes the chosen
// kind to the caller's variable and remembers the choice in the application profile.
#pragma once
#include "suite/CVfxDialog.h"

class SelZumenKindDlg : public CVfxDialog {
  DECLARE_DYNAMIC(SelZumenKindDlg)
 public:
  enum { IDD = 240 };
  SelZumenKindDlg(unsigned short* kind, CWnd* parent = nullptr);

  // The sheet kind of each choice, and its radio button.
  static constexpr int kFirstButton = 241;
  static constexpr unsigned short kKinds[5] = {152, 171, 173, 256, 254};

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()

 private:
  unsigned short* m_pKind;
};
