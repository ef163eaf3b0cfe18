// The store filled from the sample binder's databases with the append calls the builder makes:
// drawn as the part document draws it into an image that matches its reference, and into the
// recording device, where the order of parts and figures, their pens and the text styles of
// the pass are asserted.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "frame/PzDispValues.h"
#include "partdb/CPartDB.h"
#include "partdb/CSvyKkDB.h"
#include "partdb/PartDbDef.h"
#include "partdrawing/PzDrawValues.h"
#include "partdrawing/SvyPzJkn_Attr.h"
#include "partdrawing/SvyPzJkn_AttrRec.h"
#include "partdrawing/SvyPzJkn_AttrSet.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "partdrawing/TPartzuObject.h"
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

constexpr int kW = 1600, kH = 1200, kMargin = 60;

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
    sub = &maps;
    // the shipped boundary-line record
    ASSERT_EQ(sys.LoadDefFile(TrelkIni().GetSystemDefDataPath(3, 1, 0) + "\\SvyPartZuJkn.Def"), 1);
    ASSERT_EQ(sys.LoadDefJkn(), 1);
    ksnSet = (WORD)sys.GetAttrSetPos(SJIS("境界線設定"));
    SvyPzJkn_AttrSet* set = sys.GetAttrSet(SJIS("境界線設定"));
    ASSERT_NE(set, nullptr);
    ASSERT_NE(set->GetSelectAttr(), nullptr);
    SvyPzJkn_AttrRec* rec = set->GetSelectAttr()->GetAttrRec(0);
    ASSERT_NE(rec, nullptr);
    ksnColor = (WORD)rec->GetColorNo();
    ksnWidth = (BYTE)rec->GetWidthNo();
    ksnStyle = (BYTE)rec->GetStyleNo();
    Fill();
  }
  void TearDown() override {
    app->SetCurPartDocument(nullptr);
    maps.doc.reset();
    Close();
    svytest::BinderTest::TearDown();
  }

  PT Pos(DWORD addr) {
    SvyZaRec r;
    EXPECT_TRUE(CSvyZaDB(data->GetZaDBHandle()).GetRec(addr, r));
    return PT(r.X(), r.Y());
  }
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
    for (DWORD rec = kk.GetTopRecNo(); rec != PARTDB_NOREC; rec = kk.GetNextRecNo(rec)) {
      SvyKkData d;
      ASSERT_TRUE(kk.Get(rec, d));
      POLY boundary((unsigned short)d.GetKkCnt());
      PT c(0, 0);
      for (int i = 0; i < d.GetKkCnt(); ++i) {
        DWORD a = 0;
        ASSERT_TRUE(d.GetKk(i, a));
        boundary.Add(Pos(a));
        c += Pos(a) / d.GetKkCnt();
      }
      db->AppendPoly(rec, ksnSet, boundary, 1, ksnWidth, ksnStyle, ksnColor);
      db->AppendStr(rec, 0, GENESTR(c, d.GetName(), 30, 0, 1, GENESTR_H_CENTER | GENESTR_V_MIDDLE), ksnColor);
      parcels.push_back(rec);
    }
    CPartDB trv(h, svyhost::kSamplePrgTraverse);
    for (DWORD rec = trv.GetTopRecNo(); rec != PARTDB_NOREC; rec = trv.GetNextRecNo(rec)) {
      PartData d;
      ASSERT_TRUE(trv.Get(rec, d));
      POLY line = Line(d, 0, PARTFC_ZA1(1));
      db->AppendPoly(rec, 0, line, 0, 1, 0, 4);
      for (int i = 0; i < line.GetNum(); ++i) db->AppendPt(rec, 0, line[i], DEMMARK_CIRCLE, 1, 4);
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
      db->AppendArc(rec, 0, ARC(e, e + PT(0, 60), 40, true, true), 1, 0, 5);
      db->AppendCrcl(rec, 0, CRCL(e + PT(-30, 30), 12), 1, 0, 5);
      db->AppendClo(rec, 0, Clothoid(e + PT(30, 0), 0.3, 60, 0, 80, 0), 1, 0, 6);
      roadPart = rec;
    }
    CSvyZaDB za(data->GetZaDBHandle());
    SVYZAFFBLK blk;
    while (za.FindNext(blk)) {
      db->UpdateZa(blk.dwAddr);
      pztest::SetFlag(sub->zmap, blk.dwAddr, 0);
      points.push_back(blk.dwAddr);
    }
    for (DWORD p : parcels) pztest::SetFlag(sub->pmap, p, 0);
    pztest::SetFlag(sub->pmap, traverse, 0);
    pztest::SetFlag(sub->pmap, roadPart, 0);
  }

  // survey x (north) up, y (east) to the right, the whole site in the image
  MTRX View() {
    RECTX r = RECTX::Empty();
    for (DWORD p : parcels) r |= *db->GetPartArea(p);
    r |= *db->GetPartArea(traverse);
    r |= *db->GetPartArea(roadPart);
    const double s = std::min((kW - 2 * kMargin) / r.Height(), (kH - 2 * kMargin) / r.Width());
    MTRX m;
    m.Move(-r.x1, -r.y1).Axis().Scale(s, -s).Move(kMargin, kH - kMargin);
    return m;
  }
  // as the part document draws: display mode 2, then 1
  void DrawAsTheDocument(DemDrawData& dd, SVYPZJKN& jkn) {
    for (unsigned char mode : {2, 1}) {
      jkn.SetDispMode(mode);
      ASSERT_EQ(db->BeginDraw(&dd, 1), 1);
      db->DrawPart(&jkn, 0);
      db->DrawZa(0xFFFFFFFF, &jkn, mode, 0);
      db->EndDraw();
    }
  }

  TrelkSvySysData* data = nullptr;
  TSvyPartzuDB* db = nullptr;
  pztest::PartDocMaps maps;
  pztest::PartDocMaps* sub = nullptr;
  SvyPzSysJkn sys;
  WORD ksnSet = 0, ksnColor = 0;
  BYTE ksnWidth = 0, ksnStyle = 0;
  std::vector<DWORD> parcels, points;
  DWORD traverse = 0, roadPart = 0;
};

TEST_F(PzSample, TheStoreHoldsTheSampleAndFilesEveryPoint) {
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
  auto dir = std::filesystem::temp_directory_path() / ("svy_pz_sample_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string out = (dir / "partzu.png").string();
  ASSERT_TRUE(svy::SavePng(dc, out));
  if (std::getenv("SVY_UPDATE_PZ_REFERENCE")) {
    std::filesystem::create_directories(SVY_SOURCE_DIR "/tests/fixtures/partdrawing");
    std::filesystem::copy_file(out, SVY_SOURCE_DIR "/tests/fixtures/partdrawing/partzu.png",
                               std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "reference written";
  }
  const char* f = std::getenv("SVY_TEST_FIXTURES");
  const std::filesystem::path ref = std::filesystem::path(f ? f : SVY_SOURCE_DIR "/tests/fixtures") / "partdrawing" / "partzu.png";
  svytest::PngImage want = svytest::LoadPng(ref.string()), got = svytest::LoadPng(out);
  ASSERT_TRUE(want.ok) << ref;
  ASSERT_TRUE(got.ok);
  ASSERT_EQ(got.w, want.w);
  ASSERT_EQ(got.h, want.h);
  EXPECT_LE(svytest::DifferingPixels(got, want, 48), kW * kH / 500) << "pixels that differ from " << ref;
  std::filesystem::remove_all(dir);
}

class PzSampleRecording : public PzSample {
 protected:
  void TearDown() override {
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
  std::vector<DWORD> order = parcels;
  order.push_back(traverse);
  order.push_back(roadPart);
  std::sort(order.begin(), order.end());
  std::vector<std::string> want;
  std::vector<ULONG> pens;
  for (DWORD p : order) {
    if (p == traverse) {
      want.push_back("Polyline");
      pens.push_back(DemPenWord(4, 1, 0));
      for (int i = 0; i < 11; ++i) want.push_back("Pt"), pens.push_back(DemPenWord(4, 1, 0));
    } else if (p == roadPart) {
      for (const char* c : {"Polyline", "Arc", "Crcl", "Clo"}) want.push_back(c);
      pens.insert(pens.end(), {DemPenWord(1, 2, 1), DemPenWord(5, 1, 0), DemPenWord(5, 1, 0), DemPenWord(6, 1, 0)});
    } else {
      want.push_back("Polygon");
      want.push_back("Str");
      pens.push_back(DemPenWord(ksnColor, ksnWidth, ksnStyle));
      pens.push_back(DemPenWord(ksnColor, 0, 0));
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
      {"no texts or polygons without conditions", 0, false, false, 0},
      {"no texts in the 3D view", 0, false, true, 1},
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
      const bool text = want[i] == "Str";
      if (text && (!c.conditions || c.v3d)) continue;
      if (!c.conditions && (want[i] == "Polygon" || want[i] == "Polyline")) continue;
      calls.push_back(want[i]);
      ULONG pen = pens[i];
      if (c.emphasis && !c.print && !text) pen = (pen & ~(0x1Fu << 16)) | ((((pen >> 16) & 0x1F) + c.emphasis) << 16);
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
  gd->SetBkColor(RGB(9, 9, 9));
  auto rec = svy::GetRecording(dc);
  rec->Clear();
  ASSERT_EQ(db->BeginDraw(&dd, 1), 1);
  db->DrawPart(&jkn, 0);
  db->EndDraw();
  auto texts = rec->OfCall("TextOut");
  ASSERT_EQ(texts.size(), parcels.size());
  for (const auto& t : texts) {
    EXPECT_EQ(t.font.lfWeight, FW_BOLD);
    EXPECT_EQ(t.bkMode, OPAQUE);
    EXPECT_EQ(t.bkColor, RGB(255, 255, 255)) << "the document's background";
  }
  EXPECT_FALSE(gd->GetFontBold());
  EXPECT_FALSE(gd->GetOpaque());
  EXPECT_EQ(gd->GetBkColor(), RGB(9, 9, 9));
}

}  // namespace
