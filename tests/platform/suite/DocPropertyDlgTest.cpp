// The cabinet's property dialog of a document record: what it shows, what OK takes back and
// what Cancel leaves.
#include "suite/DocPropertyDlg.h"

#include <gtest/gtest.h>

#include "ole/COleDateTime.h"
#include "suite/PelorinDocTable.h"
#include "win32/Mbcs.h"
#include "win32/Responder.h"

namespace {

// Only the third keyword is filled, and the update date is left unset, which the dialog shows as
// "-".
VDocTable::INFO Record() {
  VDocTable::INFO r;
  r.strFileName = "plan.txt";
  r.strTitle = SJIS("地積測量図");
  r.varFileSize = 1234.0;
  r.varRegDate = COleDateTime(2026, 4, 1, 9, 30, 0);
  r.strKeyword[2] = "old";
  return r;
}

// Plays the user: it types a title, the third keyword and a memo, then presses OK or Cancel
// according to ok.
struct Edit : svy::Responder {
  bool ok = true;
  svy::UiDialog shown;
  bool OnDialog(const svy::UiDialog& d, svy::UserHand& hand) override {
    // The copy is taken before any typing, so shown keeps the texts the dialog opened with.
    shown = d;
    hand.SetText(DocPropertyDlg::IDC_TITLE, SJIS("新しい題"));
    hand.SetText(DocPropertyDlg::IDC_KEYWORD1 + 2, SJIS("境界"));
    hand.SetText(DocPropertyDlg::IDC_MEMO, "memo");
    hand.Click(ok ? IDOK : IDCANCEL);
    return false;
  }
};

TEST(DocPropertyDlg, OkTakesTheEditsAndTheRestIsShownAsItIs) {
  VDocTable::INFO r = Record();
  Edit edit;
  // The responder has to be in place before ShowDocProperty, which is answered from OnDialog.
  svy::ResponderScope scope(&edit);
  PelorinDocTable table(1);
  ASSERT_TRUE(table.ShowDocProperty(r, nullptr));
  auto text = [&](int id) {
    const svy::UiControl* c = edit.shown.Find(id);
    return c ? c->text : std::string("<none>");
  };
  EXPECT_EQ(text(DocPropertyDlg::IDC_TITLE), SJIS("地積測量図"));
  EXPECT_EQ(text(DocPropertyDlg::IDC_FILE), "plan.txt");
  EXPECT_EQ(text(DocPropertyDlg::IDC_SIZE), SJIS("1234 バイト"));
  EXPECT_EQ(text(DocPropertyDlg::IDC_REGDATE), "2026/04/01 09:30:00");
  EXPECT_EQ(text(DocPropertyDlg::IDC_UPDDATE), "-");
  EXPECT_EQ(text(DocPropertyDlg::IDC_KEYWORD1 + 2), "old");
  EXPECT_STREQ(r.strTitle, SJIS("新しい題"));
  EXPECT_STREQ(r.strKeyword[2], SJIS("境界"));
  EXPECT_STREQ(r.strMemo, "memo");
  EXPECT_STREQ(r.strFileName, "plan.txt");  // shown only
}

TEST(DocPropertyDlg, CancelLeavesTheRecordAsItWas) {
  VDocTable::INFO r = Record();
  Edit edit;
  edit.ok = false;
  svy::ResponderScope scope(&edit);
  PelorinDocTable table(1);
  EXPECT_FALSE(table.ShowDocProperty(r, nullptr));
  // The same edits were typed as in the OK case, so equality with a fresh Record() shows that none
  // of them reached r.
  EXPECT_TRUE(r == Record());
}

}  // namespace
