/*
 * Decides which elements pass the draw, select and export switches of the DM filter and which pass
 * the chosen layer selector. Switches are held per base kind and per DM code, each in a map and in
 * a faster lookup that the setters keep in step. Selectors come from a text file that is read when
 * the list is first needed, unless a list has been set before. A modal dialog lets the user choose
 * one and returns its ID without applying it.
 */
#include "dem/DmFilterManager.h"

#include "dem/DEMELM.h"
#include "dem/DmCommon.h"
#include "mfc/CWnd.h"
#include "suite/CDMCodeRec.h"
#include "suite/CSVCLASS.h"
#include "win32/AtomicFile.h"
#include "win32/Dialogs.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"

namespace {
// Packs the three key parts into separate bits, so different keys cannot collide: code 0x1234,
// sub-number 5 and class 2 give 0x12340502.
DWORD CodeWord(WORD wCode, BYTE bSub, BYTE bClass) { return (DWORD(wCode) << 16) | (DWORD(bSub) << 8) | bClass; }
}  // namespace

void DmFilterManager::SetBaseSw(int nKind, const DMFILTER_SW& sw) {
  m_base[nKind] = sw;
  // GetBaseSw reads only the array for kinds in this range, so a change made to m_base alone would
  // not be seen by the checks.
  if (nKind >= 0 && nKind < kFastKinds) m_baseFast[nKind] = sw;
}

void DmFilterManager::SetCodeSw(WORD wCode, BYTE bSub, BYTE bClass, const DMFILTER_SW& sw) {
  m_code[{wCode, bSub, bClass}] = sw;
  // Lookups go through this map, so it must receive the same change as m_code.
  m_codeFast[CodeWord(wCode, bSub, bClass)] = sw;
}

DMFILTER_SW DmFilterManager::GetBaseSw(int nKind) const {
  if (nKind >= 0 && nKind < kFastKinds) return m_baseFast[nKind];
  auto it = m_base.find(nKind);
  return it == m_base.end() ? DMFILTER_SW{} : it->second;
}

void DmFilterManager::SetBaseDrawSw(int nKind, BOOL bOn) { SetBaseSwBit(nKind, DMFILTER_DRAW, bOn); }

DMFILTER_SW DmFilterManager::GetCodeSw(WORD wCode, BYTE bSub, BYTE bClass) const {
  auto it = m_codeFast.find(CodeWord(wCode, bSub, bClass));
  return it == m_codeFast.end() ? DMFILTER_SW{} : it->second;
}

namespace {
void SetBit(DMFILTER_SW& sw, int nBit, BOOL bOn) {
  BYTE v = bOn ? 1 : 0;
  // nBit is a mask: several switches can be set in one call, and those not named keep their value.
  if (nBit & DMFILTER_DRAW) sw.bDraw = v;
  if (nBit & DMFILTER_SELECT) sw.bSelect = v;
  if (nBit & DMFILTER_EXPORT) sw.bExport = v;
}
}  // namespace

void DmFilterManager::SetBaseSwBit(int nKind, int nBit, BOOL bOn) {
  // Starts from the present switches, or from the defaults for a kind not set so far, so that the
  // other bits survive the write.
  DMFILTER_SW sw = GetBaseSw(nKind);
  SetBit(sw, nBit, bOn);
  SetBaseSw(nKind, sw);
}

void DmFilterManager::SetCodeSwBit(WORD wCode, BYTE bSub, BYTE bClass, int nBit, BOOL bOn) {
  DMFILTER_SW sw = GetCodeSw(wCode, bSub, bClass);
  SetBit(sw, nBit, bOn);
  SetCodeSw(wCode, bSub, bClass, sw);
}

// Only the switches named in the mask count. Asking for draw and export passes even when select is
// off.
bool DmFilterManager::Covers(const DMFILTER_SW& sw, int nMask) {
  return (!(nMask & DMFILTER_DRAW) || sw.bDraw) && (!(nMask & DMFILTER_SELECT) || sw.bSelect) &&
         (!(nMask & DMFILTER_EXPORT) || sw.bExport);
}

int DmFilterManager::FilterCheck(const DEMELM* pElm, WORD wCode, BYTE bSub, int nMask) const {
  // A mask with none of these bits asks for nothing, so the element passes.
  if (!(nMask & 7)) return 1;
  // The code, the DM group as a whole and the element's base kind must all allow the request. A
  // text element has type 7 and class 3, so it is checked against its code under class 3, then
  // DMBASE_DM, then base kind 6.
  const BYTE cls = DmElmTypeClass(DmGetElmType(pElm));
  const bool other = wCode == DMCODE_OTHER && bSub == DMSUB_OTHER;
  // The catch-all code keeps one entry for all element types, so the element's own class is
  // replaced in this lookup only.
  if (!Covers(GetCodeSw(wCode, bSub, other ? DMCLASS_OTHER : cls), nMask)) return 0;
  if (!Covers(GetBaseSw(DMBASE_DM), nMask)) return 0;
  const int kind = DmClassBaseKind(cls);
  // A group or a null element has no base kind and skips this last check.
  return kind < 0 || Covers(GetBaseSw(kind), nMask) ? 1 : 0;
}

int DmFilterManager::BaseFilterCheck(const DEMELM*, int nMask) const {
  return Covers(GetBaseSw(DMBASE_CAD), nMask) ? 1 : 0;
}

int DmFilterManager::SelectorFilterCheck(const DEMELM* pElm) const {
  if (!m_bUseSelector) return 1;
  const DMSELECTOR* s = FindSelector(m_nSelector);
  // A chosen ID that is not in the list hides nothing. A null element is refused only once a
  // selector is really in effect.
  if (!s) return 1;
  return pElm && s->layers.count(pElm->GetLayer()) ? 1 : 0;
}

// ------------------------------------------------------------------ selectors

int DmFilterManager::SetUseSelector(BOOL bUse) {
  bool use = bUse != FALSE;
  // The result tells the caller whether the state changed.
  if (use == m_bUseSelector) return 0;
  m_bUseSelector = use;
  return 1;
}

CString DmFilterManager::GetSelectorName() const {
  const DMSELECTOR* s = FindSelector(m_nSelector);
  return s ? s->strName : CString();
}

void DmFilterManager::SetSelector(int nID) { m_nSelector = nID < 0 ? -1 : nID; }

const std::vector<DMSELECTOR>& DmFilterManager::GetSelectors() const {
  if (!m_bSelectorsRead) {
    // Set before the read, so a file that cannot be read is not tried again on each call.
    m_bSelectorsRead = true;
    std::string bytes;
    if (svy::ReadWholeFile(svy::ToOsPath(GetDMSelectorFileName()), bytes)) m_selectors = ReadDmSelectors(bytes);
  }
  return m_selectors;
}

void DmFilterManager::SetSelectors(std::vector<DMSELECTOR> selectors) {
  m_selectors = std::move(selectors);
  // Marks the list as read; otherwise the next GetSelectors would replace it with the file's
  // contents.
  m_bSelectorsRead = true;
}

// The pointer leads into the held list and is good only until that list is replaced.
const DMSELECTOR* DmFilterManager::FindSelector(int nID) const {
  if (nID < 0) return nullptr;
  for (const auto& s : GetSelectors())
    if (s.nID == nID) return &s;
  return nullptr;
}

std::vector<DMSELECTOR> ReadDmSelectors(const std::string& bytes) {
  std::vector<DMSELECTOR> out;
  CSVCLASS csv = CSVCLASS::FromBytes(bytes, 32, 1024, ',');
  while (csv.ReadLine()) {
    // Field 1 is the ID, field 2 the name, and the rest are layers. Lines with fewer than two
    // fields or a leading slash are passed over.
    if (csv.GetCount() < 2 || ((const char*)csv.GetData(1))[0] == '/') continue;
    DWORD id = 0;
    if (!csv.GetUInt(1, 0x7FFFFFFF, id)) continue;
    DMSELECTOR s;
    s.nID = (int)id;
    s.strName = csv.GetText(2);
    if (s.strName.IsEmpty()) continue;
    bool ok = true;
    for (int i = 3; i <= csv.GetCount() && ok; ++i) {
      CString f = csv.GetData(i);
      // A field is one layer or a range: "7" gives a = b = 7, and "10-12" adds layers 10, 11 and
      // 12. A range that runs backwards is refused.
      int dash = f.Find('-');
      DWORD a = 0, b = 0;
      if (dash < 0) {
        ok = csv.GetUInt(i, 0xFFFF, a);
        b = a;
      } else {
        CSVCLASS part = CSVCLASS::FromBytes(std::string((const char*)f), 2, 1024, '-');
        ok = part.ReadLine() && part.GetCount() == 2 && part.GetUInt(1, 0xFFFF, a) && part.GetUInt(2, 0xFFFF, b) &&
             a <= b;
      }
      // The counter is wider than a layer number on purpose: a WORD would wrap from 65535 to 0 and
      // never pass an upper end of 65535.
      for (DWORD l = a; ok && l <= b; ++l) s.layers.insert((WORD)l);
    }
    // One malformed layer field drops the whole selector rather than leaving it with part of its
    // layers.
    if (!ok) continue;
    bool dup = false;
    // The first selector with a given ID or name wins; names are compared without regard to case.
    for (const auto& o : out)
      dup = dup || o.nID == s.nID || svy::MbcsCompareNoCase((const char*)o.strName, (const char*)s.strName) == 0;
    if (!dup) out.push_back(std::move(s));
  }
  return out;
}

namespace {

// The chooser: a list of the selector names with OK and Cancel.
inline constexpr int IDC_DMSELECTOR_LIST = 1001;

// Lives on the stack of SelectSelector, which is enough because the dialog is modal and ends
// before that function returns.
struct ChooserState {
  const std::vector<DMSELECTOR>* selectors;
  int current;  // index in the list, -1 for none
  int picked = -1;
};

INT_PTR ChooserProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the pointer, so messages that arrive earlier must not use
  // it.
  auto* st = reinterpret_cast<ChooserState*>(GetWindowLongPtr(hDlg, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG: {
      SetWindowLongPtr(hDlg, DWLP_USER, lParam);
      st = reinterpret_cast<ChooserState*>(lParam);
      HWND list = GetDlgItem(hDlg, IDC_DMSELECTOR_LIST);
      for (const auto& s : *st->selectors) SendMessage(list, LB_ADDSTRING, 0, (LPARAM)(const char*)s.strName);
      SendMessage(list, LB_SETCURSEL, (WPARAM)st->current, 0);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDOK || (id == IDC_DMSELECTOR_LIST && HIWORD(wParam) == LBN_DBLCLK)) {
        // LB_GETCURSEL gives -1 when nothing is selected; SelectSelector then keeps the old ID.
        st->picked = (int)SendMessage(GetDlgItem(hDlg, IDC_DMSELECTOR_LIST), LB_GETCURSEL, 0, 0);
        EndDialog(hDlg, IDOK);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(hDlg, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

}  // namespace

int DmFilterManager::SelectSelector(CWnd* pParent, int nID) {
  const auto& sel = GetSelectors();
  ChooserState st{&sel, -1};
  for (size_t i = 0; i < sel.size(); ++i)
    if (sel[i].nID == nID) st.current = (int)i;
  svy::DialogTemplate t;
  t.caption = SJIS("セレクタの選択");
  t.style = WS_POPUP | WS_BORDER | WS_SYSMENU | WS_CAPTION | DS_MODALFRAME;
  t.cx = 160;
  t.cy = 150;
  t.pointSize = 9;
  t.faceName = SJIS("ＭＳ ゴシック");
  // The style has no LBS_SORT, so list positions match positions in the selector vector, which
  // both current and picked rely on.
  t.items.push_back({IDC_DMSELECTOR_LIST, "LISTBOX", "", 7, 7, 146, 112,
                     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, 0});
  t.items.push_back({IDOK, "BUTTON", "OK", 48, 127, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0});
  t.items.push_back({IDCANCEL, "BUTTON", SJIS("ｷｬﾝｾﾙ"), 103, 127, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0});
  HWND owner = pParent ? pParent->GetSafeHwnd() : nullptr;
  INT_PTR r = svy::DialogBoxFromTemplate(nullptr, t, owner, &ChooserProc, (LPARAM)&st);
  // Cancel, a failed dialog and an empty selection all return the ID that was passed in.
  if (r != IDOK || st.picked < 0 || st.picked >= (int)sel.size()) return nID;
  return sel[st.picked].nID;
}
