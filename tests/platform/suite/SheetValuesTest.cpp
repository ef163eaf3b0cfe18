// Rounding of sheet values, parts-file paths and the form-output conditions the sheets read.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

#include "platform/win32/Win32TestUtil.h"
#include "suite/OutPutJyoken.h"
#include "suite/PartsFile.h"
#include "suite/SvyMarRtn.h"
#include "suite/TrelkIni.h"
#include "win32/Mbcs.h"

namespace {

TEST(SvyMarRtn, RoundsDecimalTiesExactlyByRule) {
  struct Case {
    double v;
    int dec, rule;
    double want;
  } cases[] = {
      {1.005, 2, 0, 1.01},  // a decimal tie below its double (1.00499…) still rounds up
      {2.675, 2, 0, 2.68},           {1.004, 2, 0, 1.00},   {-1.005, 2, 0, -1.01},  {0.005, 2, 0, 0.01},
      {0.0049, 2, 0, 0.0},           {99.995, 2, 0, 100.0}, {123.456, 0, 0, 123.0}, {0.5, 0, 0, 1.0},
      {1.239, 2, 1, 1.23},           {-1.239, 2, 1, -1.23}, {1.231, 2, 2, 1.24},    {1.23, 2, 2, 1.23},
      {-1.231, 2, 2, -1.24},         {1.235, 2, 7, 1.24},  // an unknown rule rounds half up
      {1.23456, -3, 0, 1.0},                               // negative decimals count as 0
      {1234.5678, 12, 0, 1234.5678}, {0.0, 3, 0, 0.0},      {1e-320, 2, 2, 0.01},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(Svy_MarRtn(c.v, c.dec, c.rule), c.want) << c.v << " " << c.dec << " " << c.rule;
  // NaN equals nothing, itself included, so it cannot stand in the table above and is tested
  // separately. Neither NaN nor infinity is turned into a number.
  EXPECT_TRUE(std::isnan(Svy_MarRtn(std::numeric_limits<double>::quiet_NaN(), 2, 0)));
  EXPECT_TRUE(std::isinf(Svy_MarRtn(std::numeric_limits<double>::infinity(), 2, 0)));
}

TEST(PartsFile, PathIsMadeOnlyFromSingleElements) {
  EXPECT_EQ(std::string(MakePartsFilePath(0, "C:\\P\\Parts", "@pl", "Plot3")), "C:\\P\\Parts\\@pl\\Plot3.prt");
  // A folder that already ends in a backslash does not get a second one.
  EXPECT_EQ(std::string(MakePartsFilePath(0, "C:\\P\\Parts\\", "@pl", "Plot3")), "C:\\P\\Parts\\@pl\\Plot3.prt");
  // a trail byte 0x5C (表 is 95 5C) is no separator
  const std::string hyo = svy::Utf8ToCp932("表");
  EXPECT_EQ(std::string(MakePartsFilePath(0, "R", "f", hyo.c_str())), "R\\f\\" + hyo + ".prt");
  // A refused name gives an empty path. Two dots are refused even inside a name, as in "x..y", and
  // the last entry is a double-byte lead byte with no second byte.
  for (const char* bad : {"", "..", "a\\b", "a/b", "c:x", "..\\up", "x..y", "\x95"})
    EXPECT_EQ(std::string(MakePartsFilePath(0, "R", "f", bad)), "") << bad;
  EXPECT_EQ(std::string(MakePartsFilePath(0, "R", "..", "a")), "");
  EXPECT_EQ(std::string(MakePartsFilePath(1, "R", "f", "a")), "");
  EXPECT_EQ(std::string(MakePartsFilePath(0, "", "f", "a")), "");
}

// Fixture that points the product root at a temporary folder and holds the four values a call may
// overwrite.
class FormOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    // The variable belongs to the whole process, which is why TearDown removes it again before
    // other tests run.
    setenv("SVY_PRODUCT_ROOT", tmp.Os("product").c_str(), 1);
    TrelkIni::CreateProductFolders({3});
  }
  void TearDown() override { unsetenv("SVY_PRODUCT_ROOT"); }
  void Write(const std::string& body) {
    // The stream creates no folders, so Setting has to exist by the time this is called. Binary
    // mode keeps the line ends as written.
    std::ofstream(tmp.Os("product/Setting/OutPutJyoken.ini"), std::ios::binary) << "[ZUTUKI]\r\n" << body;
  }
  svytest::TempFolder tmp;
  // These start values serve as the defaults: a value that is missing or refused must leave them
  // standing.
  double text = 3.0, plot = 1.0;
  int hollow = 0;
  CString style = "Plot3";
};

TEST_F(FormOutput, MissingFileLeavesTheValues) {
  OutPutJyokenGetZutuki(text, plot, hollow, style);
  EXPECT_EQ(text, 3.0);
  EXPECT_EQ(plot, 1.0);
  EXPECT_EQ(hollow, 0);
  EXPECT_EQ(std::string(style), "Plot3");
}

TEST_F(FormOutput, ReadsEveryValue) {
  // Every entry differs from its start value, so none can pass by being skipped. A plot size of 0
  // is accepted, whereas -1 is refused in the next test.
  Write("TextSize=2.5\r\nPlotSize=0\r\nHollowSw=1\r\nStyleName=Plot5\r\n");
  OutPutJyokenGetZutuki(text, plot, hollow, style);
  EXPECT_EQ(text, 2.5);
  EXPECT_EQ(plot, 0.0);
  EXPECT_EQ(hollow, 1);
  EXPECT_EQ(std::string(style), "Plot5");
}

TEST_F(FormOutput, BadValuesAndPathsAreRefused) {
  Write("TextSize=abc\r\nPlotSize=-1\r\nHollowSw=x\r\nStyleName=..\\..\\evil\r\n");
  OutPutJyokenGetZutuki(text, plot, hollow, style);
  EXPECT_EQ(text, 3.0);
  EXPECT_EQ(plot, 1.0);
  EXPECT_EQ(hollow, 0);
  EXPECT_EQ(std::string(style), "Plot3");
  // "nan" and "inf" can be read as numbers by the usual C conversions, so refusing text that is
  // not numeric is not enough; the value must be finite as well.
  Write("TextSize=nan\r\nPlotSize=inf\r\nStyleName=a/b\r\n");
  OutPutJyokenGetZutuki(text, plot, hollow, style);
  EXPECT_EQ(text, 3.0);
  EXPECT_EQ(plot, 1.0);
  EXPECT_EQ(std::string(style), "Plot3");
}

}  // namespace
