/*
 * Checks the survey frame's toolbars after the module has started: button labels, text and image
 * flags, visibility, and the drop-down buttons that stand in for plain ones. Show turns a button
 * into one line of text, so a whole button is compared with a single literal. Tests change a bar
 * and call OnReset or RestoreOriginalState, since that is where labels and drop-downs are put in
 * place. The rest checks drop-down buttons created through their runtime class and which main bar
 * is offered in lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "documents/SvyModule.h"
#include "frame/CVSvyAskBar.h"
#include "frame/CVSvyDBSheetBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "frame/CVSvyMainBar.h"
#include "frame/CVSvySnapToolBar.h"
#include "frame/SvyMenuButtons.h"
#include "framelib/CVApp.h"
#include "tests/frame/ModuleFrame.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"

namespace {

// The survey frame of a first start, with the module started.
class SvyToolBars : public svytest::ModuleFrame<CVSvyFrameWnd> {};

// A command the bar lacks has a negative index, for which GetButton returns null; Show then gives
// "none", as expected for 32861 on the part bar.
CMFCToolBarButton* Button(CMFCToolBar* bar, UINT id) { return bar->GetButton(bar->CommandToIndex(id)); }

// A button as "text|text flag|image|hidden|class|items", the items "id text" or "-".
std::string Show(CMFCToolBarButton* b) {
  if (!b) return "none";
  // Both flags share one field: "TI" is text with image, "-I" image alone, "T-" text alone.
  std::string s = CString(b->m_strText).Utf8() + "|" + (b->m_bText ? "T" : "-") + (b->m_bImage ? "I" : "-") + "|" +
                  (b->IsVisible() ? "shown" : "hidden") + "|" + b->GetRuntimeClass()->m_lpszClassName;
  // This field appears for menu buttons only: "drop" when a click just opens the menu, "arrow"
  // when the button also has a command of its own.
  if (auto* m = dynamic_cast<CVToolBarMenuButton*>(b)) s += m->m_bDropDownMenu ? "|drop" : "|arrow";
  if (auto* d = dynamic_cast<CVDynamicMenuToolBarButton*>(b)) {
    // The list has to be filled before it is read. A button whose list stays empty ends at "drop",
    // as the import and export rows below do.
    d->SetupCommandLists();
    for (const auto& c : d->GetCommands())
      s += c->IsSeparator() ? " -" : " " + std::to_string(c->m_nID) + " " + CString(c->m_strText).Utf8();
  }
  return s;
}

TEST_F(SvyToolBars, ResetsLabelTheButtonsAndPutTheDropDownsInPlace) {
  struct Case {
    CMFCToolBar* bar;
    UINT id;
    const char* shown;
  } cases[] = {
      {frame->PAskBar(), 33737, "距離・角度|-I|shown|CMFCToolBarButton"},
      {frame->PAskBar(), 33743, "面積[画地]|-I|shown|CMFCToolBarButton"},
      {frame->PAskBar(), 33744, "面積[境界]|-I|shown|CMFCToolBarButton"},
      {frame->PAskBar(), 33740, "|-I|shown|CMFCToolBarButton"},
      {frame->PDBSheetBar(), 33542, "座標DBシート|TI|shown|CMFCToolBarButton"},
      {frame->PDBSheetBar(), 33543, "野帳DBシート|TI|shown|CMFCToolBarButton"},
      {frame->PDBSheetBar(), 33545, "画地属性DBシート|TI|shown|CMFCToolBarButton"},
      {frame->PDBSheetBar(), 33544, "画地一覧|TI|shown|CMFCToolBarButton"},
      {frame->PSvyPartMainBar(), 32773, "新規作成|TI|shown|CMFCToolBarButton"},
      {frame->PSvyPartMainBar(), 32774, "開く|TI|shown|CMFCToolBarButton"},
      {frame->PSvyPartMainBar(), 32858, "測量インポート|-I|hidden|CSvyImportMenuButton|drop"},
      {frame->PSvyPartMainBar(), 32859, "測量エクスポート|-I|hidden|CSvyExportMenuButton|drop"},
      {frame->PSvyPartMainBar(), 32860, "CADインポート|-I|hidden|CCadImportMenuButton|drop"},
      {frame->PSvyPartMainBar(), 32861, "none"},
      {frame->PSvyPartMainBar(), 33053, "元に戻す|TI|shown|CMFCToolBarButton"},
      {frame->PSvyPartMainBar(), 33054, "やり直す|TI|shown|CMFCToolBarButton"},
      {frame->PSvyPartMainBar(), 33024, "|-I|hidden|CMFCToolBarButton"},
      {frame->PSvyPartMainBar(), 33429, "|-I|hidden|CMFCToolBarButton"},
      {frame->PSvyPartMainBar(), 33440, "|-I|hidden|CMFCToolBarButton"},
      {frame->PSvyPartMainBar(), 33410, "|-I|shown|CMFCToolBarButton"},
      {frame->PSvyCadMainBar(), 32861, "CADエクスポート|-I|hidden|CCadExportMenuButton|drop"},
      {frame->PSvyCadMainBar(), 57634, "|-I|hidden|CMFCToolBarButton"},
      {frame->PSvyCadMainBar(), 33150, "|-I|hidden|CMFCToolBarButton"},
      {frame->PSvyCadMainBar(), 33428, "|-I|shown|CMFCToolBarButton"},
      {frame->PSnapBar(), 33836,
       "...|T-|shown|CSnapSubMenuButton|drop 33135 任意点（フリー）は取得しない 33134 "
       "文字矩形をピック対象外にする 33118 選択対象外図形をピックしない 33117 "
       "線上スナップを他のモードと併用する"},
  };
  for (int round = 0; round < 2; ++round) {  // as made, and after a reset
    // The first round sees the bars as the frame made them, the second after RestoreOriginalState,
    // so a label or drop-down that was set only at creation would fail in round 1.
    for (const Case& c : cases) EXPECT_EQ(Show(Button(c.bar, c.id)), c.shown) << c.id << " round " << round;
    for (CMFCToolBar* bar :
         {(CMFCToolBar*)frame->PAskBar(), (CMFCToolBar*)frame->PDBSheetBar(), (CMFCToolBar*)frame->PSvyPartMainBar(),
          (CMFCToolBar*)frame->PSvyCadMainBar(), (CMFCToolBar*)frame->PSnapBar()})
      bar->RestoreOriginalState();
  }
}

TEST_F(SvyToolBars, ABarLackingACommandSkipsIt) {
  CVSvyAskBar* ask = frame->PAskBar();
  // With 33743 gone, the reset must pass over it and still label the buttons around it; 33744 is
  // checked for that below.
  ask->RemoveButton(ask->CommandToIndex(33743));
  // Blanked so that the label found afterwards can only come from the reset.
  Button(ask, 33737)->m_strText = "";
  Button(ask, 33737)->m_bText = TRUE;  // the inquiry bar leaves the text flag as it is
  ask->OnReset();
  EXPECT_EQ(Show(Button(ask, 33737)), "距離・角度|TI|shown|CMFCToolBarButton");
  EXPECT_EQ(Show(Button(ask, 33744)), "面積[境界]|-I|shown|CMFCToolBarButton");
  CVSvySnapToolBar* snap = frame->PSnapBar() ? static_cast<CVSvySnapToolBar*>(frame->PSnapBar()) : nullptr;
  ASSERT_NE(snap, nullptr);
  snap->RemoveButton(snap->CommandToIndex(33836));
  snap->OnReset();
  // The reset puts the drop-down in place of an existing button and does not add one where the
  // command was removed.
  EXPECT_LT(snap->CommandToIndex(33836), 0);
}

TEST_F(SvyToolBars, TheAlignButtonsDropDownTheirModuleMenus) {
  CVSvyMainBar* bar = frame->PSvyPartMainBar();
  // Inserted as plain buttons without an image, so the menu classes expected below show that
  // OnReset replaced them. A lone "-" in the expected text is a separator.
  bar->InsertButton(CMFCToolBarButton(33179, -1));
  bar->InsertButton(CMFCToolBarButton(33178, -1));
  bar->OnReset();
  EXPECT_EQ(Show(Button(bar, 33179)),
            "|-I|shown|CVAlignMenuButton|drop 33183 上寄せ 33184 中央寄せ 33185 下寄せ - 33187 上下均等");
  EXPECT_EQ(Show(Button(bar, 33178)),
            "|-I|shown|CHAlignMenuButton|drop 33180 左寄せ 33181 中央寄せ 33182 右寄せ - 33186 左右均等");
  // a missing menu resource gives no list
  struct Missing : CSvyModuleMenuButton {
    BOOL SetupCommandLists() override { return SetupModuleMenu(4383); }
  } missing;
  missing.CreateFromMenu(nullptr);
  // Failure has to show in both ways: the return value is false and the command list stays empty.
  EXPECT_FALSE(missing.SetupCommandLists());
  EXPECT_TRUE(missing.GetCommands().empty());
}

TEST_F(SvyToolBars, ACopyThroughTheClassRecordKeepsTheMenuPath) {
  for (CRuntimeClass* rc : {RUNTIME_CLASS(CSvyImportMenuButton), RUNTIME_CLASS(CSvyExportMenuButton),
                            RUNTIME_CLASS(CCadImportMenuButton), RUNTIME_CLASS(CCadExportMenuButton)}) {
    // Looked up by name and created without arguments, as MFC does when it copies or loads a
    // button, so the menu path must be set by the default constructor. The unique_ptr owns the new
    // object.
    std::unique_ptr<CObject> made(CRuntimeClass::FromName(rc->m_lpszClassName)->CreateObject());
    auto* b = dynamic_cast<CVDynamicMenuToolBarButton*>(made.get());
    ASSERT_NE(b, nullptr);
    // ASSERT, as the elements are read by index next: the first text is the menu, the second the
    // entry within it.
    ASSERT_EQ(b->GetMenuTexts().GetSize(), 2);
    // The texts are held in Shift-JIS, so the literal is converted before it is compared.
    EXPECT_EQ(b->GetMenuTexts()[0], SJIS("ファイル")) << rc->m_lpszClassName;
  }
  std::unique_ptr<CObject> made(RUNTIME_CLASS(CCadExportMenuButton)->CreateObject());
  EXPECT_EQ(static_cast<CVDynamicMenuToolBarButton*>(made.get())->GetMenuTexts()[1], SJIS("CADデータの エクスポート"));
}

TEST_F(SvyToolBars, OnlyTheMainBarOfTheActiveKindIsOfferedInLists) {
  // no document: the part bar's kind
  EXPECT_TRUE(frame->PSvyPartMainBar()->AllowShowOnList());
  EXPECT_FALSE(frame->PSvyCadMainBar()->AllowShowOnList());
  EXPECT_EQ(frame->PSvyCadMainBar()->IsForCad(), 1);
  EXPECT_EQ(frame->PSvyPartMainBar()->IsForCad(), 0);
}

}  // namespace
