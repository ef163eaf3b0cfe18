// Extension records on an element: the block each record is, Set replacing its block, Get
// refusing what is not one whole record; the DM records on the same element.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMELM.h"
#include "dem/DEMEXT.h"
#include "dem/DEMPAGE.h"
#include "dem/DemExtRec.h"
#include "dem/DemFunc.h"
#include "dem/DmExtElm.h"

namespace {

using Bytes = std::vector<BYTE>;

// Builds the expected bytes of a record, low byte first: u16(0x0102) appends 02 01. Each call
// returns the builder itself, so the fields chain in the order in which they lie in the block. A
// text is a 16-bit length followed by its bytes, with no closing zero.
struct B {
  Bytes v;
  B& u8(BYTE b) {
    v.push_back(b);
    return *this;
  }
  B& u16(WORD w) { return u8((BYTE)w).u8((BYTE)(w >> 8)); }
  B& u32(DWORD d) { return u16((WORD)d).u16((WORD)(d >> 16)); }
  B& f64(double d) {
    uint64_t u;
    // Copying the bits gives the stored pattern of the double without reading it through a pointer
    // of another type.
    std::memcpy(&u, &d, 8);
    return u32((DWORD)u).u32((DWORD)(u >> 32));
  }
  B& pt(double x, double y, double z) { return f64(x).f64(y).f64(z); }
  B& str(const char* s) {
    u16((WORD)std::strlen(s));
    v.insert(v.end(), s, s + std::strlen(s));
    return *this;
  }
};

class DemExtRecTest : public ::testing::Test {
 protected:
  // The handles made here end with SetUp; the tests keep just the element's number and open
  // handles of their own on it.
  void SetUp() override {
    DemInitData init;
    ASSERT_TRUE(dem.Init(init));
    DEMPAGE page(&dem);
    ASSERT_TRUE(page.Append());
    DEMDIVISION div(&dem, DEM_NONE, page.GetNo());
    ASSERT_TRUE(div.Append());
    DELM_PT p(&dem, DEM_NONE, div.GetNo());
    ASSERT_TRUE(p.Append());
    elm = p.GetNo();
  }
  // the blocks of the element's tree below its top: (code, bytes)
  std::vector<std::pair<ULONG, Bytes>> Blocks() {
    std::vector<std::pair<ULONG, Bytes>> out;
    DEMELM e(&dem, elm);
    // An element without extension data has no top, which gives an empty list here. The top is a
    // new object that the caller has to free.
    std::unique_ptr<DEMEXT> top(CreateDemExtTop(&e));
    if (!top) return out;
    DEMEXT k(&dem);
    top->ResetChild();
    // The walk over live children leaves deleted blocks out, so a replaced record counts once. The
    // bytes are copied because the same handle is opened on the next block.
    while (top->GetNextChild(k, DEMWALK_LIVE)) {
      const BYTE* p = k.GetDataPtr();
      out.push_back({k.GetExtCode(), Bytes(p, p + k.GetDataSize())});
    }
    return out;
  }
  DEM dem;
  ULONG elm = DEM_NONE;
};

// Each record becomes one block, and the blocks come back in the order they were set. The balloon,
// for example, takes 24 bytes for the point, 2 for the text length, 2 for the text and 1 for the
// last field, 29 in all.
TEST_F(DemExtRecTest, EachRecordIsOneBlockOfItsCodeAndLayout) {
  DEMELM e(&dem, elm);
  ASSERT_TRUE(SetSunpoData(&e, DEM_SUNPODATA{3, 4, 1.5, 0.25}));
  ASSERT_TRUE(SetHikiLn(&e, DEM_HIKILN{PT(1, 2, 3), PT(4, 5, 6), 1}));
  ASSERT_TRUE(SetBalloon(&e, DEM_BALLOON{PT(7, 8, 0), "\x8E\xE5", 2}));
  ASSERT_TRUE(SetElmExtName(&e, DEM_EXTNAME{"name"}));
  ASSERT_TRUE(SetContData(&e, DEM_CONTDATA{10, 11}));
  ASSERT_TRUE(SetSunpoHojoLn(&e, DEM_SUNPOHOJOLN{PT(0, 1, 0), PT(2, 3, 0)}));
  ASSERT_TRUE(SetOrderData(&e, DEM_ORDERDATA{0x01020304, 9}));
  const std::vector<std::pair<ULONG, Bytes>> want = {
      {2001, B().u16(3).u16(4).f64(1.5).f64(0.25).v},
      {2002, B().pt(1, 2, 3).pt(4, 5, 6).u8(1).v},
      {2003, B().pt(7, 8, 0).str("\x8E\xE5").u8(2).v},
      {2004, B().str("name").v},
      {2005, B().u32(10).u32(11).v},
      {2006, B().pt(0, 1, 0).pt(2, 3, 0).v},
      {2007, B().u32(0x01020304).u16(9).v},
  };
  EXPECT_EQ(Blocks(), want);
  // Reading through a second handle shows that the records are in the model and not just in the
  // handle that set them.
  DEMELM again(&dem, elm);
  DEM_BALLOON b;
  ASSERT_TRUE(GetBalloon(&again, b));
  EXPECT_EQ(b, (DEM_BALLOON{PT(7, 8, 0), "\x8E\xE5", 2}));
  DEM_ORDERDATA o;
  ASSERT_TRUE(GetOrderData(&again, o));
  EXPECT_EQ(o, (DEM_ORDERDATA{0x01020304, 9}));
}

TEST_F(DemExtRecTest, SetReplacesTheRecordAndGetRefusesWhatIsNotOneRecord) {
  DEMELM e(&dem, elm);
  ASSERT_TRUE(SetContData(&e, DEM_CONTDATA{1, 2}));
  ASSERT_TRUE(SetContData(&e, DEM_CONTDATA{3, 4}));
  // The second Set must leave one live block, not two of the same code.
  ASSERT_EQ(Blocks().size(), 1u);
  DEM_CONTDATA c;
  ASSERT_TRUE(GetContData(&e, c));
  EXPECT_EQ(c, (DEM_CONTDATA{3, 4}));

  struct Case {
    const char* what;
    // A whole record is two 32-bit numbers, 8 bytes. These blocks have 4, 9 and 0 bytes, so
    // surplus bytes are refused just as missing ones are.
    Bytes bytes;
  } cases[] = {{"short", B().u32(1).v}, {"long", B().u32(1).u32(2).u8(0).v}, {"empty", {}}};
  for (const Case& k : cases) {
    // DemSetElmBlock writes raw bytes under the code, which lets the test store what SetContData
    // would not produce.
    ASSERT_TRUE(DemSetElmBlock(&e, DEMEXT_CODE_CONT, k.bytes)) << k.what;
    // The output starts with known values because a refused Get must leave it unchanged.
    DEM_CONTDATA keep{7, 8};
    EXPECT_FALSE(GetContData(&e, keep)) << k.what;
    EXPECT_EQ(keep, (DEM_CONTDATA{7, 8})) << k.what;
  }
  // a text whose length runs past the block
  ASSERT_TRUE(DemSetElmBlock(&e, DEMEXT_CODE_EXTNAME, B().u16(50).u8('a').v));
  // The stored length says 50 but a single byte follows, so the length has to be checked against
  // the block before the text is copied.
  DEM_EXTNAME n{"kept"};
  EXPECT_FALSE(GetElmExtName(&e, n));
  EXPECT_EQ(n.name, CString("kept"));
  // nothing of that code on the element
  DEM_HIKILN h;
  EXPECT_FALSE(GetHikiLn(&e, h));
}

TEST_F(DemExtRecTest, DmRecordsAreBlocksOfCodes3And261) {
  DEMELM e(&dem, elm);
  CDMElementRec r;
  r.wDmCode = 0x5101;
  r.dwDataNo = 77;
  CDMAttrRecTbl t;
  t.entries = {{2, "abc"}};
  ASSERT_TRUE(SetDM_ExtElm(&e, r));
  ASSERT_TRUE(SetDM_ExtElm(&e, t));
  // The record is changed and set again after the table was added. The code-3 block must still
  // come first, so replacing keeps its place in the walk.
  r.wLevel = 4;
  ASSERT_TRUE(SetDM_ExtElm(&e, r));  // replaced, not added
  auto blocks = Blocks();
  ASSERT_EQ(blocks.size(), 2u);
  Bytes want;
  r.ToBytes(want);
  EXPECT_EQ(blocks[0], (std::pair<ULONG, Bytes>{3, want}));
  // The same vector is filled a second time, so ToBytes has to start it afresh and not append to
  // it.
  t.ToBytes(want);
  EXPECT_EQ(blocks[1], (std::pair<ULONG, Bytes>{261, want}));
  CDMElementRec r2;
  CDMAttrRecTbl t2;
  ASSERT_TRUE(GetDM_ExtElm(&e, r2, 0));
  EXPECT_EQ(r2, r);
  ASSERT_TRUE(GetDM_ExtElm(&e, t2));
  EXPECT_EQ(t2, t);
  // the code-3 block holds an element record, so it is no group record
  CDMGrupRec g;
  // Element and group records share code 3, so the code alone does not tell them apart; the reader
  // must look at the contents and refuse the other type.
  EXPECT_FALSE(GetDM_ExtElm(&e, g));
}

}  // namespace
