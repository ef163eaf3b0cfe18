// The part-drawing entry points of a document's sub-data: what each gives while part drawings
// are active and when they are not, and that they pass the document's area matrix on.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "datamodel/TrelkSvySysData.h"
#include "dem/DEMDIVISION.h"
#include "dem/DemAttr.h"
#include "dem/DemSnapData.h"
#include "documents/CVTamrelSubData.h"
#include "dem/DmDbDocManager.h"
#include "gdi/RecordingBackend.h"
#include "mfc/AtlTypes.h"
#include "tests/partdrawing/PzStoreFixture.h"

namespace {

using pztest::LoggingDrawData;
using pztest::OwnedDC;

// Gives a CDWordArray a braced starting content, so a test can hand a search an array that already
// holds a value and see whether it is replaced, extended or left alone.
struct A : CDWordArray {
  A(std::initializer_list<DWORD> l) {
    for (DWORD d : l) Add(d);
  }
};

// what width 10 of the attribute set is while a line is drawn
class WidthDrawData : public LoggingDrawData {
 public:
  using LoggingDrawData::LoggingDrawData;
  void DrawLine(const LN& l) override {
    // Width 10 sits at index 9. It is sampled before the base class logs the line, because the
    // pass may put the attribute back afterwards and a later look would miss a temporary value.
    widths.push_back(GetAttr()->PenWidth()[9].dWidth);
    LoggingDrawData::DrawLine(l);
  }
  std::vector<double> widths;
};

// One mapped part with a horizontal line from (0,10) to (10,10), and one point at (5,5). The hits
// and distances asked for in the tests are worked out from these coordinates.
class SubDraw : public pztest::PzStore {
 protected:
  void SetUp() override {
    pztest::PzStore::SetUp();
    MapPart(1);
    db->AppendLn(1, 0, LN(0, 10, 10, 10), 1, 0, 1);
    pt = AddPoint(5, 5);
    maps.doc->SetPartzuSw(1);
    maps.doc->_Link(app.get(), data, 1);
  }
  CVTamrelSubData* S() { return maps.sub; }
  DWORD pt = 0;
};

// Runs the same calls with the switch on and then off. The "nothing" value differs by entry point:
// 0 for most, -1 for the list form of SearchZa, 0xFFFFFFFF for its single form, while
// DrawAlphaPaint gives 1 either way.
TEST_F(SubDraw, EachEntryPointGivesItsValueWhenPartDrawingsAreOff) {
  ASSERT_EQ(S()->PartzuIsActive(), 1);
  ASSERT_EQ(S()->IsPartzuDB(), 1);
  MTRX m;
  ASSERT_EQ(S()->GetUPMtrx(0, m), 1);
  std::unique_ptr<DEMDIVISION> div(S()->CreateAreaDivision(0));
  ASSERT_TRUE(div);
  EXPECT_EQ(m, div->GetUPMtrx(1));
  MTRX other;
  ASSERT_EQ(S()->GetUPMtrx(37, other), 1) << "the area given is not consulted";
  EXPECT_EQ(other, m);

  struct State {
    const char* what;
    int on;
  } states[] = {{"active", 1}, {"inactive", 0}};
  for (const State& st : states) {
    maps.doc->SetPartzuSw(st.on);
    // The 99 is a marker. While active, the one hit must replace it, as an appended hit would make
    // the size 2; while inactive the size is also 1, so the content is checked as well.
    A out({99});
    RECTX r;
    double d = 0;
    const bool on = st.on != 0;
    EXPECT_EQ(S()->SearchPart(1.0, PT(5, 10), out, 0), on ? 1 : 0) << st.what;
    EXPECT_EQ(out.GetSize(), on ? 1 : 1) << st.what << ": untouched while inactive";
    if (!on) {
      EXPECT_EQ(out[0], 99u) << st.what;
    }
    EXPECT_EQ(S()->SearchZa(1.0, PT(5, 5), out, 0), on ? 1 : -1) << st.what << ": the list form gives -1";
    EXPECT_EQ(S()->SearchZa(1.0, PT(5, 5), 0), on ? pt : 0xFFFFFFFF) << st.what;
    EXPECT_EQ(S()->GetPartAreaU(1, r), on ? 1 : 0) << st.what;
    // (5,11) lies 1 above the line at y = 10, so it is within the limit of 2.0.
    EXPECT_EQ(S()->GetPartDst(1, PT(5, 11), 2.0, &d, 0), on ? 1 : 0) << st.what;
    EXPECT_EQ(S()->GetPartViewAreaU(r), on ? 1 : 0) << st.what;
    EXPECT_EQ(S()->DrawAlphaPaint(0, nullptr, nullptr, 0), 1) << st.what;
    EXPECT_EQ(S()->GetUPMtrx(0, m), on ? 1 : 0) << st.what;
    MTRX viaExport;
    EXPECT_EQ(Tamrel_GetPartzuUPMtrx(maps.doc.get(), 0, viaExport), on ? 1 : 0) << st.what;
    EXPECT_EQ(Tamrel_GetCadzuUPMtrx(maps.doc.get(), 0, viaExport), 0) << st.what << ": not a CAD document";
  }
  EXPECT_EQ(Tamrel_GetPartzuUPMtrx(nullptr, 0, m), 0);
}

// Draws once for the screen and once for printing with the same draw data. Printing is expected to
// use 2.5 for width 10 during the pass only, and the attribute set must be back to its earlier
// values when the pass returns.
TEST_F(SubDraw, DrawingHandsThePassToTheSurveyDataAndKeepsTheAttributes) {
  auto dc = std::make_unique<OwnedDC>(svy::CreateRecordingDC(1000, 800));
  WidthDrawData dd(dc.get(), maps.doc->GetDem());
  dd.SetDrawRect(RECTX(0, 0, 1000, 800));
  dd.SetMtrx(MTRX());
  DemAttr& attr = *dd.GetAttr();
  ASSERT_GE(attr.PenWidth().size(), 10u);
  // Flags and a width are changed first and the copy is taken after that, so a pass that resets
  // the attributes to defaults instead of restoring them fails the comparison.
  attr.Color()[0].bFlag |= 1;
  attr.PenWidth()[3].bFlag |= 1;
  attr.PenWidth()[9].dWidth = 0.7;
  const DemAttr before = attr;
  struct Case {
    const char* what;
    DWORD option;
    double width10;
  } cases[] = {{"screen", 0, 0.7}, {"printing", 0x10000000, 2.5}};
  for (const Case& c : cases) {
    dd.log.clear();
    dd.widths.clear();
    dd.SetOptionMode(c.option);
    S()->DrawPartzuData(&dd);
    EXPECT_FALSE(dd.log.empty()) << c.what;
    // Comparing with a one-element vector also proves that the part's single line is drawn exactly
    // once per pass.
    EXPECT_EQ(dd.widths, std::vector<double>{c.width10}) << c.what;
    EXPECT_TRUE(attr.Color() == before.Color() && attr.PenWidth() == before.PenWidth()) << c.what;
  }
  // part drawings off: nothing is drawn
  maps.doc->SetPartzuSw(0);
  dd.log.clear();
  S()->DrawPartzu(&dd);
  EXPECT_TRUE(dd.log.empty());
}

// Printing draws over the paper, the model's first page: a part beyond its edge is left out,
// where a screen drawing over a larger rectangle takes it.
TEST_F(SubDraw, PrintingDrawsOverThePaperOnly) {
  RECTX page;
  ASSERT_EQ(GetDemFirstPageRect(maps.doc->GetDem(), page), 1);
  MapPart(2);
  // The second part starts 10 past the right edge of the page, so no piece of it touches the
  // paper.
  db->AppendLn(2, 0, LN(page.x2 + 10, 10, page.x2 + 20, 10), 1, 0, 1);
  auto lines = [](HDC h) {
    int n = 0;
    for (const std::string& c : svy::GetRecording(h)->Calls())
      n += c.find("Polyline") != std::string::npos || c.find("LineTo") != std::string::npos;
    return n;
  };
  // Far larger than the paper and the same for both cases, so the difference in line count comes
  // from the print path and not from the rectangle passed in.
  CRect all(0, 0, 100000, 100000);
  struct Case {
    const char* what;
    bool print;
    int lines;
  } cases[] = {{"printed", true, 1}, {"drawn", false, 2}};
  for (const Case& c : cases) {
    OwnedDC dc(svy::CreateRecordingDC(4000, 4000, c.print));
    if (c.print) S()->PrintData(&dc, 0, all, MTRX());
    else S()->DrawData(&dc, 0, all, MTRX());
    EXPECT_EQ(lines(dc.GetSafeHdc()), c.lines) << c.what;
    ::DeleteDC(dc.Detach());
  }
  // part drawings off: nothing is printed
  maps.doc->SetPartzuSw(0);
  OwnedDC dc(svy::CreateRecordingDC(4000, 4000, true));
  S()->PrintData(&dc, 0, all, MTRX());
  // Stricter than counting lines: the device must not receive a single recorded call.
  EXPECT_EQ(svy::GetRecording(dc.GetSafeHdc())->size(), 0u);
  ::DeleteDC(dc.Detach());
}

}  // namespace
