/*
 * Runs the main MDI frame: it makes and docks the tool bars and panes, keeps their layout between
 * runs and paints them to a picture. Create leads to OnCreate, which builds the default layout;
 * LoadFrame then lays the saved one over it. Two lists hold the bars and panes in order, while the
 * docking manager holds their places, so both must know a pane for it to be saved and found again.
 * Tool-bar switches are kept per system number and change hands in OnChangeSystem. The layout must
 * be saved before the windows go.
 */
#include "framelib/CVFrameWnd.h"

#include "framelib/CVBaseToolBar.h"
#include "framelib/CVToolBarCustomizeDlg.h"
#include "framelib/FrameLog.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "framelib/CDockingPanesRow.h"
#include "framelib/CPaneFrameWnd.h"
#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "mfc/CSettingsStore.h"
#include "win32/AtomicFile.h"
#include "win32/OsPath.h"

IMPLEMENT_DYNAMIC(CVFrameWnd, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CVFrameWnd, CMDIFrameWnd)
ON_COMMAND(ID_VIEW_CUSTOMIZE, &CVFrameWnd::OnToolBarCustomize)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
const char kFrameClass[] = "SvyMainFrame";

void RegisterFrameClass() {
  static bool done = false;
  if (done) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = kFrameClass;
  RegisterClass(&wc);
  done = true;
}

// Gives 0 for an id that is not one of the four dock bars; the docking methods take that as "no
// side asked for".
DWORD SideOf(UINT nDockBarID) {
  switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP: return CBRS_ALIGN_TOP;
    case AFX_IDW_DOCKBAR_LEFT: return CBRS_ALIGN_LEFT;
    case AFX_IDW_DOCKBAR_RIGHT: return CBRS_ALIGN_RIGHT;
    case AFX_IDW_DOCKBAR_BOTTOM: return CBRS_ALIGN_BOTTOM;
    default: return 0;
  }
}
}  // namespace

CVFrameWnd::CVFrameWnd() : m_pDockManager(std::make_unique<CDockingManager>(this)) {
  // a bar or pane destroyed on its own is no longer the frame's
  m_pDockManager->SetOnPaneRemoved([this](CBasePane* p) {
    m_toolBars.erase(std::remove(m_toolBars.begin(), m_toolBars.end(), p), m_toolBars.end());
    m_panes.erase(std::remove(m_panes.begin(), m_panes.end(), p), m_panes.end());
  });
}

CVFrameWnd::~CVFrameWnd() = default;

// WM_CREATE is handled inside Create, so the bars and panes already exist when LoadAllState looks
// for their saved states. Loading any earlier would find empty lists.
BOOL CVFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  RegisterFrameClass();
  m_nIDHelp = nIDResource;
  RECT r = {0, 0, 1280, 960};
  if (!Create(kFrameClass, "", dwDefaultStyle, r, pParentWnd, 0, pContext)) return FALSE;
  LoadAllState(m_strProfile);
  m_bLayoutLoaded = TRUE;
  return TRUE;
}

int CVFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
  if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
  // what could not be made is left out: the rest is docked and the window still opens
  m_creationLog.clear();
  m_bLogCreation = TRUE;
  // Both results are taken before either is tested, so a failure among the bars does not keep the
  // panes from being made.
  BOOL bars = CreateToolBars();
  BOOL panes = CreatePanes();
  DockToolBars();
  DockPanes();
  m_bLogCreation = FALSE;
  if (!bars || !panes) ReportCreationFailure();
  // These first switches last only until a saved layout is applied: ApplyLayoutInfo clears the
  // table and fills it from the saved data.
  InitToolBarVisibleSw();
  return 0;
}

BOOL CVFrameWnd::DestroyWindow() {
  // floating panes go with their mini frames before the frame hears of its end
  if (GetSafeHwnd() && !m_bStateSaved) {
    SaveAllState(m_strProfile);
    m_bStateSaved = TRUE;
  }
  return CMDIFrameWnd::DestroyWindow();
}

void CVFrameWnd::OnDestroy() {
  // Reached unsaved only when the window ends without DestroyWindow having run first. After a
  // normal end the flag is set, and a second save here would record a layout whose floating panes
  // may already be gone.
  if (!m_bStateSaved) SaveAllState(m_strProfile);
  m_bStateSaved = TRUE;
  m_pDockManager->Shutdown();
  // the bars go with their windows; nothing may reach them afterwards
  m_toolBars.clear();
  m_panes.clear();
  CMDIFrameWnd::OnDestroy();
}

namespace {
// The frame's own values: the ids of its bars and panes in order, and the tool-bar
// switches per system, each a block of 32-bit little-endian words.
const char kFrameKey[] = "Frame";

// Lowest byte first whatever the machine: 0x0102 becomes the bytes 02 01 00 00. FromWords is its
// inverse.
std::string Words(const std::vector<uint32_t>& w) {
  std::string out;
  for (uint32_t v : w)
    for (int i = 0; i < 4; ++i) out += (char)((v >> (8 * i)) & 0xFF);
  return out;
}

// A tail of fewer than four bytes is dropped: 10 bytes give two words. The top byte is widened
// before its shift, because shifting it as an int could run into the sign bit.
std::vector<uint32_t> FromWords(const BYTE* p, UINT n) {
  std::vector<uint32_t> out;
  for (UINT i = 0; i + 4 <= n; i += 4) out.push_back(p[i] | p[i + 1] << 8 | p[i + 2] << 16 | (uint32_t)p[i + 3] << 24);
  return out;
}

// A block of a count and that many items of `per` words; false when it does not add up.
bool Items(const std::vector<uint32_t>& w, size_t per, std::vector<uint32_t>& items) {
  // With three words per item and a count of 2, the block must be exactly 7 words long. The limit
  // on the count keeps the product small, and on failure the caller's list stays as it was.
  if (w.empty() || w[0] > 65536 || (w.size() - 1) != (size_t)w[0] * per) return false;
  items.assign(w.begin() + 1, w.end());
  return true;
}
}  // namespace

// Writes each pane's own section first, then the frame's section with the list of pane ids and the
// switches. LoadAllState needs both: a pane's state counts only if its id is in that list.
void CVFrameWnd::SaveAllState(LPCTSTR lpszProfileName) {
  svy::RegistryBatch batch;  // the settings file is written once, with the whole layout
  PreSaveState(lpszProfileName);
  // each under its own id, so that overrides forming sections of their own see it
  for (CBasePane* p : m_toolBars) p->SaveState(lpszProfileName, 0, (UINT)p->GetDlgCtrlID());
  for (CBasePane* p : m_panes) p->SaveState(lpszProfileName, 0, (UINT)p->GetDlgCtrlID());
  LayoutInfo info = GetLayoutInfo();
  // Each block begins with its item count, which Items checks on reading. An id takes one word and
  // a switch three: system number, bar id, shown.
  std::vector<uint32_t> ids = {(uint32_t)info.panes.size()}, sw = {(uint32_t)info.switches.size()};
  for (const PaneState& s : info.panes) ids.push_back((uint32_t)s.nID);
  for (const auto& t : info.switches) sw.insert(sw.end(), t.begin(), t.end());
  CSettingsStoreSP sp;
  CSettingsStore& store = sp.Create(FALSE, FALSE);
  if (store.CreateKey(CBasePane::MakeProfileSection(lpszProfileName, 0, 0, kFrameKey))) {
    std::string a = Words(ids), b = Words(sw);
    store.Write("Panes", (const BYTE*)a.data(), (UINT)a.size());
    store.Write("ToolBarSw", (const BYTE*)b.data(), (UINT)b.size());
  }
  PostSaveState(lpszProfileName);
}

// Returns whether the frame's own section was found. Without it the panes still read their
// sections, but no layout is applied and the one docked in OnCreate stays.
BOOL CVFrameWnd::LoadAllState(LPCTSTR lpszProfileName) {
  svy::RegistryBatch batch;  // read once
  PreLoadState(lpszProfileName);
  CSettingsStoreSP sp;
  CSettingsStore& store = sp.Create(FALSE, TRUE);
  BOOL found = store.Open(CBasePane::MakeProfileSection(lpszProfileName, 0, 0, kFrameKey));
  std::vector<uint32_t> ids, sw;
  if (found) {
    BYTE* data = nullptr;
    UINT n = 0;
    if (store.Read("Panes", &data, &n)) Items(FromWords(data, n), 1, ids);
    delete[] data;
    // Read hands over a buffer that is freed here. The pointer is cleared so that a second read
    // that finds nothing does not free the first buffer again.
    data = nullptr;
    if (store.Read("ToolBarSw", &data, &n)) Items(FromWords(data, n), 3, sw);
    delete[] data;
  }
  LayoutInfo info;
  for (std::vector<CBasePane*>* list : {&m_toolBars, &m_panes}) {
    for (CBasePane* p : *list) {
      p->LoadState(lpszProfileName, 0, (UINT)p->GetDlgCtrlID());
      PaneState s;
      // a section of a pane the frame did not save with its layout is left out
      if (p->TakeLoadedState(s) && std::find(ids.begin(), ids.end(), (uint32_t)s.nID) != ids.end())
        info.panes.push_back(s);
    }
  }
  for (size_t i = 0; i + 2 < sw.size(); i += 3) info.switches.push_back({sw[i], sw[i + 1], sw[i + 2]});
  if (found) ApplyLayoutInfo(info);
  PostLoadState(lpszProfileName);
  RecalcLayout();
  return found;
}

// The common source for the settings and for exported files. Panes without a window are left out,
// since they have no place to record.
LayoutInfo CVFrameWnd::GetLayoutInfo() const {
  LayoutInfo info;
  for (const std::vector<CBasePane*>* list : {&m_toolBars, &m_panes})
    for (CBasePane* p : *list)
      if (p->GetSafeHwnd()) info.panes.push_back(m_pDockManager->GetPaneState(p));
  for (const auto& [key, show] : m_barVisible) info.switches.push_back({key.first, key.second, (uint32_t)show});
  return info;
}

// States whose id matches no living pane are dropped. The switches replace the whole table rather
// than being merged into it, and they are only stored here; UpdateToolBarVisibleSw is what shows
// or hides bars by them.
void CVFrameWnd::ApplyLayoutInfo(const LayoutInfo& info) {
  std::vector<std::pair<CBasePane*, PaneState>> states;
  for (const PaneState& s : info.panes)
    if (CBasePane* p = FindPane((UINT)s.nID)) states.emplace_back(p, s);
  m_pDockManager->ApplyStates(states);
  m_barVisible.clear();
  for (const auto& t : info.switches) m_barVisible[{t[0], t[1]}] = t[2] ? TRUE : FALSE;
  RecalcLayout();
}

BOOL CVFrameWnd::ExportLayoutInfo(LPCTSTR lpszPath) {
  if (!lpszPath || !*lpszPath) return FALSE;
  return svy::WriteWholeFile(svy::ToOsPath(lpszPath), EncodeLayout(GetLayoutInfo())) ? TRUE : FALSE;
}

BOOL CVFrameWnd::ImportLayoutInfo(LPCTSTR lpszPath) {
  if (!lpszPath || !*lpszPath) return FALSE;
  std::string bytes;
  LayoutInfo info;
  // The file is read and decoded into a local layout first, so one that cannot be read or decoded
  // leaves the present layout untouched.
  if (!svy::ReadWholeFile(svy::ToOsPath(lpszPath), bytes) || !DecodeLayout(bytes, info)) return FALSE;
  ApplyLayoutInfo(info);
  return TRUE;
}

// A floating bar or pane counts as floating only, not as its own kind: with just the tool-bar bit
// set, a floating tool bar is left alone. Each pane is told to delay its layout, so a caller that
// passes FALSE for bRecalc must call RecalcLayout itself.
void CVFrameWnd::ShowCtrlBars(UINT nKinds, BOOL bShow, BOOL bRecalc) {
  auto kind = [](CBasePane* p) -> UINT {
    if (p->IsFloating()) return SVY_CTRLBARS_FLOATING;
    return 0;
  };
  for (CBasePane* p : m_toolBars) {
    UINT k = kind(p) ? kind(p) : (UINT)SVY_CTRLBARS_TOOLBARS;
    if (nKinds & k) p->ShowPane(bShow, TRUE, FALSE);
  }
  for (CBasePane* p : m_panes) {
    UINT k = kind(p) ? kind(p) : (UINT)SVY_CTRLBARS_PANES;
    if (nKinds & k) p->ShowPane(bShow, TRUE, FALSE);
  }
  if (bRecalc) RecalcLayout();
}

// Tool bars are searched first, so if a bar and a pane share an id the bar is found. Panes without
// a window are never returned.
CBasePane* CVFrameWnd::FindPane(UINT nID) const {
  for (const std::vector<CBasePane*>* list : {&m_toolBars, &m_panes})
    for (CBasePane* p : *list)
      if (p->GetSafeHwnd() && (UINT)p->GetDlgCtrlID() == nID) return p;
  return nullptr;
}

// FALSE for null or a bar already in the list. The docking methods below register a pane with the
// docking manager but not in this list, so a bar that is only docked is not saved with the layout,
// switched per system or found by FindPane.
BOOL CVFrameWnd::AppendToolBar(CBasePane* pBar) {
  if (!pBar || std::find(m_toolBars.begin(), m_toolBars.end(), pBar) != m_toolBars.end()) return FALSE;
  LogAppend(this, "toolbar", pBar);
  pBar->m_bAutoDestroy = TRUE;
  m_toolBars.push_back(pBar);
  m_pDockManager->AddPane(pBar);
  return TRUE;
}

BOOL CVFrameWnd::AppendPane(CBasePane* pPane) {
  if (!pPane || std::find(m_panes.begin(), m_panes.end(), pPane) != m_panes.end()) return FALSE;
  LogAppend(this, "pane", pPane);
  pPane->m_bAutoDestroy = TRUE;
  m_panes.push_back(pPane);
  m_pDockManager->AddPane(pPane);
  return TRUE;
}

// Docks to the side of the given dock bar, or to one the pane itself allows. When the manager
// refuses, the result is FALSE and the layout is not recalculated.
BOOL CVFrameWnd::DockingPane(UINT nDockBarID, CBasePane* pPane) {
  if (!pPane) return FALSE;
  LogDock(this, "dock-pane", nDockBarID, pPane, nullptr);
  m_pDockManager->AddPane(pPane);
  DWORD side = SideOf(nDockBarID);
  if (!side) {
    // no dock bar: the side the bar was made for
    DWORD want = (pPane->GetStyle() & CBRS_ALIGN_ANY) | pPane->GetEnabledAlignment();
    // The first allowed side in this order wins: a pane that allows left and right goes left. One
    // that names no side goes to the top.
    for (DWORD s : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT})
      if (!side && (want & s)) side = s;
    if (!side) side = CBRS_ALIGN_TOP;
  }
  if (!m_pDockManager->DockPane(pPane, side)) return FALSE;
  RecalcLayout();
  return TRUE;
}

// Puts the bar right after pPrev when that one sits in a row on the wanted side, or when no side
// is asked for; otherwise the bar is docked on its own. With pPrev at the top and the left dock
// bar asked for, pPrev is ignored.
CBasePane* CVFrameWnd::DockingToolBar(UINT nDockBarID, CBasePane* pBar, CBasePane* pPrev) {
  if (!pBar) return nullptr;
  LogDock(this, "dock-toolbar", nDockBarID, pBar, pPrev);
  // A dock size of 0 or exactly 200 is replaced by 28; other sizes are kept.
  if (!pBar->GetDockSize() || pBar->GetDockSize() == 200) pBar->SetDockSize(28);
  m_pDockManager->AddPane(pBar);
  DWORD side = SideOf(nDockBarID);
  if (pPrev && pPrev->GetPaneRow() && (!side || pPrev->GetCurrentAlignment() == side))
    m_pDockManager->DockPaneAfter(pPrev, pBar);
  else {
    // DockingPane makes a log call of its own, and this docking has already been logged above.
    FrameLogPause pause(this);
    DockingPane(nDockBarID, pBar);
  }
  RecalcLayout();
  return pBar;
}

// Returns the pane now in the tab group, or the anchor when attaching failed, so a caller can pass
// the result on as the next anchor without testing it. Null comes back only for a null anchor.
CBasePane* CVFrameWnd::AttachToPane(CBasePane* pAnchor, CBasePane* pPane, int nDockMethod, int) {
  if (!pAnchor || !pPane) return pAnchor;
  LogPair(this, "attach", pAnchor, pPane, (DWORD)nDockMethod);
  m_pDockManager->AddPane(pPane);
  if (!m_pDockManager->AttachToTabs(pAnchor, pPane, nDockMethod == DM_SHOW)) return pAnchor;
  RecalcLayout();
  return pPane;
}

BOOL CVFrameWnd::DockingToPane(CBasePane* pAnchor, CBasePane* pPane, DWORD dwAlignment) {
  if (!pAnchor || !pPane) return FALSE;
  LogPair(this, "dock-under", pAnchor, pPane, dwAlignment);
  m_pDockManager->AddPane(pPane);
  if (!m_pDockManager->DockPaneAfter(pAnchor, pPane)) return FALSE;
  RecalcLayout();
  return TRUE;
}

// With bDelay the caller owes a RecalcLayout; this lets several bars change with a single new
// layout, as UpdateToolBarVisibleSw does.
void CVFrameWnd::ShowPane(CBasePane* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate) {
  if (!pBar) return;
  LogShow(this, "show", pBar, {bShow, bDelay, bActivate});
  FrameLogPause pause(this);
  pBar->ShowPane(bShow, TRUE, bActivate);
  if (!bDelay) RecalcLayout();
}

// The docking manager lays the bars and panes along the sides; the MDI client takes
// what remains.
void CVFrameWnd::GetMDIClientRect(RECT& r) {
  GetClientRect(&r);
  m_pDockManager->AdjustDockingLayout(r);
}

void CVFrameWnd::RecalcLayout(BOOL bNotify) { CMDIFrameWnd::RecalcLayout(bNotify); }

// Makes a command's buttons use the image of another command. An other id of 0, or the command's
// own, takes the substitution away.
void CVFrameWnd::SetButtonImageWithAnotherCommandId(UINT nID, UINT nOtherID) {
  if (nOtherID == 0 || nOtherID == nID) m_buttonImages.erase(nID);
  else m_buttonImages[nID] = nOtherID;
  for (CBasePane* p : m_toolBars)
    if (p->GetSafeHwnd()) p->Invalidate(FALSE);
}

// Follows one step only: with 10 set to 20 and 20 set to 30, command 10 gets the image of 20.
UINT CVFrameWnd::GetButtonImageCommandId(UINT nID) const {
  auto it = m_buttonImages.find(nID);
  return it == m_buttonImages.end() ? nID : it->second;
}

// Only records the switch; the bar itself does not change until UpdateToolBarVisibleSw runs for
// that system.
void CVFrameWnd::SetToolBarVisibleSw(UINT nSysNo, UINT nBarID, BOOL bShow) {
  m_barVisible[{nSysNo, nBarID}] = bShow ? TRUE : FALSE;
}

BOOL CVFrameWnd::GetToolBarVisibleSw(UINT nSysNo, UINT nBarID, BOOL bDefault) const {
  auto it = m_barVisible.find({nSysNo, nBarID});
  return it == m_barVisible.end() ? bDefault : it->second;
}

void CVFrameWnd::ApplyCurrentGraphicData(BOOL bNotify) {
  // Copied before the notification, so that OnChangeGraphicData already finds the new values
  // applied.
  m_applied = m_graphic;
  if (bNotify) OnChangeGraphicData();
}

// The bars' present state is stored under the old number before the new system's switches change
// it. Going from 3 to 5 records what is visible for 3, then shows and hides by the switches of 5.
// A change to 0 stores the old state and leaves the bars as they are.
void CVFrameWnd::OnChangeSystem(UINT nSysNo) {
  if (nSysNo == m_nCurSysNo) return;
  if (m_nCurSysNo) SaveToolBarVisibleSw(m_nCurSysNo);
  m_nCurSysNo = nSysNo;
  if (nSysNo) UpdateToolBarVisibleSw(nSysNo, TRUE);
}

// 0 stands for the current system; when there is none, nothing is recorded. Bars with id 0 are
// passed over, as they could not be told apart.
void CVFrameWnd::SaveToolBarVisibleSw(UINT nSysNo) {
  if (!nSysNo) nSysNo = m_nCurSysNo;
  if (!nSysNo) return;
  for (CBasePane* bar : m_toolBars)
    if (bar->GetSafeHwnd() && bar->GetDlgCtrlID())
      SetToolBarVisibleSw(nSysNo, (UINT)bar->GetDlgCtrlID(), bar->IsVisible());
}

void CVFrameWnd::UpdateToolBarVisibleSw(UINT nSysNo, BOOL bRecalc) {
  if (!nSysNo) nSysNo = m_nCurSysNo;
  if (!nSysNo) return;
  for (CBasePane* bar : m_toolBars) {
    if (!bar->GetSafeHwnd() || !bar->GetDlgCtrlID()) continue;
    BOOL shown = bar->IsVisible();
    // The present state is the default, so a bar with no switch for this system stays as it is.
    BOOL want = GetToolBarVisibleSw(nSysNo, (UINT)bar->GetDlgCtrlID(), shown);
    if (want != shown) ShowPane(bar, want, TRUE, FALSE);
  }
  if (bRecalc) RecalcLayout();
}

// Appends to the caller's list without clearing it.
void CVFrameWnd::GetToolBarsInCustomize(std::vector<CVBaseToolBar*>& list) {
  for (CBasePane* p : m_toolBars)
    if (auto* bar = dynamic_cast<CVBaseToolBar*>(p); bar && bar->AllowShowOnPaneMenu()) list.push_back(bar);
}

void CVFrameWnd::OnToolBarCustomize() {
  if (!CanCustomizeToolBar()) return;
  CVToolBarCustomizeDlg dlg(GetCustomizeList());
  dlg.Show(this);
}

// One line per bar with its buttons indented below, for example "100 Draw user", then "  205 Line
// hidden", with "  -" for a separator. Hidden buttons are listed and marked; those
// IsAvailableCmdInCustomize refuses are left out.
std::vector<CString> CVFrameWnd::GetCustomizeList() {
  std::vector<CString> lines;
  if (!CanCustomizeToolBar()) return lines;
  std::vector<CVBaseToolBar*> bars;
  GetToolBarsInCustomize(bars);
  for (CVBaseToolBar* bar : bars) {
    CString caption, line;
    bar->GetWindowText(caption);
    line.Format("%d %s%s", bar->GetDlgCtrlID(), (LPCTSTR)caption, bar->IsUserDefined() ? " user" : "");
    lines.push_back(line);
    for (int i = 0; i < bar->GetCount(); ++i) {
      const CMFCToolBarButton* b = bar->GetButton(i);
      if (b->IsSeparator()) {
        lines.push_back("  -");
        continue;
      }
      if (!IsAvailableCmdInCustomize(b->m_nID, b->m_strText)) continue;
      line.Format("  %u %s%s", b->m_nID, (LPCTSTR)b->m_strText, b->IsVisible() ? "" : " hidden");
      lines.push_back(line);
    }
  }
  return lines;
}

void CVFrameWnd::OnCreatePartSysData(TrelkSysData*) {}

void CVFrameWnd::OnDestroyPartSysData(TrelkSysData*) {}

void CVFrameWnd::OnChangeCurrentXY(int, const PT& pt) { m_ptCurrent = pt; }

void CVFrameWnd::OnChangeCurrentDivision(CVDocument*, DEMDIVISION*) {}

void CVFrameWnd::OnChangeCurrentDocument(CVDocument* pDoc) { m_pCurDoc = pDoc; }

namespace {
// Paints a window and its shown children at their place on a device context whose
// origin is the frame's client corner.
void PrintTree(HWND h, CDC& dc, CWnd* frame) {
  CWnd* w = CWnd::FromHandle(h);
  // A hidden window ends its whole branch, so its children are not painted even if their own
  // visible style is set.
  if (!w || !(w->GetStyle() & WS_VISIBLE)) return;
  CRect r;
  w->GetClientRect(&r);
  w->ClientToScreen(&r);
  frame->ScreenToClient(&r);
  // Puts the window's client corner at the origin: a client area at screen (110, 80) in a frame
  // whose client area starts at (100, 50) is drawn at (10, 30).
  CPoint old = dc.SetViewportOrg(r.left, r.top);
  int saved = dc.SaveDC();
  dc.IntersectClipRect(0, 0, r.Width(), r.Height());
  w->SendMessage(WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT);
  // The state was saved after the origin had moved, so this removes the clipping but leaves the
  // origin shifted; the next line puts that back. The children then start from the frame's origin
  // and work out their own offset.
  dc.RestoreDC(saved);
  dc.SetViewportOrg(old);
  // children from the bottom of the order up, so that the top ones paint last
  std::vector<HWND> kids;
  for (HWND c = ::GetWindow(h, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) kids.push_back(c);
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) PrintTree(*it, dc, frame);
}
}  // namespace

// FALSE when there is no path or window, or when the picture cannot be made or written.
BOOL CVFrameWnd::DrawLayoutToPng(const char* pszModulePath) {
  if (!pszModulePath || !*pszModulePath || !GetSafeHwnd()) return FALSE;
  CRect rc;
  GetClientRect(&rc);
  HDC hdc = svy::CreateRasterDC(rc.Width(), rc.Height(), RGB(171, 171, 171));
  if (!hdc) return FALSE;
  CDC dc;
  dc.Attach(hdc);
  std::vector<HWND> kids;
  for (HWND c = ::GetWindow(GetSafeHwnd(), GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) kids.push_back(c);
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (*it != m_hWndMDIClient) PrintTree(*it, dc, this);
  // the floating panes over everything
  for (const std::vector<CBasePane*>* list : {&m_toolBars, &m_panes})
    for (CBasePane* p : *list)
      if (CPaneFrameWnd* mini = p->GetParentMiniFrame()) PrintTree(mini->GetSafeHwnd(), dc, this);
  // The picture must be written before the device context holding it is deleted.
  BOOL ok = svy::SavePng(hdc, svy::ToOsPath(pszModulePath)) ? TRUE : FALSE;
  dc.DeleteDC();
  return ok;
}
