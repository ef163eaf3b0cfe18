/*
 * Checks that objects can be stored in and loaded from a COM stream one after another. Each test
 * gets a fresh stream in an in-memory storage and rewinds it by hand before loading. A load must
 * stop exactly behind its object, and a failed one must leave the stream open for its owner.
 */
#include <gtest/gtest.h>

#include "attributes/SVYCAD_ROUNDJKN.h"
#include "attributes/SvyPointZsk.h"
#include "attributes/ZskArchive.h"
#include "ole/Storage.h"
#include "ZskTestUtil.h"

using namespace zsktest;

namespace {

class ZskStream : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(svy::StgCreateInMemory(&stg), S_OK);
    ASSERT_EQ(stg->CreateStream(svy::OleName("Data"), STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, 0, &stm),
              S_OK);
  }
  // Runs even when an ASSERT in SetUp has failed, so either pointer may still be null.
  void TearDown() override {
    if (stm) stm->Release();
    if (stg) stg->Release();
  }
  ULONGLONG Tell() {
    LARGE_INTEGER zero{};
    ULARGE_INTEGER pos{};
    stm->Seek(zero, STREAM_SEEK_CUR, &pos);
    return pos.QuadPart;
  }
  void Rewind() {
    LARGE_INTEGER zero{};
    stm->Seek(zero, STREAM_SEEK_SET, nullptr);
  }
  void Put(const Bytes& b) {
    ULONG n = 0;
    stm->Write(b.data(), (ULONG)b.size(), &n);
  }
  Bytes Get(ULONG count) {
    Bytes b(count);
    ULONG n = 0;
    stm->Read(b.data(), count, &n);
    // A short read gives fewer bytes, so a comparison fails instead of seeing padding zeros.
    b.resize(n);
    return b;
  }

  IStorage* stg = nullptr;
  IStream* stm = nullptr;
};

}  // namespace

TEST_F(ZskStream, LoadLeavesTheStreamRightAfterTheObject) {
  SVYCAD_ROUNDJKN r;
  r.Value1 = 9;
  SvyPointZsk p;
  p.Get_pMark()->Size(3.5);
  ASSERT_EQ(zsk::WriteToStream(r, stm), 1);
  EXPECT_EQ(Tell(), 68u);
  ASSERT_EQ(zsk::WriteToStream(p, stm), 1);
  // These trailing bytes come back whole only if both loads stop at the right place.
  Put({'G', 'U', 'I', 'D'});

  Rewind();
  SVYCAD_ROUNDJKN r2;
  ASSERT_EQ(zsk::ReadFromStream(r2, stm), 1);
  EXPECT_EQ(Tell(), 68u);  // the archive read ahead 4096 bytes and gave them back
  EXPECT_TRUE(r2 == r);
  SvyPointZsk p2;
  ASSERT_EQ(zsk::ReadFromStream(p2, stm), 1);
  EXPECT_TRUE(p2 == p);
  EXPECT_EQ(Get(4), (Bytes{'G', 'U', 'I', 'D'}));
}

TEST_F(ZskStream, ShortStreamFailsAndTheStreamStaysUsable) {
  // Ten of the object's 68 bytes: the schema word and two values, which are filled in before the
  // load fails.
  Put(B().u16(189).u32(5).u32(6));
  Rewind();
  SVYCAD_ROUNDJKN r;
  EXPECT_EQ(zsk::ReadFromStream(r, stm), 0);
  EXPECT_EQ(r.Value1, 5u);
  EXPECT_EQ(r.Value2, 6u);
  EXPECT_EQ(r.Switch1, 0);
  // Still ours and open: it can be written and read again.
  Rewind();
  ASSERT_EQ(zsk::WriteToStream(r, stm), 1);
  Rewind();
  SVYCAD_ROUNDJKN back;
  EXPECT_EQ(zsk::ReadFromStream(back, stm), 1);
  EXPECT_TRUE(back == r);
}
