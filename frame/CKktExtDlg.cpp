/*
 * Edits the conditions of a parcel extraction: each check box turns one condition on and unlocks
 * its value controls, and OK writes the result to the caller's SVYKKTEXTJKN. The kSwitches table
 * links a switch's index to its controls for loading, enabling and storing alike. Number edits are
 * bound to members in the constructor, while texts, codes and dates are read from the controls on
 * OK. The caller's record is written only after the range checks pass, so a cancelled or refused
 * dialog leaves it as it was.
 */
#include "frame/CKktExtDlg.h"

#include <vector>

#include "frame/CVSvyKktListCtrl.h"
#include "mfc/CComboBox.h"
#include "mfc/CTime.h"
#include "suite/CVfxEdit.h"
#include "suite/CUDB00113.h"
#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CKktExtDlg, CVfxDialog)

namespace {
// The check box of each switch and its value controls, in switch order.
struct SwitchControls {
  int box;
  int values[3];
};
// Row i must describe switch i, since the same index is used for bSw. A 0 marks an unused slot,
// and 10089, the exact-match box, is enabled together with the name text.
const SwitchControls kSwitches[SVYKKTEXTJKN::SW_COUNT] = {
    {10009, {10010, 10089, 0}}, {10011, {10012, 10013, 0}}, {10016, {10017, 0, 0}},     {10020, {10019, 0, 0}},
    {10021, {10022, 0, 0}},     {10023, {10024, 0, 0}},     {10025, {10026, 0, 0}},     {10036, {10037, 0, 0}},
    {10027, {10028, 0, 0}},     {10029, {10030, 0, 0}},     {10031, {10032, 10033, 0}}, {10034, {10035, 0, 0}},
    {10038, {10039, 0, 0}},     {10042, {10043, 0, 0}},     {10044, {10045, 0, 0}},
};
// Stored as the code when a combo box has no selection.
constexpr WORD kNoCode = 0xFFFF;

// Adds an entry for each code of the table and selects the one equal to *select; with a null
// select nothing is chosen.
void Fill(CComboBox* combo, SysDBBase* db, const DWORD* select) {
  if (!combo || !db) return;
  std::vector<DWORD> codes;
  db->GetCodeArray(codes);
  for (DWORD c : codes) {
    CString name;
    db->GetName(c, name);
    // AddString returns where the entry landed, which in a sorted box need not be the end, so the
    // code is attached at that index and not by counting.
    int i = combo->AddString(name);
    combo->SetItemData(i, c);
    if (select && *select == c) combo->SetCurSel(i);
  }
}

WORD SelectedCode(CComboBox* combo) {
  int i = combo ? combo->GetCurSel() : -1;
  return i < 0 ? kNoCode : (WORD)combo->GetItemData(i);
}
}  // namespace

// The command range also covers the ids of value controls; OnSwitch acts only on those that are
// boxes in kSwitches.
BEGIN_MESSAGE_MAP(CKktExtDlg, CVfxDialog)
ON_COMMAND_RANGE(10009, 10044, &CKktExtDlg::OnSwitch)
ON_CBN_SELCHANGE(10026, &CKktExtDlg::OnOazaChange)
END_MESSAGE_MAP()

CKktExtDlg::CKktExtDlg(CVSvyKktListCtrl* pList, SVYKKTEXTJKN* pJkn)
    : CVfxDialog(IDD, pList),
      m_pList(pList),
      m_pJkn(pJkn),
      m_dwNoMin(pJkn->dwNoMin),
      m_dwNoMax(pJkn->dwNoMax),
      m_nKyoyu(pJkn->wKyoyuCnt),
      m_dMenMin(pJkn->dKoboMenMin),
      m_dMenMax(pJkn->dKoboMenMax) {
  for (int i = 0; i < SVYKKTEXTJKN::SW_COUNT; ++i) m_bSw[i] = 0;
  // The edits work on the members and not on the caller's record, so Cancel has nothing to undo.
  AddDWordEdit(10012, &m_dwNoMin, 0, 0xFFFFFFFE);
  AddDWordEdit(10013, &m_dwNoMax, 0, 0xFFFFFFFE);
  AddIntEdit(10017, &m_nKyoyu, 0, 10);
  AddDblEdit(10032, &m_dMenMin, 1e-6, 9999999.999999, 6);
  AddDblEdit(10033, &m_dMenMax, 1e-6, 9999999.999999, 6);
}

BOOL CKktExtDlg::OnInitDialog() {
  CVfxDialog::OnInitDialog();
  static const struct {
    int id;
    const char* utf8;
  } kHelp[] = {
      {10009, "画地名を検索対象とします。"},
      {10011, "画地Noを検索対象とします。"},
      {10016, "共有人数を検索対象とします。"},
      {10020, "所有権を検索対象とします。"},
      {10021, "立会日を検索対象とします。"},
      {10023, "登記日を検索対象とします。"},
      {10025, "大字を検索対象とします。"},
      {10036, "小字を検索対象とします。"},
      {10027, "現況地目を検索対象とします。"},
      {10029, "公簿地目を検索対象とします。"},
      {10031, "公簿面積を検索対象とします。"},
      {10034, "土地種別を検索対象とします。"},
      {10038, "所有者名簿を検索対象とします。"},
      {10042, "納税者名簿を検索対象とします。"},
      {10010, "入力テキストの画地を対象とします。"},
      {10012, "画地Noの範囲の最小値です。"},
      {10013, "画地Noの範囲の最大値です。"},
      {10017, "この共有人数に一致する画地を対象とします。"},
      {10019, "この所有権に一致する画地を対象とします。"},
      {10022, "この立会日に一致する画地を対象とします。"},
      {10024, "この登記日に一致する画地を対象とします。"},
      {10026, "入力テキストを含む大字名を持つ画地を対象とします。"},
      {10037, "入力テキストを含む小字名を持つ画地を対象とします。"},
      {10028, "入力テキストを含む現況地目名を持つ画地を対象とします。"},
      {10030, "入力テキストを含む公簿地目名を持つ画地を対象とします。"},
      {10032, "公簿面積の範囲の最小値です。"},
      {10033, "公簿面積の範囲の最大値です。"},
      {10035, "この土地種別に一致する画地を対象とします。"},
      {10039, "所有者名簿に入力テキストを含む画地を対象とします。"},
      {10043, "納税者名簿に入力テキストを含む画地を対象とします。"},
      {10089,
       "チェックマークを付けると、検索対象が入力テキストに完全に一致する画地を検索します。\nチェックマークをは"
       "ずすと、検索対象が入力テキストを含む画地を検索します。\n※「*」任意の文字列「?」一文字検索が利用でき"
       "ます"},
      {10044, "法務局を検索対象とします。"},
      {10045, "入力テキストを含む法務局名を持つ画地を対象とします。"},
      {IDOK, "現在の設定で抽出を実行します。"},
      {IDCANCEL, "現在の設定を破棄してダイアログを閉じます。"},
  };
  for (const auto& h : kHelp) AddCtxHelp(h.id, svy::Utf8ToCp932(h.utf8).c_str());
  m_dtToki.SubclassDlgItem(10024, this);
  m_dtTatiai.SubclassDlgItem(10022, this);
  auto combo = [&](int id) { return Combo(id); };
  // The record keeps these codes as words, while Fill compares DWORDs through a pointer, hence the
  // copies.
  DWORD tk = m_pJkn->wTKCode, oaza = m_pJkn->wOazaCode;
  Fill(combo(10035), m_pList->GetTotiKindDB(), &tk);
  Fill(combo(10026), m_pList->GetTikuDB(), &oaza);
  Fill(combo(10028), m_pList->GetTimokuDB(), nullptr);
  Fill(combo(10030), m_pList->GetTimokuDB(), nullptr);
  Fill(combo(10039), m_pList->GetMeiboDB(), nullptr);
  Fill(combo(10043), m_pList->GetMeiboDB(), nullptr);
  // Has to follow the filling of 10026, because it reads the selection made there; TRUE also
  // selects the stored code.
  FillKoaza(TRUE);
  Fill(combo(10045), m_pList->GetHmkDB(), nullptr);
  // The texts come after the filling: selecting an entry puts its name in the box's text, and the
  // stored text must have the last word.
  SetDlgItemText(10010, m_pJkn->strName);
  SetDlgItemText(10026, m_pJkn->strOaza);
  SetDlgItemText(10037, m_pJkn->strKoaza);
  SetDlgItemText(10028, m_pJkn->strGenkyo);
  SetDlgItemText(10030, m_pJkn->strKobo);
  SetDlgItemText(10039, m_pJkn->strSyoyusya);
  SetDlgItemText(10043, m_pJkn->strNozeisya);
  SetDlgItemText(10045, m_pJkn->strHoumu);
  // Entry 0 means none and entry 1 means present; OnOK turns the index back into 0 or 1, so this
  // order matters.
  if (CComboBox* own = combo(10019)) {
    own->AddString(SJIS("無し"));
    own->AddString(SJIS("有り"));
    own->SetCurSel(m_pJkn->dwSyoyuken ? 1 : 0);
  }
  // the stored dates are unsigned seconds
  m_dtTatiai.SetTime(CTime((time_t)m_pJkn->dwTatiaiDate));
  m_dtToki.SetTime(CTime((time_t)m_pJkn->dwTokiDate));
  CheckDlgButton(10089, m_pJkn->bExact ? BST_CHECKED : BST_UNCHECKED);
  for (int i = 0; i < SVYKKTEXTJKN::SW_COUNT; ++i) {
    // m_bSw has to be set before EnableSwitch, which takes the state from it and not from the box.
    m_bSw[i] = m_pJkn->bSw[i];
    CheckDlgButton(kSwitches[i].box, m_bSw[i] ? BST_CHECKED : BST_UNCHECKED);
    EnableSwitch(i);
  }
  UpdateOk();
  return TRUE;
}

// Lists the entries that belong to the oaza selected in 10026. With no oaza selected the list
// stays as it is; with a table of another class it ends up empty.
void CKktExtDlg::FillKoaza(int bSelect) {
  CComboBox* oaza = Combo(10026);
  CComboBox* koaza = Combo(10037);
  if (!oaza || !koaza || oaza->GetCurSel() < 0) return;
  DWORD parent = (DWORD)oaza->GetItemData(oaza->GetCurSel());
  koaza->ResetContent();
  auto* table = dynamic_cast<CUDB00113*>(m_pList->GetAzaDB());
  if (!table) return;
  // The parent code must be set before the codes are fetched, as GetCodeArray itself is given no
  // parent.
  table->SetOyaCode(parent);
  std::vector<DWORD> codes;
  table->GetCodeArray(codes);
  for (DWORD c : codes) {
    int i = koaza->AddString(table->GetDispString(c));
    koaza->SetItemData(i, c);
    if (bSelect && c == m_pJkn->wKoazaCode) koaza->SetCurSel(i);
  }
}

// FALSE, because the stored koaza code should not be picked again in the list of a newly chosen
// oaza.
void CKktExtDlg::OnOazaChange() { FillKoaza(FALSE); }

// Each box is subclassed once, at its first use, and the wrapper is kept in m_combos, which owns
// it. If subclassing fails the slot is cleared, the caller gets null and the next call tries
// again.
CComboBox* CKktExtDlg::Combo(int nID) {
  std::unique_ptr<CComboBox>& c = m_combos[nID];
  if (!c) {
    c = std::make_unique<CComboBox>();
    if (!c->SubclassDlgItem(nID, this)) c.reset();
  }
  return c.get();
}

// Koaza depends on oaza: its box can be ticked only while oaza is on, and turning oaza off clears
// it as well. Turning oaza on merely frees the box and ticks nothing. The nested call goes one
// level deep, since the koaza switch does not enter this branch.
void CKktExtDlg::EnableSwitch(int nSw) {
  for (int id : kSwitches[nSw].values)
    if (CWnd* w = id ? GetDlgItem(id) : nullptr) w->EnableWindow(m_bSw[nSw] != 0);
  if (nSw == SVYKKTEXTJKN::SW_OAZA) {
    if (CWnd* box = GetDlgItem(kSwitches[SVYKKTEXTJKN::SW_KOAZA].box)) box->EnableWindow(m_bSw[nSw] != 0);
    if (!m_bSw[nSw]) {
      m_bSw[SVYKKTEXTJKN::SW_KOAZA] = 0;
      CheckDlgButton(kSwitches[SVYKKTEXTJKN::SW_KOAZA].box, BST_UNCHECKED);
      EnableSwitch(SVYKKTEXTJKN::SW_KOAZA);
    }
  }
}

// OK needs at least one condition, so it is greyed while every switch is off.
void CKktExtDlg::UpdateOk() {
  bool any = false;
  for (BYTE b : m_bSw) any = any || b;
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(any);
}

void CKktExtDlg::OnSwitch(UINT nID) {
  for (int i = 0; i < SVYKKTEXTJKN::SW_COUNT; ++i) {
    if (kSwitches[i].box != (int)nID) continue;
    m_bSw[i] = IsDlgButtonChecked(nID) == BST_CHECKED ? 1 : 0;
    // Must run before UpdateOk because it may clear a second switch: with only oaza and koaza
    // ticked, unticking oaza clears both and OK goes grey.
    EnableSwitch(i);
    UpdateOk();
  }
}

// Checks the edits, stores them in the members, tests the ranges and only then fills the caller's
// record. Each refusal returns with the dialog still open.
void CKktExtDlg::OnOK() {
  if (!CheckBoundEdits()) return;
  // Copies of the members from before StoreBoundEdits, for keep to put back if a range is refused.
  DWORD noMin = m_dwNoMin, noMax = m_dwNoMax;
  int kyoyu = m_nKyoyu;
  double menMin = m_dMenMin, menMax = m_dMenMax;
  StoreBoundEdits();
  // the values of a switch that is off are kept too, when they read
  for (UINT id : {10012u, 10013u, 10017u, 10032u, 10033u}) {
    // A disabled edit whose text does not read is passed over without a message, and its member
    // keeps the earlier value.
    CVfxEdit* e = GetBoundEdit(id);
    if (e && e->GetSafeHwnd() && !e->IsWindowEnabled() && e->ReadValue(nullptr)) e->StoreValue();
  }
  auto keep = [&] { m_dwNoMin = noMin, m_dwNoMax = noMax, m_nKyoyu = kyoyu, m_dMenMin = menMin, m_dMenMax = menMax; };
  // Tested only while the switch is on, and equal limits pass. With 1 to 100 before and 20 to 5
  // typed in, the members go back to 1 and 100 and the message appears.
  if (m_bSw[SVYKKTEXTJKN::SW_NO] && m_dwNoMin > m_dwNoMax) {
    keep();
    MessageBox(SJIS("画地Noの入力値が不正です。"), nullptr, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (m_bSw[SVYKKTEXTJKN::SW_KOBOMEN] && m_dMenMin > m_dMenMax) {
    keep();
    MessageBox(SJIS("公簿面積の入力値が不正です。"), nullptr, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  auto combo = [&](int id) { return Combo(id); };
  // Nothing returns early from here on, so the record is never left half written.
  for (int i = 0; i < SVYKKTEXTJKN::SW_COUNT; ++i) m_pJkn->bSw[i] = m_bSw[i];
  GetDlgItemText(10010, m_pJkn->strName);
  m_pJkn->dwNoMin = m_dwNoMin;
  m_pJkn->dwNoMax = m_dwNoMax;
  m_pJkn->wKyoyuCnt = (WORD)m_nKyoyu;
  CComboBox* own = combo(10019);
  // No selection (-1) and the first entry both give 0.
  m_pJkn->dwSyoyuken = own && own->GetCurSel() > 0 ? 1 : 0;
  CTime t;
  // The time is cut to its low 32 bits to fit the field; 0 is stored when the control has no valid
  // date.
  m_pJkn->dwTatiaiDate = m_dtTatiai.GetTime(t) == GDT_VALID ? (DWORD)(t.GetTime() & 0xFFFFFFFF) : 0;
  m_pJkn->dwTokiDate = m_dtToki.GetTime(t) == GDT_VALID ? (DWORD)(t.GetTime() & 0xFFFFFFFF) : 0;
  GetDlgItemText(10026, m_pJkn->strOaza);
  // Text and code are stored side by side, so the text survives even when no entry is selected and
  // the code is 0xFFFF.
  m_pJkn->wOazaCode = SelectedCode(combo(10026));
  GetDlgItemText(10037, m_pJkn->strKoaza);
  m_pJkn->wKoazaCode = SelectedCode(combo(10037));
  GetDlgItemText(10028, m_pJkn->strGenkyo);
  GetDlgItemText(10030, m_pJkn->strKobo);
  m_pJkn->dKoboMenMin = m_dMenMin;
  m_pJkn->dKoboMenMax = m_dMenMax;
  m_pJkn->wTKCode = SelectedCode(combo(10035));
  GetDlgItemText(10039, m_pJkn->strSyoyusya);
  GetDlgItemText(10043, m_pJkn->strNozeisya);
  m_pJkn->bExact = IsDlgButtonChecked(10089) == BST_CHECKED ? 1 : 0;
  GetDlgItemText(10045, m_pJkn->strHoumu);
  // Goes straight to CDialog, past CVfxDialog, the bound edits having been checked and stored
  // above.
  CDialog::OnOK();
}
