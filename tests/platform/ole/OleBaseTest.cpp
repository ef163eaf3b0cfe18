// The reference holder and the counting base of our own objects.
#include <gtest/gtest.h>

#include "ole/OleBase.h"

namespace {

const IID kIID_IProbe = {0x5a1c0d11, 0x3c2e, 0x4f0a, {0x9b, 0x61, 0x0d, 0x2e, 0x7a, 0x43, 0x18, 0x95}};

struct IProbe : public IUnknown {
  virtual int Id() const = 0;
};

class Probe final : public svy::ComObject<IProbe, &kIID_IProbe> {
 public:
  Probe(int id, int& lastReleased) : m_id(id), m_last(lastReleased) {}
  int Id() const override { return m_id; }

 private:
  void LastRelease() override { m_last = m_id; }
  int m_id;
  int& m_last;
};

}  // namespace

TEST(OleBase, AHolderReleasesWhatItHoldsOnceAndObjectsAnswerTheirIds) {
  int last = 0;
  {
    svy::ComPtr<IProbe> p(new Probe(1, last));
    void* q = nullptr;
    ASSERT_EQ(p->QueryInterface(kIID_IProbe, &q), S_OK);
    EXPECT_EQ(static_cast<IProbe*>(q), p.Get());
    EXPECT_EQ(p->QueryInterface(IID_IUnknown, &q), S_OK);
    EXPECT_EQ(p->Release(), 2u);  // the two references the queries added
    EXPECT_EQ(p->Release(), 1u);
    EXPECT_EQ(p->QueryInterface(IID_IStream, &q), E_NOINTERFACE);
    EXPECT_EQ(q, nullptr);

    // Put lets go of the old one before the call fills the slot.
    IProbe** slot = p.Put();
    EXPECT_EQ(last, 1);
    *slot = new Probe(2, last);
    svy::ComPtr<IProbe> moved(std::move(p));
    EXPECT_FALSE(p);
    EXPECT_EQ(moved->Id(), 2);
    IProbe* kept = moved.Detach();
    EXPECT_EQ(kept->Release(), 0u);
    EXPECT_EQ(last, 2);
    moved = svy::ComPtr<IProbe>(new Probe(3, last));
  }
  EXPECT_EQ(last, 3);
}
