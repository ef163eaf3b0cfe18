/*
 * Checks the board's value objects: lists of 32-bit numbers with a text form, and two kinds of
 * address that are copied through their base class. Text is taken whole or refused whole, so a
 * failed read leaves the old values. The address getters tell success by their return value, so a
 * caller has to test it before using the number.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framelib/VDocBoard_PartAddr.h"
#include "framelib/VDocBoard_SvyZaAddr.h"

namespace {

TEST(DocBoard, DwordTextForm) {
  struct Case {
    const char* text;
    int ok;
    const char* back;  // the text form of what was read (the old value when refused)
  } cases[] = {
      {"", 1, ""},
      {"7", 1, "7"},
      {"1,2,4294967295", 1, "1,2,4294967295"},
      {"4294967296", 0, "9"},
      {"1,", 0, "9"},
      {"1;2", 0, "9"},
      {"x", 0, "9"},
      {",1", 0, "9"},
  };
  for (const Case& c : cases) {
    // Starting from 9 tells a refusal, which keeps the 9, from the empty text, which is accepted
    // and clears the list.
    VDocBoard_Dword v(9);
    EXPECT_EQ(v.FromString(c.text), c.ok) << c.text;
    CString s;
    EXPECT_EQ(v.ToString(s), 1);
    EXPECT_STREQ((const char*)s, c.back) << c.text;
  }
}

TEST(DocBoard, ValuesGrowAndReadZeroPastTheEnd) {
  VDocBoard_Dword v;
  EXPECT_EQ(v.GetDataDw(0), 0u);
  // Setting index 2 on an empty list makes three entries: 0, 0 and 5.
  v.SetDataDw(2, 5);
  EXPECT_EQ(v.GetDataCount(), 3);
  EXPECT_EQ(v.GetDataDw(1), 0u);
  EXPECT_EQ(v.GetDataDw(2), 5u);
  EXPECT_EQ(v.GetDataDw(-1), 0u);
  v.SetDataDw(-1, 3);
  EXPECT_EQ(v.GetDataCount(), 3);
}

TEST(DocBoard, CopiesKeepKindTypeAndContent) {
  VDocBoard_PartAddr part(1234);
  std::unique_ptr<VDocBoardData> c(part.CopySelf());
  ASSERT_TRUE(c->IsKindOf(RUNTIME_CLASS(VDocBoard_PartAddr)));
  EXPECT_EQ(c->GetType(), VDOCBOARD_PARTADDR);
  ULONG a = 0;
  EXPECT_EQ(static_cast<VDocBoard_PartAddr*>(c.get())->GetAddr(a), 1);
  EXPECT_EQ(a, 1234u);

  // The value that means no part in a part address is an ordinary address here and reads back with
  // success.
  VDocBoard_SvyZaAddr za(0xFFFFFFFF);
  std::unique_ptr<VDocBoardData> z(za.CopySelf());
  ASSERT_TRUE(z->IsKindOf(RUNTIME_CLASS(VDocBoard_SvyZaAddr)));
  EXPECT_EQ(z->GetType(), 0x30001u);
  CString s("old");
  EXPECT_EQ(z->ToString(s), 0);  // no text form
  EXPECT_STREQ((const char*)s, "old");
  EXPECT_EQ(static_cast<VDocBoard_SvyZaAddr*>(z.get())->GetAddr(a), 1);
  EXPECT_EQ(a, 0xFFFFFFFFu);
}

TEST(DocBoard, PartAddressOfNoPartAnswersZero) {
  for (ULONG none : {0UL, 0xFFFFFFFFUL}) {
    VDocBoard_PartAddr p(none);
    ULONG a = 7;
    EXPECT_EQ(p.GetAddr(a), 0);
  }
  VDocBoard_PartAddr empty;
  ULONG a = 7;
  EXPECT_EQ(empty.GetAddr(a), 0);
  EXPECT_EQ(a, 7u);
}

}  // namespace
