/*
 * Checks a whole drawing style: the order in which it stores its sets, reading and writing it as a
 * file, comparing, copying, naming its figure kind and reporting errors. The expected bytes are
 * put together from the sets' own stored bytes, so the first test pins the order and the items
 * between them. Storing is not a pure read, as it can empty the paint items of the style being
 * stored. The error checks look for table formats on disk, so their fixture points
 * SVY_PRODUCT_ROOT at a temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "attributes/SVY_SAKUZUJKN.h"
#include "suite/TrelkIni.h"
#include "suite/VHyoMaker.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"
#include "ZskTestUtil.h"

using namespace zsktest;

namespace {

// For a set whose Serialize takes just the archive. SVYCAD_ROUNDJKN, for one, begins these bytes
// with its own schema word.
template <class T>
Bytes Headed(T& set) {
  return Store([&](CArchive& ar) { set.Serialize(ar); });
}
// For a set that is handed the schema by its owner. CskZsk bytes made this way hold no schema
// word, so mixing up the two forms moves everything behind them.
template <class T>
Bytes Under(T& set) {
  return Store([&](CArchive& ar) { set.Serialize(ar, 189); });
}

// The style's own items and order around the sets, each set in the bytes of its own
// (separately checked) layout.
Bytes DefaultStyle(const std::string& name, uint32_t kind) {
  SvyFaceZsk face;
  SVYCAD_ROUNDJKN round;
  SvyInAngZsk inAng;
  SvyKjnMouzuZsk mouzu;
  SvyKjnTnknZsk tnkn;
  SvySnkPntZsk snkPnt;
  SvySnkLnZsk snkLn;
  SvySnkHyoZsk snkHyo;
  CGpsZsk gps;
  CskZsk csk;
  TsiZsk tsi;
  B b;
  b.u16(189).text(name, 260).u32(kind);
  b.raw(DefaultPointZsk()).raw(DefaultLineZsk()).raw(Headed(face));
  b.u16(189).raw(DefaultLnAttr()).raw(DefaultArrge(0)).zeros(8);  // the traverse set
  b.raw(Headed(round)).raw(Under(inAng)).raw(Headed(mouzu)).raw(Headed(tnkn));
  b.raw(Under(snkPnt)).raw(Under(snkLn)).raw(Under(snkHyo)).raw(Under(gps)).raw(Under(csk)).raw(Under(tsi));
  return b;
}

FACEZSK_PAINT_ITEM Item(WORD code) {
  FACEZSK_PAINT_ITEM it;
  it.Code = code;
  return it;
}

}  // namespace

TEST(SVY_SAKUZUJKN, DefaultArchiveAndRoundTrip) {
  SVY_SAKUZUJKN z;
  EXPECT_EQ(Headed(z), DefaultStyle("", 1));
  z.SetName(SJIS("求積図式"));
  z.m_ZkSbt = SVY_ZKSBT_TYPE(4);
  z.m_PointZsk.Get_pMark()->Size(4.0);
  z.m_pGpsZsk->Init(SVY_ZKSBT_GNSS_SEIKA);
  z.m_CskZsk.CskPntKigoConds.Add(CskPntKigoCond());
  z.m_CskZsk.CskFiveDouble.Real2 = 6.5;
  z.m_TsiZsk.ZskVal2 = 8.25;
  const Bytes bytes = Headed(z);
  SVY_SAKUZUJKN back;
  ASSERT_EQ(Load(bytes, [&](CArchive& ar) { back.Serialize(ar); }), (long)bytes.size());
  EXPECT_TRUE(back == z);
  EXPECT_EQ(back.GetName(), CString(SJIS("求積図式")));
  EXPECT_EQ(back.m_CskZsk.CskPntKigoConds.GetSize(), 1);
  EXPECT_EQ(back.m_CskZsk.CskFiveDouble.Real2, 6.5);
  EXPECT_EQ(back.m_TsiZsk.ZskVal2, 8.25);
  // A reset of the style leaves its Tsi conditions.
  back.Init();
  EXPECT_EQ(back.m_TsiZsk.ZskVal2, 8.25);
  // Real2 was 6.5 and is back at its default of 4.0, so the reset does reach the cadastral block.
  EXPECT_EQ(back.m_CskZsk.CskFiveDouble.Real2, 4.0);

  TempDir dir;
  const std::string path = dir.File("S.jkn");
  ASSERT_EQ(z.Write(path.c_str()), 1);
  // The file holds exactly the archive bytes, schema word first, unlike the file of
  // SVYCAD_ROUNDJKN, which has an order of its own.
  EXPECT_EQ(ReadAll(path), bytes);
  SVY_SAKUZUJKN fromFile;
  ASSERT_EQ(fromFile.Read(path.c_str()), 1);
  EXPECT_TRUE(fromFile == z);
  WriteAll(path, Bytes(bytes.begin(), bytes.begin() + 300));
  EXPECT_EQ(fromFile.Read(path.c_str()), 0);
}

// The emptying happens to the style in memory during the store: kinds 1 and 4 keep their one item,
// kinds 2 and 8192 end with none. That is why the loaded style equals z afterwards, and why the
// count is checked after Headed.
TEST(SVY_SAKUZUJKN, StoringEmptiesPaintItemsOfUnpaintedKinds) {
  for (uint32_t kind : {1u, 2u, 4u, 8192u}) {
    SCOPED_TRACE(kind);
    SVY_SAKUZUJKN z;
    z.m_ZkSbt = SVY_ZKSBT_TYPE(kind);
    SvyFcZsk_Paint::ItemArray items;
    items.Add(Item(7));
    z.m_FaceZsk.Get_pPaint()->SetPaintItemArray(items);
    const Bytes bytes = Headed(z);
    const bool kept = kind == 1 || kind == 4;
    EXPECT_EQ(z.m_FaceZsk.Get_Paint().GetPaintItemArray().GetSize(), kept ? 1 : 0);
    SVY_SAKUZUJKN back;
    ASSERT_EQ(Load(bytes, [&](CArchive& ar) { back.Serialize(ar); }), (long)bytes.size());
    EXPECT_TRUE(back == z);
  }
}

TEST(SVY_SAKUZUJKN, EqualityCopyAndGnssOwnership) {
  SVY_SAKUZUJKN a, b;
  a.SetName("abc");
  b.SetName("ABC");
  EXPECT_TRUE(a != b);
  b.SetName("abc");
  b.m_wSchema = 150;
  // The names now match in case too, and the differing schema numbers do not count.
  EXPECT_TRUE(a == b);
  b.m_KjnTnknZsk.Get_pTnKnLn()->Color(2);
  EXPECT_TRUE(a != b);
  b = a;
  b.m_CskZsk.CskFlag.Flag = 0;
  EXPECT_TRUE(a != b);
  a = b;
  EXPECT_EQ(a.m_CskZsk.CskFlag.Flag, 0u);
  EXPECT_TRUE(a == b);
  b.m_TsiZsk.ZskVal1 += 1.0;
  EXPECT_TRUE(a != b);
  a = b;
  EXPECT_TRUE(a == b);

  SVY_SAKUZUJKN src;
  src.m_pGpsZsk->Init(SVY_ZKSBT_HENDO_H);
  src.m_wSchema = 160;
  SVY_SAKUZUJKN dst;
  // Assignment must fill the object the target already owns, so its address stays the same.
  // Sharing the source's object would let the later Init on src change dst and copy as well.
  CGpsZsk* own = dst.m_pGpsZsk.get();
  dst = src;
  EXPECT_EQ(dst.m_pGpsZsk.get(), own);
  EXPECT_NE(dst.m_pGpsZsk.get(), src.m_pGpsZsk.get());
  EXPECT_TRUE(*dst.m_pGpsZsk == *src.m_pGpsZsk);
  EXPECT_EQ(dst.m_wSchema, 160);
  const SVY_SAKUZUJKN copy(src);
  EXPECT_NE(copy.m_pGpsZsk.get(), src.m_pGpsZsk.get());
  EXPECT_TRUE(copy == src);
  src.m_pGpsZsk->Init(SVY_ZKSBT_GNSS_SEIKA);
  EXPECT_TRUE(copy != src);
}

// The index in the table is the bit number, so kind 8192, which is bit 13, takes the fourteenth
// name. Unnamed bits give an empty text, and so do 0 and 3, since a kind must have exactly one bit
// set.
TEST(SVY_SAKUZUJKN, FigureKindNames) {
  const char* names[32] = {"求積図",
                           "網図",
                           "画地結線",
                           "引照点結線",
                           "その他結線",
                           "プロット",
                           "基準点網図",
                           "基準点点検図",
                           "IP線",
                           "中心線",
                           "幅杭線",
                           "GNSS成果図",
                           "番号図",
                           "地籍図",
                           "三角図",
                           "細部図",
                           "集成図",
                           "明細図",
                           "一覧図",
                           "多角図",
                           "",
                           "",
                           "",
                           "GNSS計画図",
                           "点検計算(付図)",
                           "水平変動図",
                           "標高変動図",
                           "水平変動図(基本測量)",
                           "標高変動図(基本測量)",
                           "",
                           "",
                           ""};
  for (int bit = 0; bit < 32; bit++) {
    SCOPED_TRACE(bit);
    EXPECT_EQ(SVY_SAKUZUJKN::GetZkSbtName(SVY_ZKSBT_TYPE(1u << bit)), CString(svy::Utf8ToCp932(names[bit]).c_str()));
  }
  EXPECT_EQ(SVY_SAKUZUJKN::GetZkSbtName(SVY_ZKSBT_TYPE(0)), CString(""));
  EXPECT_EQ(SVY_SAKUZUJKN::GetZkSbtName(SVY_ZKSBT_TYPE(3)), CString(""));
}

// A product root in a fresh folder, where the table formats are looked for.
class ZusikiCheck : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SVY_PRODUCT_ROOT", dir.Path().c_str(), 1); }
  void TearDown() override { unsetenv("SVY_PRODUCT_ROOT"); }
  void PutFormat(int type, const char* name) {
    const CString folder = GetSvyHyoFolderName(type);
    // The folder name ends in a separator, which is cut off before the folder is made. A failed
    // assertion here leaves just this helper, not the calling test.
    ASSERT_TRUE(TrelkIni::CreateDir(folder.Left(folder.GetLength() - 1)));
    WriteAll(svy::ToOsPath((folder + name).GetString()), Bytes{1, 2, 3});
  }
  TempDir dir;
};

TEST_F(ZusikiCheck, KindsFormatsAndTexts) {
  PutFormat(0, "plain.hyo");
  PutFormat(1, "calc.hyo");
  // Calculation setting 0 looks for the format in folder 0 and setting 1 in folder 1, so calc.hyo
  // is found with 1 and gives error 1 with 0. Kind 8 passes with a missing format because no
  // format is checked for it. Kinds 0 and 3 fail before that with 0x10001, and only this error
  // makes IsSafe return 0.
  struct Case {
    uint32_t kind;
    const char* format;
    int howCalc;
    DWORD err;
    int safe;
  } cases[] = {
      {0, "", 0, 0x10001, 0},   {3, "plain.hyo", 0, 0x10001, 0}, {8, "missing", 0, 0, 1},   {1, "plain.hyo", 0, 0, 1},
      {1, "calc.hyo", 1, 0, 1}, {1, "calc.hyo", 0, 1, 1},        {1, "plain.hyo", 1, 1, 1}, {1, "missing", 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.format << " " << c.howCalc);
    SVY_SAKUZUJKN z;
    z.m_ZkSbt = SVY_ZKSBT_TYPE(c.kind);
    z.m_FaceZsk.Get_pSvyFcZsk_Qsk()->QskFmtNm(c.format);
    z.m_FaceZsk.Get_pSvyFcZsk_Qsk()->SetHowCalc(SVYCAD_KA_HOWCALC(c.howCalc));
    EXPECT_EQ(DWORD(z.CheckError()), c.err);
    EXPECT_EQ(z.IsSafe(), c.safe);
  }
  SVY_SAKUZUJKN z;
  z.m_FaceZsk.Get_pSvyFcZsk_Qsk()->QskFmtNm("missing");
  const std::string want = std::string(SJIS("求積表フォーマット[missing]が開けません。")) + "\r\n" +
                           SJIS("・表作成ツールで編集中の場合、表作成ツールを終了してください。") + "\r\n" +
                           SJIS("・表作成ツールにて上記ファイルが存在しているか確認してください。");
  EXPECT_EQ(std::string(z.GetErrorString(SVY_SAKUZUJKN::ZSK_ERR_QSKFMT).GetString()), want);
  EXPECT_EQ(z.GetErrorString(SVY_SAKUZUJKN::ZSK_ERR_NONE), CString(SJIS("問題ありません。")));
  EXPECT_EQ(z.GetErrorString(SVY_SAKUZUJKN::ZSK_ERR_ZKSBT), CString(SJIS("図形種別の値が不正です。")));
  EXPECT_EQ(z.GetErrorString(SVY_SAKUZUJKN::ZSK_ERR(2)), CString(""));
}
