// The survey frame's tool bars and panes: made in a fixed order, each handed to the frame
// library, then docked at their places of a first start. A step that fails stops its
// chain; what was made is still docked.
#include <set>

#include "documents/SvyModule.h"
#include "frame/CVSvy3DViewBar.h"
#include "frame/CVSvyAskBar.h"
#include "frame/CVSvyBar.h"
#include "frame/CVSvyCategoryMenuToolBar.h"
#include "frame/CVSvyClassicBar.h"
#include "frame/CVSvyDBSheetBar.h"
#include "frame/CVSvyDataBar.h"
#include "frame/CVSvyDbBar.h"
#include "frame/CVSvyDrawSwBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "frame/CVSvyKktBar.h"
#include "frame/CVSvyLinkMenuToolBar.h"
#include "frame/CVSvyMainBar.h"
#include "frame/CVSvyMenuBar.h"
#include "frame/CVSvyMenuObj.h"
#include "frame/CVSvySnapToolBar.h"
#include "framelib/CDockingPanesRow.h"
#include "framelib/CVAlignToolBar.h"
#include "framelib/CVAllWinPane.h"
#include "framelib/CVAttrToolBar.h"
#include "framelib/CVCadAttrBar.h"
#include "framelib/CVCadPositionBar.h"
#include "framelib/CVCadViewBar.h"
#include "framelib/CVCmdPane.h"
#include "frame/CVDmFilterBar.h"
#include "framelib/CVDspSwToolBar.h"
#include "framelib/CVMiniCmdPane.h"
#include "framelib/CVOutputPane.h"
#include "framelib/CVPartPane.h"
#include "framelib/CVSelectSwPane.h"
#include "framelib/CVSnapSwPane.h"
#include "framelib/CVSvyFlowBar.h"
#include "framelib/CVSvyNaviBar.h"
#include "framelib/CVSvyRoadBar.h"
#include "framelib/CVZoomWinPane.h"
#include "launcher/CVSvyWinsCadBar.h"
#include "mfc/CDynLinkLibrary.h"
#include "win32/Mbcs.h"

namespace {
// Sides a bar or pane may be docked at. A bar given kTopBottom cannot be docked at the left or
// right edge of the frame.
const DWORD kAny = CBRS_ALIGN_ANY;
const DWORD kTopBottom = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;

// The rectangle is in screen coordinates and needs a window that already exists. The callers take
// only its width and height, to float a bar or pane at the size it has now.
CRect WindowRectOf(CWnd* p) {
  CRect r;
  p->GetWindowRect(&r);
  return r;
}
}  // namespace

// ---- tool bars

template <class Bar>
BOOL CVSvyFrameWnd::CreateStdBar(Bar*& member, UINT nID, UINT nResID, const char* pszCaption, int nForCad) {
  // Bar is deduced from the type of the member passed in, so that type decides which class is
  // made. The member is written only on the last step: after a failure it keeps its null, and
  // docking and the getters see the bar as absent.
  auto* bar = new Bar;
  // Tested at compile time: a bar class without SetForCad skips the call and nForCad has no effect
  // on it. The flag is set before Create, so it already holds while the window and its buttons are
  // made.
  if constexpr (requires { bar->SetForCad(0); }) bar->SetForCad(nForCad);
  // Must come before Create, which looks up nResID; the bar's resource is in the survey module,
  // not in the program that hosts it.
  bar->SetResourceHandle(GetSvyModuleInstance());
  if (!bar->Create(this, nID, nResID, TBSTYLE_FLAT, SVY_STANDARD_BAR_STYLE)) {
    delete bar;  // never appended: still ours
    return FALSE;
  }
  bar->SetWindowText(pszCaption);
  AppendToolBar(bar);
  member = bar;
  return TRUE;
}

BOOL CVSvyFrameWnd::CreateSvyMainBar() {
  // The part and CAD main bars are two objects of one class, told apart by the flag 0 or 1 and by
  // their resources. If the CAD bar fails, the part bar is already appended and kept in its
  // member, so DockToolBars can meet one without the other.
  CVSvyMainBar* part = nullptr;
  CVSvyMainBar* cad = nullptr;
  if (!CreateStdBar(part, 4104, 4354, SJIS("標準"), 0)) return FALSE;
  m_pPartMainBar = part;
  if (!CreateStdBar(cad, 4105, 4355, SJIS("標準"), 1)) return FALSE;
  m_pCadMainBar = cad;
  return TRUE;
}

void CVSvyFrameWnd::DeleteCmdMenus() {
  // The frame owns both menu objects. Deleting null does nothing and both members are cleared, so
  // this may be called with either menu absent and more than once.
  delete m_pPartMenuObj;
  delete m_pCadMenuObj;
  m_pPartMenuObj = m_pCadMenuObj = nullptr;
}

BOOL CVSvyFrameWnd::CreateCmdMenuBar() {
  // Runs before the menus are loaded, so that files it puts in place are there for the two loads
  // below.
  CopyMissingMenuConditionFiles();
  m_pPartMenuObj = new CVSvyMenuObj;
  m_pCadMenuObj = new CVSvyMenuObj;
  // Both menus are needed, whatever document is opened later. When the part menu fails, the CAD
  // one is not tried and both objects are dropped. The FALSE also ends CreateToolBars, so none of
  // the bars after this step is made.
  if (!LaodPartMenuObj(m_pPartMenuObj) || !LaodCadMenuObj(m_pCadMenuObj)) {
    DeleteCmdMenus();
    return FALSE;
  }
  auto* cat = new CVSvyCategoryMenuToolBar;
  auto* link = new CVSvyLinkMenuToolBar;
  cat->SetResourceHandle(GetSvyModuleInstance());
  link->SetResourceHandle(GetSvyModuleInstance());
  // The two bars stand or fall together. Neither has been appended yet, so both are still ours to
  // delete, even when the category bar's window was made and only the sub-menu bar failed.
  if (!cat->Create(this, 4106, TBSTYLE_FLAT, SVY_MENU_BAR_STYLE) ||
      !link->Create(this, 4107, TBSTYLE_FLAT, SVY_MENU_BAR_STYLE)) {
    delete cat;
    delete link;
    DeleteCmdMenus();
    return FALSE;
  }
  cat->SetWindowText(SJIS("測量メニュー"));
  link->SetWindowText(SJIS("測量サブメニュー"));
  AppendToolBar(cat);
  AppendToolBar(link);
  // Set together and only here in this step, so after it the two members are either both null or
  // both valid; DockToolBars relies on that pair.
  m_pCategoryBar = cat;
  m_pLinkBar = link;
  // The pictures of the right-hand buttons come from the current default resource module, unlike
  // the bar's own resources, which were set to the survey module above.
  link->LoadRightButtonToolBarForImage(AfxGetResourceHandle(), 4365);
  link->InsertRightButton(33565, 1, -1, 1, SJIS("計算書作成"));
  link->InsertRightButton(33635, 1, -1, 1, SJIS("ﾊﾟｰﾄ一覧"));
  link->InsertRightButton(32770, 1, -1, 1, SJIS("作業終了"));
  // The category bar is given its partner before Setup fills it. It starts with the part menu;
  // ReLoadSvyCategoryMenuToolBar later changes the menu to suit the active document's kind.
  cat->m_pLinkBar = link;
  cat->Setup(m_pPartMenuObj);
  cat->SetMenuType(GetSvyMenuBarType(TRUE));
  return TRUE;
}

BOOL CVSvyFrameWnd::CreateSvyBar() { return CreateStdBar(m_pSvyBar, 4108, 4356, SJIS("測量設定")); }
BOOL CVSvyFrameWnd::CreateAskBar() { return CreateStdBar(m_pAskBar, 4109, 4357, SJIS("チェック計算")); }
BOOL CVSvyFrameWnd::CreateDBSheetBar() { return CreateStdBar(m_pDBSheetBar, 4110, 4361, SJIS("ＤＢシート")); }
BOOL CVSvyFrameWnd::CreateAttrBar() { return CreateStdBar(m_pAttrBar, 4111, 4358, SJIS("図形属性")); }
BOOL CVSvyFrameWnd::CreateDspSwBar() { return CreateStdBar(m_pDspSwBar, 4112, 4359, SJIS("図形表示設定")); }

BOOL CVSvyFrameWnd::CreateSnapBar() {
  // The local pointer has the survey class, because CreateStdBar makes an object of the pointer's
  // type. Passing m_pSnapBar directly would make a plain CVSnapToolBar instead.
  CVSvySnapToolBar* bar = nullptr;
  if (!CreateStdBar(bar, 4113, 4360, SJIS("ピック"))) return FALSE;
  m_pSnapBar = bar;
  return TRUE;
}

BOOL CVSvyFrameWnd::CreateAlignBar() { return CreateStdBar(m_pAlignBar, 4120, 4366, SJIS("整列")); }

// A classic bar: made without a resource module of its own; its switch cleared first.
template <class Bar, class Make>
BOOL CVSvyFrameWnd::CreateClassicBar(Bar*& member, const char* pszCaption, Make make) {
  // The Create calls of the classic bars differ in their arguments, so the caller passes the call
  // as make; its result counts as failure when zero. As in CreateStdBar, the member is written
  // only after the bar was appended.
  auto* bar = new Bar;
  // The branch is chosen at compile time by whether the class has m_bRaisedButtons. A class
  // without it must have m_bFitDialog, or the template does not compile for it.
  if constexpr (requires { bar->m_bRaisedButtons; }) bar->m_bRaisedButtons = 0;
  else bar->m_bFitDialog = 0;
  if (!make(bar)) {
    delete bar;
    return FALSE;
  }
  bar->SetWindowText(pszCaption);
  AppendToolBar(bar);
  member = bar;
  return TRUE;
}

BOOL CVSvyFrameWnd::CreateSvyMenuBar() {
  return CreateClassicBar(m_pSvyMenuBar, SJIS("クラシック測量メニュー"),
                          [&](CVSvyMenuBar* b) { return b->CreateBar(this) != 0; });
}

BOOL CVSvyFrameWnd::CreateSvyClassicBar() {
  return CreateClassicBar(m_pSvyClassicBar, SJIS("クラシック測量設定"), [&](CVSvyClassicBar* b) {
    return b->Create(this, TBSTYLE_FLAT, SVY_MENU_BAR_STYLE, CRect(0, 0, 0, 0));
  });
}

BOOL CVSvyFrameWnd::CreateSvyDbBar() {
  return CreateClassicBar(m_pSvyDbBar, SJIS("クラシック測量ＤＢ"), [&](CVSvyDbBar* b) {
    return b->Create(this, TBSTYLE_FLAT, SVY_MENU_BAR_STYLE, CRect(0, 0, 0, 0));
  });
}

BOOL CVSvyFrameWnd::CreateSvyDataBar() {
  return CreateClassicBar(m_pSvyDataBar, SJIS("クラシック測量データ操作"), [&](CVSvyDataBar* b) {
    return b->Create(this, TBSTYLE_FLAT, SVY_MENU_BAR_STYLE, CRect(0, 0, 0, 0));
  });
}

BOOL CVSvyFrameWnd::CreateCadAttrBar() {
  return CreateClassicBar(m_pCadAttrBar, SJIS("クラシック図形属性"), [&](CVCadAttrBar* b) {
    return b->Create(this, 4117, TBSTYLE_FLAT, SVY_MENU_BAR_STYLE, CRect(0, 0, 0, 0));
  });
}

BOOL CVSvyFrameWnd::CreateCadPositionBar() {
  return CreateClassicBar(m_pCadPositionBar, SJIS("クラシック座標位置"),
                          [&](CVCadPositionBar* b) { return b->Create(this, 4118); });
}

BOOL CVSvyFrameWnd::CreateCadViewBar() {
  return CreateClassicBar(m_pCadViewBar, SJIS("クラシック表示"), [&](CVCadViewBar* b) {
    return b->Create(this, 4119, TBSTYLE_FLAT, SVY_MENU_BAR_STYLE, CRect(0, 0, 0, 0));
  });
}

BOOL CVSvyFrameWnd::CreateRoadBar() {
  // Uses neither helper: no resource module is set and no switch is cleared on this bar. Failure
  // handling is the same, with m_pRoadBar left null.
  auto* bar = new CVSvyRoadBar;
  if (!bar->Create(this)) {
    delete bar;
    return FALSE;
  }
  bar->SetWindowText(SJIS("縦横断図面作成"));
  AppendToolBar(bar);
  m_pRoadBar = bar;
  return TRUE;
}

BOOL CVSvyFrameWnd::CreateToolBars() {
  using Step = BOOL (CVSvyFrameWnd::*)();
  // The order of the table is the order in which the bars are made and appended to the frame
  // library. A step that returns FALSE ends the loop, but the bars of earlier steps stay appended
  // and their members stay set. A new bar near the front can therefore keep all later ones from
  // being made if it fails.
  static const Step kSteps[] = {
      &CVSvyFrameWnd::CreateSvyMainBar, &CVSvyFrameWnd::CreateCmdMenuBar,    &CVSvyFrameWnd::CreateSvyBar,
      &CVSvyFrameWnd::CreateAskBar,     &CVSvyFrameWnd::CreateDBSheetBar,    &CVSvyFrameWnd::CreateAttrBar,
      &CVSvyFrameWnd::CreateDspSwBar,   &CVSvyFrameWnd::CreateSnapBar,       &CVSvyFrameWnd::CreateAlignBar,
      &CVSvyFrameWnd::CreateSvyMenuBar, &CVSvyFrameWnd::CreateSvyClassicBar, &CVSvyFrameWnd::CreateSvyDbBar,
      &CVSvyFrameWnd::CreateSvyDataBar, &CVSvyFrameWnd::CreateCadAttrBar,    &CVSvyFrameWnd::CreateCadPositionBar,
      &CVSvyFrameWnd::CreateCadViewBar, &CVSvyFrameWnd::CreateRoadBar,
  };
  for (Step step : kSteps)
    if (!(this->*step)()) return FALSE;
  // Reached only when every step succeeded. The extra pictures are added first, so that the green
  // in them is cleared too by the next call.
  CVBaseToolBar::AddImageCollection(4353, 0, 0, 0, 0, 0);
  // The result is ignored on purpose of the chain: an empty picture list gives FALSE here but does
  // not make the creation of the bars fail.
  ClearGreenOfSharedImages();
  return TRUE;
}

// ---- panes

template <class Pane, class Make>
BOOL CVSvyFrameWnd::CreatePaneStep(Pane*& member, const char* pszCaption, Make make) {
  // The pane counterpart of CreateClassicBar. While make runs, the member is still null, so code
  // called from the pane's own creation cannot reach the pane through the frame's getter.
  auto* pane = new Pane;
  if (!make(pane)) {
    delete pane;
    return FALSE;
  }
  pane->SetWindowText(pszCaption);
  // The window is shown before it is appended; DockPanes later hides the panes that should not be
  // seen at first.
  pane->ShowWindow(SW_SHOW);
  AppendPane(pane);
  member = pane;
  return TRUE;
}

BOOL CVSvyFrameWnd::Create3DViewPane() {
  return CreatePaneStep(m_p3DViewBar, SJIS("3Dビュー"), [&](CVSvy3DViewBar* p) { return p->CreateBar(this) != 0; });
}
BOOL CVSvyFrameWnd::CreateCmdPane() {
  return CreatePaneStep(m_pCmdPane, SJIS("コマンドパレット"), [&](CVCmdPane* p) { return p->Create(this); });
}
BOOL CVSvyFrameWnd::CreateMiniCmdPane() {
  return CreatePaneStep(m_pMiniCmdPane, SJIS("ミニコマンドパレット"),
                        [&](CVMiniCmdPane* p) { return p->Create(this, 4123); });
}
BOOL CVSvyFrameWnd::CreatePartPane() {
  return CreatePaneStep(m_pPartPane, SJIS("パート一覧"), [&](CVPartPane* p) { return p->Create(this); });
}
BOOL CVSvyFrameWnd::CreateAllWinPane() {
  if (!CreatePaneStep(m_pAllWinPane, SJIS("全体図"), [&](CVAllWinPane* p) { return p->Create(this); })) return FALSE;
  // The pane is new and does not know the stored mode yet, so it is given here, once the window
  // exists. A failed creation returns earlier, so the pointer is not null.
  ApplyAllWinTempImageMode(m_pAllWinPane, GetDemDrawTempImageMode());
  return TRUE;
}
BOOL CVSvyFrameWnd::CreateZoomWinPane() {
  return CreatePaneStep(m_pZoomWinPane, SJIS("拡大図"), [&](CVZoomWinPane* p) { return p->Create(this); });
}
BOOL CVSvyFrameWnd::CreateOutputPane() {
  return CreatePaneStep(m_pOutputPane, SJIS("情報表示"), [&](CVOutputPane* p) { return p->Create(this); });
}
BOOL CVSvyFrameWnd::CreateSelectSwPane() {
  return CreatePaneStep(m_pSelectSwPane, SJIS("プロパティ"), [&](CVSelectSwPane* p) { return p->Create(this); });
}
BOOL CVSvyFrameWnd::CreateSnapSwPane() {
  return CreatePaneStep(m_pSnapSwPane, SJIS("スナップスイッチ"), [&](CVSnapSwPane* p) { return p->Create(this); });
}
BOOL CVSvyFrameWnd::CreateKktPane() {
  return CreatePaneStep(m_pKktBar, SJIS("画地一覧"), [&](CVSvyKktBar* p) { return p->Create(this); });
}
BOOL CVSvyFrameWnd::CreateDrawSwPane() {
  return CreatePaneStep(m_pDrawSwBar, SJIS("表示フィルタ"), [&](CVSvyDrawSwBar* p) { return p->CreateBar(this) != 0; });
}
BOOL CVSvyFrameWnd::CreateDmFilterPane() {
  return CreatePaneStep(m_pDmFilterBar, SJIS("ＤＭフィルタ"),
                        [&](CVDmFilterBar* p) { return p->CreateDmFilterBar(this) != 0; });
}
BOOL CVSvyFrameWnd::CreateWinsCadPaneStep() { return CreateWinsCadPane() != 0; }
// Must answer TRUE although it makes nothing: FALSE would end the chain in CreatePanes, and the
// navigation and work-flow panes after it would not be made.
BOOL CVSvyFrameWnd::CreateSvyCmdPain() { return TRUE; }  // never made
BOOL CVSvyFrameWnd::CreateNaviPane() {
  return CreatePaneStep(m_pNaviBar, SJIS("ガイドメニュー"), [&](CVSvyNaviBar* p) { return p->Init(this); });
}
BOOL CVSvyFrameWnd::CreateFlowPane() {
  return CreatePaneStep(m_pSvyFlowBar, SJIS("作業フロー"), [&](CVSvyFlowBar* p) { return p->Init(this); });
}

BOOL CVSvyFrameWnd::CreatePanes() {
  using Step = BOOL (CVSvyFrameWnd::*)();
  // Works like the table in CreateToolBars: table order is creation order and the first FALSE ends
  // it. CreateWinsPane is declared with int and still fits the table because BOOL is an int.
  static const Step kSteps[] = {
      &CVSvyFrameWnd::Create3DViewPane, &CVSvyFrameWnd::CreateCmdPane,         &CVSvyFrameWnd::CreateMiniCmdPane,
      &CVSvyFrameWnd::CreatePartPane,   &CVSvyFrameWnd::CreateAllWinPane,      &CVSvyFrameWnd::CreateZoomWinPane,
      &CVSvyFrameWnd::CreateOutputPane, &CVSvyFrameWnd::CreateSelectSwPane,    &CVSvyFrameWnd::CreateSnapSwPane,
      &CVSvyFrameWnd::CreateKktPane,    &CVSvyFrameWnd::CreateDrawSwPane,      &CVSvyFrameWnd::CreateDmFilterPane,
      &CVSvyFrameWnd::CreateWinsPane,   &CVSvyFrameWnd::CreateWinsCadPaneStep, &CVSvyFrameWnd::CreateSvyCmdPain,
      &CVSvyFrameWnd::CreateNaviPane,   &CVSvyFrameWnd::CreateFlowPane,
  };
  for (Step step : kSteps)
    if (!(this->*step)()) return FALSE;
  return TRUE;
}

// ---- docking

void CVSvyFrameWnd::DockToolBars() {
  // Null is accepted here and in the two helpers below, since a stopped creation chain leaves
  // later members null. bDelay TRUE puts off the layout recalculation, which spares one for each
  // bar when several are hidden in a run.
  auto hide = [&](CBasePane* p, BOOL bDelay) {
    if (p) ShowPane(p, FALSE, bDelay, FALSE);
  };
  auto show = [&](CBasePane* p) {
    if (p) ShowPane(p, TRUE, FALSE, FALSE);
  };
  auto arrangeRow = [&](CBasePane* p) {
    // A bar that is absent or sits in no row is passed over.
    if (CDockingPanesRow* row = p ? GetPaneRow(p) : nullptr) row->ArrangePanes(0, 0);
  };
  // 1. the align bar floats hidden
  if (m_pAlignBar) {
    m_pAlignBar->EnableDocking(kAny);
    CRect r = WindowRectOf(m_pAlignBar);
    // The rectangle is given by its edges, so the height is added to the top: a bar of 200 by 30
    // goes to left 0, top 150, right 200, bottom 180.
    m_pAlignBar->FloatPane(CRect(0, 150, r.Width(), 150 + r.Height()), DM_UNKNOWN, false);
    m_pAlignBar->ShowPane(FALSE, FALSE, FALSE);
  }
  // 2. the top row: snap bar and the two main bars, the part one shown
  CBasePane* prev = nullptr;
  // Each bar is docked next to the one docked before it, which DockingToolBar gives back. An
  // absent bar is skipped without breaking the run: without the snap bar, the CAD main bar starts
  // the row.
  for (CBasePane* b : {(CBasePane*)m_pSnapBar, (CBasePane*)m_pCadMainBar, (CBasePane*)m_pPartMainBar}) {
    if (!b) continue;
    b->EnableDocking(kAny);
    prev = DockingToolBar(AFX_IDW_DOCKBAR_TOP, b, prev);
  }
  // Both main bars are meant for the same place, so the row is arranged while the part bar is
  // hidden, then the CAD bar is hidden and the part bar shown. If only one of them was made, it
  // stays docked and visible.
  if (m_pCadMainBar && m_pPartMainBar) {
    hide(m_pPartMainBar, FALSE);
    arrangeRow(m_pPartMainBar);
    hide(m_pCadMainBar, FALSE);
    ShowPane(m_pPartMainBar, TRUE, FALSE, TRUE);
  }
  // 3. the menu bars, each a row of its own
  if (m_pCategoryBar && m_pLinkBar) {
    DockingToolBar(0, m_pCategoryBar, nullptr);
    DockingToolBar(0, m_pLinkBar, nullptr);
  }
  // 4. the road bar at the bottom, hidden
  if (m_pRoadBar) {
    // Only the bottom edge is allowed, so the user cannot dock this bar elsewhere.
    m_pRoadBar->EnableDocking(CBRS_ALIGN_BOTTOM);
    DockingToolBar(AFX_IDW_DOCKBAR_BOTTOM, m_pRoadBar, nullptr);
    hide(m_pRoadBar, FALSE);
  }
  auto row = [&](UINT nDock, std::initializer_list<std::pair<CBasePane*, DWORD>> items, bool bHideDelayed) {
    // Starts a row with the first bar that exists and puts the others next to it, in list order.
    // The sides are enabled before each docking, because a bar has to allow an edge before it is
    // docked there.
    CBasePane* p = nullptr;
    for (auto [b, sides] : items) {
      if (!b) continue;
      b->EnableDocking(sides);
      p = DockingToolBar(nDock, b, p);
      if (bHideDelayed) hide(b, TRUE);
    }
  };
  // 5.-8. the bottom rows and the classic bars
  row(AFX_IDW_DOCKBAR_BOTTOM, {{m_pAskBar, kAny}, {m_pDBSheetBar, kAny}, {m_pSvyBar, kAny}}, false);
  row(AFX_IDW_DOCKBAR_BOTTOM, {{m_pDspSwBar, kAny}, {m_pAttrBar, kTopBottom}}, false);
  row(AFX_IDW_DOCKBAR_TOP, {{m_pSvyDataBar, kAny}, {m_pSvyMenuBar, kTopBottom}}, true);
  // All five bars share one row, hidden for now. They are too many to be sized together, which is
  // why the two blocks below show them in part and size them then.
  row(AFX_IDW_DOCKBAR_BOTTOM,
      {{m_pCadViewBar, kAny},
       {m_pCadPositionBar, kAny},
       {m_pCadAttrBar, kAny},
       {m_pSvyDbBar, kAny},
       {m_pSvyClassicBar, kAny}},
      true);
  // 9., 10. the two sets of classic bars of one row take their sizes while only they show
  auto sizeRow = [&](CVBaseToolBar* first) {
    // One bar stands for its whole row. It takes its size first, since ArrangePanes places the
    // bars of the row by the sizes they have.
    if (!first || !GetPaneRow(first)) return;
    first->AdjustSizeImmediate(FALSE);
    arrangeRow(first);
  };
  if (m_pCadAttrBar) {
    // Hidden without delay: the row must already be free of these two bars when it is arranged
    // below.
    hide(m_pSvyClassicBar, FALSE);
    hide(m_pSvyDbBar, FALSE);
    for (CBasePane* b : {(CBasePane*)m_pCadAttrBar, (CBasePane*)m_pCadPositionBar, (CBasePane*)m_pCadViewBar}) show(b);
    sizeRow(m_pCadAttrBar);
    for (CBasePane* b : {(CBasePane*)m_pCadViewBar, (CBasePane*)m_pCadPositionBar, (CBasePane*)m_pCadAttrBar})
      hide(b, FALSE);
  }
  // The second set keeps the position and view bars and has the survey bars in place of the CAD
  // attribute bar. Each block ends with the bars it touched hidden, so the sizes are the only
  // lasting result.
  if (m_pSvyClassicBar || m_pSvyDbBar) {
    hide(m_pCadAttrBar, FALSE);
    for (CBasePane* b : {(CBasePane*)m_pSvyClassicBar, (CBasePane*)m_pSvyDbBar, (CBasePane*)m_pCadPositionBar,
                         (CBasePane*)m_pCadViewBar})
      show(b);
    // The survey settings bar stands for the row when it exists, the database bar otherwise. The
    // casts give both branches one common type.
    sizeRow(m_pSvyClassicBar ? (CVBaseToolBar*)m_pSvyClassicBar : (CVBaseToolBar*)m_pSvyDbBar);
    for (CBasePane* b : {(CBasePane*)m_pCadViewBar, (CBasePane*)m_pCadPositionBar, (CBasePane*)m_pSvyDbBar,
                         (CBasePane*)m_pSvyClassicBar})
      hide(b, FALSE);
  }
}

void CVSvyFrameWnd::DockPanes() {
  auto hideDelayed = [&](CBasePane* p) {
    if (p) ShowPane(p, FALSE, TRUE, FALSE);
  };
  auto floatHidden = [&](CVBasePane* p, CPoint at, CRect size) {
    // Only the width and height of size are used, with at as the new top left corner: a pane of
    // 300 by 400 floated at (50, 100) gets the edges 50, 100, 350, 500. The pane is not tested for
    // null; both callers do that first.
    p->FloatPane(CRect(at.x, at.y, at.x + size.Width(), at.y + size.Height()), DM_UNKNOWN, false);
    p->ShowPaneEx(FALSE, FALSE, FALSE, TRUE);
  };
  // The snap-switch pane is left out and so gets no docking sides here; it is floated in step 5.
  // The launcher panes get all sides for the moment and are narrowed to left and right in step 6,
  // which has to stay after this loop.
  for (CBasePane* p : EnumPanes())
    if (p != m_pSnapSwPane) p->EnableDocking(kAny);
  // 1. the 3D view at the left
  if (m_p3DViewBar) DockingPane(AFX_IDW_DOCKBAR_LEFT, m_p3DViewBar);
  // 2. the right group
  CBasePane* anchor = nullptr;
  // With every pane made, the command pane is docked at the right, the part pane joins it as a
  // tab, and the all-window pane goes below them with the zoom pane as its hidden tab. The anchor
  // is the pane or group the next one is placed against.
  if (m_pCmdPane) {
    DockingPane(AFX_IDW_DOCKBAR_RIGHT, m_pCmdPane);
    anchor = m_pCmdPane;
  }
  if (m_pPartPane) {
    if (anchor) anchor = AttachToPane(anchor, m_pPartPane, DM_SHOW, 0);
    else DockingPane(AFX_IDW_DOCKBAR_RIGHT, m_pPartPane);
    // Covers both a missing command pane and an attachment that gave nothing back; the part pane
    // itself then carries the group.
    if (!anchor) anchor = m_pPartPane;
  }
  if (m_pAllWinPane) {
    if (anchor) DockingToPane(anchor, m_pAllWinPane, CBRS_ALIGN_BOTTOM);
    else DockingPane(AFX_IDW_DOCKBAR_RIGHT, m_pAllWinPane);
    anchor = m_pAllWinPane;
  }
  if (m_pZoomWinPane) {
    // With an all-window pane the anchor is that pane, so the zoom pane becomes its tab. Without
    // one it goes below the command and part group, and with no group at all it is docked by
    // itself.
    if (m_pAllWinPane) AttachToPane(anchor, m_pZoomWinPane, DM_SHOW, 0);
    else if (anchor) DockingToPane(anchor, m_pZoomWinPane, CBRS_ALIGN_BOTTOM);
    else DockingPane(AFX_IDW_DOCKBAR_RIGHT, m_pZoomWinPane);
    hideDelayed(m_pZoomWinPane);
  }
  // 3. the mini command pane floats hidden at its size before docking
  if (m_pMiniCmdPane) {
    // Measured first because docking changes the pane's size to fit the frame; the floating window
    // should have the size from before.
    CRect before = WindowRectOf(m_pMiniCmdPane);
    DockingPane(AFX_IDW_DOCKBAR_RIGHT, m_pMiniCmdPane);
    floatHidden(m_pMiniCmdPane, CPoint(50, 100), before);
  }
  // 4. the left group; the anchor is what each attachment gives back
  CBasePane* left = nullptr;
  if (m_pOutputPane) {
    DockingPane(AFX_IDW_DOCKBAR_LEFT, m_pOutputPane);
    left = m_pOutputPane;
  }
  auto attachLeft = [&](CBasePane* p) {
    if (!p) return;
    // Each pane is attached to what the last attachment gave back. Without the output pane there
    // is no anchor, and the panes are docked at the left one by one instead of as tabs.
    if (left) left = AttachToPane(left, p, DM_SHOW, 0);
    else DockingPane(AFX_IDW_DOCKBAR_LEFT, p);
  };
  attachLeft(m_pDrawSwBar);
  // Docked on its own and not made the anchor, so the panes of step 7 still join the output pane's
  // group.
  if (m_pSelectSwPane) DockingPane(AFX_IDW_DOCKBAR_LEFT, m_pSelectSwPane);
  // 5. the snap-switch and DM filter panes float hidden
  for (CVBasePane* p : {(CVBasePane*)m_pSnapSwPane, (CVBasePane*)m_pDmFilterBar})
    if (p) floatHidden(p, CPoint(0, 100), WindowRectOf(p));
  // 6. the launcher panes at the left, hidden
  for (CBasePane* p : {(CBasePane*)m_pWinsBar, (CBasePane*)m_pWinsCadBar}) {
    if (!p) continue;
    // Replaces the sides given to all panes above: the launcher panes may stand only at the left
    // or right.
    p->EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    DockingPane(AFX_IDW_DOCKBAR_LEFT, p);
    hideDelayed(p);
  }
  // 7. the parcel list, navigation and work-flow panes with the left group
  for (CBasePane* p : {(CBasePane*)m_pKktBar, (CBasePane*)m_pNaviBar, (CBasePane*)m_pSvyFlowBar}) attachLeft(p);
  // 8. all of the left hidden
  for (CBasePane* p : {(CBasePane*)m_pOutputPane, (CBasePane*)m_pSelectSwPane, (CBasePane*)m_pSnapSwPane,
                       (CBasePane*)m_pDrawSwBar, (CBasePane*)m_pKktBar, (CBasePane*)m_pNaviBar})
    hideDelayed(p);
  if (m_pSvyFlowBar) {
    // Sets the kind the pane already has, so the value does not change.
    m_pSvyFlowBar->SetKind(m_pSvyFlowBar->GetKind());
    hideDelayed(m_pSvyFlowBar);
  }
  // With this pane hidden, the command, part and all-window panes are the ones left showing.
  hideDelayed(m_p3DViewBar);
  // 9. the survey command pane is never made
}

void CVSvyFrameWnd::ArrangeToolBars() {
  // The rows are collected first and each is kept once: three bars in one row would otherwise have
  // it packed three times. Floating bars have no row to pack.
  std::vector<CDockingPanesRow*> rows;
  for (CBasePane* bar : EnumToolBars()) {
    CDockingPanesRow* row = bar->IsFloating() ? nullptr : GetPaneRow(bar);
    if (row && std::find(rows.begin(), rows.end(), row) == rows.end()) rows.push_back(row);
  }
  for (CDockingPanesRow* row : rows) {
    row->ArrangePanes(0, 0);
    // Comes after the packing. With false the bars stay where they are and their new places become
    // the remembered ones, so a later layout does not move them back to the old gaps.
    row->FixupVirtualRects(false, nullptr);
  }
}
