// One fixed scene drawn to an image and compared with the committed reference, and the same
// scene on PDF pages read back through pdftoppm.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "GdiTestUtil.h"
#include "PngCompare.h"
#include "win32/Mbcs.h"

using svytest::DifferingPixels;
using svytest::LoadPng;
using svytest::NearPixel;
using svytest::PngImage;
using svytest::TestDC;

namespace {

const int kW = 320, kH = 200;

// Lines in three pens, a filled polygon, a hatched ellipse, an XOR ellipse drawn twice (which
// leaves nothing) and the text 測点 Ａ１ in ＭＳ ゴシック.
void DrawScene(CDC& dc, bool withXor) {
  // Painting the whole area white first gives the scene the same start on every device, and the
  // XOR step a known ground.
  dc.FillSolidRect(0, 0, kW, kH, RGB(255, 255, 255));
  CPen red(PS_SOLID, 1, RGB(220, 0, 0)), blue(PS_DASH, 1, RGB(0, 0, 200)), green(PS_SOLID, 5, RGB(0, 150, 0));
  // The pens are locals, so the former pen is kept and selected again before they go out of scope.
  // The brushes and the font follow the same pattern.
  CPen* oldPen = dc.SelectObject(&red);
  dc.MoveTo(10, 10);
  dc.LineTo(310, 10);
  dc.MoveTo(10, 20);
  dc.LineTo(300, 60);
  dc.SelectObject(&blue);
  dc.MoveTo(10, 30);
  dc.LineTo(310, 30);
  dc.SelectObject(&green);
  dc.MoveTo(10, 180);
  dc.LineTo(150, 120);
  dc.SelectObject(oldPen);

  CBrush yellow(RGB(255, 220, 0));
  CBrush* oldBrush = dc.SelectObject(&yellow);
  POINT poly[] = {{170, 70}, {300, 80}, {260, 130}, {300, 185}, {180, 170}, {210, 125}};
  dc.Polygon(poly, 6);
  CBrush hatch(HS_DIAGCROSS, RGB(0, 0, 128));
  dc.SelectObject(&hatch);
  dc.Ellipse(20, 60, 120, 110);
  dc.SelectObject(oldBrush);

  if (withXor) {
    // XOR with white flips every bit of a colour, and a second pass flips it back: yellow FFDC00
    // becomes 0023FF and then FFDC00 again. Both ellipses must therefore cover exactly the same
    // pixels.
    int rop = dc.SetROP2(R2_XORPEN);
    CPen white(PS_SOLID, 1, RGB(255, 255, 255));
    oldPen = dc.SelectObject(&white);
    dc.Ellipse(190, 60, 290, 160);
    dc.Ellipse(190, 60, 290, 160);
    dc.SelectObject(oldPen);
    dc.SetROP2(rop);
  }

  CFont font;
  // A negative height asks for a character height of 24 units, without the internal leading that a
  // positive cell height would include.
  font.CreateFont(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                  DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, SJIS("ＭＳ ゴシック"));
  CFont* oldFont = dc.SelectObject(&font);
  int mode = dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  dc.TextOut(20, 130, SJIS("測点 Ａ１"));
  dc.SetBkMode(mode);
  dc.SelectObject(oldFont);
}

TEST(GdiScene, ImageMatchesTheReference) {
  TestDC dc(svy::CreateRasterDC(kW, kH));
  DrawScene(dc, true);
  auto dir = svytest::TempDir("scene");
  std::string out = (dir / "scene.png").string();
  ASSERT_TRUE(svy::SavePng(dc, out));
  std::filesystem::path ref = svytest::FixtureDir() / "scene.png";
  // With this variable set the fresh image replaces the reference in the source tree and the test
  // is skipped, so nothing is compared in that run.
  if (std::getenv("SVY_UPDATE_GDI_REFERENCE")) {
    std::filesystem::copy_file(out, SVY_SOURCE_DIR "/tests/fixtures/gdi/scene.png",
                               std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "reference written";
  }
  PngImage want = LoadPng(ref.string()), got = LoadPng(out);
  ASSERT_TRUE(want.ok) << ref;
  ASSERT_TRUE(got.ok);
  // The sizes must agree before pixels are compared. The limit that follows is 64000 / 200 = 320
  // pixels, half a percent of the image.
  ASSERT_EQ(got.w, want.w);
  ASSERT_EQ(got.h, want.h);
  // glyph edges may shade differently with another FreeType; figures must not move
  EXPECT_LE(DifferingPixels(got, want, 48), kW * kH / 200) << "pixels that differ from " << ref;
  std::filesystem::remove_all(dir);
}

TEST(GdiScene, TheXorEllipseLeavesNoTrace) {
  TestDC a(svy::CreateRasterDC(kW, kH)), b(svy::CreateRasterDC(kW, kH));
  DrawScene(a, true);
  DrawScene(b, false);
  // Unlike the comparison with the reference, this one allows no tolerance, since both images come
  // from the same renderer in the same run.
  int differ = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) differ += a.GetPixel(x, y) != b.GetPixel(x, y);
  EXPECT_EQ(differ, 0);
}

// Walks the colon-separated search path and returns the first executable match, or an empty string
// when there is none.
std::string FindProgram(const char* name) {
  const char* path = std::getenv("PATH");
  std::string p = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  // For "/a:/b" the pieces start at 0 and 3, and the last step sets start to 6, past the size of
  // 5. Because of the <= an empty last piece is still tried; it yields the bare name, looked up in
  // the current directory.
  while (start <= p.size()) {
    size_t end = p.find(':', start);
    if (end == std::string::npos) end = p.size();
    std::filesystem::path cand = std::filesystem::path(p.substr(start, end - start)) / name;
    if (!cand.empty() && ::access(cand.c_str(), X_OK) == 0) return cand.string();
    start = end + 1;
  }
  return "";
}

TEST(GdiScene, PdfPagesRenderInPdftoppm) {
  auto dir = svytest::TempDir("pdf");
  std::string pdf = (dir / "scene.pdf").string();
  // the scene's 320 x 200 screen pixels as inches at 96 per inch, on a 600-dpi printer
  HDC h = svy::CreatePdfDC(pdf, kW * 25.4 / 96, kH * 25.4 / 96, 600);
  ASSERT_TRUE(h);
  {
    TestDC dc(h);
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
    // 320 pixels at 96 per inch are 3.333 inches, which makes 2000 dots at 600 per inch.
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 2000);
    ASSERT_GT(dc.StartDoc("scene"), 0);
    ASSERT_GT(dc.StartPage(), 0);
    // The extents set next take effect only in a mode that lets them be chosen, so the mode comes
    // first. 96 logical units then span 600 dots, and the scene's x of 160 lands on dot 1000.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(96, 96);
    dc.SetViewportExt(600, 600);
    DrawScene(dc, true);
    ASSERT_GT(dc.EndPage(), 0);
    EXPECT_FALSE(std::filesystem::exists(pdf));  // not before the document is ended
    ASSERT_GT(dc.EndDoc(), 0);
  }
  ASSERT_TRUE(std::filesystem::exists(pdf));
  // Exactly one file means that writing the document left no temporary file beside the PDF.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);

  std::string pdftoppm = FindProgram("pdftoppm");
  if (pdftoppm.empty()) GTEST_SKIP() << "pdftoppm is not installed";
  // Rendering at 96 per inch brings the page back to about 320 x 200, so the scene's own
  // coordinates can be probed below. With -singlefile the output is page.png, without a page
  // number in its name.
  std::string cmd = "'" + pdftoppm + "' -r 96 -png -singlefile '" + pdf + "' '" + (dir / "page").string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  PngImage page = LoadPng((dir / "page.png").string());
  ASSERT_TRUE(page.ok);
  // One pixel of slack covers the rounding of the page size on its way through the PDF.
  EXPECT_NEAR(page.w, kW, 1);
  EXPECT_NEAR(page.h, kH, 1);
  auto at = [&](int x, int y) { return page.px[(size_t)y * page.w + x]; };
  // This point is also inside the XOR ellipse, 40 below its centre with a radius of 50, so finding
  // yellow shows that the pair cancels in the PDF too.
  EXPECT_TRUE(NearPixel(at(240, 150), 0xFFDC00, 40));  // inside the yellow polygon
  EXPECT_TRUE(NearPixel(at(80, 150), 0x009600, 60));   // on the wide green line
  EXPECT_TRUE(NearPixel(at(250, 20), 0xFFFFFF, 8));    // paper
  // Counts dark pixels by their green channel. The wide green line crosses this box as well, but
  // its green value of 150 is above the limit of 100, so it does not pass for text.
  int ink = 0;
  for (int y = 130; y < 156; ++y)
    for (int x = 20; x < 130; ++x) ink += (int)((at(x, y) >> 8) & 0xFF) < 100;
  EXPECT_GT(ink, 150);  // the text
  std::filesystem::remove_all(dir);
}

// Gives up a document in two ways, by an explicit abort and by destroying the context with a page
// still open. Neither may leave anything in the directory.
TEST(GdiScene, AnAbandonedDocumentLeavesNoFile) {
  auto dir = svytest::TempDir("pdfabort");
  std::string pdf = (dir / "none.pdf").string();
  {
    TestDC dc(svy::CreatePdfDC(pdf, 100, 100));
    ASSERT_TRUE(dc.m_hDC);
    dc.StartDoc("none");
    dc.StartPage();
    dc.Rectangle(0, 0, 100, 100);
    dc.AbortDoc();
  }
  {
    TestDC dc(svy::CreatePdfDC(pdf, 100, 100));  // deleted in the middle of a document
    dc.StartDoc("none");
    dc.StartPage();
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  // A path in a directory that does not exist is refused when the context is created, before any
  // document is started.
  EXPECT_EQ(svy::CreatePdfDC((dir / "no" / "such" / "x.pdf").string(), 100, 100), nullptr);
  std::filesystem::remove_all(dir);
}

}  // namespace
