/*
 * Runs the point entry dialog against a real point database with scripted input, then checks the
 * stored record, the settings file, the message boxes and the layout. Each test queues its steps
 * on a responder, and Run() opens the dialog modally while the responder answers it. Steps are
 * queued per dialog, so a dialog that is to be looked at again after a message or a second dialog
 * needs a further entry. The common id mode chooses the first row: 2 puts the name there, 3 the
 * number.
 */
#include "frame/CZaEditDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "documents/SvyModule.h"
#include "suite/TrelkIni.h"
#include "tests/datamodel/BinderFixture.h"
#include "tests/frame/ModuleStart.h"
#include "win32/Clipboard.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/ScriptedResponder.h"
#include "zadb/CSvyZaDB.h"

namespace {

// The rows of the entry dialog from the top, each by its edit (the X/Y row by X).
const int kRowEdits[] = {9002, 9003, 9004, 9006, 9018, 9009, 9007};

// Read as binary so that line ends compare exactly as written. A file that cannot be opened gives
// an empty string.
std::string ReadFile(const std::string& os) {
  std::ifstream f(os, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Converts both corners from screen to dialog coordinates, so places can be compared between runs
// even if the dialog opens elsewhere on the screen.
RECT ClientRect(HWND dlg, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dlg, id), &r);
  POINT a{r.left, r.top}, b{r.right, r.bottom};
  ScreenToClient(dlg, &a);
  ScreenToClient(dlg, &b);
  return {a.x, a.y, b.x, b.y};
}

// The height of the whole window with its frame, not of the client area.
int WindowHeight(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  return r.bottom - r.top;
}

// Opens the binder's system data and a point database on its handle, and keeps the module started
// while a test runs.
class ZaEdit : public svytest::BinderTest {
 protected:
  void SetUp() override {
    BinderTest::SetUp();
    sys = Open();
    ASSERT_NE(sys, nullptr);
    db = std::make_unique<CSvyZaDB>(sys->GetZaDBHandle());
    ASSERT_TRUE(db->IsOpen());
    module = std::make_unique<svytest::ModuleStart>();
    ASSERT_TRUE(module->Attached());
    svy::ClearShownLog();
  }
  void TearDown() override {
    // The database works on a handle of the system data, so it must go before Close().
    db.reset();
    module.reset();
    Close();
    BinderTest::TearDown();
  }
  std::string IniOs() const { return svy::ToOsPath(CZaEditDlg::SettingsPath()); }
  // Takes exactly seven values in the order of the keys in the file: NOPOS, NAMEPOS, XYPOS, ZPOS,
  // TENPOS, GENPOS, NPOS.
  void Settings(const unsigned char (&s)[7]) { ASSERT_TRUE(CZaEditDlg::WriteSettings(s)); }

  // A point of the database with a number, a name and coordinates.
  DWORD AddPoint(DWORD no, const char* name, double x, double y, bool editable = true) {
    // Returns the address of the new record, which tests pass to Run() and use to read the record
    // back. A failed append is reported but does not stop the test.
    SvyZaRec r;
    r.No(no);
    r.Name(name);
    r.XY(x, y);
    r.CanEdit(editable);
    DWORD addr = db->Append(r);
    EXPECT_NE(addr, SVYZA_NOADDR);
    return addr;
  }
  // Without a record the dialog enters a new point, with one it edits that point. After IDOK the
  // address tells where the point is stored. The responder is in force only for the length of this
  // call, so its steps must be queued before.
  INT_PTR Run(svy::ScriptedResponder& user, DWORD* addr, const SvyZaRec* rec = nullptr, DWORD calc = 0,
              DWORD options = 0) {
    svy::ResponderScope scope(&user);
    CZaEditDlg dlg(nullptr, sys, db.get(), rec, calc, addr, options);
    return dlg.DoModal();
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> out;
    for (const auto& s : svy::ShownLog())
      if (s.kind == svy::UiShown::MessageBox) out.push_back(s.text);
    return out;
  }

  TrelkSvySysData* sys = nullptr;
  std::unique_ptr<CSvyZaDB> db;
  std::unique_ptr<svytest::ModuleStart> module;
};

// The rows do not follow the order of the settings: from the top, the fifth obeys NPOS, the sixth
// TENPOS and the seventh GENPOS. With {2, 2, 1, 0, 1, 0, 2} that gives "EED-ED-". The first row is
// shown whatever the settings say, and a calculated point loses the rows after the second together
// with the settings button.
TEST_F(ZaEdit, RowsFollowTheIdModeTheSettingsThePointKindAndWhetherItMayBeEdited) {
  struct Case {
    const char* what;
    WORD idMode;
    unsigned char settings[7];  // NOPOS NAMEPOS XYPOS ZPOS TENPOS GENPOS NPOS
    DWORD calc;
    bool editable;
    const char* shown;    // per row from the top: 'E' enabled, 'D' shown disabled, '-' hidden
    bool settingsButton;  // shown
    bool okEnabled;
  } cases[] = {
      {"name first, all entered", 2, {2, 2, 2, 2, 2, 2, 2}, 0, true, "EEEEEEE", true, true},
      {"name first: NAMEPOS decides the second row", 2, {0, 1, 2, 2, 2, 2, 2}, 0, true, "EDEEEEE", true, true},
      {"name first, NAMEPOS hides", 2, {2, 0, 2, 2, 2, 2, 2}, 0, true, "E-EEEEE", true, true},
      {"number first: NOPOS decides the second row", 3, {0, 2, 2, 2, 2, 2, 2}, 0, true, "E-EEEEE", true, true},
      {"number first, NOPOS display only", 3, {1, 0, 2, 2, 2, 2, 2}, 0, true, "EDEEEEE", true, true},
      {"every row after its own setting", 3, {2, 2, 1, 0, 1, 0, 2}, 0, true, "EED-ED-", true, true},
      {"all seven hidden", 2, {0, 0, 0, 0, 0, 0, 0}, 0, true, "E------", true, true},
      {"a calculated point", 2, {2, 2, 2, 2, 2, 2, 2}, 1, true, "EE-----", false, true},
      {"not editable", 3, {2, 1, 2, 2, 1, 2, 2}, 0, false, "DDDDDDD", true, false},
  };
  // the template's places with every row shown
  std::map<int, RECT> full;
  // Zero until the first case has run. That case supplies the places the later ones are measured
  // against, so it must be one that shows all seven rows.
  int fullHeight = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sys->SetCommonIdMode(c.idMode);
    ASSERT_EQ(sys->ZaGetIdMode((int)c.calc), c.idMode);
    Settings(c.settings);
    // Only the last case stores a point, number 50 + 2 = 52. Until then the database is empty,
    // which is why the cases with the number first can expect 1 as the next number.
    DWORD addr = c.editable ? SVYZA_NOADDR : AddPoint(50 + (DWORD)c.settings[2], "P", 1, 2, false);
    SvyZaRec rec;
    if (!c.editable) db->GetRec(addr, rec);
    svy::ScriptedResponder user;
    std::string shown;
    bool button = false, ok = false;
    std::string firstLabel, firstEditText;
    std::map<int, RECT> places;
    int height = 0;
    // Only reads the dialog. Cancelling is a separate step, so the values are taken before it
    // closes.
    user.Dialog(10074).Do([&](svy::UserHand&, const svy::UiDialog& d) {
      for (int id : kRowEdits) {
        const svy::UiControl* e = d.Find(id);
        shown += !e->visible ? '-' : e->enabled ? 'E' : 'D';
      }
      button = d.Find(9008)->visible;
      ok = d.Find(IDOK)->enabled;
      firstLabel = d.Find(9010)->text;
      firstEditText = d.Find(9002)->text;
      for (int id : {9002, 9003, 9004, 9006, 9018, 9009, 9007, IDOK}) places[id] = ClientRect(d.hwnd, id);
      height = WindowHeight(d.hwnd);
      return true;
    });
    user.Dialog(10074).Click(IDCANCEL);
    EXPECT_EQ(Run(user, &addr, c.editable ? nullptr : &rec, c.calc), IDCANCEL);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(button, c.settingsButton);
    EXPECT_EQ(ok, c.okEnabled);
    EXPECT_EQ(firstLabel, c.idMode == 2 ? SJIS("点名(&M):") : SJIS("点No(&C):"));
    // With the name first the top field starts empty, with the number first it already holds a
    // proposal.
    if (c.editable) {
      EXPECT_EQ(firstEditText, c.idMode == 2 ? "" : "1") << "the next number in the first row";
    }
    if (!fullHeight) {
      full = places;
      fullHeight = height;
      continue;
    }
    // the rows shown keep their order and close up over the hidden ones; the dialog
    // shrinks by what they took
    int taken = 0;
    for (size_t i = 0; i < 7; ++i) {
      int id = kRowEdits[i];
      int next = i + 1 < 7 ? kRowEdits[i + 1] : IDOK;
      if (c.shown[i] == '-') {
        taken += full[next].top - full[id].top;
      } else {
        EXPECT_EQ(places[id].top, full[id].top - taken) << id;
      }
    }
    EXPECT_EQ(places[IDOK].top, full[IDOK].top - taken);
    EXPECT_EQ(height, fullHeight - taken);
  }
}

// The two modes are laid out in turn and compared. The name and number fields trade widths, while
// the upper edit keeps its left edge and the lower one its top.
TEST_F(ZaEdit, NumberFirstSwapsTheEditSizesAndTheLabels) {
  // For each mode the rectangle of the first row's edit and then that of the second.
  std::map<WORD, std::pair<RECT, RECT>> rects;
  for (WORD mode : {2, 3}) {
    sys->SetCommonIdMode(mode);
    svy::ScriptedResponder user;
    user.Dialog(10074).Do([&](svy::UserHand&, const svy::UiDialog& d) {
      rects[mode] = {ClientRect(d.hwnd, 9002), ClientRect(d.hwnd, 9003)};
      EXPECT_EQ(d.Find(9011)->text, mode == 2 ? SJIS("点No(&C):") : SJIS("点名(&M):"));
      return true;
    });
    user.Dialog(10074).Click(IDCANCEL);
    DWORD addr = 0;
    Run(user, &addr);
  }
  auto w = [](const RECT& r) { return r.right - r.left; };
  EXPECT_EQ(w(rects[3].first), w(rects[2].second));
  EXPECT_EQ(w(rects[3].second), w(rects[2].first));
  EXPECT_EQ(rects[3].first.left, rects[2].first.left) << "each keeps its place";
  EXPECT_EQ(rects[3].second.top, rects[2].second.top);
}

// With the name first, 9002 takes the name and 9003 the number. 9004 and 9005 are X and Y, 9006 is
// Z, and 9018, left empty here, is N.
TEST_F(ZaEdit, ANewPointIsStoredWithWhatWasEntered) {
  sys->SetCommonIdMode(2);
  svy::ScriptedResponder user;
  user.Dialog(10074)
      .Do([](svy::UserHand&, const svy::UiDialog& d) {
        EXPECT_EQ(d.caption, SJIS("新規 座標登録"));
        EXPECT_EQ(d.Find(9004)->text, "0") << "a new input point starts at 0";
        return true;
      })
      .SetText(9002, SJIS("基準1"))
      .SetText(9003, "12")
      .SetText(9004, "-1234.5")
      .SetText(9005, "678.25")
      .SetText(9006, "12.3456")
      .SetText(9018, "")
      .Click(IDOK);
  DWORD addr = 0;
  ASSERT_EQ(Run(user, &addr), IDOK);
  SvyZaRec r;
  ASSERT_TRUE(db->GetRec(addr, r));
  EXPECT_EQ(std::string(r.Name()), SJIS("基準1"));
  // The values compare exactly because the text typed and the number in the test stand for the
  // same double.
  EXPECT_EQ(r.No(), 12u);
  EXPECT_EQ(r.X(), -1234.5);
  EXPECT_EQ(r.Y(), 678.25);
  EXPECT_EQ(r.Z(), 12.3456);
  EXPECT_EQ(r.N(), SVYZA_NOVAL) << "an empty field is no value";
  EXPECT_EQ(r.PtKind(), 0);
}

// How the X field of an existing point is changed, and what is stored for X and Y.
TEST_F(ZaEdit, EveryWayOfChangingACoordinateIsTaken) {
  // More decimals than the field shows. X appears as 100.1234568, so the stored value tells
  // whether the dialog kept the original number or read the text back.
  const double x0 = 100.123456789, y0 = 200.987654321;
  struct Case {
    const char* what;
    std::function<void(svy::UserHand&, HWND)> act;
    double x, y;
  } cases[] = {
      {"untouched keeps full precision", [](svy::UserHand&, HWND) {}, x0, y0},
      {"typed", [](svy::UserHand& u, HWND) { u.SetText(9004, "5.5"); }, 5.5, y0},
      {"backspace",
       [](svy::UserHand& u, HWND) {
         u.Focus(9004);
         u.Key(VK_END);
         u.Key(VK_BACK);
       },
       100.123456, y0},
      {"delete key",
       [](svy::UserHand& u, HWND) {
         u.Focus(9004);
         u.Key(VK_HOME);
         u.Key(VK_DELETE);
       },
       0.1234568, y0},
      {"ctrl+v",
       [](svy::UserHand& u, HWND e) {
         u.Focus(9004);
         SendMessage(e, EM_SETSEL, 0, -1);
         u.Key('V', false, true);
       },
       7.25, y0},
      {"shift+insert",
       [](svy::UserHand& u, HWND e) {
         u.Focus(9004);
         SendMessage(e, EM_SETSEL, 0, -1);
         u.Key(VK_INSERT, true);
       },
       7.25, y0},
      {"paste from the menu",
       [](svy::UserHand&, HWND e) {
         SendMessage(e, EM_SETSEL, 0, -1);
         SendMessage(e, WM_PASTE, 0, 0);
       },
       7.25, y0},
      {"cut clears X: both have no value",
       [](svy::UserHand&, HWND e) {
         SendMessage(e, EM_SETSEL, 0, -1);
         SendMessage(e, WM_CUT, 0, 0);
       },
       SVYZA_NOVAL, SVYZA_NOVAL},
      {"cut then undo takes the text shown",
       [](svy::UserHand&, HWND e) {
         SendMessage(e, EM_SETSEL, 0, -1);
         SendMessage(e, WM_CUT, 0, 0);
         SendMessage(e, WM_UNDO, 0, 0);
       },
       100.1234568, y0},
  };
  DWORD no = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Emptied and filled again for each case, since cutting puts the old X text on the clipboard.
    EmptyClipboard();
    CloseClipboard();
    ASSERT_TRUE(svy::SetClipboardText("7.25"));
    // Each case gets a point with a number of its own, as a number in use is refused.
    DWORD addr = AddPoint(no++, "", x0, y0);
    SvyZaRec rec;
    db->GetRec(addr, rec);
    svy::ScriptedResponder user;
    user.Dialog(10074)
        .Do([&](svy::UserHand& u, const svy::UiDialog& d) {
          EXPECT_EQ(d.caption, SJIS("既存 座標編集"));
          c.act(u, GetDlgItem(d.hwnd, 9004));
          return true;
        })
        .Click(IDOK);
    ASSERT_EQ(Run(user, &addr, &rec), IDOK);
    // The message is only built when the check fails, so the first problem is read only if there
    // is one.
    EXPECT_TRUE(user.Problems().empty()) << user.Problems()[0];
    SvyZaRec r;
    ASSERT_TRUE(db->GetRec(addr, r));
    // X may come from parsed text and is allowed a difference in the last bits. Y must be the very
    // same number, or no value.
    EXPECT_DOUBLE_EQ(r.X(), c.x);
    EXPECT_EQ(r.Y(), c.y);
  }
}

// Numbers 7 and 8 are taken, the second by a point in the trash can. Number 3000000 lies above
// what the field accepts, yet the point that already has it may keep it. Changing it to 3000001 is
// refused like any other number out of range.
TEST_F(ZaEdit, RefusedEntriesKeepTheDialogOpen) {
  sys->SetCommonIdMode(2);
  const DWORD other = AddPoint(7, "A", 1, 1);
  const DWORD trashed = AddPoint(8, "B", 1, 1);
  ASSERT_TRUE(db->ToTrashCan(trashed));
  const DWORD big = AddPoint(3000000, "C", 1, 1);
  (void)other;
  struct Case {
    const char* what;
    DWORD editing;  // 0xFFFFFFFF: a new point
    const char* name;
    const char* no;
    bool refused;
    const char* message;  // null: the range message of the field
  } cases[] = {
      {"'#' in the name", SVYZA_NOADDR, "A#1", "20", true, "点名に#は使用できません"},
      {"number 0", SVYZA_NOADDR, "N", "0", true, "点Noに 0 は許されません。"},
      {"another point's number", SVYZA_NOADDR, "N", "7", true, "この点Noはすでに使用されています！"},
      {"a trashed point's number", SVYZA_NOADDR, "N", "8", true, "この点Noはすでに使用されています！"},
      {"a number above the field's range", SVYZA_NOADDR, "N", "1000000", true, nullptr},
      {"its own large number", big, "C", "3000000", false, nullptr},
      {"another large number for it", big, "C", "3000001", true, nullptr},
      {"its own number", other, "A", "7", false, nullptr},
      {"a free number", SVYZA_NOADDR, "N", "9", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    svy::ClearShownLog();
    DWORD addr = c.editing;
    SvyZaRec rec;
    if (addr != SVYZA_NOADDR) db->GetRec(addr, rec);
    // Counted before the dialog opens, so the check at the end shows that a refused new point adds
    // no record and an accepted one adds exactly one.
    const DWORD count = db->GetCnt();
    svy::ScriptedResponder user;
    // A refusal goes through all three steps: OK, the message box answered, and the dialog still
    // open to be cancelled. When the entry is accepted the dialog closes with the first step and
    // the other two are not used, so the result tells the two apart.
    user.Dialog(10074).SetText(9002, svy::Utf8ToCp932(c.name)).SetText(9003, c.no).Click(IDOK);
    user.Button(IDOK);
    user.Dialog(10074).Click(IDCANCEL);
    INT_PTR result = Run(user, &addr, addr == SVYZA_NOADDR ? nullptr : &rec);
    EXPECT_EQ(result, c.refused ? IDCANCEL : IDOK);
    auto boxes = Boxes();
    if (c.refused) {
      ASSERT_EQ(boxes.size(), 1u);
      // Without a given text only the fact that one box appeared is checked.
      if (c.message) {
        EXPECT_EQ(boxes[0], svy::Utf8ToCp932(c.message));
      }
    } else {
      EXPECT_TRUE(boxes.empty()) << boxes[0];
    }
    if (c.editing == SVYZA_NOADDR) {
      EXPECT_EQ(db->GetCnt(), count + (c.refused ? 0 : 1));
    }
  }
}

// Changes three settings from within the entry dialog and checks that the file is written and the
// open dialog is laid out anew. The entry dialog is then cancelled, which does not take the saved
// settings back.
TEST_F(ZaEdit, TheSettingsDialogWritesTheSevenKeysAndLaysTheRowsOutAgain) {
  sys->SetCommonIdMode(3);
  const unsigned char start[7] = {2, 1, 0, 2, 1, 0, 2};
  Settings(start);
  svy::ScriptedResponder user;
  user.Dialog(10074).Click(9008);
  user.Dialog(10076)
      .Do([](svy::UserHand&, const svy::UiDialog& d) {
        // the button of each row checked for 2, 1, 0
        const int checked[] = {9008, 9012, 9016, 9017, 9021, 9025, 9026};
        for (int id : checked) EXPECT_EQ(d.Find(id)->check, BST_CHECKED) << id;
        return true;
      })
      .Check(9010)  // NOPOS hidden
      .Check(9014)  // XYPOS entered
      .Check(9027)  // NPOS display only
      .Click(IDOK);
  std::string shown;
  user.Dialog(10074).Do([&](svy::UserHand&, const svy::UiDialog& d) {
    for (int id : kRowEdits) shown += d.Find(id)->visible ? (d.Find(id)->enabled ? 'E' : 'D') : '-';
    return true;
  });
  user.Dialog(10074).Click(IDCANCEL);
  DWORD addr = 0;
  EXPECT_EQ(Run(user, &addr), IDCANCEL);
  // With the number first NOPOS = 0 hides the second row. X/Y and Z are open for entry, N and
  // TENPOS are display only, and GENPOS stays hidden.
  EXPECT_EQ(shown, "E-EEDD-");
  // Compares the whole file, so the order of the keys and the line ends count as well as the
  // values.
  EXPECT_EQ(ReadFile(IniOs()),
            "[ZaDlgJkn]\r\nNOPOS=0\r\nNAMEPOS=1\r\nXYPOS=2\r\nZPOS=2\r\nTENPOS=1\r\nGENPOS=0\r\nNPOS=1\r\n");
}

TEST_F(ZaEdit, SettingsOtherThanZeroOneTwoReadAsEntered) {
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the settings are read.
  std::ofstream(IniOs(), std::ios::binary)
      << "[ZaDlgJkn]\r\nNOPOS=258\r\nNAMEPOS=-1\r\nXYPOS=x\r\nZPOS=0\r\nTENPOS=1\r\nGENPOS=3\r\n";
  unsigned char s[7];
  CZaEditDlg::ReadSettings(s);
  // 258, -1 and 3 become 2, and so does NPOS, which the file leaves out. Only 0 and 1 come through
  // as they are.
  const unsigned char want[7] = {2, 2, 0, 0, 1, 2, 2};  // no number reads as 0, as the profile gives it
  for (int i = 0; i < 7; ++i) EXPECT_EQ(s[i], want[i]) << i;
  std::filesystem::remove(IniOs());
  CZaEditDlg::ReadSettings(s);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(s[i], 2) << "no file: " << i;
}

// Option 0 puts the focus in the first row, option 1 in the X field, so the name and number rows
// are passed over.
TEST_F(ZaEdit, TheFocusOptionStartsAfterTheSecondRow) {
  for (DWORD options : {0u, 1u}) {
    svy::ScriptedResponder user;
    // Stays 0 if no control has the focus, which matches neither expected id.
    int focused = 0;
    user.Dialog(10074).Do([&](svy::UserHand&, const svy::UiDialog& d) {
      for (const auto& c : d.controls)
        if (c.focused) focused = c.id;
      return true;
    });
    user.Dialog(10074).Click(IDCANCEL);
    DWORD addr = 0;
    Run(user, &addr, nullptr, 0, options);
    EXPECT_EQ(focused, options ? 9004 : 9002) << options;
  }
}

}  // namespace
