// The module's templates of the frame's panes, the parcel list and the launchers: each is
// there with the controls, texts and classes its callers rely on, and is made into a window
// when every class it names is registered.
#include <gtest/gtest.h>

#include "platform/mfc/DialogTestSupport.h"
#include "suite/CBcxGridCtrl.h"
#include "win32/Dialogs.h"
#include "win32/Mbcs.h"
#include "win32/Resources.h"

namespace {

// What a template must at least contain; controls it has beyond those listed are not an error.
struct Expect {
  UINT id;
  const char* caption;                                // UTF-8; null: no caption
  // Null asks only that the control exists, whereas "" demands that its text is empty.
  std::vector<std::pair<int, const char*>> controls;  // id and text (null: any), or class after '@'
};

const Expect kTemplates[] = {
    {10002,
     "抽出の設定",
     {{10012, nullptr},
      {10013, nullptr},
      {10017, nullptr},
      {10032, nullptr},
      {10089, "完全に一致するものを対象とする"},
      {10022, "@SysDateTimePick32"},
      {10024, "@SysDateTimePick32"},
      {IDOK, "検索開始"}}},
    {10005,
     "検索",
     {{10041, nullptr}, {10036, "画地名"}, {10037, "画地No"}, {10097, "全てを検索"}, {IDCANCEL, "閉じる"}}},
    {10007, "ソート", {{10045, nullptr}, {202, "昇順"}, {203, "降順"}}},
    {10008,
     "パートのプロパティ",
     {{176, nullptr}, {177, "編集の許可"}, {179, "計算書出力の許可"}, {10008, nullptr}, {10048, "使用パート(&U)"}}},
    {10011, "画地No一括変更", {{10046, nullptr}, {IDOK, "OK"}}},
    {10018, "並び替え", {{239, "@ScrollBar"}}},
    {10078, "画地パート選択", {{10079, "画地パートの消去(&A)"}, {10084, "属性(&Z)"}}},
    {10085, "画地回転方向変換", {{10086, "右回り(&R)"}, {10088, "反転(&T)"}, {IDCANCEL, "ｷｬﾝｾﾙ"}}},
    {556, nullptr, {{557, nullptr}}},
    {395, nullptr, {{409, "@SysListView32"}, {367, "@SysListView32"}, {374, "展開設定"}, {380, "..."}}},
    {427,
     nullptr,
     {{428, "@SysTreeView32"}, {478, "@msctls_trackbar32"}, {433, "@msctls_updown32"}, {431, "常に表示"}}},
    {430, nullptr, {}},
    {601,
     nullptr,
     {{602, "@SysTabControl32"},
      {603, "@BcxGridView"},
      {605, "@BcxGridView"},
      {552, "@XPsw"},
      {608, "@SysListView32"},
      {720, ""},
      {770, "既存"},
      {607, ""}}},
    {606, nullptr, {}},
    {800, nullptr, {{810, ""}, {820, ""}, {839, ""}, {859, ""}}},
    {10057, nullptr, {{10070, nullptr}}},
    {10059, nullptr, {{10070, nullptr}}},
    {10130, nullptr, {{10133, nullptr}, {10132, "@SysTabControl32"}, {10148, nullptr}}},
    {10131, nullptr, {}},
};

// Looks the class up without creating a window, so a template can be judged before CreateIndirect
// tries it.
bool Registered(const std::string& cls) {
  WNDCLASS wc{};
  return ::GetClassInfo(nullptr, cls.c_str(), &wc) != FALSE;
}

class FrameTemplatesTest : public dlgtest::WindowTest {};

TEST_F(FrameTemplatesTest, EveryTemplateIsThereAndIsMadeWhenItsClassesAre) {
  // Has to run before the loop: without the grid classes, the template that uses BcxGridView would
  // be passed over and the final count would fall short.
  CBcxGridCtrl::RegisterClasses();
  std::string err;
  HINSTANCE h = svy::LoadResourceModule("tamrel-frame-templates.dll", svy::DefaultResourceFolder(), &err);
  ASSERT_NE(h, nullptr) << err;
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr));
  int made = 0;
  for (const Expect& e : kTemplates) {
    // Adds the template's id to each failure message in this round, as the checks below name at
    // most a control.
    SCOPED_TRACE(e.id);
    const svy::DialogTemplate* t = svy::FindDialogTemplate(h, MAKEINTRESOURCE(e.id));
    ASSERT_NE(t, nullptr);
    // The expected texts are UTF-8 in this source and the template's are CP932, so they are
    // converted before comparing. A null caption stands for an empty one.
    EXPECT_EQ(t->caption, e.caption ? svy::Utf8ToCp932(e.caption) : std::string());
    bool allRegistered = true;
    // Goes through all items of the template, not just the listed ones, since a single unknown
    // class would prevent the window from being made.
    for (const auto& item : t->items) allRegistered = allRegistered && Registered(item.className);
    for (const auto& [id, text] : e.controls) {
      auto it =
          std::find_if(t->items.begin(), t->items.end(), [&](const svy::DialogItemTemplate& i) { return i.id == id; });
      // Stops the test here, because the checks below dereference the iterator.
      ASSERT_NE(it, t->items.end()) << id;
      if (text && text[0] == '@') {
        // The '@' is only a mark in the table, so the class name starts one character later.
        EXPECT_EQ(it->className, text + 1) << id;
      } else if (text) {
        EXPECT_EQ(it->text, svy::Utf8ToCp932(text)) << id;
      }
    }
    // The contents have been checked by now, so a template passed over here has only its window
    // untested. It is still not forgiven: made stays behind the table's size and the last
    // expectation fails.
    if (!allRegistered) continue;  // a common control still to come
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(*t, &host, h));
    // Looks for the controls again in the real window, which shows that creation turned each
    // listed item into a child window with its id.
    for (const auto& [id, text] : e.controls) EXPECT_NE(::GetDlgItem(dlg.m_hWnd, id), nullptr) << id;
    dlg.DestroyWindow();
    ++made;
  }
  // every control class of the templates stands
  EXPECT_EQ(made, (int)(sizeof kTemplates / sizeof kTemplates[0]));
  host.DestroyWindow();
}

}  // namespace
