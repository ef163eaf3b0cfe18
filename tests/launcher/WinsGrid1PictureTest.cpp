// The command grid as drawn: the built-in "条件設定" group of the first page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "framelib/CVApp.h"
#include "framelib/VCmdManager.h"
#include "launcher/CVSvyWinsDlg.h"
#include "launcher/CWinsCmdNote.h"
#include "launcher/CWinsCmdTbl.h"
#include "launcher/WinsGrid1.h"
#include "launcher/WinsStartup.h"
#include "platform/gdi/GdiTestUtil.h"
#include "platform/gdi/PngCompare.h"
#include "platform/mfc/DialogTestSupport.h"
#include "win32/Mbcs.h"

namespace {

class CommandGridPicture : public dlgtest::WindowTest {
 protected:
  CVApp app{"svytest"};
};

TEST_F(CommandGridPicture, TheBuiltInConditionGroupAsDrawn) {
  // Both commands get their names before the launcher is constructed, so they are known by the
  // time its command table is read.
  VCmdManager* m = app.GetCmdManager(3, true);
  m->AddInf(new VCmdInf(33799, SJIS("条件の設定")));
  m->AddInf(new VCmdInf(33148, SJIS("座標系の設定")));
  CVSvyWinsDlg launcher;
  CWinsCmdGroup* group = nullptr;
  CWinsCmdNote* note = launcher.GetCmdTbl()->GetNote(0);
  // The group is looked up by its title, so its place within the first note does not matter. A
  // missing note skips the loop and fails the assertion below.
  for (int i = 0; note && i < note->m_aGroup.GetSize(); ++i)
    if (note->GetGroup(i)->m_strName.str() == SJIS("条件設定")) group = note->GetGroup(i);
  ASSERT_NE(group, nullptr);

  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
  WinsGrid1 grid;
  const int w = 360, h = 160;
  ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, w, h), &host, WINSGRID1_ID));
  grid.SetupGrid();
  grid.SetDefCellHeight(18);
  int n = 0;
  const GCOLINFO* table = GetWinsCmdColumns(&n);
  std::vector<GCOLINFO> cols = MakeGridColumns(table, n, 6);
  grid.SetupColumns(cols.data(), n);
  grid.LoadColumnLayout(WINSGRID1_SECTION);
  grid.SetCmdGroup(group);
  // The window got its size before it had columns, so the size message is repeated to fit them:
  // each list column becomes (360 - 17 - 2) / 2 - 1 = 169 pixels. The header pixel probed at x =
  // 100 then lies in the first list column.
  grid.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(w, h));

  // The grid paints into a raster of its own size, and that raster is what gets saved and
  // compared.
  svytest::TestDC dc(svy::CreateRasterDC(w, h));
  grid.DrawGrid(&dc);
  auto dir = svytest::TempDir("cmdgrid");
  std::string out = (dir / "launcher_command_grid.png").string();
  ASSERT_TRUE(svy::SavePng(dc, out));
  // With this variable set, the run replaces the stored picture and ends as skipped, so it does
  // not count as a passed comparison.
  if (std::getenv("SVY_UPDATE_GDI_REFERENCE")) {
    std::filesystem::copy_file(out, SVY_SOURCE_DIR "/tests/fixtures/gdi/launcher_command_grid.png",
                               std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "reference written";
  }
  svytest::PngImage want = svytest::LoadPng((svytest::FixtureDir() / "launcher_command_grid.png").string());
  svytest::PngImage got = svytest::LoadPng(out);
  ASSERT_TRUE(want.ok);
  ASSERT_TRUE(got.ok);
  // Equal sizes are required before pixels are compared one against another.
  ASSERT_EQ(got.w, want.w);
  ASSERT_EQ(got.h, want.h);
  // Up to 360 * 160 / 200 = 288 pixels, half a percent of the picture, may differ.
  EXPECT_LE(svytest::DifferingPixels(got, want, 48), w * h / 200);
  // the title row is drawn as a header, the first data cell selected
  EXPECT_EQ(dc.GetPixel(100, 5), GetSysColor(COLOR_BTNFACE));
  std::filesystem::remove_all(dir);
  grid.DestroyWindow();
  host.DestroyWindow();
}

}  // namespace
