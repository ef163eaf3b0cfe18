// Parcels and GNSS points drawn: the parcel's boundary, name and stacked attribute lines on
// screen, on paper and in the 3D view; the GNSS marks by number and their labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "partdrawing/PARTPRINTJKN.h"
#include "partdrawing/PzDrawValues.h"
#include "partdrawing/SvyPzJkn_AttrSet.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "partdrawing/TPartzuObjectGP.h"
#include "partdrawing/TPartzuObjectKA.h"
#include "tests/partdrawing/PzStoreFixture.h"
#include "tests/partdrawing/PzTestUtil.h"
#include "win32/Mbcs.h"

namespace {

using pztest::Drawn;
using pztest::LoggingDrawData;
using pztest::OwnedDC;

// Host for drawing into a recording device context. LoggingDrawData notes each drawing call with
// its position and text, and the tests compare that log instead of pixels.
class KaGpDraw : public pztest::PzHost {
 protected:
  void SetUp() override {
    pztest::PzHost::SetUp();
    dc = std::make_unique<OwnedDC>(svy::CreateRecordingDC(1000, 800));
    // The draw data keeps a plain pointer to the device context, so the context is created first
    // and, in TearDown, released last.
    dd = std::make_unique<LoggingDrawData>(dc.get(), nullptr);
    dd->SetDrawRect(RECTX(0, 0, 1000, 800));
  }
  void TearDown() override {
    // The print conditions and the 3D switch are globals that the tests change; left as they are,
    // they would alter the drawing of later tests.
    PzPartPrintJkn = PARTPRINTJKN();
    V3DViewDrawing = 0;
    dd.reset();
    dc.reset();
    pztest::PzHost::TearDown();
  }
  // a parcel around (100, 100), its name there at height 110 (mode 1: 10)
  TPartzuObjectKA Parcel(int lines) {
    TPartzuObjectKA ka;
    ka.m_poly.m_bClosed = 1;
    ka.m_poly.m_poly = POLY(8);
    // The third value is the height. 1e-16 is there to count as no height, and the 99 sits on an
    // arc marker, which is no corner; the mean of the rest is (4 + 8 + 6) / 3 = 6.
    for (PT p : {PT(50, 50, 4), PT(150, 50, 1e-16), PT(POLY_ARC_MARK, 0, 99), PT(150, 150, 8), PT(50, 150, 6)})
      ka.m_poly.m_poly.Add(p);
    // The name's own height 2 differs from that mean, so a test can tell which of the two was
    // used. Size 110 means mode 1 with a text height of 10.
    ka.m_name.m_str = GENESTR(PT(100, 100, 2), "A-1", 110);
    const char* texts[8] = {"", "地目", "", "宅地の所有者", "", "", "100.00", ""};
    // The argument works as a switch, not as a count: 0 leaves the lines unset, and another value
    // fills all eight. Three of the texts are not empty, which is where the three drawn lines come
    // from.
    for (int i = 0; i < 8 && lines; ++i) {
      ka.m_zok[i].m_str = ka.m_name.m_str;
      ka.m_zok[i].m_str.SetText(SJIS_LINE(texts[i]));
    }
    return ka;
  }
  static const char* SJIS_LINE(const char* utf8) {
    // The strings are kept so that the returned pointer outlives the call. It has to be used
    // before the next call, as a growing vector may move its short strings.
    static std::vector<std::string> keep;
    keep.push_back(svy::Utf8ToCp932(utf8));
    return keep.back().c_str();
  }
  // Picks the text calls out of the log in drawing order, so index 0 is the parcel's name whenever
  // it is drawn.
  std::vector<Drawn> Strs() const {
    std::vector<Drawn> v;
    for (const auto& d : dd->log)
      if (d.call == "Str") v.push_back(d);
    return v;
  }

  std::unique_ptr<OwnedDC> dc;
  std::unique_ptr<LoggingDrawData> dd;
  SVYPZJKN jkn;
};

TEST_F(KaGpDraw, AParcelsNameAndLinesStackInDeviceUnits) {
  // With this matrix one drawing unit is one device unit, so offsets in text heights can be read
  // directly from the logged coordinates.
  dd->SetMtrx(MTRX());
  TPartzuObjectKA::EXDATA ex;
  TPartzuObject::JKN j{&jkn, 1, TPartzuObject::OBJ_KA, &ex};
  jkn.SetDispMode(1);

  // three lines shown: the name 1.5 heights up, the lines a height apart after it, starting
  // left by a quarter height a character of the longest ("宅地の所有者", six characters)
  TPartzuObjectKA ka = Parcel(3);
  ka.Draw(j, dd.get(), 1, 0);
  auto s = Strs();
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(dd->log[0].call, "Polygon");
  EXPECT_EQ(s[0].text, "A-1");
  // The name at 85 and the lines at 95, 105 and 115 form a block centred on the parcel's point at
  // 100.
  EXPECT_DOUBLE_EQ(s[0].at.y, 100 - 15.0);
  EXPECT_DOUBLE_EQ(s[0].at.x, 100.0);
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_DOUBLE_EQ(s[k].at.y, 85.0 + 10.0 * k);
    // 6 * 10 * 0.25 = 15, so every line starts at 85, the short ones too. The length counts
    // characters, not bytes, of which the longest text has twelve.
    EXPECT_DOUBLE_EQ(s[k].at.x, 100 - 6 * 10 * 0.25);
  }
  // This is the fourth entry of m_zok but the second line drawn: empty entries take up no room in
  // the stack.
  EXPECT_EQ(svy::Cp932ToUtf8(s[2].text), "宅地の所有者");
  // Draw moves the parcel's own texts while it works. Without putting them back, each redraw would
  // push the name further up.
  EXPECT_EQ(ka.m_name.m_str.GetPt(), PT(100, 100, 2)) << "the name goes back";
  EXPECT_EQ(ka.m_zok[1].m_str.GetPt(), PT(100, 100, 2)) << "and so do the lines";

  // the boundary-line set's text size is the name's height from now on
  SvyPzJkn_LineSet lines;
  lines.SetStrSize(120);
  ex.pKsnAttrSet = &lines;
  dd->log.clear();
  ka.Draw(j, dd.get(), 1, 0);
  s = Strs();
  ASSERT_EQ(s.size(), 4u);
  // Size 120 decodes to a height of 20, and 1.5 * 20 = 30.
  EXPECT_DOUBLE_EQ(s[0].at.y, 100 - 30.0);
  EXPECT_EQ(ka.m_name.m_str.GetHeight(), 120.0);
  // The record ex is used again by the cases below, which expect the parcel's own text size.
  ex.pKsnAttrSet = nullptr;

  struct Case {
    const char* what;
    bool conditions, print, v3d;
    int kaName, lines;
    std::vector<std::string> calls;
    double nameZ;
  } cases[] = {
      {"no lines: the name at its place", true, false, false, 1, 0, {"Polygon", "Str"}, 2},
      {"no conditions: nothing", false, false, false, 1, 3, {}, 2},
      {"paper without parcel names: the boundary", true, true, false, 0, 3, {"Polygon"}, 2},
      {"paper with names", true, true, false, 1, 3, {"Polygon", "Str", "Str", "Str", "Str"}, 2},
      // heights 4, 8 and 6; no height and the arc marker do not count
      {"the 3D view: the name at the mean height, no lines", true, false, true, 1, 3, {"Str"}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both globals and the draw mode are set in every round, so no case inherits them from the one
    // before.
    PzPartPrintJkn.flgDrawKaName = c.kaName;
    V3DViewDrawing = c.v3d;
    dd->SetDrawMode(c.print ? PZDRAW_PRINT : 0);
    dd->log.clear();
    // A fresh parcel for each case, because Draw can change the stored text height for good.
    TPartzuObjectKA k = Parcel(c.lines);
    TPartzuObject::JKN jj{c.conditions ? &jkn : nullptr, 1, TPartzuObject::OBJ_KA, &ex};
    k.Draw(jj, dd.get(), 1, 0);
    std::vector<std::string> calls;
    for (const auto& d : dd->log)
      if (d.call != "Polyline") calls.push_back(d.call);
    if (c.v3d) {
      // the 3D view draws its polygons as the boundary's own business; only the texts count here
      calls.erase(std::remove(calls.begin(), calls.end(), "Polygon"), calls.end());
    }
    EXPECT_EQ(calls, c.calls);
    // The expected height is compared only where a text was drawn; in the cases without one it has
    // no effect.
    if (!Strs().empty()) {
      EXPECT_DOUBLE_EQ(Strs()[0].at.z, c.nameZ);
    }
    EXPECT_EQ(k.m_name.m_str.GetPt(), PT(100, 100, 2));
  }
}

TEST_F(KaGpDraw, GnssMarksByNumberAndTheirLabels) {
  // ten device pixels a drawing unit: an unadjusted mark of 10 stays 10
  MTRX view;
  view.Scale(10, 10);
  dd->SetViewMtrx(view);
  std::string path = File("gp.def",
                          "[START SECT1]\n[START POINTSET]\n"
                          "[INF DATANAME P, DEFPLTSIZE 10, DEFSTRSIZE 110, DEFATTR A]\n"
                          "[START STRSET]\n[INF DATANAME 測点表記, DEFSTR 測点NO]\n[REC DATANAME 測点NO]\n[END]\n"
                          "[START POINTATTR]\n[INF DATANAME A]\n[REC CODE 1, DATANAME a, STR 座標NO名称]\n[END]\n"
                          "[END]\n[END]\n");
  SvyPzSysJkn sys;
  ASSERT_EQ(sys.LoadDefFile(path.c_str()), 1);
  // A null name is enough to get the definition's single point set, P.
  SvyPzJkn_PointSet* set = sys.GetPointSet(nullptr);
  ASSERT_NE(set, nullptr);

  // Marks 3 and 4 are logged as one circle, and so is 0, which makes the circle the form for a
  // point without a mark number of its own.
  struct Mark {
    BYTE mark;
    std::vector<std::string> calls;
  } marks[] = {
      {1, {"Line", "Line", "Line", "Line", "Line", "Line", "Line", "Line"}},
      {5, {"Line", "Line", "Line"}},
      {2, {"Polyline"}},
      {6, {"Polyline"}},
      {3, {"Crcl"}},
      {4, {"Crcl"}},
      {0, {"Crcl"}},
  };
  for (const Mark& m : marks) {
    SCOPED_TRACE((int)m.mark);
    TPartzuObjectGP gp;
    gp.m_pt = PT(30, 20);
    gp.m_bMark = m.mark;
    gp.m_wColor = 3;
    gp.m_strNo = "17";
    gp.m_strName = "G";
    dd->log.clear();
    // Without a point set in the extra data the mark is still drawn, but nothing says how to
    // compose a label.
    TPartzuObject::JKN none{&jkn, 1, TPartzuObject::OBJ_GP, nullptr};
    gp.Draw(none, dd.get(), 1, 0);
    EXPECT_EQ(dd->Calls(), m.calls) << "no point set: no label";
  }

  // the triangle's apex, the mast's top and the square's first corner, in device pixels
  TPartzuObjectGP gp;
  gp.m_pt = PT(30, 20);
  gp.m_bMark = 1;
  dd->log.clear();
  TPartzuObject::JKN none{&jkn, 1, TPartzuObject::OBJ_GP, nullptr};
  gp.Draw(none, dd.get(), 1, 0);
  ASSERT_EQ(dd->log.size(), 8u);
  // The log holds drawing units, so the factor 10 brings them to pixels, and y = 20 lies at 200.
  // Smaller y is further up: the apex is 6.665 above the point and the mast's top twice as far.
  EXPECT_NEAR(dd->log[0].at.y * 10, 200 - 6.665, 1e-9);
  EXPECT_NEAR(dd->log[4].at.y * 10, 200 - 13.33, 1e-9) << "the zigzag starts at the mast's top";
  EXPECT_NEAR(dd->log[7].at.x * 10, 300 + 7.5, 1e-9);
  gp.m_bMark = 3;
  dd->log.clear();
  gp.Draw(none, dd.get(), 1, 0);
  ASSERT_EQ(dd->log.size(), 1u);

  struct Label {
    const char* select;
    const char* text;
  } labels[] = {{"測点NO", "17"}, {"測点NO(名称)", "17(G)"}, {"測点NO:名称", "17:G"}, {"測点名称", "G"}, {"何か", ""}};
  SvyPzJkn_StrSet* ss = set->FindExtStrSet(SJIS("測点表記"));
  ASSERT_NE(ss, nullptr);
  for (const Label& l : labels) {
    SCOPED_TRACE(l.select);
    // The selected text decides how number and name are joined. It need not be one of the
    // definition's records, which list 測点NO alone.
    ss->SetSelectStr(svy::Utf8ToCp932(l.select).c_str());
    TPartzuObjectGP g;
    g.m_pt = PT(30, 20);
    g.m_bMark = 3;
    g.m_wColor = 3;
    g.m_strNo = "17";
    g.m_strName = "G";
    dd->log.clear();
    TPartzuObject::JKN j{&jkn, 1, TPartzuObject::OBJ_GP, set};
    g.Draw(j, dd.get(), 1, 0);
    auto s = Strs();
    if (!*l.text) {
      // An unknown selection yields an empty label, and an empty label leads to no text call at
      // all.
      EXPECT_TRUE(s.empty());
      continue;
    }
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].text, l.text);
    // Half of a 10 pixel mark is 5 pixels, which is 0.5 drawing units at this view scale, so the
    // label starts at 29.5.
    EXPECT_DOUBLE_EQ(s[0].at.x, 30 - 0.5) << "half the mark to the left";
    // Only the two bits of 0x0C are compared; other flag bits may differ.
    EXPECT_EQ(g.m_label.m_str.GetFlag() & 0x0C, 0x08);
    EXPECT_EQ(g.m_label.m_wColor, 3);
  }

  // the 3D view: a point where the view shows it, nothing else
  V3DViewDrawing = 1;
  dd->log.clear();
  TPartzuObject::JKN j{&jkn, 1, TPartzuObject::OBJ_GP, set};
  gp.Draw(j, dd.get(), 1, 0);
  EXPECT_EQ(dd->Calls(), std::vector<std::string>{"Pt"});
  // At ten pixels a unit this lies at x = 50000, far outside the drawing rectangle, which is 1000
  // wide.
  gp.m_pt = PT(5000, 20);
  dd->log.clear();
  gp.Draw(j, dd.get(), 1, 0);
  EXPECT_TRUE(dd->log.empty());
}

}  // namespace
