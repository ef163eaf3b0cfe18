/*
 * Shows and writes back the properties of the list's selection, in two modes chosen by its size.
 * For one parcel OnInitDialog loads the record from the database and OnOK rewrites it; for several
 * it rebuilds the permission boxes as three-state buttons, and OnOK writes through the switch
 * handle, touching the record only for a land kind. Both methods ask the list for the selection
 * anew, so it must not change while the dialog is open.
 */
#include "frame/CKktPropDlg.h"

#include "frame/CVSvyKktListCtrl.h"
#include "framelib/UserListDisp.h"
#include "mfc/CComboBox.h"
#include "mfc/CTime.h"
#include "mfc/CWaitCursor.h"
#include "partdb/CPartList.h"
#include "partdb/CSvyKkDB.h"
#include "partdb/PartDbMng.h"
#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CKktPropDlg, CVfxDialog)

BEGIN_MESSAGE_MAP(CKktPropDlg, CVfxDialog)
ON_BN_CLICKED(10048, &CKktPropDlg::OnUsers)
END_MESSAGE_MAP()

namespace {
constexpr int kName = 170;
constexpr int kCreated = 173;
constexpr int kUpdated = 174;
constexpr int kCalculated = 175;
constexpr int kBikou = 176;
constexpr int kSwitch[3] = {177, 178, 179};
constexpr int kTK = 10008;
constexpr int kUsers = 10048;
// Runs parallel to kSwitch: index 0 is edit, 1 calculation, 2 report output, the same order as
// state[] in OnOK.
constexpr DWORD kSwBits[3] = {PARTSW_EDIT, PARTSW_CALC, PARTSW_PRINT};
}  // namespace

CKktPropDlg::CKktPropDlg(CVSvyKktListCtrl* pList) : CVfxDialog(IDD, pList), m_pList(pList) {}

CString CKktPropDlg::DateText(DWORD dwTime) {
  if (dwTime == 0) return CString("-");
  // the stored seconds are unsigned; a failed conversion gives the empty text
  return CTime((time_t)dwTime).Format("%c");
}

BOOL CKktPropDlg::OnInitDialog() {
  CVfxDialog::OnInitDialog();
  CComboBox* combo = m_tk.SubclassDlgItem(kTK, this) ? &m_tk : nullptr;
  if (SysDBBase* db = m_pList->GetTotiKindDB(); db && combo) {
    std::vector<DWORD> codes;
    db->GetCodeArray(codes);
    for (DWORD c : codes) {
      CString name;
      db->GetName(c, name);
      // The code travels as item data, set at the index AddString returns, so it stays with its
      // name even if the combo sorts.
      combo->SetItemData(combo->AddString(name), c);
    }
  }
  // Stays disabled unless a single parcel is loaded below and its reference count is not 0.
  if (CWnd* users = GetDlgItem(kUsers)) users->EnableWindow(FALSE);
  std::vector<DWORD> parts = m_pList->GetSelectedParts();
  CPartList* list = m_pList->GetPartList();
  if (parts.size() > 1) {
    for (int id : {kName, kCreated, kUpdated, kCalculated}) SetDlgItemText(id, "-");
    if (CWnd* bikou = GetDlgItem(kBikou)) bikou->EnableWindow(FALSE);
    if (combo) {
      // The extra first entry carries code 0, which OnOK takes as "leave each parcel's land kind
      // alone".
      combo->InsertString(0, SJIS("[設定しない]"));
      combo->SetItemData(0, 0);
      combo->SetCurSel(0);
    }
    for (int k = 0; k < 3; ++k) {
      CWnd* old = GetDlgItem(kSwitch[k]);
      if (!old) continue;
      CString text;
      old->GetWindowText(text);
      CRect r;
      old->GetWindowRect(&r);
      ScreenToClient(&r);
      // The low bits hold the button type: an automatic check box (3) loses bit 0 and becomes 2,
      // then 6, an automatic three-state box. Text, rectangle and style must be read before the
      // old window is destroyed.
      DWORD style = (old->GetStyle() & ~0x1u) | 0x6u;
      old->DestroyWindow();
      m_btn[k].Create(text, style, r, this, kSwitch[k]);
      m_btn[k].SetFont(GetFont());
      // -1 means no parcel seen yet. Switches 1, 1, 0 give 1, 1, 2, and 2 then stays, as it equals
      // neither 0 nor 1. A parcel whose header cannot be read counts as off.
      int common = -1;
      for (DWORD p : parts) {
        PartRecHeader head;
        int on = list && list->GetPartHeader(p, head) && (head.GetSwFlag() & kSwBits[k]) ? 1 : 0;
        if (common == -1) common = on;
        else if (common != on) common = BST_INDETERMINATE;
      }
      m_btn[k].SetCheck(common < 0 ? BST_INDETERMINATE : common);
    }
    return TRUE;
  }
  if (parts.empty() || !m_pList->GetKkDB()) return TRUE;
  SvyKkData kk;
  if (!m_pList->GetKkDB()->Get(parts[0], kk, 0)) return TRUE;
  const PartRecHeader& head = kk.GetHeader();
  if (CWnd* users = GetDlgItem(kUsers)) users->EnableWindow(head.GetRefCnt() != 0);
  SetDlgItemText(kName, kk.GetName());
  SetDlgItemText(kCreated, DateText((DWORD)head.GetCreateTime()));
  SetDlgItemText(kUpdated, DateText((DWORD)head.GetUpdateTime()));
  SetDlgItemText(kCalculated, DateText((DWORD)head.GetCalcTime()));
  SetDlgItemText(kBikou, kk.GetBikou());
  if (CWnd* bikou = GetDlgItem(kBikou)) bikou->SendMessage(EM_LIMITTEXT, PARTDB_MAXBIKOU);
  SVY_KKDB_TK tk;
  if (combo && kk.Get_TK(tk))
    for (int i = 0; i < combo->GetCount(); ++i)
      if (combo->GetItemData(i) == tk.wCode) combo->SetCurSel(i);
  CheckDlgButton(kSwitch[0], kk.GetEditSw() ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kSwitch[1], kk.GetCalcSw() ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kSwitch[2], kk.GetPrintSw() ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CKktPropDlg::OnUsers() {
  std::vector<DWORD> parts = m_pList->GetSelectedParts();
  if (parts.size() == 1) UserListDisp(parts[0], 0);
}

void CKktPropDlg::OnOK() {
  CWaitCursor wait;
  CComboBox* combo = m_tk.GetSafeHwnd() ? &m_tk : nullptr;
  int sel = combo ? combo->GetCurSel() : -1;
  WORD code = sel >= 0 ? (WORD)combo->GetItemData(sel) : 0;
  int state[3];
  for (int k = 0; k < 3; ++k) state[k] = (int)IsDlgButtonChecked(kSwitch[k]);
  std::vector<DWORD> parts = m_pList->GetSelectedParts();
  CSvyKkDB* db = m_pList->GetKkDB();
  if (parts.size() == 1 && db) {
    SvyKkData kk;
    // The record is read afresh and only the fields shown here are replaced, so the rest of it is
    // written back as read.
    if (db->Get(parts[0], kk, 0)) {
      CString bikou;
      GetDlgItemText(kBikou, bikou);
      kk.SetBikou(bikou);
      SVY_KKDB_TK tk{code};
      kk.Put_TK(tk);
      kk.SetEditSw(state[0] == BST_CHECKED);
      kk.SetCalcSw(state[1] == BST_CHECKED);
      kk.SetPrintSw(state[2] == BST_CHECKED);
      db->Set(parts[0], kk, 0);
    }
  } else if (parts.size() > 1 && db && !(code == 0 && state[0] == 2 && state[1] == 2 && state[2] == 2)) {
    // Reached only when something is to change: a land kind was picked or at least one box is not
    // undetermined (2).
    void* h = m_pList->GetSwitchDBHandle();
    CPartList* list = m_pList->GetPartList();
    for (DWORD p : parts) {
      // editing is turned on first so that the switches can be written; an undetermined
      // edit state then puts the part's own switch back
      int ownEdit = list ? list->GetEditSw(p) : 1;
      PartDB_SetEditSw(h, p, 1);
      PARTRECHEAD_SWFLG sw{};
      // The part's own edit switch was read before the forced 1, otherwise an undetermined box
      // would leave editing on.
      sw.sw[3] = (BYTE)(state[0] == 2 ? ownEdit : state[0]);
      sw.sw[4] = (BYTE)state[1];
      sw.sw[5] = (BYTE)state[2];
      // 0x38 is bits 3, 4 and 5, matching the three entries of sw.sw filled above.
      sw.mask = 0x38;
      PartDB_SetSw(h, p, sw);
      SvyKkData kk;
      // The record is fetched after the switches are written, so that Set does not put the old
      // ones back.
      if (code != 0 && db->Get(p, kk, 0)) {
        SVY_KKDB_TK tk{code};
        kk.Put_TK(tk);
        db->Set(p, kk, 0);
      }
    }
  }
  CVfxDialog::OnOK();
}
