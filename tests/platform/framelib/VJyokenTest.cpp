/*
 * Checks how print conditions are stored per system in a .jkn file. Conditions set on one VJyoken
 * are written out, compared byte by byte and read back by a second object built for the same
 * system. Damaged copies of a good file must leave the defaults in force. The path is checked for
 * set names and for the system number it falls back to.
 */
#include <gtest/gtest.h>

#include <string>

#include "framelib/CVApp.h"
#include "framelib/VJyoken.h"
#include "platform/framelib/FrameTestUtil.h"
#include "win32/OsPath.h"

namespace {

class PrintConditions : public svytest::FrameFolders {
 protected:
  std::string FileOs() { return tmp.Os("binder/Sys00003/DefData/PrintJyoken.jkn"); }
};

TEST_F(PrintConditions, WrittenByteForByteAndReadBack) {
  VJyoken j(nullptr, 3, 0);
  JCALCPRINTJKN calc;
  calc.bLabelMode = 2;
  j.SetCalcPrintJkn(calc);
  JMENJKN men;
  men.bTriLabel = 1;
  men.wDecimal = 0x0304;
  men.wRound = 2;
  j.SetMenJkn(men, 1);
  ASSERT_EQ(j.Write(), 1);

  std::string b = svytest::ReadBytes(FileOs());
  // Signature 4, version 2, calc size 2, calc record 64 and area count 2 put the first area at
  // offset 74; its 4-byte head and 96 data bytes end the file at 174.
  ASSERT_EQ(b.size(), 4u + 2 + 2 + 64 + 2 + (2 + 2 + 96));
  EXPECT_EQ(b.substr(0, 4), "VJKN");
  EXPECT_EQ(b.substr(4, 2), std::string("\x01\x00", 2));           // version
  EXPECT_EQ(b.substr(6, 2), std::string("\x40\x00", 2));           // calc record size
  EXPECT_EQ(b[8 + 5], 2);                                          // label mode at offset 5
  EXPECT_EQ(b.substr(72, 2), std::string("\x01\x00", 2));          // one area record
  EXPECT_EQ(b.substr(74, 4), std::string("\x01\x00\x60\x00", 4));  // kind 1, 96 bytes
  EXPECT_EQ(b[78 + 51], 1);
  // Words are stored low byte first: wDecimal 0x0304 becomes 04 03, followed by wRound 2 as 02 00.
  EXPECT_EQ(b.substr(78 + 54, 4), std::string("\x04\x03\x02\x00", 4));

  VJyoken back(nullptr, 3, 0);  // read when made
  JCALCPRINTJKN c2;
  back.GetCalcPrintJkn(c2);
  EXPECT_EQ(c2.bLabelMode, 2);
  JMENJKN m2;
  back.GetMenJkn(m2, 1);
  EXPECT_EQ(m2.bTriLabel, 1);
  EXPECT_EQ(m2.wDecimal, 0x0304);
  back.GetMenJkn(m2, 5);  // never set: defaults
  EXPECT_EQ(m2.wDecimal, 2);
}

TEST_F(PrintConditions, DamagedFileLeavesTheConditions) {
  VJyoken j(nullptr, 3, 0);
  JMENJKN men;
  men.wRound = 9;
  j.SetMenJkn(men, 0);
  ASSERT_EQ(j.Write(), 1);
  const std::string good = svytest::ReadBytes(FileOs());
  std::string wrongSize = good;
  wrongSize[6] = 0x3F;
  std::string extra = good + "x";
  std::string countPastEnd = good;
  // Announces two areas although the file holds one, so reading the second would run past the end.
  countPastEnd[72] = 2;
  for (const std::string& bad : {good.substr(0, 3), good.substr(0, good.size() - 1),
                                 std::string("XJKN") + good.substr(4), wrongSize, extra, countPastEnd}) {
    svytest::WriteBytes(FileOs(), bad);
    VJyoken r(nullptr, 3, 0);
    EXPECT_EQ(r.Read(), 0);
    JMENJKN m;
    r.GetMenJkn(m, 0);
    // The good file holds 9, so 0 shows that the area was not taken from the rejected copy.
    EXPECT_EQ(m.wRound, 0);  // defaults stay
  }
}

TEST_F(PrintConditions, SetNamesAreFileNamesOnly) {
  VJyoken j("..\\..\\evil", 3, 0);
  EXPECT_EQ(j.Write(), 0);
  EXPECT_TRUE(std::string(j.GetFilePath("a\\b")).empty());
  EXPECT_EQ(std::string(j.GetFilePath("Other")), binder + "\\Sys00003\\DefData\\Other.jkn");
}

TEST_F(PrintConditions, WithoutSystemNumberTheApplicationsIsTaken) {
  CVApp app;
  app.SetCurSysNo(4);
  VJyoken j;
  EXPECT_EQ(std::string(j.GetFilePath()), binder + "\\Sys00004\\DefData\\PrintJyoken.jkn");
}

}  // namespace
