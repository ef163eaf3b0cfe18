// The user-list library over the binder open in the host: the parts that use a part, listed by
// program and name, the trashed ones marked, in a dialog over the main window.
#include "framelib/UserListDisp.h"

#include "partdb/CPartDB.h"
#include "partdb/CPartList.h"
#include "platform/framelib/HostFixture.h"
#include "tests/platform/partdb/PartDbFixture.h"
#include "win32/Responder.h"

using namespace svytest;

namespace {

class UserList : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    h = app->GetPartSysData(3)->GetPartDBHandle();
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(PartDB_AddDB(h, parttest::kTraverse, SJIS("基準点"), SJIS("多角"), 0), 0);
    ASSERT_EQ(PartDB_AddDB(h, parttest::kAddCal, SJIS("基準点"), SJIS("追加計算"), 0), 0);
    CPartDB trv(h, parttest::kTraverse), add(h, parttest::kAddCal);
    t = trv.Append(parttest::Traverse("T1", 1, {5}));
    x = add.Append(parttest::AddCal("X", {t, t}));
    y = add.Append(parttest::AddCal("Y", {t}));
    add.Append(parttest::AddCal("Z", {}));
  }
  void* h = nullptr;
  DWORD t = 0, x = 0, y = 0;
};

TEST_F(UserList, TheDialogListsEveryPartThatUsesThePartOnce) {
  struct Look : svy::Responder {
    bool OnDialog(const svy::UiDialog& d, svy::UserHand& hand) override {
      shown = d;
      hand.Click(IDOK);
      return false;
    }
    svy::UiDialog shown;
  } look;
  svy::ResponderScope scope(&look);
  ASSERT_EQ(UserListDisp(t, 0), 2);
  const svy::UiControl* list = look.shown.Find(100);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->items, (std::vector<std::string>{SJIS("追加計算\tX"), SJIS("追加計算\tY")}));
  const svy::UiControl* title = look.shown.Find(101);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, SJIS("「T1」を使用している部品：2"));
  // a part nobody uses shows an empty list; one that is not in the database shows nothing
  EXPECT_EQ(UserListDisp(x, 0), 0);
  look.shown = {};
  EXPECT_EQ(UserListDisp(0xFFFF, 0), -1);
  EXPECT_EQ(look.shown.hwnd, nullptr);
}

TEST_F(UserList, APartInTheTrashCanStillUsesItsPartsAndIsMarked) {
  CPartList list(h);
  ASSERT_TRUE(list.ToTrashCan(x));
  EXPECT_EQ(UserListLines(h, t), (std::vector<std::string>{SJIS("追加計算\tX（削除済み）"), SJIS("追加計算\tY")}));
  EXPECT_TRUE(UserListLines(nullptr, t).empty());
}

}  // namespace
