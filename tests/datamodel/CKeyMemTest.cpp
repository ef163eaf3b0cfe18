/*
 * Checks a keyed store that keeps all its items in one contiguous block, which can be handed over
 * whole. Items go in by SetData, or by SetObject through an object's own Serialize, and come back
 * by GetData, GetPtr or GetObject. Attach takes a finished heap block after checking it, and
 * Detach gives the block away again. Failures are reported by a false result, and the tests check
 * that a refused change leaves the old content in place.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "datamodel/CKeyMem.h"
#include "datamodel/CZanQsk.h"
#include "mfc/CArchiveException.h"
#include "ObjMapTestUtil.h"

using namespace objmaptest;

namespace {

Bytes BlockBytes(const CKeyMem& km) { return Bytes(km.GetBlock(), km.GetBlock() + km.GetTotalSize()); }

// The length comes from the string, so no terminating zero is stored and an empty string makes an
// item of length 0.
BOOL Set(CKeyMem& km, DWORD key, const std::string& s) { return km.SetData(key, s.data(), (DWORD)s.size()); }

// a block of the given bytes in heap memory, as an element's data arrives
void* Heap(const Bytes& b) {
  // At least one byte is requested, so the pointer is not null merely because b is empty. The
  // memory must come from malloc, as the tests release refused and detached blocks with free.
  void* p = std::malloc(b.size() ? b.size() : 1);
  if (!b.empty()) std::memcpy(p, b.data(), b.size());
  return p;
}

// fails every load
class Throwing : public CObject {
 public:
  // Storing works and writes four bytes, so SetObject succeeds and the failure shows up only when
  // GetObject loads the item.
  void Serialize(CArchive& ar) override {
    if (ar.IsLoading()) AfxThrowArchiveException(CArchiveException::badSchema, "");
    ar << (DWORD)1;
  }
};

}  // namespace

// The block is a 16-byte head (magic, 0x10000, item count, total size) followed by the items, each
// a key, a length and its bytes without padding. An item so costs 8 bytes plus its data: 16 + 11 +
// 12 + 8 = 47 for the first three.
TEST(KeyMem, BlockLayoutAndReplacementInPlace) {
  CKeyMem km;
  EXPECT_TRUE(km.IsEmpty());
  EXPECT_EQ(km.GetTotalSize(), 0u);
  ASSERT_TRUE(Set(km, 1, "abc"));
  ASSERT_TRUE(Set(km, 0x20, "1234"));
  ASSERT_TRUE(Set(km, 4, ""));
  const Bytes first = B().u32(0x59454B40)
                          .u32(0x10000)
                          .u32(3)
                          .u32(16 + 11 + 12 + 8)
                          .u32(1)
                          .u32(3)
                          .text("abc", 3)
                          .u32(0x20)
                          .u32(4)
                          .text("1234", 4)
                          .u32(4)
                          .u32(0);
  EXPECT_EQ(BlockBytes(km), first);
  EXPECT_EQ(Bytes(first.begin(), first.begin() + 4), (Bytes{'@', 'K', 'E', 'Y'}));

  // longer, then shorter, in place: the items keep their order
  ASSERT_TRUE(Set(km, 1, "abcdefg"));
  EXPECT_EQ(BlockBytes(km), (Bytes)B()
                                .u32(0x59454B40)
                                .u32(0x10000)
                                .u32(3)
                                .u32(51)
                                .u32(1)
                                .u32(7)
                                .text("abcdefg", 7)
                                .u32(0x20)
                                .u32(4)
                                .text("1234", 4)
                                .u32(4)
                                .u32(0));
  ASSERT_TRUE(Set(km, 0x20, "z"));
  ASSERT_TRUE(Set(km, 1, "Q"));
  EXPECT_EQ(BlockBytes(km), (Bytes)B()
                                .u32(0x59454B40)
                                .u32(0x10000)
                                .u32(3)
                                .u32(16 + 9 + 9 + 8)
                                .u32(1)
                                .u32(1)
                                .text("Q", 1)
                                .u32(0x20)
                                .u32(1)
                                .text("z", 1)
                                .u32(4)
                                .u32(0));
  EXPECT_EQ(km.GetLen(0x20), 1u);
  EXPECT_EQ(km.GetLen(99), 0u);
  EXPECT_EQ(km.GetPtr(99), nullptr);
  // Key 4 holds an empty item, so Find tells it from a missing key; GetLen gives 0 for both.
  EXPECT_NE(km.Find(4), nullptr);

  ASSERT_TRUE(km.Remove(0x20));
  EXPECT_FALSE(km.Remove(0x20));
  EXPECT_EQ(BlockBytes(km),
            (Bytes)B().u32(0x59454B40).u32(0x10000).u32(2).u32(33).u32(1).u32(1).text("Q", 1).u32(4).u32(0));

  char buf[4] = {};
  EXPECT_FALSE(km.GetData(99, buf, 4));
  ASSERT_TRUE(Set(km, 7, "wxyz"));
  EXPECT_FALSE(km.GetData(7, buf, 3));  // too small a buffer
  EXPECT_TRUE(km.GetData(7, buf, 4));
  EXPECT_EQ(std::string(buf, 4), "wxyz");

  // an item stored from the block's own bytes
  ASSERT_TRUE(km.SetData(8, km.GetPtr(7), 4));
  EXPECT_EQ(std::string(static_cast<const char*>(km.GetPtr(8)), 4), "wxyz");
}

// The limit counts the head and the item heads as well: 16 + 8 + 16 = 40 just fits, one more byte
// does not, and even an empty second item would need 48.
TEST(KeyMem, LimitIsNeverPassed) {
  CKeyMem km(40);
  ASSERT_TRUE(Set(km, 1, "12345678"));          // 32
  EXPECT_TRUE(Set(km, 1, "123456789abcdefg"));  // 40: exactly the limit
  EXPECT_FALSE(Set(km, 1, "123456789abcdefgh"));
  EXPECT_FALSE(Set(km, 2, ""));
  EXPECT_EQ(km.GetTotalSize(), 40u);
  EXPECT_EQ(km.GetLen(1), 16u);
  CKeyMem tiny(20);
  EXPECT_FALSE(Set(tiny, 1, "abcdefghijklmn"));
  EXPECT_TRUE(tiny.IsEmpty());
}

TEST(KeyMem, AttachValidatesTheWholeBlock) {
  const Bytes good =
      B().u32(0x59454B40).u32(0x10000).u32(2).u32(16 + 9 + 10).u32(1).u32(1).u8('a').u32(2).u32(2).u8('b').u8('c');
  // size is the number of bytes handed over, and the total in the head may be smaller but not
  // larger. The item length 0xFFFFFFF8 plus its 8-byte head wraps to 0 in 32 bits, so a check that
  // merely adds them would let it pass.
  struct Case {
    const char* what;
    Bytes block;
    DWORD size;
    DWORD limit;
    BOOL taken;
  } cases[] = {
      {"whole", good, (DWORD)good.size(), 65535, TRUE},
      {"larger buffer", B().raw(good).u32(0), (DWORD)good.size() + 4, 65535, TRUE},
      {"no magic", B().u32(0x59454B41).u32(0x10000).u32(0).u32(16), 16, 65535, FALSE},
      {"short head", B().u32(0x59454B40).u32(0x10000), 8, 65535, FALSE},
      {"total past the bytes", B().u32(0x59454B40).u32(0x10000).u32(0).u32(17), 16, 65535, FALSE},
      {"total under the head", B().u32(0x59454B40).u32(0x10000).u32(0).u32(12), 16, 65535, FALSE},
      {"total past the limit", good, (DWORD)good.size(), 20, FALSE},
      {"item length past the total", B().u32(0x59454B40).u32(0x10000).u32(1).u32(24).u32(1).u32(0xFFFFFFF8), 24, 65535,
       FALSE},
      {"more items than bytes", B().u32(0x59454B40).u32(0x10000).u32(3).u32(25).u32(1).u32(1).u8('a'), 25, 65535,
       FALSE},
      {"bytes after the items", B().u32(0x59454B40).u32(0x10000).u32(0).u32(20).u32(0), 20, 65535, FALSE},
      {"empty block", B().u32(0x59454B40).u32(0x10000).u32(0).u32(16), 16, 65535, TRUE},
  };
  for (const Case& c : cases) {
    CKeyMem km;
    void* p = Heap(c.block);
    const BOOL taken = km.Attach(p, c.limit, c.size);
    EXPECT_EQ(taken, c.taken) << c.what;
    // A refused block still belongs to the caller, who must free it; an accepted one belongs to km
    // and must not be freed here.
    if (!taken) {
      std::free(p);
      EXPECT_TRUE(km.IsEmpty()) << c.what;
    } else {
      EXPECT_EQ(km.GetLimit(), c.limit);
    }
  }
  CKeyMem km;
  ASSERT_TRUE(km.Attach(Heap(good), 65535, (DWORD)good.size()));
  EXPECT_EQ(std::string(static_cast<const char*>(km.GetPtr(2)), 2), "bc");
  EXPECT_FALSE(km.Attach(nullptr, 65535, 0));
  EXPECT_FALSE(km.IsEmpty());  // a refused block leaves the old one
  void* p = km.Detach();
  EXPECT_TRUE(km.IsEmpty());
  std::free(p);
}

TEST(KeyMem, ObjectsThroughTheirArchive) {
  CKeyMem km;
  SvyCadFig::CZanQsk z;
  z.m_str = "A";
  z.m_d1 = 1.0;
  z.m_w1 = 3;
  z.m_aNo.Add(9);
  CKeyMem::CObAdapter<SvyCadFig::CZanQsk> a(z);
  ASSERT_TRUE(km.SetObject(0x10, a));
  const BYTE* p = static_cast<const BYTE*>(km.GetPtr(0x10));
  EXPECT_EQ(Bytes(p, p + km.GetLen(0x10)), (Bytes)B().u8(1).u8('A').f64(1.0).u16(3).u16(1).u32(9));
  SvyCadFig::CZanQsk back;
  CKeyMem::CObAdapter<SvyCadFig::CZanQsk> b(back);
  ASSERT_TRUE(km.GetObject(0x10, b));
  EXPECT_EQ(back, z);
  EXPECT_FALSE(km.GetObject(0x11, b));

  // a short item and a failing loader give 0 and no exception
  ASSERT_TRUE(km.SetData(0x12,
                         "\x05"
                         "ab",
                         3));
  EXPECT_FALSE(km.GetObject(0x12, b));
  Throwing t;
  ASSERT_TRUE(km.SetObject(0x13, t));
  EXPECT_FALSE(km.GetObject(0x13, t));
}
