/*
 * Shows a modal dialog for choosing a paper, a scale and two switches. PaperDef_SelectDlg2 hands
 * copies of the caller's values to PaperDlg, which fills its controls from them and writes them
 * back in OnOK. The combo box entries follow the order of PaperDefAt, so a selected index is also
 * a paper index.
 */
#include "suite/PaperDef.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "mfc/CComboBox.h"
#include "mfc/CDialog.h"
#include "win32/Resources.h"

namespace {

const char kTemplate[] =
    "DIALOG 9111, 0, 0, 220, 96\r\n"
    "CAPTION \"Paper\"\r\n"
    "BEGIN\r\n"
    "  COMBOBOX 1001, 8, 8, 140, 100, CBS_DROPDOWNLIST | WS_TABSTOP\r\n"
    "  EDITTEXT 1002, 8, 26, 60, 12\r\n"
    "  AUTOCHECKBOX \"Center\", 1003, 8, 44, 120, 10\r\n"
    "  AUTOCHECKBOX \"Placement of the part document\", 1004, 8, 58, 160, 10\r\n"
    "  DEFPUSHBUTTON \"OK\", IDOK, 108, 76, 50, 14\r\n"
    "  PUSHBUTTON \"Cancel\", IDCANCEL, 162, 76, 50, 14\r\n"
    "END\r\n";

struct Std {
  const char* name;
  double w, h;
};
// Sizes are given landscape, the wide side first; PaperDefAt swaps them for portrait.
const Std kPapers[] = {{"A0", 1189, 841}, {"A1", 841, 594}, {"A2", 594, 420}, {"A3", 420, 297}, {"A4", 297, 210}};
constexpr int kStd = (int)(sizeof kPapers / sizeof kPapers[0]);

// The template is parsed on the first call and the set is static, so the pointer returned stays
// valid after the call.
const svy::DialogTemplate* Template() {
  static const std::unique_ptr<svy::ResourceSet> set = [] {
    auto s = std::make_unique<svy::ResourceSet>();
    std::string err;
    s->Parse(kTemplate, "PaperDef.dll", &err);
    return s;
  }();
  return set->FindDialog(PAPERDEF_IDD_SELECT);
}

// Holds references, not copies: the variables given to the constructor must outlive the dialog,
// and OnOK changes them directly.
class PaperDlg : public CDialog {
 public:
  PaperDlg(CWnd* parent, PAPER_STRUCT& p, int& scale, int& center, int& openjkn)
      : m_p(p), m_scale(scale), m_center(center), m_open(openjkn) {
    InitModalIndirect(Template(), parent);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CComboBox* cb = m_combo.SubclassDlgItem(1001, this) ? &m_combo : nullptr;
    int sel = 0;
    for (int i = 0; i < svy::PaperDefCount(); ++i) {
      PAPER_STRUCT s = svy::PaperDefAt(i);
      if (cb) cb->AddString(s.PaperName);
      // Sizes match within half a millimetre, so small rounding differences still find their
      // paper. With no match the first entry, A0 landscape, is shown.
      if (std::fabs(s.Width - m_p.Width) < 0.5 && std::fabs(s.Height - m_p.Height) < 0.5) sel = i;
    }
    if (cb) cb->SetCurSel(sel);
    SetDlgItemInt(1002, (UINT)m_scale);
    CheckDlgButton(1003, m_center ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(1004, m_open ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
  }
  void OnOK() override {
    const int sel = m_combo.GetSafeHwnd() ? m_combo.GetCurSel() : -1;
    // With no selection, or no combo box, the paper stays as it was.
    if (sel >= 0 && sel < svy::PaperDefCount()) m_p = svy::PaperDefAt(sel);
    BOOL ok = FALSE;
    const int scale = (int)GetDlgItemInt(1002, &ok, TRUE);
    // a scale that is no positive number keeps the one shown
    if (ok && scale > 0) m_scale = scale;
    m_center = IsDlgButtonChecked(1003) == BST_CHECKED ? 1 : 0;
    m_open = IsDlgButtonChecked(1004) == BST_CHECKED ? 1 : 0;
    CDialog::OnOK();
  }

 private:
  CComboBox m_combo;
  PAPER_STRUCT& m_p;
  int& m_scale;
  int& m_center;
  int& m_open;
};

}  // namespace

namespace svy {

int PaperDefCount() { return kStd * 2; }

PAPER_STRUCT PaperDefAt(int i) {
  PAPER_STRUCT p;
  if (i < 0 || i >= kStd * 2) return p;
  // Indexes 0 to 4 are landscape and 5 to 9 portrait: 9 gives 9 % 5 = 4, A4, with width 210 and
  // height 297.
  const Std& s = kPapers[i % kStd];
  const bool portrait = i >= kStd;
  p.PaperName = CString(s.name) + (portrait ? " portrait" : " landscape");
  p.Width = portrait ? s.h : s.w;
  p.Height = portrait ? s.w : s.h;
  p.Value = portrait ? 1 : 0;
  return p;
}

}  // namespace svy

int PaperDef_SelectDlg2(CWnd* pParent, PAPER_STRUCT& paper, int* pScale, int* pCenter, int* pOpenjkn) {
  if (!pScale || !pCenter || !pOpenjkn) return 0;
  // The dialog works on copies, so on any result but IDOK the caller's values are untouched.
  PAPER_STRUCT p = paper;
  int scale = *pScale, center = *pCenter, open = *pOpenjkn;
  PaperDlg dlg(pParent, p, scale, center, open);
  if (dlg.DoModal() != IDOK) return 0;
  paper = p;
  *pScale = scale;
  *pCenter = center;
  *pOpenjkn = open;
  return 1;
}
