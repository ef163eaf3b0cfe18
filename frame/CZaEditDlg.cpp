/*
 * Edits one point's record and stores it, over an existing address or as a new entry. The
 * constructor copies the record and tells new from existing; OnInitDialog binds the edits, notes
 * where the controls stand and lets LayoutRows show, hide and close up the rows by the settings.
 * OnOK reads the fields, refuses bad ones and writes a copy of the record, so a refused input
 * leaves m_rec and the database as they were. OnSettings changes the settings in mid-dialog and
 * lays the rows out again.
 */
#include "frame/CZaEditDlg.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "datamodel/TrelkSvySysData.h"
#include "frame/CZDlgJknDlg.h"
#include "mfc/CDataExchange.h"
#include "suite/SysDBBase.h"
#include "suite/TrelkIni.h"
#include "win32/Mbcs.h"
#include "win32/Profile.h"
#include "zadb/CSvyZaDB.h"

IMPLEMENT_DYNAMIC(CZaEditDlg, CVfxDialog)

BEGIN_MESSAGE_MAP(CZaEditDlg, CVfxDialog)
ON_BN_CLICKED(9008, &CZaEditDlg::OnSettings)
END_MESSAGE_MAP()

namespace {

const char kSection[] = "ZaDlgJkn";
// Indexed by the setting enum, so the order here must follow NOPOS to NPOS, not the order of the
// rows on screen, where NPOS comes before TENPOS.
const char* const kKeys[CZaEditDlg::SETTING_COUNT] = {"NOPOS", "NAMEPOS", "XYPOS", "ZPOS", "TENPOS", "GENPOS", "NPOS"};

// The rows of the template from top to bottom (0-terminated lists of their controls),
// and the setting each one follows after the first two.
struct Row {
  UINT ids[5];
  int setting;
};
const Row kRows[] = {
    {{9010, 9002, 0}, -1},
    {{9011, 9003, 0}, -1},
    {{9012, 9013, 9004, 9005, 0}, CZaEditDlg::XYPOS},
    {{9014, 9006, 0}, CZaEditDlg::ZPOS},
    {{9017, 9018, 0}, CZaEditDlg::NPOS},
    {{9015, 9009, 0}, CZaEditDlg::TENPOS},
    {{9016, 9007, 0}, CZaEditDlg::GENPOS},
};
constexpr int kRowCount = (int)(sizeof kRows / sizeof kRows[0]);
constexpr DWORD kNoMax = 999999;

}  // namespace

CZaEditDlg::CZaEditDlg(CWnd* pParent, TrelkSvySysData* pSysData, CSvyZaDB* pZaDB, const SvyZaRec* pRec, DWORD calcPt,
                       DWORD* pAddr, DWORD options)
    : CVfxDialog(IDD, pParent),
      m_pSysData(pSysData),
      m_pZaDB(pZaDB),
      m_pAddr(pAddr),
      m_calcPt(calcPt),
      m_options(options) {
  if (pRec) m_rec = *pRec;
  // A caller may pass 0 for a new point. It is turned into SVYZA_NOADDR in the caller's own
  // variable at once, so it reads that way even after Cancel, and the later tests need only one
  // value.
  if (m_pAddr && *m_pAddr == 0) *m_pAddr = SVYZA_NOADDR;
  m_addrIn = m_pAddr ? *m_pAddr : SVYZA_NOADDR;
  m_idMode = m_pSysData ? m_pSysData->ZaGetIdMode((int)m_calcPt) : 3;
  if (m_addrIn == SVYZA_NOADDR && m_calcPt == 0) {
    m_rec.XY(0.0, 0.0);
    m_rec.Z(0.0);
    m_rec.N(0.0);
  }
  ReadSettings(m_settings);
}

CString CZaEditDlg::SettingsPath() {
  CString path;
  path.Format("%s\\%s\\%s", (LPCTSTR)TrelkIni().GetTrelkPath(TRELKPATH_JKN), "SysJkn", "ZaEditDlg.ini");
  return path;
}

void CZaEditDlg::ReadSettings(unsigned char* settings) {
  CString path = SettingsPath();
  for (int i = 0; i < SETTING_COUNT; ++i) {
    int v = (int)GetPrivateProfileInt(kSection, kKeys[i], 2, path);
    // Checked before narrowing to a byte: a stored 256 would otherwise wrap to 0 and hide the row,
    // while here it gives 2.
    settings[i] = (unsigned char)(v == 0 || v == 1 ? v : 2);
  }
}

BOOL CZaEditDlg::WriteSettings(const unsigned char* settings) {
  CString path = SettingsPath();
  BOOL ok = TRUE;
  for (int i = 0; i < SETTING_COUNT; ++i) {
    CString v;
    v.Format("%d", (int)settings[i]);
    // The write stands left of && so that a failed key does not keep the later ones from being
    // written; one failure still makes the result FALSE.
    ok = WritePrivateProfileString(kSection, kKeys[i], v, path) && ok;
  }
  return ok;
}

void CZaEditDlg::DoDataExchange(CDataExchange* pDX) {
  CVfxDialog::DoDataExchange(pDX);
  DDX_Control(pDX, 9009, m_tenBox);
  DDX_Control(pDX, 9007, m_genBox);
}

BOOL CZaEditDlg::OnInitDialog() {
  // the values the bound edits show when the base opens them
  m_name = m_rec.Name();
  m_no = m_rec.No();
  m_x = m_rec.X();
  m_y = m_rec.Y();
  if (m_x == SVYZA_NOVAL || m_y == SVYZA_NOVAL) m_x = m_y = SVYZA_NOVAL;
  m_z = m_rec.Z();
  m_n = m_rec.N();
  if (m_no == 0 && m_pSysData) m_no = m_pSysData->ZaGenerateNextNo((int)m_calcPt);

  const BOOL nameFirst = m_idMode == 2;
  const UINT nameId = nameFirst ? 9002 : 9003, noId = nameFirst ? 9003 : 9002;
  // a point numbered beyond the field's range can still be stored under its own number
  m_pNoEdit = AddDWordEdit(noId, &m_no, 0, m_no > kNoMax ? m_no : kNoMax, 0, &m_noEdit);
  m_pXEdit = static_cast<CVZEdit*>(AddDblEdit(9004, &m_x, -1e12, 1e12, 7, &m_xEdit));
  m_pYEdit = static_cast<CVZEdit*>(AddDblEdit(9005, &m_y, -1e12, 1e12, 7, &m_yEdit));
  m_pZEdit = static_cast<CVZEdit*>(AddDblEdit(9006, &m_z, -10000, 10000, 4, &m_zEdit));
  m_pNEdit = static_cast<CVZEdit*>(AddDblEdit(9018, &m_n, -999, 999, 4, &m_nEdit));
  for (CVfxEdit* e :
       {(CVfxEdit*)m_pNoEdit, (CVfxEdit*)m_pXEdit, (CVfxEdit*)m_pYEdit, (CVfxEdit*)m_pZEdit, (CVfxEdit*)m_pNEdit})
    e->SetImeOff();

  // Comes after the calls that bind the edits, since the base opens them, and before FillClassBox,
  // since DDX_Control attaches the two class boxes during it.
  CVfxDialog::OnInitDialog();
  SetWindowText(m_addrIn != SVYZA_NOADDR ? SJIS("既存 座標編集") : SJIS("新規 座標登録"));

  if (!nameFirst) {
    // the number row first: the two edits change sizes, the labels their texts
    CWnd* e1 = GetDlgItem(9002);
    CWnd* e2 = GetDlgItem(9003);
    CRect r1, r2;
    e1->GetWindowRect(&r1);
    e2->GetWindowRect(&r2);
    ScreenToClient(&r1);
    ScreenToClient(&r2);
    e1->MoveWindow(r1.left, r1.top, r2.Width(), r2.Height());
    e2->MoveWindow(r2.left, r2.top, r1.Width(), r1.Height());
    CString t1, t2;
    GetDlgItemText(9010, t1);
    GetDlgItemText(9011, t2);
    SetDlgItemText(9010, t2);
    SetDlgItemText(9011, t1);
  }
  m_nameEdit.SubclassDlgItem(nameId, this);
  m_pNameEdit = &m_nameEdit;
  m_pNameEdit->LimitText(16);
  m_pNameEdit->SetWindowText(m_name);

  FillClassBox(m_tenBox, m_pZaDB ? m_pZaDB->TenDBPtr() : nullptr, m_rec.TenKind());
  FillClassBox(m_genBox, m_pZaDB ? m_pZaDB->GenDBPtr() : nullptr, m_rec.GenKind());

  // Taken once, after the swap above and before a row is hidden. LayoutRows measures from these
  // rectangles, not from where the controls stand now, so it can run again without the shifts
  // adding up.
  GetWindowRect(&m_rcWindow);
  m_rcControls.clear();
  for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
    CRect r;
    c->GetWindowRect(&r);
    ScreenToClient(&r);
    m_rcControls.emplace_back((UINT)c->GetDlgCtrlID(), r);
  }
  LayoutRows();

  if (m_options & OPT_FOCUS_AFTER_ID) {
    // the next tab stop the user can reach; the dialog is not visible yet, so the styles tell
    CWnd* next = GetDlgItem(9003);
    // Follows the Z-order, which is the tab order, from the control after 9003. It has to run
    // after LayoutRows, which sets the visible and disabled styles tested here.
    for (next = next ? next->GetWindow(GW_HWNDNEXT) : nullptr; next; next = next->GetWindow(GW_HWNDNEXT)) {
      DWORD style = next->GetStyle();
      if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) break;
    }
    if (next) GotoDlgCtrl(next);
    return FALSE;
  }
  return TRUE;
}

// Offers code 0 besides the table's codes, each item carrying its code as item data. A record code
// the table lacks leaves nothing selected, and OnOK then keeps the class the record had.
void CZaEditDlg::FillClassBox(CComboBox& box, SysDBBase* pTable, WORD code) {
  box.ResetContent();
  if (!pTable) return;
  std::vector<DWORD> codes{0}, all;
  pTable->GetCodeArray(all);
  codes.insert(codes.end(), all.begin(), all.end());
  for (DWORD c : codes) {
    CString name;
    pTable->GetName(c, name);
    int i = box.AddString(name);
    box.SetItemData(i, c);
    if (c == code && box.GetCurSel() < 0) box.SetCurSel(i);
  }
}

// Moves the controls up over hidden rows and shrinks the window by the same amount. The height
// removed so far is in taken: with row tops at 20, 45 and 70, hiding the second row adds 70 - 45 =
// 25, so the controls below it move up 25 pixels. After the last row, the button line counts as
// the next one.
void CZaEditDlg::LayoutRows() {
  auto recorded = [&](UINT id, CRect& r) {
    for (auto& [cid, rc] : m_rcControls)
      if (cid == id) {
        r = rc;
        return true;
      }
    return false;
  };
  auto rowTop = [&](int row) {
    CRect r;
    if (row >= kRowCount) return recorded(IDOK, r) ? (int)r.top : 0;
    int top = INT_MAX;
    for (const UINT* id = kRows[row].ids; *id; ++id)
      if (recorded(*id, r) && r.top < top) top = r.top;
    return top == INT_MAX ? 0 : top;
  };
  auto place = [&](UINT id, int taken, BOOL show, BOOL enable) {
    CWnd* c = GetDlgItem(id);
    CRect r;
    if (!c || !recorded(id, r)) return;
    c->MoveWindow(r.left, r.top - taken, r.Width(), r.Height(), FALSE);
    c->ShowWindow(show ? SW_SHOW : SW_HIDE);
    c->EnableWindow(enable);
  };
  const BOOL editable = m_rec.CanEdit() != 0;
  const BOOL inputPt = m_calcPt == 0;
  const int second = m_idMode == 2 ? m_settings[NAMEPOS] : m_settings[NOPOS];
  int taken = 0;
  for (int row = 0; row < kRowCount; ++row) {
    BOOL show, enable;
    if (row == 0) {
      show = TRUE;
      enable = editable;
    } else if (row == 1) {
      show = second != 0;
      enable = second == 2 && editable;
    } else {
      // The remaining rows show only for an input point. Setting 0 hides the row, 1 shows it
      // disabled and 2 allows entry, if the record may be edited.
      int s = m_settings[kRows[row].setting];
      show = s != 0 && inputPt;
      enable = s == 2 && editable;
    }
    for (const UINT* id = kRows[row].ids; *id; ++id) place(*id, taken, show, enable);
    if (!show) taken += rowTop(row + 1) - rowTop(row);
  }
  place(9008, taken, inputPt, TRUE);
  place(IDOK, taken, TRUE, editable);
  place(IDCANCEL, taken, TRUE, TRUE);
  SetWindowPos(nullptr, 0, 0, m_rcWindow.Width(), m_rcWindow.Height() - taken,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Invalidate();
}

void CZaEditDlg::Refuse(LPCTSTR text) { MessageBox(text, "", MB_OK); }

void CZaEditDlg::OnOK() {
  // a text that is no number or lies outside its range is told by the base
  if (!CheckBoundEdits()) return;
  m_pNameEdit->GetWindowText(m_name);
  m_name.Trim();
  DWORD no = m_pNoEdit->GetValue();
  // Where m_bTyped is not set, the double loaded at opening is stored again as it was, not the
  // edit's reading of its text.
  double x = m_pXEdit->m_bTyped ? m_pXEdit->GetValue() : m_x;
  double y = m_pYEdit->m_bTyped ? m_pYEdit->GetValue() : m_y;
  double z = m_pZEdit->m_bTyped ? m_pZEdit->GetValue() : m_z;
  double n = m_pNEdit->m_bTyped ? m_pNEdit->GetValue() : m_n;
  // An existing point that keeps its number skips the range and in-use checks below, so an old
  // out-of-range number does not block other changes.
  const BOOL ownNo = m_addrIn != SVYZA_NOADDR && no == m_rec.No();

  if (!m_name.IsEmpty()) {
    if (m_name.Find('#') >= 0) {
      CString t;
      t.Format(SJIS("点名に%cは使用できません"), '#');
      Refuse(t);
      return;
    }
    if (!SvyZaDbBase::CheckInputNoName(2, m_name, this)) return;
  }
  if (no == 0) {
    Refuse(SJIS("点Noに 0 は許されません。"));
    return;
  }
  // The edit's own limit is not enough: when it opened on 1200000, its maximum was raised to that,
  // and 1100000 would pass it.
  if (no > kNoMax && !ownNo) {
    CString t;
    t.Format(SJIS("%u から %u までの数値を入力してください。"), 0u, (unsigned)kNoMax);
    Refuse(t);
    return;
  }
  if (m_pZaDB && !ownNo) {
    // a trashed point keeps its number from every other point
    DWORD held = m_pZaDB->SearchNo(no, SVYZA_NOADDR);
    DWORD vacant = no;
    // If a point holds the number, it must be this one. If none does, GetVacantNo must hand back
    // the same number: asked with 12 and answering 13, it means 12 is not free.
    BOOL taken = held != SVYZA_NOADDR ? held != m_addrIn : (!m_pZaDB->GetVacantNo(vacant) || vacant != no);
    if (taken) {
      Refuse(SJIS("この点Noはすでに使用されています！"));
      return;
    }
  }
  if (x == SVYZA_NOVAL || y == SVYZA_NOVAL) x = y = SVYZA_NOVAL;

  SvyZaRec rec = m_rec;
  rec.Name(m_name);
  rec.No(no);
  rec.XY(x, y);
  rec.Z(z);
  rec.N(n);
  int sel = m_tenBox.GetCurSel();
  if (sel >= 0) rec.TenKind((WORD)m_tenBox.GetItemData(sel));
  sel = m_genBox.GetCurSel();
  if (sel >= 0) rec.GenKind((WORD)m_genBox.GetItemData(sel));

  if (!m_pZaDB) return;
  if (m_addrIn == SVYZA_NOADDR) {
    DWORD addr = m_pZaDB->Append(rec, (int)m_calcPt, SVYZA_NOADDR);
    if (addr == SVYZA_NOADDR) {
      Refuse(SJIS("座標を登録できませんでした。"));
      return;
    }
    if (m_pAddr) *m_pAddr = addr;
  } else if (!m_pZaDB->PutRec(m_addrIn, rec)) {
    Refuse(SJIS("座標を更新できませんでした。"));
    return;
  }
  m_rec = rec;
  EndDialog(IDOK);
}

void CZaEditDlg::OnSettings() {
  unsigned char settings[SETTING_COUNT];
  std::copy(m_settings, m_settings + SETTING_COUNT, settings);
  CZDlgJknDlg dlg(this, settings);
  if (dlg.DoModal() != IDOK) return;
  std::copy(settings, settings + SETTING_COUNT, m_settings);
  // The result is not used: if the file cannot be written, the new settings still hold for this
  // dialog.
  WriteSettings(m_settings);
  LayoutRows();
}
