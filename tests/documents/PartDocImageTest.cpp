// A part document whose binder's store holds parcels and points (filled directly) drawn through
// its sub-data's DrawData into an image that matches its reference, and printed through
// PrintData onto a PDF page.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "dem/DEM.h"
#include "documents/CVTamrelSubData.h"
#include "mfc/AtlTypes.h"
#include "partdrawing/SvyPzJkn_Attr.h"
#include "partdrawing/SvyPzJkn_AttrRec.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "suite/GENESTR.h"
#include "suite/TrelkIni.h"
#include "tests/partdrawing/PzStoreFixture.h"
#include "tests/platform/gdi/PngCompare.h"
#include "win32/Mbcs.h"

namespace {

using pztest::OwnedDC;

constexpr int kW = 480, kH = 360;

std::filesystem::path Fixture(const char* name) {
  const char* f = std::getenv("SVY_TEST_FIXTURES");
  return std::filesystem::path(f ? f : SVY_SOURCE_DIR "/tests/fixtures") / "documents" / name;
}

class PartDocImage : public pztest::PzStore {
 protected:
  void SetUp() override {
    pztest::PzStore::SetUp();
    maps.doc->SetPartzuSw(1);
    maps.doc->_Link(app.get(), data, 1);
    maps.sub->SvyPzJkn().SetPointSw(101, 1);  // points of the first kind shown
    // the shipped system conditions give the points their marks and labels
    SvyPzSysJkn& sys = data->GetPzSysJkn();
    ASSERT_EQ(sys.LoadDefFile(TrelkIni().GetSystemDefDataPath(3, 1, 0) + "\\SvyPartZuJkn.Def"), 1);
    ASSERT_EQ(sys.LoadDefJkn(), 1);
    SvyPzJkn_PointSet* ps = sys.GetPointSet(nullptr);
    ASSERT_NE(ps, nullptr);
    ps->SetPlotSize(108);  // marks of 8 and labels of 12 pixels whatever the scale
    ps->SetStrSize(112);
    CStringArray blocks;
    for (const char* b : {"基準点", "境界点", "多角点", "引照点", "細部点", "計算点", "その他の点"})
      blocks.Add(CString(svy::Utf8ToCp932(b).c_str()));
    sys.UpDateKind(blocks);
    SvyPzJkn_AttrRec* first = ps->GetSelectAttr() ? ps->GetSelectAttr()->GetAttrRec(0) : nullptr;
    ASSERT_NE(first, nullptr);
    first->SetColorNo(1);
    first->SetPaternNo(2);
    first->SetString(SJIS("座標NO名称"));
    // three parcels side by side, their corners points of the binder
    for (int i = 0; i < 3; i++) {
      const DWORD part = MapPart((101u << 16) | (DWORD)(i + 1));
      const double x = 20 + 60.0 * i, y = 20;
      POLY ka(5);
      for (const PT& p : {PT(x, y), PT(x + 50, y), PT(x + 50, y + 40), PT(x, y + 40), PT(x, y)}) ka.Add(p);
      for (int k = 0; k < 4; k++) AddPoint(ka[k].x, ka[k].y, 0x0200);
      const std::string name = std::to_string(100 + i);
      db->AppendKa(part, 0, ka, 1, 2, 0, (WORD)(2 + i), 1, 0, GENESTR(PT(x + 25, y + 20), name.c_str(), 60), ZokStrKA{},
                   0, 0, 0, 0);
    }
    dir = std::filesystem::temp_directory_path() / ("svy_partdoc_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    pztest::PzStore::TearDown();
  }
  // the site (0, 0) to (200, 80), y up, two pixels a unit
  static MTRX View() {
    MTRX m;
    m.Scale(2, -2).Move(40, kH - 100);
    return m;
  }
  std::filesystem::path dir;
};

TEST_F(PartDocImage, DrawnThroughTheDocumentItMatchesTheReference) {
  OwnedDC dc(svy::CreateRasterDC(kW, kH));
  CRect rect(0, 0, kW, kH);
  maps.sub->DrawData(&dc, 0, rect, View());
  const std::string out = (dir / "partdoc.png").string();
  ASSERT_TRUE(svy::SavePng(dc, out));
  if (std::getenv("SVY_UPDATE_DOC_REFERENCE")) {
    std::filesystem::create_directories(SVY_SOURCE_DIR "/tests/fixtures/documents");
    std::filesystem::copy_file(out, SVY_SOURCE_DIR "/tests/fixtures/documents/partdoc.png",
                               std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "reference written";
  }
  svytest::PngImage want = svytest::LoadPng(Fixture("partdoc.png").string()), got = svytest::LoadPng(out);
  ASSERT_TRUE(want.ok) << Fixture("partdoc.png");
  ASSERT_TRUE(got.ok);
  ASSERT_EQ(got.w, want.w);
  ASSERT_EQ(got.h, want.h);
  // glyph edges may shade differently with another FreeType; figures must not move
  EXPECT_LE(svytest::DifferingPixels(got, want, 48), kW * kH / 500);
  int ink = 0;
  for (uint32_t p : got.px) ink += (p & 0xFFFFFF) != 0xFFFFFF;
  EXPECT_GT(ink, 500) << "parcels, their names and the points are drawn";
}

TEST_F(PartDocImage, PrintedOntoAPdfPage) {
  RECTX page;
  ASSERT_EQ(GetDemFirstPageRect(maps.doc->GetDem(), page), 1);
  const std::string pdf = (dir / "partdoc.pdf").string();
  HDC h = svy::CreatePdfDC(pdf, page.x2 - page.x1, page.y2 - page.y1, 300);
  ASSERT_TRUE(h);
  {
    OwnedDC dc(h);
    ASSERT_GT(dc.StartDoc("partdoc"), 0);
    ASSERT_GT(dc.StartPage(), 0);
    // the page's millimetres to the printer's dots, y up from the page's foot
    MTRX view;
    const double dots = 300 / 25.4;
    view.Scale(dots, -dots).Move(0, (page.y2 - page.y1) * dots);
    CRect rect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    maps.sub->PrintData(&dc, 0, rect, view);
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.EndDoc(), 0);
    ::DeleteDC(dc.Detach());
  }
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_GT(std::filesystem::file_size(pdf), 500u);
  if (::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
  const std::string cmd = "pdftoppm -r 25.4 -png -singlefile '" + pdf + "' '" + (dir / "page").string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  svytest::PngImage img = svytest::LoadPng((dir / "page.png").string());
  ASSERT_TRUE(img.ok);
  // one pixel a millimetre: the parcels from (20, 20) to (190, 60) above the page's foot, with
  // their labels a little beyond, and nothing elsewhere
  int inside = 0, outside = 0;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const uint32_t p = img.px[(size_t)y * img.w + x];
      const bool ink = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 600;
      const bool near = x >= 15 && x <= 205 && img.h - y >= 15 && img.h - y <= 70;
      (near ? inside : outside) += ink;
    }
  EXPECT_GT(inside, 150);
  EXPECT_EQ(outside, 0);
}

}  // namespace
