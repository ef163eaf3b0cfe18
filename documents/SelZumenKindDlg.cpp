/*
 * Offers five sheet kinds as radio buttons, starting from the choice remembered in the profile,
 * and on OK returns the kind that belongs to the checked button.
 */
#include "documents/SelZumenKindDlg.h"

#include <algorithm>

#include "mfc/CWinApp.h"

IMPLEMENT_DYNAMIC(SelZumenKindDlg, CVfxDialog)

BEGIN_MESSAGE_MAP(SelZumenKindDlg, CVfxDialog)
END_MESSAGE_MAP()

namespace {
const char kSection[] = "SelZumenKindDlg";
const char kDefSel[] = "DefSel";
}  // namespace

SelZumenKindDlg::SelZumenKindDlg(unsigned short* kind, CWnd* parent) : CVfxDialog(IDD, parent), m_pKind(kind) {}

void SelZumenKindDlg::DoDataExchange(CDataExchange* pDX) { CVfxDialog::DoDataExchange(pDX); }

BOOL SelZumenKindDlg::OnInitDialog() {
  CVfxDialog::OnInitDialog();
  // a remembered index outside the five would leave no choice at all
  int sel = std::clamp((int)AfxGetApp()->GetProfileInt(kSection, kDefSel, 0), 0, 4);
  // The button ids are consecutive, so index 3 checks button 244.
  CheckDlgButton(kFirstButton + sel, BST_CHECKED);
  return TRUE;
}

void SelZumenKindDlg::OnOK() {
  int sel = 0;
  for (int i = 0; i < 5; ++i) {
    if (IsDlgButtonChecked(kFirstButton + i) != BST_CHECKED) continue;
    if (m_pKind) *m_pKind = kKinds[i];
    sel = i;
  }
  // The index is stored, not the kind. With no button checked, 0 is stored and the caller's
  // variable stays unchanged.
  AfxGetApp()->WriteProfileInt(kSection, kDefSel, sel);
  CVfxDialog::OnOK();
}
