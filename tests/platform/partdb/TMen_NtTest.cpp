// Parcel areas from the coordinates of the boundary points, the arc sides and the triangles.
#include <gtest/gtest.h>

#include <cmath>

#include "partdb/SvyKkData.h"
#include "partdb/TMen_Nt.h"
#include "tests/platform/zadb/ZaDbFixture.h"

namespace {

class MenNt : public zatest::ZaDbTest {
 protected:
  DWORD Add(double x, double y) {
    CSvyZaDB db(m_handle);
    return db.Append(zatest::Point(++no, "P", x, y));
  }
  DWORD AddNoXY() {
    CSvyZaDB db(m_handle);
    SvyZaRec r;
    r.No(++no);
    return db.Append(r);
  }
  // a 20 x 10 rectangle far from the origin, counter-clockwise, two triangles
  SvyKkData Rect() {
    SvyKkData k;
    DWORD a = Add(-36400, -11500), b = Add(-36380, -11500), c = Add(-36380, -11490), d = Add(-36400, -11490);
    for (DWORD p : {a, b, c, d}) k.AppendKk(p);
    k.AppendT3(a, b, c);
    k.AppendT3(a, c, d);
    return k;
  }
  DWORD no = 0;
};

TEST_F(MenNt, PolygonAndTriangleAreas) {
  SvyKkData k = Rect();
  CSvyZaDB db(m_handle);
  TMen_Nt men(&k, 0, &db);
  EXPECT_EQ(men.CheckKY(), 0);
  EXPECT_EQ(men.Check3T(), 0);
  EXPECT_EQ(men.CheckArcFlag(), 0);
  CString s;
  ASSERT_EQ(men.ZM_Men_NtStr(s, 2, 0), 1);
  EXPECT_EQ(std::string(s), "200.00");
  ASSERT_EQ(men.S3T_Men_NtStr(s, 1, 0), 1);
  EXPECT_EQ(std::string(s), "200.0");
  EXPECT_EQ(men.TOTAL_Men_NtStr(s, 2, 0), 0);  // before Arc_Setup
  EXPECT_EQ(std::string(s), "");
}

TEST_F(MenNt, ArcSidesAddOrTakeTheirSegments) {
  // the side from b to c (x -36380, y -11500 to -11490) as a half circle of radius 5
  const double half = M_PI * 25 / 2;
  struct Case {
    double r;
    WORD dir;
    double want;
  } cases[] = {{5.0, 0, 0}, {5.0, 1, 0}, {-5.0, 0, 0}};
  double got[3];
  for (int i = 0; i < 3; ++i) {
    SvyKkData k = Rect();
    ASSERT_TRUE(k.SetKkArc(1, CSvyKkArc(cases[i].r, cases[i].dir)));
    CSvyZaDB db(m_handle);
    TMen_Nt men(&k, 0, &db);
    EXPECT_EQ(men.CheckArcFlag(), 1);
    ASSERT_NE(men.Arc_Setup(), 0);
    got[i] = men.TotalArea();
  }
  // one direction bulges out of the rectangle, the other into it; a negative radius
  // reverses the side and so the bulge
  EXPECT_NEAR(std::fabs(got[0]) + std::fabs(got[1]), 400.0, 1e-6);
  EXPECT_NEAR(std::fabs(std::fabs(got[0]) - std::fabs(got[1])), 2 * half, 1e-6);
  EXPECT_NEAR(std::fabs(got[2]), std::fabs(got[1]), 1e-6);
}

TEST_F(MenNt, MissingPositionsAndBadArcsFail) {
  SvyKkData k = Rect();
  k.AppendKk(AddNoXY());
  CSvyZaDB db(m_handle);
  TMen_Nt men(&k, 0, &db);
  EXPECT_EQ(men.CheckKY(), 2);
  CString s = "x";
  EXPECT_EQ(men.ZM_Men_NtStr(s, 2, 0), 0);
  EXPECT_EQ(std::string(s), "");
  EXPECT_EQ(men.Arc_Setup(), 0);
  k.AppendT3(1, 2, 0xFFFFFF00);
  EXPECT_EQ(men.Check3T(), 2);

  SvyKkData two;
  two.AppendKk(Add(0, 0));
  two.AppendKk(Add(1, 1));
  EXPECT_EQ(TMen_Nt(&two, 0, &db).CheckKY(), 1);
  EXPECT_EQ(TMen_Nt(&two, 0, &db).Check3T(), 1);
  EXPECT_EQ(TMen_Nt(nullptr, 0, &db).CheckKY(), 1);

  for (double r : {std::nan(""), 1.0}) {  // not a number, shorter than half the side
    SvyKkData a = Rect();
    ASSERT_TRUE(a.SetKkArc(0, CSvyKkArc(r, 0)));
    EXPECT_EQ(TMen_Nt(&a, 0, &db).Arc_Setup(), 0) << r;
  }
}

}  // namespace
