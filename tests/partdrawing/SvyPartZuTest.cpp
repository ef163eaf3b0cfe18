// The part-drawing builder: the make operations by output mode, the remake mark, survey points
// by mode and label mode, and the bounding rectangle of a part through the area matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMPAGE.h"
#include "ole/Storage.h"
#include "win32/OsPath.h"
#include "dem/SvyTuf.h"
#include "partdrawing/TPartzuObjectLN.h"
#include "partdrawing/TPartzuObjectPOLY.h"
#include "partdrawing/TZahyouMap.h"
#include "tests/platform/dem/DemTestUtil.h"
#include "tests/partdrawing/BuilderFixture.h"
#include "win32/Mbcs.h"

namespace {

using pztest::Builder;
using Obj = TPartzuObject;

// The part most tests draw into. kPart + 1 serves as a second part and kPart + 9 as one never
// drawn, so those addresses must stay unused otherwise.
constexpr DWORD kPart = 0x00650001;

// One row of the table for MakeOperationsByOutputMode. The callback gets the no-store flag so that
// each row can run both ways. With objType 0 the operation must refuse its input: no object, no
// extent and no element, and elmKind is then not read.
struct MakeCase {
  const char* name;
  std::function<void(SvyPartZu&, int)> make;  // (builder, no-store flag)
  int objType;                                // the stored object's kind, 0: none made
  BYTE elmKind;
};

// The rows pair the stored kind with the sheet kind, as the two differ: Gp is stored as OBJ_GP but
// gives a plain point element. The line rows pass no 0 after the colour 3, so the width 0 expected
// on a sheet element can't simply be an argument handed through.
const MakeCase kMakes[] = {
    {"Pt", [](SvyPartZu& b, int n) { b.MakePartPt(1, PT(1, 2), 3, 4, 255, n); }, Obj::OBJ_PT, DELM_KIND_PT},
    {"Gp", [](SvyPartZu& b, int n) { b.MakeGpsten(1, PT(1, 2), "7", "G", 3, 4, 1, n); }, Obj::OBJ_GP, DELM_KIND_PT},
    {"Ln", [](SvyPartZu& b, int n) { b.MakePartLn(1, PT(0, 0), PT(3, 4), 3, 255, 2, n); }, Obj::OBJ_LN, DELM_KIND_LN},
    {"Arc",
     [](SvyPartZu& b, int n) {
       double r = 5;
       b.MakePartArc(1, PT(0, 0), PT(6, 0), r, 1, 3, 1, 2, n);
     },
     Obj::OBJ_ARC, DELM_KIND_ARC},
    {"ArcTooShort",
     [](SvyPartZu& b, int n) {
       // The chord from (0,0) to (6,0) is 6 long, so no circle with a radius below 3 passes
       // through both ends. Radius 1 is refused, while 5 in the row above is enough.
       double r = 1;
       b.MakePartArc(1, PT(0, 0), PT(6, 0), r, 1, 3, 1, 2, n);
     },
     0, 0},
    {"Crcl",
     [](SvyPartZu& b, int n) {
       double r = 2;
       b.MakePartCrcl(1, PT(1, 1), r, 3, 1, 2, n);
     },
     Obj::OBJ_CRCL, DELM_KIND_CRL},
    {"CrclNoRadius",
     [](SvyPartZu& b, int n) {
       double r = 0;
       b.MakePartCrcl(1, PT(1, 1), r, 3, 1, 2, n);
     },
     0, 0},
    {"Clo", [](SvyPartZu& b, int n) { b.MakePartCro(1, Clothoid(PT(0, 0), 0.3, 60, 0, 80, 0), 3, 1, 2, n); },
     Obj::OBJ_CLO, DELM_KIND_CLOTHOID},
    {"Ply",
     [](SvyPartZu& b, int n) {
       POLY p(3);
       p.Add(PT(0, 0)), p.Add(PT(5, 0)), p.Add(PT(5, 5));
       b.MakePartPly(1, p, 3, 1, 2, n);
     },
     Obj::OBJ_PLYLN, DELM_KIND_PLN},
    {"CroPoly",
     [](SvyPartZu& b, int n) {
       POLY p(2);
       p.Add(PT(0, 0)), p.Add(PT(5, 0));
       // The overload taking a POLY is stored as a polyline, not as OBJ_CLO like the Clothoid
       // overload.
       b.MakePartCro(1, p, 3, 1, 2, n);
     },
     Obj::OBJ_PLYLN, DELM_KIND_PLN},
    {"Pgn",
     [](SvyPartZu& b, int n) {
       POLY p(3);
       p.Add(PT(0, 0)), p.Add(PT(5, 0)), p.Add(PT(5, 5));
       // A polygon keeps its own kind in the store but shares DELM_KIND_PLN with the polylines on
       // a sheet.
       b.MakePartPgn(1, p, 3, 1, 2, n);
     },
     Obj::OBJ_PLYGN, DELM_KIND_PLN},
    {"Str", [](SvyPartZu& b, int n) { b.MakePartStr(1, GENESTR(PT(1, 1), "A", 3.0), 3, n); }, Obj::OBJ_STR,
     DELM_KIND_STR},
};

// Runs each row in all three modes, with and without storing. Mode 0 only stores, mode 1 stores
// and measures the extent, mode 2 only collects elements.
TEST_F(Builder, MakeOperationsByOutputMode) {
  for (const MakeCase& c : kMakes)
    for (WORD mode : {0, 1, 2})
      for (int noStore : {0, 1}) {
        SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(mode) + " no-store " + std::to_string(noStore));
        // Each run needs an empty part, because a sheet builder does not clear the store itself
        // and would leave objects of an earlier run to be counted.
        db->EmptyPart(kPart);
        SvyPartZu b(Doc(), mode, 0, 500, 0, nullptr, nullptr, "");
        b.PartStart(kPart);
        c.make(b, noStore);
        // The no-store flag holds back the object alone. The extent and element checks below don't
        // look at it: in mode 1 with the flag set nothing is stored, yet the extent is still
        // filled.
        const bool stored = c.objType && mode != 2 && !noStore;
        ASSERT_EQ(Kinds(kPart), stored ? std::vector<int>{c.objType} : std::vector<int>{});
        if (mode == 0) {
          EXPECT_EQ(b.GetSvyTuf(), nullptr);
        }
        if (mode == 1) {
          EXPECT_EQ(!b.GetSvyTuf()->GetMinMax().IsEmpty(), c.objType != 0);
        }
        if (mode == 2) {
          const auto& elms = b.GetSvyTuf()->GetElms();
          ASSERT_EQ(elms.size(), c.objType ? 1u : 0u);
          if (c.objType) {
            EXPECT_EQ(elms[0].bKind, c.elmKind);
            EXPECT_EQ(elms[0].bWidth, 0);
            EXPECT_FALSE(elms[0].bHojo);
            // The make calls take no part address; the owner is the part opened by PartStart.
            EXPECT_EQ(elms[0].ulOwner, kPart);
          }
        }
        b.PartEnd(0);
      }
}

// 255 stands for "none" in width and style. The object keeps it as given, and the change to 0
// happens only on the way to a drawing element.
TEST_F(Builder, NoneStaysInTheObjectAndBecomesZeroOnTheElement) {
  {
    SvyPartZu b(Doc());
    b.PartStart(kPart);
    b.MakePartLn(1, PT(0, 0), PT(1, 1), 3, 255, 255, 0);
    b.PartEnd(0);
  }
  auto* ln = static_cast<TPartzuObjectLN*>(Obj(kPart, 0));
  ASSERT_NE(ln, nullptr);
  EXPECT_EQ(ln->m_bWidth, 255);
  EXPECT_EQ(ln->m_bStyle, 255);
  EXPECT_EQ(ln->m_wColor, 3);
  SvyPartZu s(Doc(), 2, 0, 500, 0, nullptr, nullptr, "");
  s.PartStart(kPart);
  s.MakePartLn(1, PT(0, 0), PT(1, 1), 3, 255, 255, 0);
  EXPECT_EQ(s.GetSvyTuf()->GetElms().at(0).bStyle, 0);

  DELM_LN e(Doc()->GetDem());
  SvyPartZu a(Doc());
  // Area 0 is accepted here although AreaNoIsValid(0) answers 0. The refused area 7 leaves the
  // area at 0, as e.GetArea() shows further down.
  ASSERT_EQ(a._SetAreaNo(0), 1);
  EXPECT_EQ(a._SetAreaNo(7), 0);  // no such area
  // The arguments after the element are owner, width and style. A real width such as 3 is kept;
  // only the style 255 turns into 0.
  a.SetElmData(&e, 42, 3, 255);
  EXPECT_EQ(e.GetOwner(), 42u);
  EXPECT_EQ(e.GetLnWidth(), 3);
  EXPECT_EQ(e.GetLnStyle(), 0);
  EXPECT_EQ(e.GetArea(), 0);
  // nothing on a part document's drawing may be edited
  EXPECT_FALSE(e.IsChangeSw() || e.IsCutSw() || e.IsAttrSw() || e.IsDelSw() || e.IsMoveSw() || e.IsCopySw());
}

TEST_F(Builder, RemakeMarkKeepsThePartOnScreenUntilItIsDrawnOnce) {
  // The remake mark is kept in the part's map code, so the part needs a map entry before it can be
  // marked.
  pmap->NewMap(kPart);
  auto line = [&](SvyPartZu& b) { b.MakePartLn(1, PT(0, 0), PT(1, 1), 3, 0, 0, 0); };
  {
    SvyPartZu b(Doc());
    b.PartStart(kPart);
    line(b);
    line(b);
  }  // the destructor ends the part
  ASSERT_EQ(Kinds(kPart).size(), 2u);
  pmap->SetPartRemakeSw(kPart, 1);
  {
    SvyPartZu b(Doc());
    b.PartStart(kPart);  // emptied, the mark kept while the part is rebuilt
    EXPECT_EQ(Kinds(kPart).size(), 0u);
    EXPECT_TRUE(pmap->GetCode(kPart) & SVYMAP_REMAKE);
    line(b);
    b.PartEnd(0);  // closed without drawing: the mark stays
    EXPECT_TRUE(pmap->GetCode(kPart) & SVYMAP_REMAKE);
    EXPECT_EQ(b.GetOpenPart(), 0xFFFFFFFFu);
    // Starting the part again empties it once more, so the line drawn before PartEnd(0) is
    // dropped. That is why one object remains at the end and not two.
    b.PartStart(kPart);
    line(b);
    b.PartEnd(1);
    EXPECT_FALSE(pmap->GetCode(kPart) & SVYMAP_REMAKE);
  }
  EXPECT_EQ(Kinds(kPart).size(), 1u);
  // a second PartStart makes the new part the open one
  SvyPartZu b(Doc());
  b.PartStart(kPart);
  b.PartStart(kPart + 1);
  line(b);
  EXPECT_EQ(b.GetOpenPart(), kPart + 1);
  EXPECT_EQ(Kinds(kPart + 1).size(), 1u);
  // Leaves exactly one object in kPart, which the sheet builder check below counts on.
  b.PartStart(kPart);
  line(b);
  b.PartEnd(0);
  // a sheet builder touches neither store nor marks
  pmap->SetPartRemakeSw(kPart, 1);
  SvyPartZu s(Doc(), 2, 0, 500, 0, nullptr, nullptr, "");
  s.PartStart(kPart);
  s.PartEnd(1);
  EXPECT_EQ(Kinds(kPart).size(), 1u);
  EXPECT_TRUE(pmap->GetCode(kPart) & SVYMAP_REMAKE);
}

TEST_F(Builder, SurveyPointsByModeAndLabelMode) {
  const DWORD a = AddPoint(100, 200, "K-1");
  CSvyZaDB z(data->GetZaDBHandle());
  SvyZaRec rec;
  ASSERT_TRUE(z.GetRec(a, rec));
  // The point has number 1 and name K-1. Modes 2 and 3 join the two in either order, and mode 4
  // gives a single blank, not an empty text.
  struct Label {
    int mode;
    const char* want;
  } labels[] = {{0, "1"}, {1, "K-1"}, {2, "1:K-1"}, {3, "K-1:1"}, {4, " "}};
  for (const Label& l : labels) EXPECT_EQ(std::string(MakeZaLabelText(rec, l.mode)), l.want);

  {
    SvyPartZu b(Doc(), 0, 0, 0, 0, nullptr, nullptr, "");
    b.MakeZahyou(a, 1);
    EXPECT_FALSE(Filed(a));
    b.MakeZahyou(a, 0);
    EXPECT_TRUE(Filed(a));
  }
  // Takes the point out of the store again, so that the next Filed() can only be true through the
  // next builder.
  db->EmptyZa(a);
  {
    // mode 1: the label of size 3.0 widens the extent beyond the point
    SvyPartZu b(Doc(), 1, 0, 0, 0, nullptr, nullptr, "");
    b.MakeZahyou(a, 0);
    EXPECT_TRUE(Filed(a));
    const RECTX& r = b.GetSvyTuf()->GetMinMax();
    EXPECT_GT(r.Width() + r.Height(), 1.0);
    // With text size 0 the label no longer counts, and the extent shrinks to the bare point of
    // width 0.
    PlotTextSize = 0;
    SvyPartZu c(Doc(), 1, 0, 0, 0, nullptr, nullptr, "");
    c.MakeZahyou(a, 0);
    EXPECT_DOUBLE_EQ(c.GetSvyTuf()->GetMinMax().Width(), 0.0);
  }
  db->EmptyZa(a);
  {
    JCALCPRINTJKN calc;
    calc.bLabelMode = 2;
    Doc()->GetPrintJyoken().SetCalcPrintJkn(calc);
    SvyPartZu b(Doc(), 2, 0, 500, 0, nullptr, nullptr, "");
    // Set after the builder was made, yet the label gets 2.5: the size is read when the point is
    // drawn, not in the constructor.
    PlotTextSize = 2.5;
    b.MakeZahyou(a, 0);
    EXPECT_FALSE(Filed(a));
    const auto& e = b.GetSvyTuf()->GetElms();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].bKind, DELM_KIND_PT);
    EXPECT_EQ(e[0].ulOwner, a);
    EXPECT_EQ(e[1].bKind, DELM_KIND_STR);
    EXPECT_EQ(std::string(e[1].str.text), "1:K-1");
    EXPECT_DOUBLE_EQ(e[1].str.dSize, 2.5);
  }
  // a point without a position, or an address of no point, makes nothing
  const DWORD none = AddPoint(0, 0, "N", false);
  SvyPartZu b(Doc(), 2, 0, 500, 0, nullptr, nullptr, "");
  b.MakeZahyou(none, 0);
  b.MakeZahyou(0x7FFFFFF0, 0);
  b.MakeZahyouPlot(none, 0);
  EXPECT_TRUE(b.GetSvyTuf()->GetElms().empty());
}

TEST_F(Builder, PlotPointsPlaceTheSymbolAndShiftTheLabel) {
  const DWORD a = AddPoint(100, 200, "K-1");
  SvyPartZu b(Doc(), 2, 0, 500, 0, nullptr, nullptr, "");
  PlotMarkSize = 2.0, PlotHollowSw = 1, PlotTextSize = 3.0;
  b.MakeZahyouPlot(a, 0);
  // A reference to the builder's own list, which later calls extend: 2 elements now, then 4, then
  // 5. Don't hold a reference to a single element across a call, as growth may move it.
  const auto& e = b.GetSvyTuf()->GetElms();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].bKind, DELM_KIND_SYM);
  EXPECT_TRUE(e[0].bHollow);
  EXPECT_EQ(e[0].bOrder, 2);
  EXPECT_EQ(e[0].ulPartsNo, DEM_NONE);  // no parts file yet: no number, scale 1
  EXPECT_DOUBLE_EQ(e[0].dValue, 1.0);
  EXPECT_EQ(e[1].bKind, DELM_KIND_STR);
  EXPECT_EQ(e[1].bOrder, 1);
  // half the symbol (1 mm) is 0.5 m at 1:500
  EXPECT_NEAR(e[1].str.pt.x, 100.5, 1e-9);
  EXPECT_NEAR(e[1].str.pt.y, 200.5, 1e-9);
  EXPECT_FALSE(Filed(a));

  // the plot symbol's parts file: a drawing whose first page is 2 x 4
  const std::string folder = tmp.Os("product/Parts/") + svy::Cp932ToUtf8(SJIS("@部品(プロット)"));
  std::filesystem::create_directories(folder);
  {
    DEM sym;
    ASSERT_TRUE(sym.Init(DemInitData{}));
    DEMPAGE p(&sym);
    p.SetPageArea(2.0, 4.0);
    ASSERT_TRUE(p.Append());
    demtest::SaveFile(sym, svy::FromOsPath(folder + "/Plot3.prt"));
  }
  b.MakeZahyouPlot(a, 0);
  ASSERT_EQ(e.size(), 4u);
  EXPECT_NE(e[2].ulPartsNo, DEM_NONE);
  // The symbol size 2.0 over the page's side of 4.0 gives 0.5. The side of 2.0 would give 1, the
  // same as without a parts file, so the page must not be square.
  EXPECT_DOUBLE_EQ(e[2].dValue, 0.5);
  // without a symbol size the point is filed and only the label goes on the sheet
  PlotMarkSize = 0;
  b.MakeZahyouPlot(a, 0);
  EXPECT_TRUE(Filed(a));
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[4].bKind, DELM_KIND_STR);
}

TEST_F(Builder, PartRectangleThroughARotatedAreaMatrix) {
  {
    SvyPartZu b(Doc());
    b.PartStart(kPart);
    b.MakePartLn(1, PT(0, 0), PT(2, 1), 3, 0, 0, 0);
  }
  // The sevens show that a failed call leaves the caller's rectangle as it was.
  RECTX r(7, 7, 7, 7);
  EXPECT_EQ(SvyPartZu::GetPartPRect(Doc(), 0, kPart + 9, r), 0);  // no extent
  EXPECT_EQ(r.x1, 7);
  std::unique_ptr<DEMDIVISION> div(sub->CreateAreaDivision(0));
  ASSERT_NE(div, nullptr);
  MTRX turn;
  turn.Turn(M_PI / 4);
  div->SetUPMtrx(turn);
  // GetPartPRect is given only the document, so the turned matrix has to be written back before it
  // can take effect.
  ASSERT_TRUE(div->Flush());
  ASSERT_EQ(SvyPartZu::GetPartPRect(Doc(), 0, kPart, r), 1);
  // the corners (0,0) (2,0) (2,1) (0,1) turned by 45 degrees
  const double h = std::sqrt(0.5);
  // Turned, (0,1) becomes (-h, h), (2,0) becomes (2h, 2h) and (2,1) becomes (h, 3h). Each limit
  // comes from a different corner, so all four must be turned; (0,0) and (2,1) alone would give x
  // from 0 to h.
  EXPECT_NEAR(r.x1, -h, 1e-9);
  EXPECT_NEAR(r.y1, 0, 1e-9);
  EXPECT_NEAR(r.x2, 2 * h, 1e-9);
  EXPECT_NEAR(r.y2, 3 * h, 1e-9);
  EXPECT_EQ(SvyPartZu::GetPartPRect(nullptr, 0, kPart, r), 0);
}

TEST_F(Builder, PointCodesOnlyGrowAndHelpersAnswer) {
  const DWORD a = AddPoint(1, 1);
  SvyPartZu b(Doc());
  b.SetZahyouCode(a, 0x0400);
  // Codes are added to those already set: 0x0400 and 0x0800 give 0x0C00, and the bits of
  // 0xFF0000FF are masked off.
  b.SetZahyouCode(a, 0x0800 | 0xFF0000FF);  // outside the code bits nothing is taken
  EXPECT_EQ(b.GetZahyouCode(a), 0x0C00u);
  EXPECT_EQ(b.GetZahyouCode(a + 100), 0u);
  EXPECT_EQ(b.PartElmno(5), 0xFFFFFFFFu);
  EXPECT_EQ(b.ZahyouElmno(5), 0xFFFFFFFFu);
  EXPECT_EQ(SvyZuMaker::AreaNoIsValid(0), 0);
  EXPECT_EQ(SvyZuMaker::AreaNoIsValid(1), 1);
  EXPECT_EQ(SvyZuMaker::AreaNoIsValid(250), 1);
  EXPECT_EQ(SvyZuMaker::AreaNoIsValid(251), 0);
  EXPECT_EQ(SvyZuMaker::AddrIsValid(0), 0);
  EXPECT_EQ(SvyZuMaker::AddrIsValid(0xFFFFFFFF), 0);
  EXPECT_EQ(SvyZuMaker::CodeIsValid(5), 1);
  EXPECT_EQ(SvyZuMaker::GetCodeInElm(nullptr), 0u);
  EXPECT_EQ(SvyZuMaker::GetZusikiIdxInElm(nullptr), 0xFF);
  // The signs count from 0, so number 1 is the second one.
  EXPECT_EQ(svy::Cp932ToUtf8(std::string(SvyZuMaker::No2Fugo(1, 0))), "ろ");
  EXPECT_TRUE(b.GetZahyouPT(0x7FFFFFF0).IsNone());
  EXPECT_EQ(b.GetZahyouPT(a), PT(1, 1, PT_NONE));
  EXPECT_EQ(b.GetIdMode(), data->GetCommonIdMode());
  EXPECT_NE(b.GetPartZuJkn(), nullptr);
  // removing and trashing empty the store whatever the maps hold
  b.MakeZahyou(a, 0);
  b.TrashZahyou(a, 1);
  EXPECT_FALSE(Filed(a));
}

// A builder without a document must survive every call, in any order, and answer with 0 or null.
TEST(BuilderNoDocument, EveryOperationIsANoOp) {
  SvyPartZu b(nullptr);
  EXPECT_EQ(b.IsOk(), 0);
  EXPECT_EQ(b.GetSysData(), nullptr);
  EXPECT_EQ(b.PzDocJkn(), nullptr);
  b.PartStart(1);
  b.MakePartLn(1, PT(0, 0), PT(1, 1), 3, 0, 0, 0);
  b.MakeZahyou(5, 0);
  b.MakeKakuti(1, 1, 1, 0, 0, nullptr);
  b.RemovePart(1, 1);
  b.TrashZahyou(5, 1);
  b.SetZahyouCode(5, 0x400);
  EXPECT_EQ(b.GetZahyouCode(5), 0u);
  b.PartEnd(1);
  // A sheet builder has its element list even without a document, so GetSvyTuf() can be followed
  // here; it just stays empty.
  SvyPartZu s(nullptr, 2, 0, 500, 0, nullptr, nullptr, "");
  s.MakePartStr(1, GENESTR(), 0, 0);
  EXPECT_TRUE(s.GetSvyTuf()->GetElms().empty());
}

}  // namespace
