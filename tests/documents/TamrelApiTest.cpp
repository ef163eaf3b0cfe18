/*
 * Checks free functions that keep settings in the application profile and in a property ini file,
 * build a coordinate matrix from a division record, code a mode into a size, and read or switch
 * the drawing conditions of a document. The profile tests write through one function and read back
 * through its partner, or look at the raw stored text between the two. The document tests need an
 * active part document: they change its condition blocks directly and then ask the functions, so
 * both must see the same state. Calls made before a document exists come first in those tests,
 * since creating one makes it active.
 */
#include "documents/TamrelApi.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

#include "datamodel/TrelkSvySysDB.h"
#include "documents/SubDataTestUtil.h"
#include "documents/SvyModule.h"
#include "documents/TamrelApi_PzAdjustExSize.h"
#include "mfc/CWinApp.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "win32/Profile.h"

namespace {

using subdatatest::SubDataTest;

// The profile of a test application of its own, in the test's folder.
class TamrelApiSettings : public svytest::FrameFolders {
 protected:
  // An application object is created only when none exists yet, because AfxGetApp() hands out the
  // one registered by the constructor. This member must stay above app: members are initialised in
  // declaration order, and app binds to whatever AfxGetApp() returns at that moment.
  std::unique_ptr<CWinApp> own{AfxGetApp() ? nullptr : new CWinApp("tamrelapitest")};
  CWinApp& app = *AfxGetApp();
};

TEST(TamrelApiRecord, TheDivisionRecordIsPackedInItsFieldOrder) {
  // Nine 8-byte doubles and two 4-byte integers make 80 bytes. Six doubles end at 48, the integer
  // UseScaleT takes 48 to 51, and ScaleT follows at 52, which is not a multiple of 8. Default
  // alignment would move it to 56, so these offsets hold only with packing. Virtical fills the
  // last four bytes, 76 to 79.
  EXPECT_EQ(sizeof(TAMREL_DIVISION_STRUCT), 8u * 9 + 4 * 2);
  EXPECT_EQ(offsetof(TAMREL_DIVISION_STRUCT, UseScaleT), 48u);
  EXPECT_EQ(offsetof(TAMREL_DIVISION_STRUCT, ScaleT), 52u);
  EXPECT_EQ(offsetof(TAMREL_DIVISION_STRUCT, XSize), 60u);
  EXPECT_EQ(offsetof(TAMREL_DIVISION_STRUCT, Virtical), 76u);
}

TEST_F(TamrelApiSettings, AnEmptyProfileGivesTheDefaultsAndTheCallersPaper) {
  struct Case {
    double x, y;
    int virt;
    double wantX, wantY;
    int wantVirt;
  } cases[] = {{420.05, 297.0, 7, 420.0, 297.0, 1}, {0, 0, 0, 0, 0, 0}, {-10, 12.34, 0, -10, 12.3, 0}};
  // The sizes and Virtical passed in serve as defaults, so they come back, though normalised:
  // sizes are cut to tenths (420.05 gives 420.0, 12.34 gives 12.3) and a nonzero flag becomes 1. A
  // negative size from the caller is kept.
  for (const Case& c : cases) {
    TAMREL_DIVISION_STRUCT d;
    // These fields start with values that differ from the defaults, so a field the function failed
    // to fill would show up below.
    d.PaperX = d.RealX = d.Angle = 9;
    d.ScaleT = d.ScaleY = 1;
    d.UseScaleT = 5;
    d.XSize = c.x;
    d.YSize = c.y;
    d.Virtical = c.virt;
    TamrelApi_GetDivStruct(d);
    // The unary plus yields a plain value. EXPECT_EQ takes its arguments by reference, and a
    // reference into a packed record could point at a misaligned double.
    EXPECT_EQ(+d.PaperX, 0.0);
    EXPECT_EQ(+d.RealX, 0.0);
    EXPECT_EQ(+d.Angle, 0.0);
    EXPECT_EQ(+d.ScaleT, 500.0);
    EXPECT_EQ(+d.ScaleY, 500.0);
    EXPECT_EQ(+d.UseScaleT, 0);
    EXPECT_DOUBLE_EQ(+d.XSize, c.wantX);
    EXPECT_DOUBLE_EQ(+d.YSize, c.wantY);
    EXPECT_EQ(+d.Virtical, c.wantVirt);
  }
}

TEST_F(TamrelApiSettings, TheDivisionRecordIsWrittenAsTextAndReadBack) {
  TAMREL_DIVISION_STRUCT d;
  d.PaperX = 10.5;
  d.PaperY = -2.25;
  d.RealX = 1234.5678;
  d.RealY = -9876.5;
  d.Angle = 0.123456789012;
  d.ScaleY = 250;
  d.UseScaleT = 3;
  d.ScaleT = 600;
  d.XSize = 420.05;
  d.YSize = 297.99;
  d.Virtical = 2;
  TamrelApi_SetDivStruct(d);
  // Sizes are stored as whole tenths, cut and not rounded: 297.99 becomes 2979, and 420.05 becomes
  // 4200. The flags 3 and 2 are both stored as 1. Angle keeps twelve decimals where the other
  // doubles keep six.
  struct Case {
    const char* key;
    const char* text;
  } cases[] = {
      {"PaperX", "10.500000"},     {"PaperY", "-2.250000"},  {"RealX", "1234.567800"}, {"RealY", "-9876.500000"},
      {"Angle", "0.123456789012"}, {"ScaleY", "250.000000"}, {"UseScaleT", "1"},       {"ScaleT", "600.000000"},
      {"XSize", "4200"},           {"YSize", "2979"},        {"Virtical", "1"}};
  for (const Case& c : cases)
    EXPECT_EQ(std::string(app.GetProfileString("TamrelDivStruct", c.key, "?")), c.text) << c.key;
  TAMREL_DIVISION_STRUCT r;
  TamrelApi_GetDivStruct(r);
  EXPECT_DOUBLE_EQ(+r.RealX, 1234.5678);
  EXPECT_DOUBLE_EQ(+r.Angle, 0.123456789012);
  EXPECT_EQ(+r.UseScaleT, 1);
  // Reading divides the stored tenths again, so 4200 gives 420.0 and the 0.05 is lost for good.
  EXPECT_DOUBLE_EQ(+r.XSize, 420.0);
  EXPECT_DOUBLE_EQ(+r.YSize, 297.9);

  // text where a number belongs, and sizes that are no size
  app.WriteProfileString("TamrelDivStruct", "PaperX", "abc");
  // Stored text that is not a number reads as 0 for PaperX. A stored size must be above zero,
  // otherwise the caller's value stands, here 100 and 200.
  app.WriteProfileString("TamrelDivStruct", "XSize", "-50");
  app.WriteProfileString("TamrelDivStruct", "YSize", "0");
  TAMREL_DIVISION_STRUCT b;
  b.XSize = 100;
  b.YSize = 200;
  TamrelApi_GetDivStruct(b);
  EXPECT_EQ(+b.PaperX, 0.0);
  EXPECT_DOUBLE_EQ(+b.XSize, 100.0);
  EXPECT_DOUBLE_EQ(+b.YSize, 200.0);
}

TEST(TamrelApiMatrix, TheDivisionMapsRealMetresToPaperMillimetres) {
  auto at = [](const TAMREL_DIVISION_STRUCT& d, PT p) { return TamrelApi_CreateMtrx(d).XY(p); };
  TAMREL_DIVISION_STRUCT unit;
  // At 1:1000 one metre is 1 mm on paper, so with no offsets the matrix must equal the plain axis
  // matrix.
  unit.ScaleT = 1000;
  unit.ScaleY = 7;  // not used with one common scale
  MTRX axis;
  axis.Axis();
  for (PT p : {PT(0, 0), PT(3, 4), PT(-2, 5)}) {
    PT got = at(unit, p), want = axis.XY(p);
    EXPECT_NEAR(got.x, want.x, 1e-12);
    EXPECT_NEAR(got.y, want.y, 1e-12);
  }
  TAMREL_DIVISION_STRUCT d;
  d.RealX = 100;
  d.RealY = 200;
  d.PaperX = 10;
  d.PaperY = 20;
  d.ScaleT = 500;  // 1 m is 2 mm
  PT origin = at(d, PT(100, 200));
  EXPECT_NEAR(origin.x, 10, 1e-9);
  EXPECT_NEAR(origin.y, 20, 1e-9);
  // Lengths are compared and not single coordinates, so these checks hold whichever way the axes
  // point on paper.
  PT north = at(d, PT(101, 200)), east = at(d, PT(100, 201));
  EXPECT_NEAR(std::hypot(north.x - 10, north.y - 20), 2.0, 1e-9);
  EXPECT_NEAR(std::hypot(east.x - 10, east.y - 20), 2.0, 1e-9);
  // With UseScaleT set, ScaleT applies to x alone and ScaleY to y: 1000 / 500 is 2 mm and 1000 /
  // 1000 is 1 mm for each metre.
  d.UseScaleT = 1;
  d.ScaleY = 1000;  // y at 1 mm a metre, x still at 2
  PT x2 = at(d, PT(101, 200)), yOne = at(d, PT(100, 201));
  EXPECT_NEAR(std::hypot(x2.x - 10, x2.y - 20), 2.0, 1e-9);
  EXPECT_NEAR(std::hypot(yOne.x - 10, yOne.y - 20), 1.0, 1e-9);
  // a scale of nothing counts as 500 rather than dividing by zero
  for (double bad : {0.0, -3.0, std::nan("")}) {
    TAMREL_DIVISION_STRUCT z;
    z.ScaleT = bad;
    PT p = at(z, PT(1, 0));
    EXPECT_NEAR(std::hypot(p.x, p.y), 2.0, 1e-9) << bad;
  }
}

TEST(TamrelApiSizeModes, TheModeTravelsInTheStoredSize) {
  // A stored value is the size plus 100 times the mode, with sizes from 1 to 100. So 200 is mode 1
  // with size 100, while 201 is mode 2 with size 1. Above 300 the mode is -1, and there, as in
  // mode 0, the value is left alone.
  struct Case {
    int value, mode, after;
  } cases[] = {{100, 0, 100}, {101, 1, 1}, {200, 1, 100}, {201, 2, 1}, {300, 2, 100}, {301, -1, 301}, {-5, 0, -5}};
  for (const Case& c : cases) {
    int v = c.value;
    EXPECT_EQ(TamrelApi_PzGetAdjustExSize(&v), c.mode) << c.value;
    EXPECT_EQ(v, c.after) << c.value;
    // Setting the mode on the reduced size must restore the stored value, for example 1 with mode
    // 2 gives 201 again.
    if (c.mode > 0) {
      TamrelApi_PzSetAdjustExSize(&v, c.mode);
      EXPECT_EQ(v, c.value);
    }
  }
  // Modes other than 1 and 2 must not alter the size.
  for (int mode : {0, -1, 3}) {
    int v = 42;
    TamrelApi_PzSetAdjustExSize(&v, mode);
    EXPECT_EQ(v, 42) << mode;
  }
}

TEST_F(TamrelApiSettings, TheSwitchesOfNewDocumentsStartUpAndSnapping) {
  EXPECT_EQ(TamrelApi_GetCreateMakezuOnNewData(), 0);
  TamrelApi_SetCreateMakezuOnNewData(7);
  EXPECT_EQ(TamrelApi_GetCreateMakezuOnNewData(), 7);  // as stored

  EXPECT_EQ(TamrelApi_GetStartupSvyJkn(), 0);  // no file
  // Only a number above zero switches it on; text that is no number counts as 0.
  struct Case {
    const char* text;
    int sw;
  } cases[] = {{"0", 0}, {"-1", 0}, {"abc", 0}, {"2", 1}, {"1", 1}};
  for (const Case& c : cases) {
    WritePrivateProfileString("STARTUP", "SW", c.text, GetSvyPropertyIniPath());
    EXPECT_EQ(TamrelApi_GetStartupSvyJkn(), c.sw) << c.text;
  }
  TamrelApi_SetStartupSvyJkn(5);
  // The raw text is read as well, because the getter returns 1 for "5" too and could not show that
  // the setter stores 1.
  char buf[16] = {};
  GetPrivateProfileString("STARTUP", "SW", "", buf, sizeof buf, GetSvyPropertyIniPath());
  EXPECT_STREQ(buf, "1");
  TamrelApi_SetStartupSvyJkn(0);
  EXPECT_EQ(TamrelApi_GetStartupSvyJkn(), 0);

  EXPECT_EQ(TamrelApi_GetZaSnapLean(), 0);
  TamrelApi_SetZaSnapLean(9);
  GetPrivateProfileString("SVYSNAP", "ZALEAN", "", buf, sizeof buf, GetSvyPropertyIniPath());
  EXPECT_STREQ(buf, "1");
  EXPECT_EQ(TamrelApi_GetZaSnapLean(), 1);
  WritePrivateProfileString("SVYSNAP", "ZALEAN", "x", GetSvyPropertyIniPath());
  EXPECT_EQ(TamrelApi_GetZaSnapLean(), 0);
}

using TamrelApiDocument = SubDataTest;

TEST_F(TamrelApiDocument, The3DViewSwitchesAreTheTopBlocksOfTheActiveDocument) {
  EXPECT_EQ(TamrelApi_V3DView_Getsw_Proc(0), 0);  // no document
  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(part, nullptr);
  SvyPzDocJkn& jkn = Sub(part)->PzDocJkn();
  SvyPzDocJkn_Blk* blocks[] = {&jkn.GetCadTopBlk(), &jkn.GetMapTopBlk(), &jkn.GetSvyTopBlk()};
  for (unsigned char which = 0; which < 3; ++which) {
    // Cleared through the block itself, so the getter is seen to read this block and the setter's
    // change is visible. The index 0, 1, 2 stands for the CAD, map and survey top block.
    blocks[which]->SetSw(0);
    EXPECT_EQ(TamrelApi_V3DView_Getsw_Proc(which), 0);
    TamrelApi_V3DView_Setsw_Proc(which, 1);
    EXPECT_EQ(blocks[which]->GetSw(), 1) << (int)which;
    EXPECT_EQ(TamrelApi_V3DView_Getsw_Proc(which), 1);
  }
  EXPECT_EQ(TamrelApi_V3DView_Getsw_Proc(3), 0);
  TamrelApi_V3DView_Setsw_Proc(3, 1);  // nothing to set
  // Switching the blocks through these functions does not mark the document as changed.
  EXPECT_FALSE(part->IsModified());
}

TEST_F(TamrelApiDocument, AProgramIsDrawnWhenItsBlockAndTheSurveyTopAreOn) {
  EXPECT_EQ(TamrelApi_IsDrawPrg(nullptr, 1), 0);
  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(part, nullptr);
  SvyPzDocJkn& jkn = Sub(part)->PzDocJkn();
  jkn.GetSvyTopBlk().SetSw(1);
  EXPECT_EQ(TamrelApi_IsDrawPrg(part, 65000), 0);  // listed by no block
  int listed = 0;
  // The block that lists a program supplies sw, which decides while the survey top is on; with the
  // top off the answer is 0 whatever sw says. The top is switched on again at the end of each
  // round, since the next program relies on it.
  for (WORD prg = 1; prg < 1000; ++prg) {
    int sel = 0;
    unsigned char sw = 0;
    if (!jkn.IsInPrgNoToBlk(prg, sel, sw)) continue;
    ++listed;
    EXPECT_EQ(TamrelApi_IsDrawPrg(part, prg), sw ? 1 : 0) << prg;
    jkn.GetSvyTopBlk().SetSw(0);
    EXPECT_EQ(TamrelApi_IsDrawPrg(part, prg), 0) << prg;
    jkn.GetSvyTopBlk().SetSw(1);
  }
  EXPECT_GT(listed, 0);  // the shipped conditions list the survey programs
}

TEST_F(TamrelApiDocument, TheViewAsksForTheBinderCoordinateSystemByRequestOne) {
  unsigned char zkei = 0xEE;
  EXPECT_EQ(TamrelApi_V3DView_AnyPtr_Proc(1, &zkei), 0);  // no document
  EXPECT_EQ(zkei, 0xEE);
  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(part, nullptr);
  auto* db = dynamic_cast<TrelkSvySysDB*>(part->GetPartSysData()->GetSysDB());
  ASSERT_NE(db, nullptr);
  struct Case {
    unsigned long request;
    bool buffer;
    int result;
  } cases[] = {{2, true, 0}, {0, true, 0}, {1, false, 0}, {1, true, 1}};
  for (const Case& c : cases) {
    // 0xEE is put back before each case, so an untouched buffer can be told from a written one.
    zkei = 0xEE;
    EXPECT_EQ(TamrelApi_V3DView_AnyPtr_Proc(c.request, c.buffer ? &zkei : nullptr), c.result) << c.request;
    EXPECT_EQ(zkei, c.result ? db->GetCurZKEI() : 0xEE) << c.request;
  }
}

TEST_F(TamrelApiDocument, APartIsNotDrawnUnderConditionsThatLeaveItOut) {
  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(part, nullptr);
  auto* sys = dynamic_cast<TrelkSvySysData*>(part->GetPartSysData());
  ASSERT_NE(sys, nullptr);
  EXPECT_EQ(TamrelApi_IsDrawPart_ReferJkn(nullptr, Sub(part), 1), 0);
  EXPECT_EQ(TamrelApi_IsDrawPart_ReferJkn(sys, nullptr, 1), 0);
  // With the survey top on, the 0 for the unknown part number cannot come from that switch.
  Sub(part)->PzDocJkn().GetSvyTopBlk().SetSw(1);
  EXPECT_EQ(TamrelApi_IsDrawPart_ReferJkn(sys, Sub(part), 123456), 0);  // no such part
  Sub(part)->PzDocJkn().GetSvyTopBlk().SetSw(0);
  EXPECT_EQ(TamrelApi_IsDrawPart_ReferJkn(sys, Sub(part), 1), 0);
}

}  // namespace
