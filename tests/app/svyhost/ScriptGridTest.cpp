/*
 * Scripts two dialogs, one with a grid whose cells are edited and one that answers help requests,
 * and compares the printed report with the expected cells and messages. The dialog blocks come
 * before the "modal" lines that open the dialogs.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "svyhost/Script.h"
#include "win32/Responder.h"

namespace {

TEST(ScriptGrid, AScriptEditsTheCellsOfTheNumberingDialogAndShowsThem) {
  svy::ClearShownLog();
  std::ostringstream out;
  int rc = svyhost::RunScriptText(R"S(
resources
dialog 10019
  grid-shape 10049 4 3
  cell-edit 10049 1 1 点1
  cell-edit 10049 2 2 12 tab
  cell-edit 10049 3 1 gone escape
  cell 10049 3 2
  cell 10049 0 0
  click IDOK
end
modal 10019
help-text 10046 "割り当てる画地Noの最初の値です。"
dialog 10011
  help 10046
  focus 10046
  key F1
  resize 400 300
  click IDCANCEL
end
modal 10011
expect-help "割り当てる画地Noの最初の値です。"
show
)S",
                                  "g.svy", out);
  std::string s = out.str();
  // The text ended with escape leaves cell 3,1 empty, while 点1 and 12 are kept. The focus stays at
  // 3,2 although the script names cell 0 0 afterwards.
  EXPECT_NE(s.find("dialog 10019: IDOK\n"
                   "  10049 rows 4 focus 3,2 selection 3,2-3,2\n"
                   "    \"\" \"\" \"\"\n"
                   "    \"\" \"点1\" \"\"\n"
                   "    \"\" \"\" \"12\"\n"
                   "    \"\" \"\" \"\"\n"),
            std::string::npos)
      << s;
  // the help popup, once for the caption's help and once for F1
  EXPECT_NE(s.find("help [画地No一括変更] \"割り当てる画地Noの最初の値です。\" -> 0\n"
                   "help [画地No一括変更] \"割り当てる画地Noの最初の値です。\" -> 0\n"),
            std::string::npos)
      << s;
  // the renumbering dialog has no sizing frame
  EXPECT_NE(s.find("g.svy: refused: g.svy:18: resize 400 300\n"), std::string::npos) << s;
  EXPECT_EQ(rc, 1);
}

}  // namespace
