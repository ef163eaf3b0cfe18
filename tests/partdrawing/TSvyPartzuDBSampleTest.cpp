// The store filled from the sample binder's databases with the append calls the builder makes:
// drawn as the part document draws it into an image that matches its reference, and into the
// recording device, where the order of parts and figures, their pens and the text styles of
// the pass are asserted.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dem/DemAttr.h"
#include "frame/PzDispValues.h"
#include "partdb/CPartDB.h"
#include "partdb/CSvyKkDB.h"
#include "partdb/PartDbDef.h"
#include "partdrawing/PzDrawValues.h"
#include "partdrawing/SvyPzJkn_Attr.h"
#include "partdrawing/SvyPzJkn_AttrRec.h"
#include "partdrawing/SvyPzJkn_AttrSet.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "partdrawing/SvyPzJknDef.h"
#include "partdrawing/TPartzuObject.h"
#include "partdrawing/TPartzuObjectGP.h"
#include "partdrawing/TPartzuObjectSet.h"
#include "partdrawing/TZahyouMap.h"
#include "suite/XGd.h"
#include "svyhost/SampleBinder.h"
#include "svyhost/SampleParts.h"
#include "tests/partdrawing/PzStoreFixture.h"
#include "tests/platform/gdi/PngCompare.h"
#include "win32/Mbcs.h"

namespace {

using pztest::LoggingDrawData;
using pztest::OwnedDC;

// The usable drawing area is what the margins leave on both sides: 1600 - 120 = 1480 pixels across
// and 1200 - 120 = 1080 down, which View() fits the site into.
constexpr int kW = 1600, kH = 1200, kMargin = 60;

// Fixture for all tests in this file. SetUp fills the binder's databases, opens them, loads the
// attribute definitions and lets Fill() append every sample part to the store, so a test body only
// has to draw or look up. The part numbers and point addresses it collects are what the tests
// build their expectations from.
class PzSample : public svytest::BinderTest {
 protected:
  void SetUp() override {
    svytest::BinderTest::SetUp();
    ASSERT_GT(svyhost::FillSampleZaDB(binder.c_str()), 0);
    ASSERT_GT(svyhost::FillSampleParts(binder.c_str()), 0);
    AddProgram(svyhost::kSamplePrgKakuti, "画地", "画地");
    AddProgram(svyhost::kSamplePrgTraverse, "多角", "基準点");
    AddProgram(svyhost::kSamplePrgRoad, "道路中心線", "道路");
    data = Open();
    ASSERT_NE(data, nullptr);
    db = data->GetPartzuDB();
    ASSERT_TRUE(maps.Make(app.get()));
    // The tests reach the point and part flag maps through this alias. The maps have to exist
    // before Fill(), which writes flag words into them.
    sub = &maps;
    // the shipped boundary-line record
    ASSERT_EQ(sys.LoadDefFile(TrelkIni().GetSystemDefDataPath(3, 1, 0) + "\\SvyPartZuJkn.Def"), 1);
    ASSERT_EQ(sys.LoadDefJkn(), 1);
    // The position of the set within the definitions serves as the attribute set number of the
    // parcels' boundaries. Display conditions switch figures on and off by that same number.
    ksnSet = (WORD)sys.GetAttrSetPos(SJIS("境界線設定"));
    SvyPzJkn_AttrSet* set = sys.GetAttrSet(SJIS("境界線設定"));
    ASSERT_NE(set, nullptr);
    ASSERT_NE(set->GetSelectAttr(), nullptr);
    SvyPzJkn_AttrRec* rec = set->GetSelectAttr()->GetAttrRec(0);
    ASSERT_NE(rec, nullptr);
    // Colour, width and style come from the loaded record instead of constants, and both the
    // appended parcels and the expected pens use them, so the two sides cannot drift apart.
    ksnColor = (WORD)rec->GetColorNo();
    ksnWidth = (BYTE)rec->GetWidthNo();
    ksnStyle = (BYTE)rec->GetStyleNo();
    // the parcels' paint: its set's record with a translucent pattern
    paintSet = (WORD)sys.GetAttrSetPos(SJIS("面塗り潰し設定"));
    SvyPzJkn_AttrSet* paint = sys.GetAttrSet(SJIS("面塗り潰し設定"));
    ASSERT_NE(paint, nullptr);
    ASSERT_NE(paint->GetSelectAttr(), nullptr);
    SvyPzJkn_AttrRec* paintRec = paint->GetSelectAttr()->GetAttrRec(0);
    ASSERT_NE(paintRec, nullptr);
    paintRec->SetPaternNo(kPaintPattern);
    // The colour is kept as the definitions give it; the pattern alone is replaced. Fill() hands
    // both to AppendKa, so each parcel carries its own paint values.
    paintColor = (WORD)paintRec->GetColorNo();
    // Last step of SetUp, because it needs the store, the maps and the attribute values read
    // above. A fatal assertion inside Fill() leaves only Fill(), but googletest then skips the
    // test body.
    Fill();
  }
  void TearDown() override {
    // The application has to let go of the document before the next line destroys it. The database
    // is closed after that and the base fixture goes last, in reverse of SetUp.
    app->SetCurPartDocument(nullptr);
    maps.doc.reset();
    Close();
    svytest::BinderTest::TearDown();
  }

  PT Pos(DWORD addr) {
    SvyZaRec r;
    // EXPECT is used because ASSERT macros need a function returning void. A failed lookup is
    // therefore recorded, and the position of the untouched record is returned.
    EXPECT_TRUE(CSvyZaDB(data->GetZaDBHandle()).GetRec(addr, r));
    return PT(r.X(), r.Y());
  }
  // Turns one repeated group of a part record into a polyline: each repetition holds a point
  // address in the given field, and Pos() resolves it. A failed read still adds a point, for
  // address 0, so the number of points always equals GetRepCnt.
  POLY Line(const PartData& d, int type, DWORD field) {
    POLY p((unsigned short)d.GetRepCnt(type));
    for (int i = 0; i < d.GetRepCnt(type); ++i) {
      DWORD a = 0;
      EXPECT_TRUE(d.GetRepFieldData(type, i, field, a));
      p.Add(Pos(a));
    }
    return p;
  }

  void Fill() {
    void* h = data->GetPartDBHandle();
    ASSERT_NE(h, nullptr);
    CSvyKkDB kk(h);
    // The record number doubles as the part number in the store. That is why the walk's rec goes
    // straight into AppendKa and later into the part map.
    for (DWORD rec = kk.GetTopRecNo(); rec != PARTDB_NOREC; rec = kk.GetNextRecNo(rec)) {
      SvyKkData d;
      ASSERT_TRUE(kk.Get(rec, d));
      POLY boundary((unsigned short)d.GetKkCnt());
      PT c(0, 0);
      for (int i = 0; i < d.GetKkCnt(); ++i) {
        DWORD a = 0;
        ASSERT_TRUE(d.GetKk(i, a));
        boundary.Add(Pos(a));
        // Adds each corner's share, which gives the mean of the corners and not the centre of
        // area. Corners (0,0), (10,0), (10,10) and (0,10) add up to (5,5). The parcel number is
        // centred there.
        c += Pos(a) / d.GetKkCnt();
      }
      // numbered as the default "地番表記" selection "画地No" numbers them, two attribute lines
      ZokStrKA zok;
      // Only entries 0 and 2 are filled. The recording test expects exactly two attribute texts
      // for each parcel, so the entries left empty must draw nothing.
      zok.str[0] = d.GetName();
      zok.str[2] = SJIS("宅地");
      // The parcel is pushed to the list at the end of the loop body, so the size plus one counts
      // from 1: the first parcel is "1", the sixth "6".
      const CString no = std::to_string(parcels.size() + 1).c_str();
      // The 1 after the boundary closes it, which the translucent paint needs. Of the two equal
      // colours the first is the boundary's and the second the texts'. The last three values are
      // the paint's set, pattern and colour.
      db->AppendKa(rec, ksnSet, boundary, 1, ksnWidth, ksnStyle, ksnColor, ksnColor, rec,
                   GENESTR(c, no, 30, 0, 1, GENESTR_H_CENTER | GENESTR_V_MIDDLE), zok, 0, paintSet, kPaintPattern,
                   paintColor);
      parcels.push_back(rec);
    }
    CPartDB trv(h, svyhost::kSamplePrgTraverse);
    for (DWORD rec = trv.GetTopRecNo(); rec != PARTDB_NOREC; rec = trv.GetNextRecNo(rec)) {
      PartData d;
      ASSERT_TRUE(trv.Get(rec, d));
      POLY line = Line(d, 0, PARTFC_ZA1(1));
      // Width 1, style 0, colour 4, not closed. The recording test expects this as DemPenWord(4,
      // 1, 0), where the colour comes first.
      db->AppendPoly(rec, 0, line, 0, 1, 0, 4);
      for (int i = 0; i < line.GetNum(); ++i) db->AppendPt(rec, 0, line[i], DEMMARK_CIRCLE, 1, 4);
      // Keeps the last record's number only, so the expectations hold as long as the sample has a
      // single traverse. The road below is kept the same way.
      traverse = rec;
    }
    CPartDB road(h, svyhost::kSamplePrgRoad);
    for (DWORD rec = road.GetTopRecNo(); rec != PARTDB_NOREC; rec = road.GetNextRecNo(rec)) {
      PartData d;
      ASSERT_TRUE(road.Get(rec, d));
      POLY line = Line(d, 0, PARTFC_ZA2(1));
      ASSERT_GE(line.GetNum(), 3);
      db->AppendPoly(rec, 0, line, 0, 2, 1, 1);
      // an arc, a circle and a clothoid along the road, off its last point
      const PT e = line[line.GetNum() - 1];
      // This arc, the circle and the clothoid are expected in this append order, after the road's
      // polyline, with width 1 and style 0 and the colours 5, 5 and 6. Reordering the calls breaks
      // the recording test.
      db->AppendArc(rec, 0, ARC(e, e + PT(0, 60), 40, true, true), 1, 0, 5);
      db->AppendCrcl(rec, 0, CRCL(e + PT(-30, 30), 12), 1, 0, 5);
      db->AppendClo(rec, 0, Clothoid(e + PT(30, 0), 0.3, 60, 0, 80, 0), 1, 0, 6);
      roadPart = rec;
    }
    // points coded by their names' prefixes, as the builder codes them
    CSvyZaDB za(data->GetZaDBHandle());
    SVYZAFFBLK blk;
    // The block carries the search position from call to call, so it is declared outside the loop
    // and must not be reset inside it.
    while (za.FindNext(blk)) {
      // Files the point in the store's grid. Without it DrawZa would not find the point by the
      // view, and the first test would miss its filed key.
      db->UpdateZa(blk.dwAddr);
      CString name;
      za.GetName(blk.dwAddr, name);
      const std::string n = name.str();
      DWORD code = 0x0100;
      // rfind with position 0 can match only at the start, so this is a prefix test. "KJ-" and
      // "K-" exclude each other at the second character, so the order of the branches does not
      // matter. A name with none of the prefixes keeps 0x0100.
      if (n.rfind("KJ-", 0) == 0) code = 0x0200;
      else if (n.rfind("K-", 0) == 0) code = 0x0400;
      else if (n.rfind("T-", 0) == 0) code = 0x0800;
      else if (n.rfind(SJIS("引"), 0) == 0) code = 0x1000;
      pztest::SetFlag(sub->zmap, blk.dwAddr, code);
      // The tally per code is the expected number of marks in the painting test, so it has to be
      // raised for exactly the points whose flag is set here.
      codes[code]++;
      points.push_back(blk.dwAddr);
    }
    // the point blocks' records: a mark and the number/name label each, the control points'
    // with their coordinates and height
    SvyPzJkn_PointSet* ps = data->GetPzSysJknPtr()->GetPointSet(nullptr);
    ASSERT_NE(ps, nullptr);
    // marks of 8 and labels of 12 pixels whatever the scale
    ps->SetPlotSize(108);
    ps->SetStrSize(112);
    CStringArray blocks;
    for (const char* b : {"基準点", "境界点", "多角点", "引照点", "細部点", "計算点", "その他の点"})
      blocks.Add(CString(svy::Utf8ToCp932(b).c_str()));
    // Builds one record for each block name, in the order of the list. The assertions below
    // confirm seven records of the program kind before the loop indexes them, and the colour and
    // mark tables rely on the same order.
    data->GetPzSysJknPtr()->UpDateKind(blocks);
    SvyPzJkn_Attr* byBlock = ps->GetSelectAttr();
    ASSERT_NE(byBlock, nullptr);
    ASSERT_EQ(byBlock->GetRecType(), SVYPZJKN_RECTYPE_PGMKIND);
    ASSERT_EQ(byBlock->GetRecCnt(), 7);
    for (int i = 0; i < 7; ++i) {
      SvyPzJkn_AttrRec* r = byBlock->GetAttrRec(i);
      r->SetColorNo(kPointColors[i]);
      r->SetPaternNo(kPointMarks[i]);
      // The first block, the control points, gets width number 1 and the others 0. The painting
      // test finds the 1 again as a pen 2 wide.
      r->SetWidthNo(i == 0 ? 1 : 0);
      r->SetString(i == 0 ? SJIS("座標NO名称/X座標/Y座標/Z座標") : SJIS("座標NO名称"));
    }
    // one GNSS point of each mark shape, beside the first points
    gnss = 0x00090001;
    for (int i = 0; i < 5; ++i) {
      // Takes points 0, 7, 14, 21 and 28, so the sample needs at least 29 of them. The shift of 6
      // in both directions keeps the GNSS mark off the point's own mark.
      const PT at = Pos(points[(size_t)i * 7]) + PT(6, 6);
      const std::string no = std::to_string(900 + i);
      db->AppendGp(gnss, 0, at, kGnssMarks[i], no.c_str(), "G", 1, 5);
    }
    // Flag word 0 means neither hidden nor selected, so each of these parts is drawn when no
    // display condition speaks against it.
    pztest::SetFlag(sub->pmap, gnss, 0);
    for (DWORD p : parcels) pztest::SetFlag(sub->pmap, p, 0);
    pztest::SetFlag(sub->pmap, traverse, 0);
    pztest::SetFlag(sub->pmap, roadPart, 0);
  }

  // survey x (north) up, y (east) to the right, the whole site in the image
  MTRX View() {
    // Starts from the empty rectangle and joins the extents of all parts. GetPartArea returns a
    // null pointer for a part without figures, so every part listed here must have some before
    // View() is called.
    RECTX r = RECTX::Empty();
    for (DWORD p : parcels) r |= *db->GetPartArea(p);
    r |= *db->GetPartArea(traverse);
    r |= *db->GetPartArea(roadPart);
    r |= *db->GetPartArea(gnss);
    // The axes are swapped in the image, so the y extent has to fit the width and the x extent the
    // height; the smaller ratio fits both. For 200 in y and 100 in x, 1480 / 200 = 7.4 beats 1080
    // / 100 = 10.8.
    const double s = std::min((kW - 2 * kMargin) / r.Height(), (kH - 2 * kMargin) / r.Width());
    MTRX m;
    // Order matters: the lower corner goes to the origin, the axes are swapped, the vertical is
    // turned upwards by -s, and the origin lands at (60, 1140). The corner (r.x1, r.y1) thus ends
    // at the bottom left, inside the margin.
    m.Move(-r.x1, -r.y1).Axis().Scale(s, -s).Move(kMargin, kH - kMargin);
    return m;
  }
  // the paint block switched on, translucent paint allowed
  void PaintOn(SVYPZJKN& jkn) {
    jkn.AddAttrSet(SVYPZBLK_ATTRSET{paintSet, 1});
    jkn.SetPaintMode(0x03);
    jkn.SetPaintSw(1);
  }
  // as the part document draws: display mode 2, then 1
  void DrawAsTheDocument(DemDrawData& dd, SVYPZJKN& jkn) {
    PaintOn(jkn);
    // The painting pass has to come first. Mode 2 lays down the parcels' paint and mode 1 draws
    // the boundaries over it; the other way round the paint would cover them.
    for (unsigned char mode : {2, 1}) {
      jkn.SetDispMode(mode);
      ASSERT_EQ(db->BeginDraw(&dd, 1), 1);
      db->DrawPart(&jkn, 0);
      db->DrawZa(0xFFFFFFFF, &jkn, mode, 0);
      db->EndDraw();
    }
  }

  // Both pointers are borrowed: data comes from Open() and db from data. They are valid until
  // TearDown calls Close().
  TrelkSvySysData* data = nullptr;
  TSvyPartzuDB* db = nullptr;
  pztest::PartDocMaps maps;
  pztest::PartDocMaps* sub = nullptr;
  SvyPzSysJkn sys;
  static constexpr BYTE kPaintPattern = 9;  // a quarter opaque
  static constexpr int kPointColors[7] = {1, 10, 3, 9, 13, 14, 0};
  static constexpr int kPointMarks[7] = {8, 2, 4, 9, 1, 3, 0};
  static constexpr BYTE kGnssMarks[5] = {1, 5, 2, 6, 3};
  WORD ksnSet = 0, ksnColor = 0, paintSet = 0, paintColor = 0;
  std::map<DWORD, int> codes;
  DWORD gnss = 0;
  BYTE ksnWidth = 0, ksnStyle = 0;
  std::vector<DWORD> parcels, points;
  DWORD traverse = 0, roadPart = 0;
};

TEST_F(PzSample, TheStoreHoldsTheSampleAndFilesEveryPoint) {
  // Guards the values the other tests build pens from: if the definition file changes, this test
  // points at the cause before the drawings do.
  EXPECT_EQ(ksnColor, 2);
  EXPECT_EQ(ksnWidth, 2);
  EXPECT_EQ(parcels.size(), 6u);
  EXPECT_GT(points.size(), 200u);
  for (DWORD a : points) {
    DWORD key;
    EXPECT_TRUE(db->GetZahyouMap()->GetFiledKey(a, key)) << a;
  }
}

TEST_F(PzSample, TheDrawingMatchesTheReferenceImage) {
  OwnedDC dc(svy::CreateRasterDC(kW, kH));
  DemDrawData dd(&dc, nullptr);
  dd.SetDrawRect(RECTX(0, 0, kW, kH));
  dd.SetViewMtrx(View());
  SVYPZJKN jkn;
  DrawAsTheDocument(dd, jkn);
  // The process number keeps test runs that go on at the same time from writing to each other's
  // image.
  auto dir = std::filesystem::temp_directory_path() / ("svy_pz_sample_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string out = (dir / "partzu.png").string();
  ASSERT_TRUE(svy::SavePng(dc, out));
  // With this variable set, the drawing just made becomes the reference. The test then skips,
  // since comparing the image with its own copy would prove nothing.
  if (std::getenv("SVY_UPDATE_PZ_REFERENCE")) {
    std::filesystem::create_directories(SVY_SOURCE_DIR "/tests/fixtures/partdrawing");
    std::filesystem::copy_file(out, SVY_SOURCE_DIR "/tests/fixtures/partdrawing/partzu.png",
                               std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "reference written";
  }
  const char* f = std::getenv("SVY_TEST_FIXTURES");
  const std::filesystem::path ref =
      std::filesystem::path(f ? f : SVY_SOURCE_DIR "/tests/fixtures") / "partdrawing" / "partzu.png";
  svytest::PngImage want = svytest::LoadPng(ref.string()), got = svytest::LoadPng(out);
  ASSERT_TRUE(want.ok) << ref;
  ASSERT_TRUE(got.ok);
  // The sizes must agree before the pixels are compared one against one.
  ASSERT_EQ(got.w, want.w);
  ASSERT_EQ(got.h, want.h);
  // Up to 1600 * 1200 / 500 = 3840 pixels, or 0.2 percent of the image, may differ, which leaves
  // room for small rasterising differences.
  EXPECT_LE(svytest::DifferingPixels(got, want, 48), kW * kH / 500) << "pixels that differ from " << ref;
  std::filesystem::remove_all(dir);
}

class PzSampleRecording : public PzSample {
 protected:
  void TearDown() override {
    // These switches are globals and outlive a test. Resetting them here also covers a test that a
    // fatal assertion ended early; otherwise its emphasis or text style would show up in the next
    // one.
    PzEmphasiseLn = PzEmphasiseStr = PzOpenfaceStr = PzOpaqueStr = 0;
    V3DViewDrawing = 0;
    PzSample::TearDown();
  }
};

TEST_F(PzSampleRecording, PartsInOrderFiguresWithTheirPens) {
  OwnedDC dc(svy::CreateRecordingDC(kW, kH));
  LoggingDrawData dd(&dc, nullptr);
  dd.SetDrawRect(RECTX(0, 0, kW, kH));
  dd.SetViewMtrx(View());
  SVYPZJKN jkn;
  jkn.SetDispMode(1);

  // what each part's figures are, part by part in ascending number
  enum Kind { FIGURE, POLYGON, KANAME, KALINE, GPMARK, GPLABEL };
  // One expected call. The position is filled for GNSS marks and labels only, where it decides
  // which calls belong to the same mark.
  struct Want {
    const char* call;
    ULONG pen;
    Kind kind;
    PT at;
  };
  std::vector<DWORD> order = parcels;
  order.push_back(traverse);
  order.push_back(roadPart);
  order.push_back(gnss);
  // A pass draws parts by ascending number, whatever order they were appended in, so the
  // expectation is sorted the same way.
  std::sort(order.begin(), order.end());
  std::vector<Want> want;
  for (DWORD p : order) {
    if (p == traverse) {
      want.push_back({"Polyline", DemPenWord(4, 1, 0), POLYGON, PT()});
      for (int i = 0; i < 11; ++i) want.push_back({"Pt", DemPenWord(4, 1, 0), FIGURE, PT()});
    } else if (p == roadPart) {
      want.push_back({"Polyline", DemPenWord(1, 2, 1), POLYGON, PT()});
      want.push_back({"Arc", DemPenWord(5, 1, 0), FIGURE, PT()});
      want.push_back({"Crcl", DemPenWord(5, 1, 0), FIGURE, PT()});
      want.push_back({"Clo", DemPenWord(6, 1, 0), FIGURE, PT()});
    } else if (p == gnss) {
      TPartzuObjectSet* set = db->GetPartzuObjectSet(gnss);
      for (int i = 0; i < 5; ++i) {
        // The cast is unchecked and holds because Fill() appends nothing but GNSS points to this
        // part.
        const PT at = static_cast<TPartzuObjectGP*>(set->Get(i))->m_pt;
        // Shape 1 is drawn as eight lines, shape 5 as three, shape 3 as one circle and shapes 2
        // and 6 as one polyline. The five marks give 8 + 3 + 1 + 1 + 1 = 14 calls, each mark
        // followed by its label.
        const int segments = kGnssMarks[i] == 1 ? 8 : kGnssMarks[i] == 5 ? 3 : 1;
        const char* call = kGnssMarks[i] == 1 || kGnssMarks[i] == 5 ? "Line" : kGnssMarks[i] == 3 ? "Crcl" : "Polyline";
        for (int k = 0; k < segments; ++k) want.push_back({call, DemPenWord(5, 1, 0), GPMARK, at});
        want.push_back({"Str", DemPenWord(5, 0, 0), GPLABEL, at});
      }
    } else {
      want.push_back({"Polygon", DemPenWord(ksnColor, ksnWidth, ksnStyle), POLYGON, PT()});
      // The name comes first, then the two attribute lines Fill() set. Texts carry width 0 and
      // style 0, whatever the boundary's pen is.
      for (Kind k : {KANAME, KALINE, KALINE}) want.push_back({"Str", DemPenWord(ksnColor, 0, 0), k, PT()});
    }
  }
  struct Case {
    const char* what;
    WORD emphasis;
    bool print;
    bool conditions;
    WORD v3d;
  } cases[] = {
      {"on screen", 0, false, true, 0},
      {"emphasis on screen", 2, false, true, 0},
      {"emphasis is not for paper", 2, true, true, 0},
      {"no texts, polygons or parcels without conditions", 0, false, false, 0},
      {"the 3D view: parcel names, GNSS points as points", 0, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PzEmphasiseLn = c.emphasis;
    V3DViewDrawing = c.v3d;
    dd.SetDrawMode(c.print ? PZDRAW_PRINT : 0);
    dd.log.clear();
    ASSERT_EQ(db->BeginDraw(&dd, 1), 1);
    db->DrawPart(c.conditions ? &jkn : nullptr, 0);
    db->EndDraw();
    std::vector<std::string> calls;
    std::vector<ULONG> expectPens;
    for (size_t i = 0; i < want.size(); ++i) {
      const Want& w = want[i];
      const bool text = w.kind == KANAME || w.kind == KALINE || w.kind == GPLABEL;
      // Without conditions texts and polygons drop out, which takes the parcels away entirely. The
      // traverse's points, the road's arc, circle and clothoid and the GNSS marks remain.
      if (!c.conditions && (text || w.kind == POLYGON)) continue;
      if (c.v3d && (w.kind == KALINE || w.kind == GPLABEL)) continue;
      ULONG pen = w.pen;
      // The look back uses the unfiltered list, so the eight lines of one mark shrink to a single
      // point, while the label between two marks still separates them.
      if (c.v3d && w.kind == GPMARK) {
        // one point where the view shows it, for the first segment of each mark
        if (i > 0 && want[i - 1].kind == GPMARK && want[i - 1].at == w.at) continue;
        const PT p = dd.M1().XY(w.at);
        const RECTX& r = dd.GetViewRect();
        if (!(p.x >= r.x1 && p.x <= r.x2 && p.y >= r.y1 && p.y <= r.y2)) continue;
        calls.push_back("Pt");
      } else {
        calls.push_back(w.call);
      }
      // The width sits in bits 16 to 20 of the pen word. Width 1 with emphasis 2 becomes 3. The
      // widths here stay far below 31, so the expectation needs no upper limit.
      if (c.emphasis && !c.print && !text) pen = (pen & ~(0x1Fu << 16)) | ((((pen >> 16) & 0x1F) + c.emphasis) << 16);
      // Text pens have width 0, so setting the bits equals adding the emphasis.
      if (c.emphasis && !c.print && text) pen |= (ULONG)c.emphasis << 16;
      expectPens.push_back(pen);
    }
    EXPECT_EQ(dd.Calls(), calls);
    std::vector<ULONG> got;
    for (const auto& d : dd.log) got.push_back(d.pen);
    EXPECT_EQ(got, expectPens);
  }
  // the recording shows the parcel numbers as texts with the pass's styles
  PzEmphasiseLn = 0;
  V3DViewDrawing = 0;
  dd.SetDrawMode(0);
  PzEmphasiseStr = 1;
  PzOpaqueStr = 1;
  XGd* gd = dd.GetXGd();
  // An unusual colour, so that the check after the pass can tell a restored background from a
  // default one.
  gd->SetBkColor(RGB(9, 9, 9));
  auto rec = svy::GetRecording(dc);
  rec->Clear();
  ASSERT_EQ(db->BeginDraw(&dd, 1), 1);
  db->DrawPart(&jkn, 0);
  db->EndDraw();
  auto texts = rec->OfCall("TextOut");
  // 6 parcels with 3 texts each and 5 GNSS labels make 23. Font and background are read from the
  // device's recording because the draw data's log is used for calls and pens only.
  ASSERT_EQ(texts.size(), parcels.size() * 3 + 5) << "parcel numbers with two lines each, GNSS labels";
  for (const auto& t : texts) {
    EXPECT_EQ(t.font.lfWeight, FW_BOLD);
    EXPECT_EQ(t.bkMode, OPAQUE);
    EXPECT_EQ(t.bkColor, RGB(255, 255, 255)) << "the document's background";
  }
  EXPECT_FALSE(gd->GetFontBold());
  EXPECT_FALSE(gd->GetOpaque());
  EXPECT_EQ(gd->GetBkColor(), RGB(9, 9, 9));
}

TEST_F(PzSampleRecording, PaintFirstThenBoundariesMarksAndLabels) {
  OwnedDC dc(svy::CreateRecordingDC(kW, kH));
  LoggingDrawData dd(&dc, nullptr);
  dd.SetDrawRect(RECTX(0, 0, kW, kH));
  dd.SetViewMtrx(View());
  SVYPZJKN jkn;
  PaintOn(jkn);
  auto rec = svy::GetRecording(dc);
  for (unsigned char mode : {2, 1}) {
    SCOPED_TRACE((int)mode);
    jkn.SetDispMode(mode);
    // Both the draw data's log and the device's recording are emptied, or the second mode would
    // count the first mode's calls as well.
    dd.log.clear();
    rec->Clear();
    ASSERT_EQ(db->BeginDraw(&dd, 1), 1);
    db->DrawPart(&jkn, 0);
    db->DrawZa(0xFFFFFFFF, &jkn, mode, 0);
    db->EndDraw();
    // the parcels' translucent paint in the painting pass, their boundaries in the other
    int paints = 0, boundaries = 0;
    for (const auto& d : dd.log) {
      if (d.call == "Rgn") {
        ++paints;
        EXPECT_DOUBLE_EQ(d.at.x, 0.25) << "the opacity of pattern 9";
      }
      if (d.call == "Polygon") ++boundaries;
    }
    EXPECT_EQ(paints, mode == 2 ? 6 : 0);
    EXPECT_EQ(boundaries, mode == 1 ? 6 : 0);

    // every point's mark by its code, in its record's colour and width number + 1
    std::map<std::pair<std::string, COLORREF>, int> marks;
    // Marks are counted by shape and pen colour. The parcels, traverse circles and GNSS marks use
    // colours 2, 4 and 5, none of which is looked up below, so they cannot blur the counts for
    // colours 1, 10, 3, 9 and 0.
    for (const auto& r : rec->Records()) {
      if (r.call != "Ellipse" && r.call != "Rectangle" && r.call != "Polygon") continue;
      marks[{r.call, r.pen.lopnColor}]++;
      if (r.pen.lopnColor == RGB(255, 0, 0) && r.call == "Ellipse") {
        EXPECT_EQ(r.penWidth, 2) << "width number 1";
      }
    }
    DemAttr* attr = dd.GetAttr();
    // The additional parentheses keep the commas inside the braces from splitting the macro's
    // arguments. The counts must hold in both display modes.
    EXPECT_EQ((marks[{"Ellipse", attr->GetColor(1)}]), codes[0x0200]) << "control points: a circle with a cross";
    EXPECT_EQ((marks[{"Rectangle", attr->GetColor(10)}]), codes[0x0400]) << "boundary points: squares";
    EXPECT_EQ((marks[{"Polygon", attr->GetColor(3)}]), codes[0x0800]) << "traverse points: triangles";
    EXPECT_EQ((marks[{"Ellipse", attr->GetColor(9)}]), 2 * codes[0x1000]) << "reference points: double circles";
    EXPECT_EQ((marks[{"Ellipse", attr->GetColor(0)}]), codes[0x0100]) << "the others: circles";

    // each point labelled once by the default "測点NO(名称)"
    std::map<std::string, int> labels;
    // Counting by text also exposes doubles. A label that was never drawn is created by the lookup
    // below with 0 and so fails against 1.
    for (const auto& t : rec->OfCall("TextOut")) labels[t.text]++;
    CSvyZaDB za(data->GetZaDBHandle());
    for (DWORD a : points) {
      SvyZaRec r;
      ASSERT_TRUE(za.GetRec(a, r));
      CString want;
      want.Format("%d(%s)", (int)r.No(), (LPCSTR)r.Name());
      EXPECT_EQ(labels[want.str()], 1) << svy::Cp932ToUtf8(want.str());
    }
  }
}

}  // namespace
