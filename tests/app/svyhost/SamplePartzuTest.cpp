// The sample binder's part drawings as `svyhost demo` builds them through the part programs
// and the builder: drawn in the document's two passes they match the reference images, and
// the recording shows what each parcel is made of, in order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "datamodel/TrelkSvySysData.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "gdi/GdiDevice.h"
#include "partdb/CSvyKkDB.h"
#include "partdb/PartDbDef.h"
#include "partdrawing/SVYPZJKN.h"
#include "partdrawing/TPartzuObject.h"
#include "partdrawing/TPartzuObjectSet.h"
#include "partdrawing/TSvyPartzuDB.h"
#include "svyhost/SampleBinder.h"
#include "svyhost/SampleCad.h"
#include "svyhost/SampleParts.h"
#include "svyhost/SamplePartzu.h"
#include "tests/datamodel/BinderFixture.h"
#include "tests/partdrawing/PzStoreFixture.h"
#include "tests/platform/gdi/PngCompare.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"

namespace {

constexpr int kW = 1600, kH = 1200;

class SamplePartzuTest : public svytest::BinderTest {
 protected:
  void SetUp() override {
    svytest::BinderTest::SetUp();
    app.reset();  // the sample makes its own application
    ASSERT_GT(svyhost::FillSampleZaDB(binder.c_str()), 0);
    ASSERT_GT(svyhost::FillSampleParts(binder.c_str()), 0);
    dir = std::filesystem::temp_directory_path() / ("svy_sample_partzu_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    svytest::BinderTest::TearDown();
  }
  // Compares an image with its reference (written anew with SVY_UPDATE_PZ_REFERENCE set).
  void Compare(const std::string& png, const char* name) {
    const std::string fixture = std::string(SVY_SOURCE_DIR "/tests/fixtures/svyhost/") + name;
    if (std::getenv("SVY_UPDATE_PZ_REFERENCE")) {
      std::filesystem::create_directories(SVY_SOURCE_DIR "/tests/fixtures/svyhost");
      std::filesystem::copy_file(png, fixture, std::filesystem::copy_options::overwrite_existing);
      return;
    }
    const char* f = std::getenv("SVY_TEST_FIXTURES");
    const std::filesystem::path ref =
        std::filesystem::path(f ? f : SVY_SOURCE_DIR "/tests/fixtures") / "svyhost" / name;
    svytest::PngImage want = svytest::LoadPng(ref.string()), got = svytest::LoadPng(png);
    ASSERT_TRUE(want.ok) << ref;
    ASSERT_TRUE(got.ok);
    ASSERT_EQ(got.w, want.w);
    ASSERT_EQ(got.h, want.h);
    EXPECT_LE(svytest::DifferingPixels(got, want, 48), kW * kH / 500) << "pixels that differ from " << ref;
  }
  std::filesystem::path dir;
};

TEST_F(SamplePartzuTest, TheDemoPictureMatchesTheReference) {
  const std::string png = (dir / "sample-partzu.png").string();
  ASSERT_EQ(svyhost::DrawSamplePartzu(binder.c_str(), png), 8);
  Compare(png, "sample-partzu.png");
}

TEST_F(SamplePartzuTest, WithThePaintBlockOn) {
  svyhost::SamplePartzu sample;
  ASSERT_TRUE(sample.Build(binder.c_str()));
  const std::string png = (dir / "sample-partzu-paint.png").string();
  ASSERT_TRUE(sample.DrawPng(png, kW, kH, true));
  Compare(png, "sample-partzu-paint.png");
}

TEST_F(SamplePartzuTest, TheStoreHoldsWhatThePartProgramsMade) {
  svyhost::SamplePartzu sample;
  ASSERT_TRUE(sample.Build(binder.c_str()));
  EXPECT_EQ(sample.GetPartCount(), 8);
  TrelkSvySysData* data = sample.GetSysData();
  TSvyPartzuDB* db = data->GetPartzuDB();
  CSvyKkDB kk(data->GetPartDBHandle());
  int parcels = 0;
  for (DWORD rec = kk.GetTopRecNo(); rec != PARTDB_NOREC; rec = kk.GetNextRecNo(rec)) {
    ++parcels;
    SvyKkData d;
    ASSERT_TRUE(kk.Get(rec, d));
    TPartzuObjectSet* set = db->GetPartzuObjectSet(rec);
    ASSERT_NE(set, nullptr);
    // the parcel, then per fanned triangle its label after its lines
    std::vector<int> kinds;
    for (int i = 0; i < set->GetNum(); ++i) kinds.push_back(set->Get(i)->Type());
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds[0], TPartzuObject::OBJ_KA);
    int labels = 0;
    for (int k : kinds) labels += k == TPartzuObject::OBJ_STR;
    EXPECT_EQ(labels, d.GetT3Cnt());
    EXPECT_EQ(kinds.back(), TPartzuObject::OBJ_STR);
  }
  EXPECT_EQ(parcels, 6);
  // boundary points are 境界点, stations 多角点, the rest carry no code
  auto* sub = dynamic_cast<CVTamrelSubData*>(sample.GetDocument()->GetSubData());
  CVSvyObjMap* zmap = sub->GetObjMap(0, 1);
  CSvyZaDB za(data->GetZaDBHandle());
  SVYZAFFBLK blk;
  int boundary = 0, stations = 0;
  while (za.FindNext(blk)) {
    CString name;
    za.GetName(blk.dwAddr, name);
    const std::string n = name.str();
    const DWORD code = zmap->GetCode(blk.dwAddr) & 0x00FFFF00;
    if (n.rfind("K-", 0) == 0 && code == 0x0400) ++boundary;
    else if (n.rfind("T-", 0) == 0 && code == 0x0800) ++stations;
    else if (code != 0 && !(n.rfind("K-", 0) == 0)) ADD_FAILURE() << n << " " << code;
  }
  EXPECT_EQ(stations, 8);
  EXPECT_GT(boundary, 20);
}

}  // namespace

namespace {

// One parcel (five boundary points, three fanned triangles) drawn in the document's two passes
// with the paint block on: its paint in the first pass (display mode 2) and its boundary in the
// second, each followed by its number and then, in the order they were made, per triangle the
// sides left to it and its ringed label. The first triangle's sides are all on the boundary or
// left to the next one.
TEST_F(SamplePartzuTest, RecordingOfOneParcelInBothPasses) {
  svyhost::SamplePartzu sample;
  ASSERT_TRUE(sample.Build(binder.c_str()));
  const std::string png = (dir / "unused.png").string();
  ASSERT_TRUE(sample.DrawPng(png, 320, 240, true));  // switches the paint on and remakes the parcels
  TrelkSvySysData* data = sample.GetSysData();
  auto* sub = dynamic_cast<CVTamrelSubData*>(sample.GetDocument()->GetSubData());
  CSvyKkDB kk(data->GetPartDBHandle());
  const DWORD parcel = kk.GetTopRecNo();
  pztest::OwnedDC dc(svy::CreateRecordingDC(kW, kH));
  MTRX area;
  ASSERT_TRUE(sub->GetUPMtrx(0, area));
  pztest::LoggingDrawData dd(&dc, sample.GetDocument()->GetDem(), nullptr, 0, MTRX(), 0x2000);
  dd.SetMtrx(area);
  dd.SetDrawRect(RECTX(-1e9, -1e9, 1e9, 1e9));
  SVYPZJKN& jkn = sub->SvyPzJkn();
  CDWordArray one;
  one.Add(parcel);
  std::vector<std::vector<std::string>> passes;
  for (unsigned char pass : {2, 1}) {
    jkn.SetDispMode(pass);
    dd.log.clear();
    data->DrawPartArray(one, &dd, &jkn, 0, -1);
    passes.push_back(dd.Calls());
  }
  std::string first, second;
  for (const std::string& c : passes[0]) first += c + " ";
  for (const std::string& c : passes[1]) second += c + " ";
  EXPECT_EQ(first, "Rgn Str Crcl Str Line Crcl Str Line Crcl Str ");
  EXPECT_EQ(second, "Polygon Str Crcl Str Line Crcl Str Line Crcl Str ");
}

}  // namespace

namespace {

// The same drawings through a survey CAD document of the binder: its own drawing puts them in
// its first area among the model's passes, as the part document's passes draw them.
TEST_F(SamplePartzuTest, ACadDocumentDrawsThemInItsFirstArea) {
  const std::string png = (dir / "sample-cad.png").string();
  ASSERT_EQ(svyhost::DrawSampleCad(binder.c_str(), png), 8);
  svytest::PngImage got = svytest::LoadPng(png);
  ASSERT_TRUE(got.ok);
  const char* f = std::getenv("SVY_TEST_FIXTURES");
  const std::filesystem::path ref =
      std::filesystem::path(f ? f : SVY_SOURCE_DIR "/tests/fixtures") / "svyhost" / "sample-partzu.png";
  const svytest::PngImage want = svytest::LoadPng(ref.string());
  ASSERT_TRUE(want.ok) << ref;
  ASSERT_EQ(got.w, want.w);
  ASSERT_EQ(got.h, want.h);
  EXPECT_LE(svytest::DifferingPixels(got, want, 48), kW * kH / 500) << "pixels that differ from " << ref;
}

}  // namespace
