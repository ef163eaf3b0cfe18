// Automation texts and variants: what they hold, how they convert, when they are equal.
#include <gtest/gtest.h>

#include "mfc/CString.h"
#include "ole/COleDateTime.h"
#include "ole/COleException.h"
#include "ole/COleVariant.h"

namespace {

TEST(Bstr, KeepsItsLengthInBytesAndAZeroAfter) {
  // Two characters take four bytes, since a BSTR counts UTF-16 units of two bytes each; the zero
  // after them at b[2] is outside both lengths.
  BSTR b = SysAllocString(u"座標");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(SysStringLen(b), 2u);
  EXPECT_EQ(SysStringByteLen(b), 4u);
  EXPECT_EQ(b[2], 0);
  // The call replaces the text through the address of b, so an earlier copy of the pointer must
  // not be used afterwards.
  EXPECT_EQ(SysReAllocString(&b, u"abc"), TRUE);
  EXPECT_EQ(std::u16string(b), u"abc");
  SysFreeString(b);
  // The byte length may be odd: 3 is kept as it is, while the character count is 3 / 2 rounded
  // down to 1.
  BSTR odd = SysAllocStringByteLen("xyz", 3);
  EXPECT_EQ(SysStringByteLen(odd), 3u);
  EXPECT_EQ(SysStringLen(odd), 1u);
  SysFreeString(odd);
  // A null text gives a null BSTR, and a null BSTR reads as length 0 and may be freed.
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
}

TEST(OleVariant, TextsGoInAndOutAsCp932) {
  COleVariant v(SJIS("測量図"));
  ASSERT_EQ(v.vt, VT_BSTR);
  // The length is passed along, so the comparison covers the whole stored text and does not stop
  // at the first zero.
  EXPECT_EQ(std::u16string(v.bstrVal, SysStringLen(v.bstrVal)), u"測量図");
  EXPECT_EQ(v.GetString(), SJIS("測量図"));
  COleVariant copy = v;  // its own text
  v = CString("x");
  EXPECT_EQ(copy.GetString(), SJIS("測量図"));
  EXPECT_EQ(v.GetString(), "x");
}

// The type is compared along with the value: 0L is held in 32 bits and (short)0 in 16, so they
// differ although both are zero.
TEST(OleVariant, EqualOnlyWithTheSameTypeAndValue) {
  struct Case {
    COleVariant a, b;
    bool equal;
    const char* what;
  } cases[] = {
      {COleVariant(), COleVariant(), true, "empty"},
      {COleVariant(0L), COleVariant((LONG)0), true, "the no-value variant"},
      {COleVariant(0L), COleVariant((short)0), false, "32-bit against 16-bit zero"},
      {COleVariant(0L), COleVariant(), false, "zero against empty"},
      {COleVariant(7L), COleVariant(8L), false, "different numbers"},
      {COleVariant(2.5), COleVariant(2.5), true, "doubles"},
      {COleVariant("abc"), COleVariant("abc"), true, "texts"},
      {COleVariant("abc"), COleVariant("abd"), false, "different texts"},
      {COleVariant(""), COleVariant(""), true, "empty texts"},
      {COleVariant(COleDateTime(2026, 12, 26, 6, 5, 9)), COleVariant(COleDateTime(2026, 12, 26, 6, 5, 9)), true,
       "dates"},
      {COleVariant((ULONG)4000000000u), COleVariant((ULONG)4000000000u), true, "unsigned"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.what;
    // Both operators are tried on each row, so that != stays the exact opposite of ==.
    EXPECT_EQ(c.a != c.b, !c.equal) << c.what;
  }
  COleVariant n;
  n.vt = VT_NULL;
  EXPECT_TRUE(n == n);
  EXPECT_FALSE(n == COleVariant());
}

// A long has 64 bits here, so the constructor chooses the type by value: 5000000000 is above
// 2147483647 and becomes VT_I8, while -5 fits and stays VT_I4.
TEST(OleVariant, ALongBeyond32BitsIsKeptWhole) {
  COleVariant v(5000000000L);
  EXPECT_EQ(v.vt, VT_I8);
  EXPECT_EQ(v.llVal, 5000000000LL);
  COleVariant w(-5L);
  EXPECT_EQ(w.vt, VT_I4);
  EXPECT_EQ(w.lVal, -5);
}

// Turns the exception of a failed conversion into its code. The variant comes by value, so the
// caller's own is left alone, and out is written only on success.
SCODE ChangeTypeCode(COleVariant v, VARTYPE to, COleVariant* out = nullptr) {
  try {
    v.ChangeType(to);
  } catch (COleException* e) {
    // The code is read before Delete, which ends the life of the exception object.
    SCODE sc = e->m_sc;
    e->Delete();
    return sc;
  }
  if (out) *out = v;
  return S_OK;
}

TEST(OleVariant, ChangeTypeConvertsAsAJapaneseSystemDoes) {
  struct Case {
    COleVariant from;
    VARTYPE to;
    SCODE code;
    // Compared only when the expected code is S_OK; the rows that fail carry an empty variant
    // here.
    COleVariant want;
  } cases[] = {
      {COleVariant(123L), VT_BSTR, S_OK, COleVariant("123")},
      {COleVariant((short)-7), VT_BSTR, S_OK, COleVariant("-7")},
      {COleVariant(0.1), VT_BSTR, S_OK, COleVariant("0.1")},
      {COleVariant(1.0 / 3), VT_BSTR, S_OK, COleVariant("0.333333333333333")},
      {COleVariant(1e21), VT_BSTR, S_OK, COleVariant("1E+21")},
      {COleVariant(COleDateTime(2026, 12, 26, 6, 5, 9)), VT_BSTR, S_OK, COleVariant("2026/12/26 6:05:09")},
      {COleVariant(COleDateTime(2026, 1, 5, 0, 0, 0)), VT_BSTR, S_OK, COleVariant("2026/01/05")},
      {COleVariant(" 42 "), VT_I4, S_OK, COleVariant(42L)},
      {COleVariant("-3.5e1"), VT_R8, S_OK, COleVariant(-35.0)},
      {COleVariant(2.5), VT_I4, S_OK, COleVariant(2L)},  // halves go to the even neighbour
      {COleVariant(3.5), VT_I4, S_OK, COleVariant(4L)},
      {COleVariant(-2.5), VT_I2, S_OK, COleVariant((short)-2)},
      {COleVariant(70000L), VT_I2, DISP_E_OVERFLOW, COleVariant()},
      {COleVariant((ULONG)4294967295u), VT_I4, DISP_E_OVERFLOW, COleVariant()},
      {COleVariant(-1L), VT_UI4, DISP_E_OVERFLOW, COleVariant()},
      {COleVariant(5000000000L), VT_I4, DISP_E_OVERFLOW, COleVariant()},
      {COleVariant((ULONG)4294967295u), VT_R8, S_OK, COleVariant(4294967295.0)},
      {COleVariant("abc"), VT_I4, DISP_E_TYPEMISMATCH, COleVariant()},
      {COleVariant("12abc"), VT_I4, DISP_E_TYPEMISMATCH, COleVariant()},
      {COleVariant(SJIS("１２")), VT_I4, DISP_E_TYPEMISMATCH, COleVariant()},
      {COleVariant(), VT_I4, S_OK, COleVariant(0L)},
      {COleVariant(), VT_BSTR, S_OK, COleVariant("")},
      {COleVariant("2026/12/26 6:05:09"), VT_DATE, S_OK, COleVariant(COleDateTime(2026, 12, 26, 6, 5, 9))},
      {COleVariant("2026-12-26"), VT_DATE, S_OK, COleVariant(COleDateTime(2026, 12, 26, 0, 0, 0))},
      {COleVariant("2026/13/01"), VT_DATE, DISP_E_TYPEMISMATCH, COleVariant()},
      {COleVariant(1e9), VT_DATE, DISP_E_OVERFLOW, COleVariant()},
  };
  for (const auto& c : cases) {
    COleVariant got;
    EXPECT_EQ(ChangeTypeCode(c.from, c.to, &got), c.code) << "to " << c.to << " from type " << c.from.vt;
    if (c.code == S_OK) {
      // Equality needs the same type too, so this also checks the type reached: 2.5 to VT_I4 must
      // give a 32-bit 2.
      EXPECT_TRUE(got == c.want) << "to " << c.to << " got " << got.GetString();
    }
  }
  // Null is not treated like empty: the table turns an empty variant into 0, but a null one is a
  // type mismatch.
  COleVariant n;
  n.vt = VT_NULL;
  EXPECT_EQ(ChangeTypeCode(n, VT_I4), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(ChangeTypeCode(n, VT_DATE), DISP_E_TYPEMISMATCH);
}

TEST(OleVariant, AttachAndDetachHandOverWhatIsHeld) {
  VARIANT raw;
  VariantInit(&raw);
  raw.vt = VT_BSTR;
  raw.bstrVal = SysAllocString(u"owned");
  COleVariant v;
  v.Attach(raw);
  // The text now belongs to v alone; raw is emptied so that it is not freed twice.
  EXPECT_EQ(raw.vt, VT_EMPTY);
  VARIANT back = v.Detach();
  EXPECT_EQ(v.vt, VT_EMPTY);
  EXPECT_EQ(std::u16string(back.bstrVal), u"owned");
  // Detach gave the text back to the caller, so v will not free it and this must.
  VariantClear(&back);
}

}  // namespace
