/*
 * Builds a page, a division, a line and one extension block, each parent appended before its child
 * names it, then saves the model to bytes and loads them into a second model, whose canonical dump
 * must equal the first.
 */
#include <gtest/gtest.h>

#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMELM.h"
#include "dem/DEMEXT.h"
#include "dem/DEMPAGE.h"
#include "dem/DemFunc.h"

TEST(DemSmoke, Builds) {
  DEM dem;
  DemInitData d;
  ASSERT_TRUE(dem.Init(d));
  DEMPAGE page(&dem);
  page.SetName("P 0");
  ASSERT_TRUE(page.Append());
  DEMDIVISION div(&dem, DEM_NONE, DEM_NONE, &page);
  div.SetId(2000001);
  ASSERT_TRUE(div.Append());
  DELM_LN ln(&dem, DEM_NONE, DEM_NONE, &div);
  ln.SetLn(LN(PT(0, 0), PT(1, 1)));
  ASSERT_TRUE(ln.Append());
  DEMEXT_HEAD h{0, 4, 1100};
  BYTE data[3] = {1, 2, 3};
  EXPECT_NE(AppendExtData(&ln, h, data, 3), DEM_NONE);
  std::vector<BYTE> bytes;
  dem.SaveToBytes(bytes);
  DEM dem2;
  ASSERT_TRUE(dem2.Init(d));
  ASSERT_EQ(dem2.LoadFromBytes(bytes.data(), bytes.size()), DEM_OK);
  EXPECT_EQ(dem.DumpCanonical(), dem2.DumpCanonical());
}
