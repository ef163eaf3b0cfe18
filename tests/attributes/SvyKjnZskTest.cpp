/*
 * Tests three sets that build on each other's parts: SvyInAngZsk adds arc fields to an
 * arrangement, SvyKjnMouzuZsk holds one such angle and three line attributes, and SvyKjnTnknZsk
 * holds titles, units, a route name, a text condition and a line. The last two store a schema word
 * first and let it choose the fields on a load, while SvyInAngZsk gets the schema from its caller.
 * The tests compare stored bytes with hand-built ones, load old layouts over preset values, and
 * check equality, copying and text limits.
 */
#include <gtest/gtest.h>

#include "attributes/SvyInAngZsk.h"
#include "attributes/SvyKjnMouzuZsk.h"
#include "attributes/SvyKjnTnknZsk.h"
#include "ZskTestUtil.h"

using namespace zsktest;

namespace {

// The inner-angle part after the arrangement, current layout, default values.
Bytes DefaultInAngTail() {
  // Adds up to 372 bytes: 35 up to the byte before the reserved block, 24 reserved, 256 for the
  // name, 9 for two DWORDs and a byte, and 48 for the arc image.
  B b;
  b.i32(1).i32(1).f64(6.0).f64(1.0).i32(1).u8(0).u8(0).u32(1).u8(0);
  Reserved3(b);
  b.zeros(256).u32(0).u32(0).u8(0).raw(DefaultArcDimInfo());
  return b;
}

Bytes DefaultInAng() { return B().raw(DefaultArrge(0, 0)).raw(DefaultInAngTail()); }

// The 8 zero bytes are two 32-bit values, the first of them the placement.
Bytes DefaultRsnNm() { return B().raw(DefaultArrge(0)).zeros(8); }

// An inspection set as a program of the given schema wrote it, titles in upper case.
Bytes TnknArchive(unsigned schema) {
  B b;
  b.u16(schema);
  // From 184 on the mode stands between the schema word and the titles and moves the first title
  // from offset 2 to offset 6.
  if (schema >= 184) b.i32(2);
  b.text("DS=", 32).text("DV=", 32).text("DT", 32).text("M", 16).text("SEC", 16);
  // The route name and the text condition at this schema: no layer, arrow or DM codes below 120/130.
  auto arrge = [&](B& x) {
    x.i32(1).u8(0).u8(0).f64(0.1).u8(0).u8(0).u8(4).u8(0).f64(2.0).u32(1).zeros(NameLen(schema));
    x.i32(0).i32(0).f64(3.0).i32(0);
    Reserved11(x);
    Reserved3(x);
    if (schema >= 120) x.u32(0).u32(0);
    if (schema >= 130) x.u8(0).raw(DefaultArrowInfo());
    // After the font comes the placement, 3 here, and from 120 on one more 32-bit value.
    x.raw(DefaultFont()).i32(3);
    if (schema >= 120) x.i32(0);
  };
  arrge(b);
  // The text condition has a schema word of its own, so the number appears a second time inside
  // the set.
  b.u16(schema).i32(1).u8(7).u8(0).u32(1).zeros(NameLen(schema));
  if (schema >= 120) b.u32(0);
  if (schema >= 130) b.u8(0);
  b.raw(DefaultFont());
  // Below 104 the archive ends with the text condition: no line attribute, style, direction or
  // distance follows.
  if (schema >= 104) {
    b.i32(1).i32(0).f64(20).f64(5).f64(3).f64(20).u8(8).u8(0).u8(0).u32(1).zeros(NameLen(schema));
    b.i32(0).u8(0);
    Reserved3(b);
    if (schema >= 120) b.u32(0);
    if (schema >= 130) b.u8(0).i32(-1).f64(ArwRatioToSize(-1, 1.0));
    b.i32(4).u8(1).f64(0.5);
  }
  return b;
}

}  // namespace

TEST(SvyInAngZsk, NotDrawnByDefault) {
  SvyInAngZsk a;
  // The angle starts switched off, although an arrangement on its own starts with 1.
  EXPECT_EQ(a.Draw_Flg(), 0);
  EXPECT_EQ(SvyLnZsk_Arrge().Draw_Flg(), 1);
  EXPECT_EQ(a.GetIsTurn90(), 1);
  EXPECT_EQ(a.IsDrawArcR(), 1);
  EXPECT_TRUE(a.ArcDimInfo() == ARCDIMINFO());
}

TEST(SvyInAngZsk, DefaultArchiveBytes) {
  SvyInAngZsk a;
  const Bytes got = Store([&](CArchive& ar) { a.Serialize(ar, 189); });
  EXPECT_EQ(got, DefaultInAng());
  // 529 bytes for the arrangement with its font and 372 for the part after it.
  EXPECT_EQ(got.size(), 529u + 372u);
}

TEST(SvyInAngZsk, GatesAndTheRepeatedDmCode) {
  for (unsigned schema : {110u, 125u, 130u, 189u}) {
    SCOPED_TRACE(schema);
    B in;
    in.i32(1).u8(0).u8(0).f64(0.1).u8(0).u8(0).u8(4).u8(0).f64(2.0).u32(1).zeros(NameLen(schema));
    in.i32(0).i32(0).f64(3.0).i32(0);
    Reserved11(in);
    Reserved3(in);
    // The two copies of the text's DM code differ, 40 here and 50 further on, to show which one
    // wins.
    if (schema >= 120) in.u32(40).u32(41);
    if (schema >= 130) in.u8(0).raw(DefaultArrowInfo());
    in.raw(DefaultFont());
    // Both leading switches are 0 where the default is 1, so a skipped read would show.
    in.i32(0).i32(0).f64(6.0).f64(1.0).i32(1).u8(0).u8(0).u32(33).u8(0);
    Reserved3(in);
    in.text("ArcDivisionNameThatIsLongerThan31", NameLen(schema));
    if (schema >= 120) in.u32(50).u32(0);
    ARCDIMINFO arc;
    arc.Value3 = 2.0;
    if (schema >= 130) {
      Bytes img(48);
      arc.GetImage(img.data());
      in.u8(0).raw(img);
    }
    SvyInAngZsk a;
    ARCDIMINFO other;
    // An arc held before the load shows that below 130 it is replaced by the defaults, not kept.
    other.Value1 = 9;
    a.ArcDimInfo(other);
    ASSERT_EQ(Load(in, [&](CArchive& ar) { a.Serialize(ar, schema); }), (long)in.size());
    EXPECT_EQ(a.GetIsTurn90(), 0);
    EXPECT_EQ(a.IsDrawArcR(), 0);
    EXPECT_EQ(a.ArcDivisionID(), 33u);
    // The name has 33 characters; the shorter field below 130 leaves 31 of them.
    EXPECT_EQ(a.ArcDivisionName().GetLength(), schema < 130 ? 31 : 33);
    // The second copy of the text's DM code is the one that stays.
    EXPECT_EQ(a.DmCodeStr(), schema >= 120 ? 50u : 0u);
    EXPECT_EQ(a.DmCodeLn(), schema >= 120 ? 41u : 0u);
    EXPECT_TRUE(a.ArcDimInfo() == (schema >= 130 ? arc : ARCDIMINFO()));
  }
}

TEST(SvyInAngZsk, FutureSchemaReadsOnlyTheArrangementFont) {
  SvyInAngZsk a;
  a.SetIsTurn90(5);
  // 37 bytes are the font alone, so the 5 set before the load stays.
  ASSERT_EQ(Load(DefaultFont(), [&](CArchive& ar) { a.Serialize(ar, 200); }), 37);
  EXPECT_EQ(a.GetIsTurn90(), 5);
}

TEST(SvyInAngZsk, EqualityLeavesTheArcNameOut) {
  SvyInAngZsk a, b;
  b.ArcDivisionName("arc");
  b.DivisionName("text");
  EXPECT_TRUE(a == b);
  b.ArcDivisionID(2);
  EXPECT_TRUE(a != b);
  a = b;
  EXPECT_TRUE(a == b);
  // Assignment carries the name although equality ignores it, so the name needs a check of its
  // own.
  EXPECT_EQ(a.ArcDivisionName(), CString("arc"));
  const SvyInAngZsk c(a);
  EXPECT_EQ(c.ArcDivisionName(), CString("arc"));
  EXPECT_TRUE(c == a);
  ARCDIMINFO d;
  d.ArrowKind2 = 1;
  b.ArcDimInfo(d);
  EXPECT_TRUE(a != b);
}

TEST(SvyKjnMouzuZsk, DefaultArchiveBytes) {
  SvyKjnMouzuZsk m;
  // One schema word serves the whole set: the angle and the three line attributes follow without
  // words of their own.
  const Bytes want = B().u16(189)
                         .u32(1)
                         .f64(0.0)
                         .f64(1.0)
                         .raw(DefaultInAng())
                         .raw(DefaultLnAttr())
                         .raw(DefaultLnAttr())
                         .raw(DefaultLnAttr());
  EXPECT_EQ(Store([&](CArchive& ar) { m.Serialize(ar); }), want);
}

TEST(SvyKjnMouzuZsk, LoadEqualityAndCopy) {
  SvyKjnMouzuZsk src;
  src.SetDstArwPos(SVYCAD_KJNMZ_ARW_POS(2));
  src.SetDstArwOfs(1.5);
  src.SetHensinWid(0.25);
  SvyInAngZsk ang;
  ang.Draw_Flg(1);
  src.SetKnskAng(ang);
  SvyCadJkn_LnAttr ln;
  ln.Color(4);
  src.SetHensinLn(ln);
  Bytes bytes = Store([&](CArchive& ar) { src.Serialize(ar); });
  // Turns the low byte of the schema word from 189 into 170. Both numbers lie between the gate at
  // 130 and the one at 200, so the same bytes still load in full.
  bytes[0] = 170;
  SvyKjnMouzuZsk back;
  ASSERT_EQ(Load(bytes, [&](CArchive& ar) { back.Serialize(ar); }), (long)bytes.size());
  // The schema words are 189 and 170 here, so equality does not look at them.
  EXPECT_TRUE(back == src);
  EXPECT_EQ(back.GetSchema(), 170);
  EXPECT_EQ(back.GetHensinWid(), 0.25);
  EXPECT_EQ(back.GetHensinLn().Color(), 4);

  SvyKjnMouzuZsk assigned;
  assigned = back;
  // Assignment leaves the target's own schema word, whereas the copy constructor below takes over
  // the 170.
  EXPECT_EQ(assigned.GetSchema(), 189);
  const SvyKjnMouzuZsk copy(back);
  EXPECT_EQ(copy.GetSchema(), 170);
  EXPECT_TRUE(copy == back);
  assigned.SetDstArwOfs(0.0);
  EXPECT_TRUE(assigned != back);
  assigned = back;
  // The pointer leads into the set itself, so the change counts in the comparison without a setter
  // call.
  assigned.Get_pBkTkLn()->LineType(3);
  EXPECT_TRUE(assigned != back);
}

TEST(SvyKjnTnknZsk, DefaultsAndArchiveBytes) {
  SvyKjnTnknZsk t;
  EXPECT_EQ(t.GetZhySaTitle(), CString(SJIS("ｄＳ＝")));
  EXPECT_EQ(t.GetAngUnit(), CString("\x81\x8D"));  // the double prime of code page 932
  B want;
  want.u16(189).i32(0);
  want.text(SJIS("ｄＳ＝"), 32).text(SJIS("ｄＶ＝"), 32).text(SJIS("ｄＴ"), 32);
  want.text(SJIS("ｍ"), 16).text(SJIS("″"), 16);
  want.raw(DefaultRsnNm()).raw(DefaultCadJknStr()).raw(DefaultLnAttr()).i32(0).u8(0).f64(0.1);
  EXPECT_EQ(Store([&](CArchive& ar) { t.Serialize(ar); }), want.bytes());
}

TEST(SvyKjnTnknZsk, SchemaGates) {
  struct Case {
    unsigned schema;
    int mode;
    bool line;
  };
  // 103 and 104 stand on both sides of the line gate, 183 and 184 of the mode gate. An archive
  // without a mode loads as mode 1, though a new set starts with 0.
  for (const Case c : {Case{103, 1, false}, Case{104, 1, true}, Case{120, 1, true}, Case{180, 1, true},
                       Case{183, 1, true}, Case{184, 2, true}, Case{189, 2, true}}) {
    SCOPED_TRACE(c.schema);
    const Bytes in = TnknArchive(c.schema);
    SvyKjnTnknZsk t;
    SvyCadJkn_LnAttr own;
    // Preset values for the line part: at 103 they stay as they are, while the gated DM codes of
    // an arrangement are reset to 0.
    own.Color(99);
    t.Set_TnKnLn(own);
    t.SetLnStyle(SVYCAD_TNKN_STYLE(9));
    t.LnDir(9);
    t.LnDst(9.0);
    ASSERT_EQ(Load(in, [&](CArchive& ar) { t.Serialize(ar); }), (long)in.size());
    EXPECT_EQ(t.GetTnknMode(), SVYCAD_TNKN_MODE(c.mode));
    EXPECT_EQ(t.GetZhySaTitle(), CString("DS="));
    EXPECT_EQ(t.GetAngUnit(), CString("SEC"));
    EXPECT_EQ(t.Get_RsnNm().RsnNmPlc(), SVYCAD_RSNNM_PLS(3));
    EXPECT_EQ(t.GetZenzStr().Color(), 7);
    EXPECT_EQ(t.Get_TnKnLn().Color(), c.line ? 8 : 99);
    EXPECT_EQ(t.GetLnStyle(), SVYCAD_TNKN_STYLE(c.line ? 4 : 9));
    EXPECT_EQ(t.LnDir(), c.line ? 1 : 9);
    EXPECT_EQ(t.LnDst(), c.line ? 0.5 : 9.0);
  }
}

TEST(SvyKjnTnknZsk, FullWidthTitlesAreTerminated) {
  Bytes in = TnknArchive(189);
  // Offset 6 is past the schema word (2 bytes) and the mode (4 bytes). Filling the whole 32-byte
  // field leaves no terminator in it, so the reader has to give up the last character.
  for (size_t i = 6; i < 6 + 32; i++) in[i] = 'T';
  SvyKjnTnknZsk t;
  ASSERT_EQ(Load(in, [&](CArchive& ar) { t.Serialize(ar); }), (long)in.size());
  EXPECT_EQ(t.GetZhySaTitle(), CString(std::string(31, 'T')));
}

TEST(SvyKjnTnknZsk, TextsCompareWithoutCaseAndSettersAreBounded) {
  SvyKjnTnknZsk a, b;
  a.SetZhySaTitle("dS=");
  b.SetZhySaTitle("Ds=");
  a.SetAngUnit("sec");
  b.SetAngUnit("SEC");
  EXPECT_TRUE(a == b);
  // Full-width letters are double-byte characters and are not folded.
  a.SetHigSaTitle(SJIS("ｄＶ"));
  b.SetHigSaTitle(SJIS("ＤＶ"));
  EXPECT_TRUE(a != b);
  b.SetHigSaTitle(SJIS("ｄＶ"));
  EXPECT_TRUE(a == b);

  // Units have 16 bytes, so 15 of these 20 letters stay; titles have 32 and keep 31 of 40.
  a.SetZhyUnit("ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(a.GetZhyUnit(), CString("ABCDEFGHIJKLMNO"));
  a.SetAngSaTitle(std::string(40, 'x').c_str());
  EXPECT_EQ(a.GetAngSaTitle().GetLength(), 31);

  SvyKjnTnknZsk c;
  c.Copy(a);
  EXPECT_TRUE(c == a);
  EXPECT_EQ(c.GetZhyUnit(), CString("ABCDEFGHIJKLMNO"));
  // The default distance is 0.1, so this one value makes the sets differ.
  c.LnDst(0.2);
  EXPECT_TRUE(c != a);
  c = a;
  SvyCadJknStr s;
  s.LayerNo(1);
  c.SetZenzStr(s);
  EXPECT_TRUE(c != a);
}

TEST(SvyKjnTnknZsk, CopyLeavesTheSchemaWord) {
  SvyKjnTnknZsk loaded;
  ASSERT_GT(Load(TnknArchive(150), [&](CArchive& ar) { loaded.Serialize(ar); }), 0);
  SvyKjnTnknZsk assigned;
  assigned = loaded;
  // The new object keeps its 189 through the assignment; the copy constructor takes the loaded
  // 150.
  EXPECT_EQ(assigned.GetSchema(), 189);
  EXPECT_TRUE(assigned == loaded);
  const SvyKjnTnknZsk copy(loaded);
  EXPECT_EQ(copy.GetSchema(), 150);
}

TEST(SvyKjnTnknZsk, ArchiveRoundTrip) {
  SvyKjnTnknZsk src;
  src.SetTnknMode(SVYCAD_TNKN_MODE(3));
  src.SetHigSaTitle(SJIS("高低差"));
  SvyRsnNmZsk rsn;
  rsn.RsnNmPlc(SVYCAD_RSNNM_PLS(1));
  rsn.DivisionName(SJIS("路線"));
  src.Set_RsnNm(rsn);
  // Changed in place through the pointer, and the store must pick it up like a value given to a
  // setter.
  src.Get_pTnKnLn()->Hige_Size(2.0);
  src.SetLnStyle(SVYCAD_TNKN_STYLE(1));
  src.LnDir(2);
  const Bytes bytes = Store([&](CArchive& ar) { src.Serialize(ar); });
  SvyKjnTnknZsk back;
  ASSERT_EQ(Load(bytes, [&](CArchive& ar) { back.Serialize(ar); }), (long)bytes.size());
  EXPECT_TRUE(back == src);
  EXPECT_EQ(back.GetHigSaTitle(), CString(SJIS("高低差")));
  EXPECT_EQ(back.Get_RsnNm().DivisionName(), CString(SJIS("路線")));
}
