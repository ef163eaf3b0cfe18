// The drawing kind's archive in the survey stream: the full layout with every part absent,
// read back only when nothing is left out.
#include <gtest/gtest.h>

#include "attributes/SvyZumenKind.h"
#include "datamodel/ObjMapTestUtil.h"

namespace {

using objmaptest::B;
using objmaptest::Bytes;
using objmaptest::MemStream;

Bytes KindBytes(unsigned schema, int prgType, const std::string& name, const Bytes& flags) {
  B b;
  b.u16(schema);
  if (schema >= 102) b.u32((uint32_t)prgType);
  b.text(name, 260).raw(flags).u32(20020119);
  return b;
}

TEST(SvyZumenKindArchive, IsTheWholeLayoutWithNothingInIt) {
  SvyZumenKind k(7);
  k.SetName("kind");
  MemStream s;
  ASSERT_EQ(k.WriteToStream(s), 1);
  EXPECT_EQ(s.All(), KindBytes(189, 7, "kind", Bytes(9, 0)));
  EXPECT_EQ(s.All().size(), 2u + 4 + 260 + 9 + 4);
}

TEST(SvyZumenKindArchive, ReadsOlderSchemasAndRefusesWhatItCannotHold) {
  struct Case {
    const char* what;
    Bytes bytes;
    int result;
    int prgType;  // after the read (1 unless the archive says otherwise)
  } cases[] = {
      {"current", KindBytes(189, 9, "a", Bytes(9, 0)), 1, 9},
      {"schema 141", KindBytes(141, 9, "a", Bytes(9, 0)), 1, 9},
      {"schema 140: no attribute byte", KindBytes(140, 9, "a", Bytes(8, 0)), 1, 9},
      {"schema 109: no section sheets", KindBytes(109, 9, "a", Bytes(6, 0)), 1, 9},
      {"schema 107: no design record byte", KindBytes(107, 9, "a", Bytes(5, 0)), 1, 9},
      {"schema 101: no program type", KindBytes(101, 9, "a", Bytes(5, 0)), 1, 1},
      {"a newer schema", KindBytes(190, 9, "a", Bytes(9, 0)), 0, 1},
      {"with styles", KindBytes(189, 9, "a", Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0}), 0, 9},
      {"with a cross-section sheet", KindBytes(189, 9, "a", Bytes{0, 0, 0, 0, 0, 0, 0, 1, 0}), 0, 9},
      {"with an attribute set", KindBytes(189, 9, "a", Bytes{0, 0, 0, 0, 0, 0, 0, 0, 1}), 0, 9},
      {"cut in the name", Bytes{189, 0, 9, 0, 0, 0, 'a'}, 0, 9},
  };
  for (const Case& c : cases) {
    SvyZumenKind k;
    MemStream s(c.bytes);
    EXPECT_EQ(k.ReadFromStream(s), c.result) << c.what;
    EXPECT_EQ(k.GetPrgType(), c.prgType) << c.what;
    if (c.result) {
      EXPECT_STREQ(k.GetName(), "a") << c.what;
      EXPECT_EQ(s.Tell(), c.bytes.size()) << c.what;  // right behind the trailer
    }
    EXPECT_EQ(k.GetSvyJudanZsk(), nullptr) << c.what;
    EXPECT_EQ(k.GetSvyOudanZsk(), nullptr) << c.what;
  }
}

}  // namespace
