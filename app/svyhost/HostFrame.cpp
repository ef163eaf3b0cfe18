#include "svyhost/HostFrame.h"

#include "frame/CVDmFilterBar.h"
#include "frame/CVSvyDrawSwBar.h"

#include "framelib/CDockingPanesRow.h"
#include "framelib/CVAlignToolBar.h"
#include "framelib/CVAttrToolBar.h"
#include "framelib/CVCadAttrBar.h"
#include "framelib/CVCadPositionBar.h"
#include "framelib/CVCadViewBar.h"
#include "framelib/CVCategoryMenuToolBar.h"
#include "framelib/CVClassicToolBar.h"
#include "framelib/CVDspSwToolBar.h"
#include "framelib/CVLinkMenuToolBar.h"
#include "framelib/CVMenuObj.h"
#include "framelib/CVSnapToolBar.h"
#include "framelib/CVStdToolBar.h"
#include "framelib/CVToolBarMenuButton.h"
#include "mfc/CDynLinkLibrary.h"
#include "mfc/CMenu.h"
#include "framelib/CVAllWinPane.h"
#include "framelib/CVCmdPane.h"
#include "framelib/CVMiniCmdPane.h"
#include "framelib/CVOutputPane.h"
#include "framelib/CVPartPane.h"
#include "framelib/CVSelectSwPane.h"
#include "framelib/CVSnapSwPane.h"
#include "framelib/CVZoomWinPane.h"
#include "framelib/CVSvyFlowBar.h"
#include "framelib/CVSvyNaviBar.h"
#include "framelib/CVSvyRoadBar.h"
#include "svyhost/HostSheets.h"
#include "win32/Mbcs.h"

namespace svyhost {

namespace {
struct BarDef {
  UINT id;
  const char* caption;  // UTF-8
  int length;
};
// The row number is the HostFrame::Bar value, so rows and enumerators must stay in the same order.
const BarDef kBars[HostFrame::kBarCount] = {
    {4104, "標準", 240},
    {4105, "標準", 260},
    {4106, "測量メニュー", 300},
    {4107, "測量サブメニュー", 300},
    {4108, "測量設定", 320},
    {4109, "チェック計算", 200},
    {4110, "ＤＢシート", 160},
    {4111, "図形属性", 260},
    {4112, "図形表示設定", 180},
    {4113, "ピック", 200},
    {4120, "整列", 180},
    {4131, "クラシック測量メニュー", 220},
    {4132, "クラシック測量設定", 200},
    {4133, "クラシック測量ＤＢ", 160},
    {4134, "クラシック測量データ操作", 160},
    {4117, "クラシック図形属性", 260},
    {4118, "クラシック座標位置", 220},
    {4119, "クラシック表示", 160},
    {4135, "縦横断図面作成", 300},
};
const BarDef kPanes[HostFrame::kPaneCount] = {
    {4140, "3Dビュー", 0},
    {4141, "コマンドパレット", 0},
    {4123, "ミニコマンドパレット", 0},
    {4142, "パート一覧", 0},
    {4143, "全体図", 0},
    {4144, "拡大図", 0},
    {4145, "情報表示", 0},
    {4146, "プロパティ", 0},
    {4147, "スナップスイッチ", 0},
    {4148, "画地一覧", 0},
    {CVSvyDrawSwBar::kPaneID, "表示フィルタ", 0},
    {CVDmFilterBar::kPaneID, "ＤＭフィルタ", 0},
    {4121, "ZARPHメニュー", 0},
    {4122, "ZARPH CADメニュー", 0},
    {4151, "ガイドメニュー", 0},
    {4152, "作業フロー", 0},
};

const UINT kAny = CBRS_ALIGN_ANY;
// The host's message that hands it parts to select (wParam, lParam as the sender gives).
const UINT kMsgPartSelect = 0x800B;

CRect WindowRectOf(CBasePane* p) {
  CRect r;
  p->GetWindowRect(&r);
  return r;
}
}  // namespace

// Makes an empty strip 28 pixels high. On failure the object is left to the caller, and
// MakeToolBar deletes it.
BOOL HostBar::Create(CWnd* pFrame, UINT nID, LPCTSTR lpszCaption, int nLength) {
  RECT r = {0, 0, nLength, 28};
  if (!CreatePane(lpszCaption, pFrame, r, nID, WS_CHILD | WS_CLIPSIBLINGS | CBRS_GRIPPER | CBRS_ALIGN_TOP))
    return FALSE;
  SetDockSize(28);
  ShowWindow(SW_SHOW);
  return TRUE;
}

BOOL HostPane::Create(CWnd* pFrame, UINT nID, LPCTSTR lpszCaption, int cx, int cy) {
  return CDockablePane::Create(lpszCaption, pFrame, CSize(cx, cy), TRUE, nID,
                               WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_LEFT);
}

namespace {
// The tool-bar resource of each bar the frame library's bars stand in for (0: a plain
// stand-in).
UINT ResourceOf(int bar) {
  switch (bar) {
    case HostFrame::kPartMainBar: return 4354;
    case HostFrame::kCadMainBar: return 4355;
    case HostFrame::kSvyBar: return 4356;
    case HostFrame::kAskBar: return 4357;
    case HostFrame::kDBSheetBar: return 4361;
    case HostFrame::kAttrBar: return 4358;
    case HostFrame::kDspSwBar: return 4359;
    case HostFrame::kSnapBar: return 4360;
    case HostFrame::kAlignBar: return 4366;
    case HostFrame::kSvyClassicBar: return 4362;
    case HostFrame::kSvyDbBar: return 4363;
    case HostFrame::kSvyDataBar: return 4364;
    // Also reached by the menu bars and CAD bars that MakeToolBar creates by their own classes,
    // without a resource from here.
    default: return 0;
  }
}

// A drop-down of the first sub-menu of a module menu.
CVToolBarMenuButton AlignButton(UINT id, UINT menu) {
  CMenu m;
  // If the menu cannot be loaded the button is still made, with a null sub-menu.
  HMENU sub = m.LoadMenu(menu) ? ::GetSubMenu(m, 0) : nullptr;
  CVToolBarMenuButton b(id, sub, CMFCToolBar::GetDefaultImage(id));
  b.m_bDropDownMenu = TRUE;
  return b;
}
}  // namespace

HostFrame::HostFrame() = default;
HostFrame::~HostFrame() = default;

// Runs when the bar is put back to its original state, which CreateToolBars asks for at its end.
// Buttons added anywhere else would be lost when the bar is reset.
void HostMainBar::OnReset() {
  // the two align drop-downs after the bar's own buttons, as the module's main bar has them
  InsertSeparator();
  InsertButton(AlignButton(33179, 4384));
  InsertButton(AlignButton(33178, 4385));
}

CBasePane* HostFrame::MakeToolBar(int i) {
  UINT res = ResourceOf(i);
  const UINT id = kBars[i].id;
  CMFCToolBar* made = nullptr;
  BOOL ok = FALSE;
  if (res) {
    CVBaseToolBar* bar = nullptr;
    if (i == kPartMainBar || i == kCadMainBar) bar = new HostMainBar;
    else if (i == kAttrBar) bar = new CVAttrToolBar;
    else if (i == kDspSwBar) bar = new CVDspSwToolBar;
    else if (i == kSnapBar) bar = new CVSnapToolBar;
    else if (i == kAlignBar) bar = new CVAlignToolBar;
    else if (i >= kSvyClassicBar && i <= kSvyDataBar) bar = new CVClassicToolBar;
    else bar = new CVStdToolBar;
    // This test and the range test for the classic bars above rest on the order of the Bar values;
    // a value inserted among them changes the class and style a bar gets.
    DWORD style = i >= kSvyClassicBar ? SVY_MENU_BAR_STYLE : SVY_STANDARD_BAR_STYLE;
    ok = bar->Create(this, id, res, TBSTYLE_FLAT, style);
    made = bar;
  } else if (i == kCategoryBar || i == kLinkBar) {
    // The cast gives both branches the common base pointer, which the conditional needs to have
    // one type.
    auto* bar = i == kCategoryBar ? (CVMenuToolBar*)new CVCategoryMenuToolBar : new CVLinkMenuToolBar;
    ok = bar->Create(this, id);
    made = bar;
  } else if (i == kCadAttrBar) {
    auto* bar = new CVCadAttrBar;
    ok = bar->Create(this, id);
    made = bar;
  } else if (i == kCadPositionBar) {
    auto* bar = new CVCadPositionBar;
    ok = bar->Create(this, id);
    made = bar;
  } else if (i == kCadViewBar) {
    auto* bar = new CVCadViewBar;
    ok = bar->Create(this, id);
    made = bar;
  }
  if (made) {
    if (ok) {
      made->SetWindowText(svy::Utf8ToCp932(kBars[i].caption).c_str());
      return made;
    }
    delete made;  // the module's resources are not there: a plain stand-in
  }
  auto* bar = new HostBar;
  if (bar->Create(this, id, svy::Utf8ToCp932(kBars[i].caption).c_str(), kBars[i].length)) return bar;
  delete bar;
  return nullptr;
}

LRESULT HostFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Noted before any handling, so commands the sheets take are in the list too. InSendMessage
  // tells a message sent from another thread from one that was posted.
  if (message == WM_COMMAND || message == kMsgPartSelect)
    m_received.push_back({message, wParam, lParam, ::InSendMessage() != FALSE});
  // A command the sheets take ends here with 0; all else, the part selection message included,
  // goes on to the base class.
  if (message == WM_COMMAND && DoHostSheetCommand(*this, LOWORD(wParam))) return 0;
  return CVSvyFrameWnd::WindowProc(message, wParam, lParam);
}

BOOL HostFrame::CreateToolBars() {
  for (int i = 0; i < kBarCount; ++i) {
    if (i == kRoadBar) {  // the road-bar library's own
      auto* road = new CVSvyRoadBar;
      if (!road->Create(this)) {
        delete road;
        return FALSE;
      }
      road->ShowWindow(SW_SHOW);
      AppendToolBar(road);
      m_bars[i] = road;
      SetRoadBar(road);
      continue;
    }
    CBasePane* bar = MakeToolBar(i);
    if (!bar) return FALSE;
    AppendToolBar(bar);
    m_bars[i] = bar;
  }
  // the survey menu in the category bar, its groups' commands in the link bar
  auto* cat = dynamic_cast<CVCategoryMenuToolBar*>(m_bars[kCategoryBar]);
  auto* link = dynamic_cast<CVLinkMenuToolBar*>(m_bars[kLinkBar]);
  if (cat && link) {
    link->LoadRightButtonToolBarForImage(AfxFindResourceHandle(MAKEINTRESOURCE(4365), RT_TOOLBAR), 4365);
    link->InsertRightButton(33565, TRUE, -1, TRUE, SJIS("計算書作成"));
    link->InsertRightButton(33635, TRUE, -1, TRUE, SJIS("ﾊﾟｰﾄ一覧"));
    link->InsertRightButton(32770, TRUE, -1, TRUE, SJIS("作業終了"));
    // The link bar is joined before Setup, which fills the category bar from the menu.
    cat->m_pLinkBar = link;
    // Held in a member because Setup is given only a bare pointer; a local object would be gone
    // when this function returns.
    m_menu = std::make_unique<CVMenuObj>();
    if (m_menu->LoadJknFile(3, "StdMenuJknPart.dat", TRUE)) cat->Setup(m_menu.get());
  }
  // the images of the drop-downs and the other commands every bar may show
  CVBaseToolBar::AddImageCollection(4353);
  if (CMFCToolBar::m_Images.IsValid()) {
    // The images are shared by all tool bars. Pure green is named as the transparent colour before
    // the conversion to 32 bits, while the pixels still have it as their key.
    TlkSetImageTransparentColor(&CMFCToolBar::m_Images, RGB(0, 255, 0));
    CMFCToolBar::m_Images.ConvertTo32Bits();
  }
  for (Bar b : {kPartMainBar, kCadMainBar})
    if (auto* bar = dynamic_cast<HostMainBar*>(m_bars[b])) bar->RestoreOriginalState();
  return TRUE;
}

// The frame library's own panes where it has them; stand-ins for the module's.
BOOL HostFrame::CreatePanes() {
  for (int i = 0; i < kPaneCount; ++i) {
    CVBasePane* pane = nullptr;
    BOOL ok = FALSE;
    // Sets the pane and its result together, so that one piece of code after the switch can clean
    // up whichever class was tried.
    auto make = [&](auto* p, auto create) {
      pane = p;
      ok = create(p);
    };
    switch (i) {
      case kCmdPane: make(new CVCmdPane, [&](CVCmdPane* p) { return p->Create(this); }); break;
      case kMiniCmdPane: make(new CVMiniCmdPane, [&](CVMiniCmdPane* p) { return p->Create(this, 4123); }); break;
      case kPartPane: make(new CVPartPane, [&](CVPartPane* p) { return p->Create(this); }); break;
      case kAllWinPane: make(new CVAllWinPane, [&](CVAllWinPane* p) { return p->Create(this); }); break;
      case kZoomWinPane: make(new CVZoomWinPane, [&](CVZoomWinPane* p) { return p->Create(this); }); break;
      case kOutputPane: make(new CVOutputPane, [&](CVOutputPane* p) { return p->Create(this); }); break;
      case kSelectSwPane: make(new CVSelectSwPane, [&](CVSelectSwPane* p) { return p->Create(this); }); break;
      case kSnapSwPane: make(new CVSnapSwPane, [&](CVSnapSwPane* p) { return p->Create(this); }); break;
      case kNaviPane: make(new CVSvyNaviBar, [&](CVSvyNaviBar* p) { return p->Init(this); }); break;
      case kFlowPane: make(new CVSvyFlowBar, [&](CVSvyFlowBar* p) { return p->Init(this); }); break;
      // the module's own filter panes
      case kDrawSwPane: make(new CVSvyDrawSwBar, [&](CVSvyDrawSwBar* p) { return p->CreateBar(this); }); break;
      case kDmFilterPane: make(new CVDmFilterBar, [&](CVDmFilterBar* p) { return p->CreateDmFilterBar(this); }); break;
      default:
        make(new HostPane,
             [&](HostPane* p) { return p->Create(this, kPanes[i].id, svy::Utf8ToCp932(kPanes[i].caption).c_str()); });
    }
    if (!ok && (i == kDrawSwPane || i == kDmFilterPane)) {
      // without the module's resources (a module of a test's own) the stand-in takes the place
      delete pane;
      make(new HostPane,
           [&](HostPane* p) { return p->Create(this, kPanes[i].id, svy::Utf8ToCp932(kPanes[i].caption).c_str()); });
    }
    if (!ok) {
      delete pane;
      return FALSE;
    }
    pane->SetWindowText(svy::Utf8ToCp932(kPanes[i].caption).c_str());
    pane->ShowWindow(SW_SHOW);
    AppendPane(pane);
    m_panesOf[i] = pane;
    if (auto* sw = dynamic_cast<CVSvyDrawSwBar*>(pane)) SetDrawSwBar(sw);
    if (auto* dm = dynamic_cast<CVDmFilterBar*>(pane)) SetDmFilterBar(dm);
  }
  return TRUE;
}

// The survey frame's docking of its bars, step by step.
void HostFrame::DockToolBars() {
  auto bar = [&](Bar b) { return m_bars[b]; };
  // A missing bar is passed over. With delay set, the layout is not worked out again at once,
  // which spares work when several bars are hidden in turn.
  auto hide = [&](Bar b, BOOL delay) {
    if (bar(b)) ShowPane(bar(b), FALSE, delay, FALSE);
  };
  auto show = [&](Bar b) {
    if (bar(b)) ShowPane(bar(b), TRUE, FALSE, FALSE);
  };
  if (auto* align = dynamic_cast<CPane*>(bar(kAlignBar))) {
    align->EnableDocking(kAny);
    // The size is taken before floating, so the bar keeps it: one of 180 by 28 floats at 0, 150 to
    // 180, 178. It is then hidden until asked for.
    CRect r = WindowRectOf(align);
    align->FloatPane(CRect(0, 150, r.Width(), 150 + r.Height()), DM_UNKNOWN, false);
    align->ShowPane(FALSE, FALSE, FALSE);
  }
  CBasePane* prev = nullptr;
  // Each bar is docked next to the one before it. A missing bar is skipped without breaking the
  // chain, since prev still names the last one docked.
  for (Bar b : {kSnapBar, kCadMainBar, kPartMainBar}) {
    if (!bar(b)) continue;
    bar(b)->EnableDocking(kAny);
    prev = DockingToolBar(AFX_IDW_DOCKBAR_TOP, bar(b), prev);
  }
  // The two main bars take turns. The row is arranged once while the part bar is hidden, then the
  // CAD bar is hidden and the part bar shown, so only the part bar is visible at the end.
  if (bar(kCadMainBar) && bar(kPartMainBar)) {
    ShowPane(bar(kPartMainBar), FALSE, FALSE, FALSE);
    if (CDockingPanesRow* row = bar(kPartMainBar)->GetPaneRow()) row->ArrangePanes(0, 0);
    ShowPane(bar(kCadMainBar), FALSE, FALSE, FALSE);
    ShowPane(bar(kPartMainBar), TRUE, FALSE, TRUE);
  }
  if (bar(kCategoryBar) && bar(kLinkBar)) {
    DockingToolBar(0, bar(kCategoryBar), nullptr);
    DockingToolBar(0, bar(kLinkBar), nullptr);
  }
  if (bar(kRoadBar)) {
    // The road bar may dock only at the bottom, and it starts hidden.
    bar(kRoadBar)->EnableDocking(CBRS_ALIGN_BOTTOM);
    DockingToolBar(AFX_IDW_DOCKBAR_BOTTOM, bar(kRoadBar), nullptr);
    hide(kRoadBar, FALSE);
  }
  // Docks the bars of one row in the order given, each allowed only on its own sides and each
  // placed by the one before it. The last argument also hides them, with the layout put off.
  auto row = [&](UINT dock, std::initializer_list<std::pair<Bar, UINT>> items, BOOL hideDelayed) {
    CBasePane* p = nullptr;
    for (auto [b, sides] : items) {
      if (!bar(b)) continue;
      bar(b)->EnableDocking(sides);
      p = DockingToolBar(dock, bar(b), p);
      if (hideDelayed) hide(b, TRUE);
    }
  };
  row(AFX_IDW_DOCKBAR_BOTTOM, {{kAskBar, kAny}, {kDBSheetBar, kAny}, {kSvyBar, kAny}}, FALSE);
  row(AFX_IDW_DOCKBAR_BOTTOM, {{kDspSwBar, kAny}, {kAttrBar, CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM}}, FALSE);
  row(AFX_IDW_DOCKBAR_TOP, {{kSvyDataBar, kAny}, {kSvyMenuBar, CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM}}, TRUE);
  row(AFX_IDW_DOCKBAR_BOTTOM,
      {{kCadViewBar, kAny}, {kCadPositionBar, kAny}, {kCadAttrBar, kAny}, {kSvyDbBar, kAny}, {kSvyClassicBar, kAny}},
      TRUE);
  // The CAD bars and the classic bars were docked in one row but are not shown together. Here the
  // classic ones are hidden, the CAD ones shown and the row arranged, so that places are worked
  // out without the others; then all are hidden again.
  if (bar(kCadAttrBar)) {
    hide(kSvyClassicBar, FALSE);
    hide(kSvyDbBar, FALSE);
    for (Bar b : {kCadAttrBar, kCadPositionBar, kCadViewBar}) show(b);
    if (CDockingPanesRow* r = bar(kCadAttrBar)->GetPaneRow()) r->ArrangePanes(0, 0);
    for (Bar b : {kCadViewBar, kCadPositionBar, kCadAttrBar}) hide(b, FALSE);
  }
  // The same for the classic bars with the CAD attribute bar out of the way. One of the two is
  // enough, and the first that exists leads to the row. All of these bars end up hidden.
  if (bar(kSvyClassicBar) || bar(kSvyDbBar)) {
    hide(kCadAttrBar, FALSE);
    for (Bar b : {kSvyClassicBar, kSvyDbBar, kCadPositionBar, kCadViewBar}) show(b);
    CBasePane* first = bar(kSvyClassicBar) ? bar(kSvyClassicBar) : bar(kSvyDbBar);
    if (CDockingPanesRow* r = first->GetPaneRow()) r->ArrangePanes(0, 0);
    for (Bar b : {kCadViewBar, kCadPositionBar, kSvyDbBar, kSvyClassicBar}) hide(b, FALSE);
  }
}

void HostFrame::DockPanes() {
  auto pane = [&](Pane p) { return m_panesOf[p]; };
  auto hideDelayed = [&](Pane p) {
    if (pane(p)) ShowPane(pane(p), FALSE, TRUE, FALSE);
  };
  auto hideSaved = [&](Pane p) {
    if (auto* v = dynamic_cast<CVBasePane*>(pane(p))) v->ShowPaneEx(FALSE, FALSE, FALSE, TRUE);
  };
  // Docking has to be allowed before a pane is docked. Some panes are limited to fewer sides
  // further down.
  for (CBasePane* p : m_panesOf)
    if (p) p->EnableDocking(kAny);
  if (pane(k3DViewPane)) DockingPane(AFX_IDW_DOCKBAR_LEFT, pane(k3DViewPane));
  // The pane that the next one in the right-hand column joins; null until the first of them is
  // docked.
  CBasePane* anchor = nullptr;
  if (pane(kCmdPane)) {
    DockingPane(AFX_IDW_DOCKBAR_RIGHT, pane(kCmdPane));
    anchor = pane(kCmdPane);
  }
  // Joins the anchor as a tab and moves the anchor on, or docks alone when there is none. In that
  // second case the anchor stays null, and the caller sets it.
  auto attachOrDock = [&](CBasePane* p, UINT side) {
    if (anchor) anchor = AttachToPane(anchor, p, DM_SHOW, 0);
    else DockingPane(side, p);
  };
  // Splits the space below the anchor instead of adding a tab. The anchor is not moved here, so
  // the caller does that where later panes should follow.
  auto underOrDock = [&](CBasePane* p) {
    if (anchor) DockingToPane(anchor, p, CBRS_ALIGN_BOTTOM);
    else DockingPane(AFX_IDW_DOCKBAR_RIGHT, p);
  };
  if (pane(kPartPane)) {
    attachOrDock(pane(kPartPane), AFX_IDW_DOCKBAR_RIGHT);
    if (!anchor) anchor = pane(kPartPane);
  }
  if (pane(kAllWinPane)) {
    underOrDock(pane(kAllWinPane));
    anchor = pane(kAllWinPane);
  }
  if (pane(kZoomWinPane)) {
    // The anchor is by now kAllWinPane, so the zoom pane becomes a tab of it and not of the
    // command panes above.
    if (pane(kAllWinPane)) AttachToPane(anchor, pane(kZoomWinPane), DM_SHOW, 0);
    else underOrDock(pane(kZoomWinPane));
    hideDelayed(kZoomWinPane);
  }
  if (auto* mini = dynamic_cast<CPane*>(pane(kMiniCmdPane))) {
    // Measured before docking, which may stretch the pane. A size of 200 by 300 then floats at 50,
    // 100 to 250, 400.
    CRect before = WindowRectOf(mini);
    DockingPane(AFX_IDW_DOCKBAR_RIGHT, mini);
    mini->FloatPane(CRect(50, 100, 50 + before.Width(), 100 + before.Height()), DM_UNKNOWN, false);
    hideSaved(kMiniCmdPane);
  }
  CBasePane* left = nullptr;
  if (pane(kOutputPane)) {
    DockingPane(AFX_IDW_DOCKBAR_LEFT, pane(kOutputPane));
    left = pane(kOutputPane);
  }
  // Gathers panes as tabs on the left, starting from the output pane. Without that pane left stays
  // null, and each one is docked by itself.
  auto attachLeft = [&](Pane p) {
    if (!pane(p)) return;
    if (left) left = AttachToPane(left, pane(p), DM_SHOW, 0);
    else DockingPane(AFX_IDW_DOCKBAR_LEFT, pane(p));
  };
  attachLeft(kDrawSwPane);
  if (pane(kSelectSwPane)) DockingPane(AFX_IDW_DOCKBAR_LEFT, pane(kSelectSwPane));
  // With no side allowed this pane cannot be docked again; it is only floated, by the loop below.
  if (pane(kSnapSwPane)) pane(kSnapSwPane)->EnableDocking(0);
  for (Pane p : {kSnapSwPane, kDmFilterPane}) {
    auto* f = dynamic_cast<CPane*>(pane(p));
    if (!f) continue;
    CRect r = WindowRectOf(f);
    // A pane that cannot float keeps its present place and is not hidden by this loop.
    if (!f->CanFloat()) continue;
    f->FloatPane(CRect(0, 100, r.Width(), 100 + r.Height()), DM_UNKNOWN, false);
    hideSaved(p);
  }
  for (Pane p : {kWinsPane, kWinsCadPane}) {
    if (!pane(p)) continue;
    // Narrows what was allowed for all panes above: these two dock only at the left or right.
    pane(p)->EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    DockingPane(AFX_IDW_DOCKBAR_LEFT, pane(p));
    hideDelayed(p);
  }
  for (Pane p : {kKktPane, kNaviPane, kFlowPane}) attachLeft(p);
  if (auto* flow = dynamic_cast<CVSvyFlowBar*>(pane(kFlowPane))) flow->SetKind(flow->GetKind());
  // These hides put the layout off, and the RecalcLayout at the end settles them in one go. Of the
  // docked panes, kCmdPane, kPartPane and kAllWinPane are not hidden anywhere in this function.
  for (Pane p : {kOutputPane, kSelectSwPane, kSnapSwPane, kDrawSwPane, kKktPane, kNaviPane, kFlowPane, k3DViewPane})
    hideDelayed(p);
  RecalcLayout();
}

}  // namespace svyhost
