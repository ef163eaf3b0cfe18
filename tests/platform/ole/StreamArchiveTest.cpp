// One load or store over a stream the caller keeps: the result, where the stream is
// left, and that the stream stays the caller's whatever the body did.
#include <gtest/gtest.h>

#include <functional>

#include "OleTestUtil.h"
#include "ole/StreamArchive.h"

using namespace oletest;

namespace {

class StreamArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(svy::StgCreateInMemory(&m_root), S_OK); }
  void TearDown() override { m_root->Release(); }

  // A fresh stream of `size` pattern bytes, standing at `at`.
  IStream* Stream(size_t size, uint64_t at) {
    IStream* s = nullptr;
    EXPECT_EQ(m_root->CreateStream(u"S", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s), S_OK);
    Bytes b = Pattern(size, 5);
    ULONG w = 0;
    if (size) s->Write(b.data(), (ULONG)size, &w);
    LARGE_INTEGER mv;
    mv.QuadPart = (LONGLONG)at;
    s->Seek(mv, STREAM_SEEK_SET, nullptr);
    return s;
  }
  static uint64_t Pos(IStream* s) {
    LARGE_INTEGER zero{};
    ULARGE_INTEGER pos{};
    s->Seek(zero, STREAM_SEEK_CUR, &pos);
    return pos.QuadPart;
  }
  IStorage* m_root = nullptr;
};

}  // namespace

TEST_F(StreamArchiveTest, ALoadGivesTheBodysResultAndStopsAfterItsBytes) {
  struct Case {
    const char* what;
    size_t size;                          // bytes in the stream, which stands at 2
    std::function<int(IStream*)> load;
    int result;
    uint64_t pos;                         // where the stream stands after
  };
  const Case cases[] = {
      {"a body of no result", 100,
       [](IStream* s) { return svy::LoadFromStream(s, [](CArchive& ar) { DWORD d; ar >> d >> d; }); }, 1, 10},
      {"a body that finds a fault", 100,
       [](IStream* s) { return svy::LoadFromStream(s, [](CArchive& ar) { WORD w; ar >> w; return 0; }); }, 0, 4},
      {"a body that says 1", 100,
       [](IStream* s) { return svy::LoadFromStream(s, [](CArchive& ar) { BYTE b; ar >> b; return 1; }); }, 1, 3},
      {"a stream that ends early", 6,
       [](IStream* s) { return svy::LoadFromStream(s, [](CArchive& ar) { DWORD d; ar >> d >> d; }); }, 0, 6},
  };
  for (const Case& c : cases) {
    IStream* s = Stream(c.size, 2);
    EXPECT_EQ(c.load(s), c.result) << c.what;
    EXPECT_EQ(Pos(s), c.pos) << c.what;
    EXPECT_EQ(s->Release(), 0u) << c.what;  // attached for the call only
  }
  bool called = false;
  EXPECT_EQ(svy::LoadFromStream(nullptr, [&](CArchive&) { called = true; }), 0);
  EXPECT_FALSE(called);
}

TEST_F(StreamArchiveTest, AStoreThatThrowsWritesNothing) {
  IStream* s = Stream(3, 3);
  EXPECT_EQ(svy::StoreToStream(s, [](CArchive& ar) { ar << (DWORD)0x04030201 << (BYTE)5; }), 1);
  EXPECT_EQ(Pos(s), 8u);
  EXPECT_EQ(svy::StoreToStream(s, [](CArchive& ar) {
              ar << (DWORD)9;
              AfxThrowArchiveException(CArchiveException::genericException);
            }),
            0);
  EXPECT_EQ(Pos(s), 8u);
  EXPECT_EQ(s->Release(), 0u);
  Bytes want = Pattern(3, 5);
  for (BYTE b : {1, 2, 3, 4, 5}) want.push_back(b);
  EXPECT_TRUE(ReadStream(m_root, u"S") == want);
}
