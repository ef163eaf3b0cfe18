// The classic command menu's tree: what the menu file's lines make of it, line by line,
// and the two menu files the product ships.
#include "frame/CXMenuObj.h"

#include <gtest/gtest.h>

#include <string>

#include "mfc/CException.h"
#include "platform/framelib/FrameTestUtil.h"
#include "suite/TrelkIni.h"
#include "tests/platform/win32/Win32TestUtil.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"

namespace {

// The tree below a node, one node a line: depth in spaces, kind, caption (UTF-8), value.
std::string Dump(const CXMenuObj& node, int depth = 0) {
  std::string s;
  for (int i = 0; i < node.GetCount(); ++i) {
    const CXMenuObj& c = *node.GetAt(i);
    s += std::string((size_t)depth, ' ') + std::to_string(c.m_nKind) + " " + svy::Cp932ToUtf8((LPCSTR)c.m_strCaption) +
         " " + std::to_string(c.m_dwValue) + "\n";
    s += Dump(c, depth + 1);
  }
  return s;
}

class MenuFile : public svytest::FrameFolders {
 protected:
  // Writes a file of the standard settings folder (UTF-8 given, CP932 written).
  void Write(const char* name, const std::string& utf8) {
    svytest::WriteBytes(svy::ToOsPath(TrelkIni().GetTrelkPath(TRELKPATH_STDJKN) + "\\" + name), svy::Utf8ToCp932(utf8));
  }
};

TEST_F(MenuFile, EachLineIsReadIntoTheTreeOrSkipped) {
  struct Case {
    const char* lines;
    const char* tree;
  } cases[] = {
      // the low 8 bits of the kind: 257 starts a tab; 5, 100, 0, 102 and 356 (100) are passed over
      {"257,T,7\r\n4,B,33542\r\n5,x,1\r\n100,x,1\r\n0,x,1\r\n102,x,1\r\n356,x,1\r\n", "1 T 7\n 4 B 33542\n"},
      // buttons before the first tab, commands before the first button are dropped
      {"4,B,1\r\n2,L,0\r\n101,C,2\r\n1,T,0\r\n101,C,3\r\n3,M,5\r\n101,C,4\r\n", "1 T 0\n 3 M 5\n  101 C 4\n"},
      // a command straight after a new tab goes to that tab's last button, and it has none
      {"1,A,0\r\n2,L,0\r\n101,C,1\r\n1,B,0\r\n101,C,2\r\n4,X,3\r\n101,C,4\r\n",
       "1 A 0\n 2 L 0\n  101 C 1\n1 B 0\n 4 X 3\n  101 C 4\n"},
      // captions lose white space and double quotes around them; the quotes guard a comma
      {"1,  \"タブ 一\" ,0\r\n4,\"a,b\",1\r\n4,  plain  ,2\r\n", "1 タブ 一 0\n 4 a,b 1\n 4 plain 2\n"},
      // one or two fields, a comment, an empty line: skipped; a value that is no number is 0,
      // a number is read as atoi reads it; fields after the third change nothing
      {"1\r\n1,T\r\n/1,C,0\r\n\r\n1,T,abc\r\n4,B, 12x\r\n4,C,-1,9,9\r\n 4 ,D,+3\r\n",
       "1 T 0\n 4 B 12\n 4 C 4294967295\n 4 D 3\n"},
      // a trail byte 0x5C (表, ソ) is part of its character; LF alone ends a line too
      {"1,表示,0\n4,\"ソート\",33544\n4,表,1", "1 表示 0\n 4 ソート 33544\n 4 表 1\n"},
      {"// comments only\r\n", ""},
  };
  for (const Case& c : cases) {
    Write("MenuJknPart.dat", c.lines);
    CXMenuObj root(XMENU_ROOT, "", 0);
    EXPECT_EQ(root.LoadMenuFile("MenuJknPart.dat"), 1) << c.lines;
    EXPECT_EQ(Dump(root), c.tree) << c.lines;
  }
}

TEST_F(MenuFile, AMissingFileGivesAnEmptyTreeAndOnlyARootReads) {
  CXMenuObj root(XMENU_ROOT, "", 0);
  EXPECT_EQ(root.LoadMenuFile("NoSuchMenu.dat"), 1);
  EXPECT_EQ(root.GetCount(), 0);

  Write("MenuJknPart.dat", "1,T,0\r\n");
  CXMenuObj tab(XMENU_TAB, "T", 0);
  EXPECT_EQ(tab.LoadMenuFile("MenuJknPart.dat"), 0);
  EXPECT_EQ(tab.GetCount(), 0);
}

TEST(CXMenuObj, ChildrenAreAddedToTheLastOnesAndIndexedInRange) {
  CXMenuObj root(XMENU_ROOT, "", 0);
  root.AddToLastChild(4, "lost", 1);  // no child yet
  root.AddToLastGrandChild(101, "lost", 2);
  root.AddChild(1, "T", 0);
  root.AddToLastGrandChild(101, "lost", 3);  // the tab has no child
  root.AddToLastChild(2, "L", 0);
  root.AddToLastGrandChild(101, "C", 4);
  EXPECT_EQ(Dump(root), "1 T 0\n 2 L 0\n  101 C 4\n");
  for (int bad : {-1, 1}) {
    bool thrown = false;
    try {
      root.GetAt(bad);
    } catch (CInvalidArgException* e) {
      e->Delete();
      thrown = true;
    }
    EXPECT_TRUE(thrown) << bad;
  }
}

TEST_F(MenuFile, TheShippedMenuFilesReadToTheirTrees) {
  const char* part =
      "1 データ 0\n"
      " 4 座標DB 33542\n"
      " 4 野帳DB 33543\n"
      " 4 画地属性DB 33545\n"
      " 4 画地一覧 33544\n"
      "1 チェック計算 0\n"
      " 4 距離・角度 33737\n"
      " 4 面積[画地] 33743\n"
      " 4 面積[境界] 33744\n"
      " 2 計算書 0\n"
      "  101 計算書作成 33565\n"
      "  101 距離・角度 33737\n"
      "  101 面積[画地] 33743\n"
      " 3 入力補助 1\n"
      "1 設定 0\n"
      " 4 No名称 33538\n"
      " 4 処理パート 32906\n"
      " 4 パート図設定 32903\n"
      " 4 標準入力設定 33703\n"
      " 4 標準入力開始 33698\n"
      " 4 標準入力終了 33716\n"
      " 4 座標DB 33542\n"
      " 4 野帳DB 33543\n"
      " 4 画地一覧 33544\n";
  const char* cad =
      "1 データ 0\n"
      " 4 座標DB 33542\n"
      " 4 野帳DB 33543\n"
      " 4 画地一覧 33544\n"
      "1 整列 0\n"
      " 2 上下 0\n"
      "  101 上寄せ 33183\n"
      "  101 中央寄せ 33184\n"
      "  101 下寄せ 33185\n"
      "  101 上下均等 33187\n"
      " 2 左右 0\n"
      "  101 左寄せ 33180\n"
      "  101 中央寄せ 33181\n"
      "  101 右寄せ 33182\n"
      "  101 左右均等 33186\n"
      "1 入力 0\n"
      " 4 標準入力開始 33698\n"
      " 4 標準入力設定 33707\n"
      " 3 入力補助 2\n"
      "1 チェック計算 0\n"
      " 4 距離・角度 33737\n"
      " 4 面積[境界] 33744\n";
  // the product folders of the fixture hold the files as installed
  for (auto [name, tree] : {std::pair{"MenuJknPart.dat", part}, std::pair{"MenuJknCad.dat", cad}}) {
    CXMenuObj root(XMENU_ROOT, "", 0);
    EXPECT_EQ(root.LoadMenuFile(name), 1);
    EXPECT_EQ(Dump(root), tree) << name;
  }
}

}  // namespace
