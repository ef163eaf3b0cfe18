/*
 * Checks the keyed items that are stored as one block in a drawing element's extension data. The
 * Set functions make and link the block on first use or change it in place; the Get functions and
 * GetFig read it back through the element or through the extension object itself. The fixture
 * gives each test a CAD model with a page and a division to hold its lines. Results are compared
 * as values and as raw bytes, often after opening the element again by number so that the answer
 * comes from the model. The current system number decides which blocks count.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "datamodel/CKeyMem.h"
#include "datamodel/SvyCadFig.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMELM.h"
#include "dem/DEMPAGE.h"
#include "dem/DemFunc.h"
#include "win32/Mbcs.h"
#include "ObjMapTestUtil.h"

using namespace objmaptest;
using namespace SvyCadFig;

namespace {

Bytes BlockOf(DEM* dem, ULONG ext) { return ImageOf(dem, ext).data; }

// The text is two double-byte characters, 4 bytes, and 0x01020304 has four differing bytes, so a
// wrong length or byte order shows.
CZanQsk Zan() {
  CZanQsk z;
  z.m_str = SJIS("座標");
  z.m_d1 = 2.5;
  z.m_w1 = 0x0102;
  z.m_aNo.Add(7);
  z.m_aNo.Add(0x01020304);
  return z;
}

}  // namespace

class Fig : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    DEMPAGE pg(CadDem());
    ASSERT_TRUE(pg.Append());
    // The division is appended under the page, so the page has to be in the model first.
    div = std::make_unique<DEMDIVISION>(CadDem(), DEM_NONE, DEM_NONE, &pg);
    ASSERT_TRUE(div->Append());
  }
  void TearDown() override {
    div.reset();
    DocTest::TearDown();
  }
  std::unique_ptr<DELM_LN> NewLine() {
    auto ln = std::make_unique<DELM_LN>(CadDem(), DEM_NONE, DEM_NONE, div.get());
    ln->SetLn(LN(PT(0, 0), PT(1, 1)));
    // EXPECT and not ASSERT: a fatal assertion needs a function that returns void.
    EXPECT_TRUE(ln->Append());
    return ln;
  }
  std::unique_ptr<DEMDIVISION> div;
};

TEST_F(Fig, ElementWithoutExtensionDataHasNoItems) {
  auto ln = NewLine();
  ULONG addr = 5;
  CQskPlace q;
  CZanQsk z;
  EXPECT_EQ(GetAddr(ln.get(), addr), 0);
  // The old value is still there: a failed get does not touch the caller's variable.
  EXPECT_EQ(addr, 5u);
  EXPECT_EQ(GetQskPlace(ln.get(), q), 0);
  EXPECT_EQ(GetZanQsk(ln.get(), z), 0);
  CFigInfo f;
  f.m_dwMask = FIG_ALL;
  f.m_pAddr = &addr;
  EXPECT_EQ(GetFig(ln.get(), f), 0u);
  EXPECT_EQ(RemoveFig(ln.get(), FIG_ALL), 0);
  EXPECT_EQ(ln->GetExtDataNo(), DEM_NONE);
}

TEST_F(Fig, SetOnAnElementMakesAndLinksItsBlockByteForByte) {
  auto ln = NewLine();
  ASSERT_EQ(SetAddr(ln.get(), 0x11223344), 1);
  ASSERT_EQ(SetCzCode(ln.get(), 0x99), 1);
  DELM_LN again(CadDem(), ln->GetNo());
  const ULONG ext = again.GetExtDataNo();
  ASSERT_NE(ext, DEM_NONE);
  EXPECT_TRUE(again.IsExtMode());
  DEMEXT e(CadDem(), ext);
  EXPECT_EQ(e.GetParentNo(), (ULONG)DEM_EXTROOTNO);
  DEMEXT_HEAD h;
  ASSERT_TRUE(e.GetHead(h));
  EXPECT_EQ(h.wSysNo, 3);  // the host application's system
  EXPECT_EQ(h.ulCode, 1100u);
  // 16 bytes of block header and 12 for each item, made of key, length and 4 bytes of data: 16 + 2
  // * 12 = 40. The third and fourth header words are the item count and this total.
  EXPECT_EQ(h.wSize, 40);
  EXPECT_EQ(
      BlockOf(CadDem(), ext),
      (Bytes)B().u32(0x59454B40).u32(0x10000).u32(2).u32(40).u32(1).u32(4).u32(0x11223344).u32(0x20).u32(4).u32(0x99));
  ULONG v = 0;
  ASSERT_EQ(GetAddr(&again, v), 1);
  EXPECT_EQ(v, 0x11223344u);
  ASSERT_EQ(GetCzCode(&e, v), 1);  // through the extension object as well
  EXPECT_EQ(v, 0x99u);

  // replacing an item keeps the others and their order
  ASSERT_EQ(SetAddr(&again, 1), 1);
  EXPECT_EQ(BlockOf(CadDem(), ext),
            (Bytes)B().u32(0x59454B40).u32(0x10000).u32(2).u32(40).u32(1).u32(4).u32(1).u32(0x20).u32(4).u32(0x99));
  ASSERT_EQ(RemoveAddr(&again), 1);
  EXPECT_EQ(GetAddr(&again, v), 0);
  // The rest closes up: one item left, 16 + 12 = 28 bytes.
  EXPECT_EQ(BlockOf(CadDem(), ext), (Bytes)B().u32(0x59454B40).u32(0x10000).u32(1).u32(28).u32(0x20).u32(4).u32(0x99));
}

TEST_F(Fig, EveryItemRoundTripsAndMasksReportWhatWasFound) {
  auto ln = NewLine();
  CQskPlace q;
  q.m_w1 = 1;
  q.m_pt = PT(10.5, 20.25, 3.0);
  q.m_dw1 = 0xAABBCCDD;
  q.m_w5 = 9;
  q.m_d1 = -1.5;
  CYouPlace y;
  y.m_pt = PT(1, 2);
  y.m_dw3 = 77;
  y.m_d1 = 0.125;
  C3SyaBlk s;
  s.m_dw2[3] = 12;
  CCbnBunZoku c;
  c.m_dw1 = 5;
  c.m_b[6] = 0xEE;
  ASSERT_EQ(SetZskIdx(ln.get(), 0x42), 1);
  ASSERT_EQ(SetSanFugo(ln.get(), 0x1234), 1);
  ASSERT_EQ(SetQskPlace(ln.get(), q), 1);
  ASSERT_EQ(SetZanQsk(ln.get(), Zan()), 1);
  ASSERT_EQ(Set3SyaBlk(ln.get(), s), 1);
  ASSERT_EQ(SetYouPlace(ln.get(), y), 1);
  ASSERT_EQ(SetCbnBunZoku(ln.get(), c), 1);

  ULONG addr = 0;
  BYTE idx = 0;
  WORD fugo = 0;
  CQskPlace q2;
  CZanQsk z2;
  C3SyaBlk s2;
  CYouPlace y2;
  CCbnBunZoku c2;
  CFigInfo f;
  f.m_dwMask = FIG_ALL;
  f.m_pAddr = &addr;
  f.m_pZskIdx = &idx;
  f.m_pSanFugo = &fugo;
  f.m_pQskPlace = &q2;
  f.m_pZanQsk = &z2;
  f.m_p3SyaBlk = &s2;
  f.m_pYouPlace = &y2;
  f.m_pCbnBunZoku = &c2;
  // The address has a target here but was never set on the element, so it must be missing from the
  // result mask.
  EXPECT_EQ(GetFig(ln.get(), f), FIG_ALL & ~(FIG_ADDR | FIG_CZCODE));  // exactly the items there
  EXPECT_EQ(idx, 0x42);
  EXPECT_EQ(fugo, 0x1234);
  EXPECT_EQ(q2, q);
  EXPECT_EQ(z2, Zan());
  EXPECT_EQ(s2, s);
  EXPECT_EQ(y2, y);
  EXPECT_EQ(c2, c);
  f.m_dwMask = FIG_ZSKIDX | FIG_CZCODE;
  EXPECT_EQ(GetFig(ln.get(), f), FIG_ZSKIDX);

  // the block holds each value's own bytes
  DELM_LN again(CadDem(), ln->GetNo());
  CKeyMem km;
  DEMEXT e(CadDem(), again.GetExtDataNo());
  ASSERT_TRUE(LoadFigBlock(e, km));
  // Fields are stored without padding: 2 + 3 * 8 + 4 + 4 * 2 + 8 = 46 here, and 4 + 7 = 11 for
  // FIG_CBNBUNZOKU.
  EXPECT_EQ(km.GetLen(FIG_QSKPLACE), 46u);
  EXPECT_EQ(km.GetLen(FIG_3SYABLK), 48u);
  EXPECT_EQ(km.GetLen(FIG_YOUPLACE), 48u);
  EXPECT_EQ(km.GetLen(FIG_CBNBUNZOKU), 11u);
  EXPECT_EQ(km.GetLen(FIG_ZSKIDX), 1u);
  EXPECT_EQ(km.GetLen(FIG_SANFUGO), 2u);
  const BYTE* qp = static_cast<const BYTE*>(km.GetPtr(FIG_QSKPLACE));
  EXPECT_EQ(Bytes(qp, qp + 46),
            (Bytes)B().u16(1).f64(10.5).f64(20.25).f64(3.0).u32(0xAABBCCDD).u16(0).u16(0).u16(0).u16(9).f64(-1.5));
  const BYTE* zp = static_cast<const BYTE*>(km.GetPtr(FIG_ZANQSK));
  // A length byte, the text without a zero byte, then the fixed fields, a 16-bit count and the
  // numbers: 1 + 4 + 8 + 2 + 2 + 2 * 4 = 25 bytes.
  EXPECT_EQ(Bytes(zp, zp + km.GetLen(FIG_ZANQSK)),
            (Bytes)B().u8(4).raw(Bytes{0x8D, 0xC0, 0x95, 0x57}).f64(2.5).u16(0x0102).u16(2).u32(7).u32(0x01020304));
  const BYTE* cp = static_cast<const BYTE*>(km.GetPtr(FIG_CBNBUNZOKU));
  EXPECT_EQ(Bytes(cp, cp + 11), (Bytes)B().u32(5).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0xEE));
}

TEST_F(Fig, InitialValuesAndEquality) {
  CQskPlace q;
  EXPECT_EQ(q.m_pt.z, 1e-16);
  EXPECT_EQ(q.m_pt.x, 0.0);
  CYouPlace y;
  EXPECT_EQ(y.m_pt.z, 1e-16);
  C3SyaBlk s;
  EXPECT_EQ(s.m_dw1[0], 0xFFFFFFFFu);
  EXPECT_EQ(s.m_dw3[4], 0xFFFFFFFFu);
  CCbnBunZoku a, b;
  EXPECT_EQ(a, b);
  a.m_dw1 = b.m_dw1 = 3;
  a.m_b[2] = b.m_b[2] = 4;
  EXPECT_EQ(a, b);
  b.m_b[6] = 1;
  EXPECT_NE(a, b);
  q.m_d1 = 1.0;
  EXPECT_NE(q, CQskPlace());
  CZanQsk z = Zan(), w;
  w = z;
  EXPECT_EQ(w, z);
  // The assigned copy has its own array: growing it leaves z at two numbers.
  w.m_aNo.Add(1);
  EXPECT_NE(w, z);
  EXPECT_EQ(z.m_aNo.GetSize(), 2);
}

TEST_F(Fig, LongerItemsAreNotCopiedAndShorterOnesOnlyOverwriteTheirBytes) {
  DEMEXT e(CadDem());
  CKeyMem km;
  // 50 bytes are more than the 46 of a CQskPlace, so that item is skipped and not reported; 2 + 8
  // bytes fill only m_w1 and m_pt.x of the other.
  Bytes longer(50, 0x11), shorter = B().u16(0x0707).f64(8.0);
  ASSERT_TRUE(km.SetData(FIG_QSKPLACE, longer.data(), 50));
  ASSERT_TRUE(km.SetData(FIG_YOUPLACE, shorter.data(), (DWORD)shorter.size()));
  ASSERT_TRUE(SaveFigBlock(e, km));
  ASSERT_TRUE(e.Append());
  CQskPlace q;
  CYouPlace y;
  y.m_pt.y = 5.0;  // beyond the stored bytes: kept
  y.m_dw1 = 6;
  CFigInfo f;
  f.m_dwMask = FIG_QSKPLACE | FIG_YOUPLACE;
  f.m_pQskPlace = &q;
  f.m_pYouPlace = &y;
  EXPECT_EQ(GetFig(&e, f), FIG_YOUPLACE);
  EXPECT_EQ(q, CQskPlace());
  EXPECT_EQ(y.m_w1, 0x0707);
  EXPECT_EQ(y.m_pt.x, 8.0);
  EXPECT_EQ(y.m_pt.y, 5.0);
  EXPECT_EQ(y.m_dw1, 6u);
}

TEST_F(Fig, BlockOfAnotherSystemIsNeitherReadNorChanged) {
  auto ln = NewLine();
  CKeyMem km;
  DWORD v = 8;
  ASSERT_TRUE(km.SetData(FIG_ADDR, &v, 4));
  // a block of system 4 on the element's own extension object
  DEMEXT e(CadDem());
  // The code is 1100, as in a figure block of system 3; the system number alone must keep the
  // functions away.
  ASSERT_TRUE(e.SetData(DEMEXT_HEAD{(WORD)km.GetTotalSize(), 4, 1100}, km.GetBlock(), km.GetTotalSize()));
  ASSERT_TRUE(e.Append());
  ln->SetExtDataNo(e.GetNo());
  ASSERT_TRUE(ln->Flush());
  const Bytes before = BlockOf(CadDem(), e.GetNo());
  ULONG got = 0;
  EXPECT_EQ(GetAddr(ln.get(), got), 0);
  EXPECT_EQ(SetAddr(ln.get(), 5), 0);
  EXPECT_EQ(RemoveAddr(ln.get()), 0);
  EXPECT_EQ(BlockOf(CadDem(), e.GetNo()), before);
  app->SetCurSysNo(4);  // the host working as that system reads it
  EXPECT_EQ(GetAddr(ln.get(), got), 1);
  EXPECT_EQ(got, 8u);
}

TEST_F(Fig, BlockBelowTheElementsTopObjectIsFoundThere) {
  auto ln = NewLine();
  // the element already carries extension data of another kind; the figure block comes
  // beside it, under the element's top object
  DEMEXT_HEAD other{2, 9, 77};
  const BYTE two[2] = {1, 2};
  ASSERT_NE(AppendExtData(ln.get(), other, two, 2), DEM_NONE);
  const ULONG top = ln->GetExtDataNo();
  CKeyMem km;
  DWORD v = 0;
  // The block starts with the value 0, so the set below has to find and change this block; a
  // second block would leave these bytes at 0.
  ASSERT_TRUE(km.SetData(FIG_CZCODE, &v, 4));
  DEMEXT_HEAD fh{(WORD)km.GetTotalSize(), 3, 1100};
  const ULONG blk = AppendExtData(ln.get(), fh, km.GetBlock(), km.GetTotalSize());
  ASSERT_NE(blk, DEM_NONE);
  ASSERT_EQ(SetCzCode(ln.get(), 0x0203), 1);
  ULONG code = 0;
  EXPECT_EQ(GetCzCode(ln.get(), code), 1);
  EXPECT_EQ(code, 0x0203u);
  EXPECT_EQ(ln->GetExtDataNo(), top);
  EXPECT_EQ(BlockOf(CadDem(), blk),
            (Bytes)B().u32(0x59454B40).u32(0x10000).u32(1).u32(28).u32(0x20).u32(4).u32(0x0203));
  ASSERT_EQ(RemoveCzCode(ln.get()), 1);
  EXPECT_EQ(GetCzCode(ln.get(), code), 0);
  EXPECT_EQ(ImageOf(CadDem(), top).code, 0u);  // the top object itself stays as it was
}

TEST_F(Fig, BlockTakenFromAnElementCannotPassItsLimit) {
  auto ln = NewLine();
  ASSERT_EQ(SetAddr(ln.get(), 1), 1);
  CZanQsk big;
  // 16380 numbers take 65520 bytes and the fixed fields 13, so the item alone, 65533, is still
  // under the limit; its key and length and the block header push the block over it.
  for (DWORD i = 0; i < 16380; i++) big.m_aNo.Add(i);  // the block would pass 65535 bytes
  EXPECT_EQ(SetZanQsk(ln.get(), big), 0);
  CZanQsk z;
  EXPECT_EQ(GetZanQsk(ln.get(), z), 0);
  ULONG a = 0;
  EXPECT_EQ(GetAddr(ln.get(), a), 1);

  // a new block larger than an extension object holds is refused too
  auto other = NewLine();
  CZanQsk huge;
  for (DWORD i = 0; i < 17000; i++) huge.m_aNo.Add(i);
  EXPECT_EQ(SetZanQsk(other.get(), huge), 0);
  // A refused first set must not leave a link to an extension object.
  EXPECT_EQ(other->GetExtDataNo(), DEM_NONE);
}

TEST_F(Fig, SetWithAnEmptyMaskOnAnEmptyObjectSavesNothing) {
  DEMEXT e(CadDem());
  CFigInfo f;
  EXPECT_EQ(SetFig(&e, f), 0);
  EXPECT_EQ(e.GetDataSize(), 0u);
  f.m_dwMask = FIG_ADDR;  // an item asked for without a value
  EXPECT_EQ(SetFig(&e, f), 0);
}

TEST_F(Fig, DeletedElementStillTellsItsItems) {
  auto ln = NewLine();
  ASSERT_EQ(SetAddr(ln.get(), 0x77), 1);
  // Taken before the removal; afterwards the extension object is opened by this number.
  const ULONG ext = ln->GetExtDataNo();
  ASSERT_TRUE(ln->Remove());
  // the element's deletion event names its extension data: the survey data reads the key
  DEMEXT e(CadDem(), ext);
  ULONG v = 0;
  EXPECT_EQ(GetAddr(&e, v), 1);
  EXPECT_EQ(v, 0x77u);
}

TEST_F(Fig, SavedWithTheModelIntoACompoundFile) {
  auto ln = NewLine();
  ASSERT_EQ(SetZanQsk(ln.get(), Zan()), 1);
  ASSERT_EQ(SetAddr(ln.get(), 12), 1);
  const ULONG no = ln->GetNo();
  const Bytes file = SaveModel(CadDem());
  TestCadDoc again;
  ASSERT_TRUE(LoadModel(again, file));
  // Object numbers survive saving and loading, so the old number finds the line in the second
  // model.
  DELM_LN back(again.GetDem(), no);
  ASSERT_FALSE(back.IsError());
  CZanQsk z;
  ULONG a = 0;
  EXPECT_EQ(GetZanQsk(&back, z), 1);
  EXPECT_EQ(z, Zan());
  EXPECT_EQ(GetAddr(&back, a), 1);
  EXPECT_EQ(a, 12u);
}

TEST_F(Fig, UndoTakesTheItemsBack) {
  auto ln = NewLine();
  // Drops what the set-up and the new line recorded, so the two steps below are the only ones to
  // undo.
  CadDem()->ClearUndo();
  ASSERT_EQ(SetAddr(ln.get(), 1), 1);
  // With a name UndoStep closes a step, without one it takes the last step back.
  CadDem()->UndoStep("first");
  ASSERT_EQ(SetAddr(ln.get(), 2), 1);
  CadDem()->UndoStep("second");
  ASSERT_GE(CadDem()->UndoStep(), 0);
  DELM_LN again(CadDem(), ln->GetNo());
  ULONG v = 0;
  EXPECT_EQ(GetAddr(&again, v), 1);
  EXPECT_EQ(v, 1u);
  // Takes back the making of the block too, so the element has no item left.
  ASSERT_GE(CadDem()->UndoStep(), 0);
  DELM_LN first(CadDem(), ln->GetNo());
  EXPECT_EQ(GetAddr(&first, v), 0);
}
