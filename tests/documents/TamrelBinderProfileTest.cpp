/*
 * Checks settings kept in an ini file inside the binder folder, a flag that is cleared by reading
 * it, and a name refresh that depends on the main window. Values go in through the write functions
 * and come back through the read functions or as raw file bytes.
 */
#include "documents/TamrelBinderProfile.h"

#include <gtest/gtest.h>

#include "documents/SubDataTestUtil.h"
#include "win32/OsPath.h"

namespace {

using subdatatest::SubDataTest;
using BinderProfile = SubDataTest;

TEST_F(BinderProfile, ValuesGoToTheBindersOwnFile) {
  EXPECT_EQ(std::string(GetBinderProfilePath()), binder + "\\BinderProfile.ini");
  EXPECT_EQ(Tamrel_GetBinderProfileInt("CVSvyWinsDlg", "CurretnID", 705), 705u);
  EXPECT_TRUE(Tamrel_WriteBinderProfileInt("CVSvyWinsDlg", "CurretnID", 752));
  EXPECT_TRUE(Tamrel_WriteBinderProfileString("S", "name", SJIS("測点")));
  // The whole file is compared, which fixes section order, CRLF line ends and the Shift-JIS bytes
  // of the text.
  EXPECT_EQ(svytest::ReadBytes(svy::ToOsPath(GetBinderProfilePath())),
            std::string("[CVSvyWinsDlg]\r\nCurretnID=752\r\n[S]\r\nname=") + SJIS("測点") + "\r\n");
  EXPECT_EQ(Tamrel_GetBinderProfileInt("CVSvyWinsDlg", "CurretnID", 0), 752u);
  char buf[8] = {};
  // The length counts bytes without the terminator: two characters of two bytes each.
  EXPECT_EQ(Tamrel_GetBinderProfileString("S", "name", "", buf, sizeof buf), 4u);
  EXPECT_EQ(std::string(buf), SJIS("測点"));
  EXPECT_EQ(Tamrel_GetBinderProfileString("S", "none", "dflt", buf, 3), 2u);  // cut to the buffer
  EXPECT_EQ(std::string(buf), "df");
}

TEST_F(BinderProfile, TheSheetMakingFlagIsReportedOnce) {
  EXPECT_EQ(Tamrel_GetPartMakeZumen(), 0);
  Tamrel_SetPartMakeZumen(5);
  // The 5 is stored as 1, and the default 9 would reveal a missing key. The next read returns 1
  // and writes 0 back.
  EXPECT_EQ(Tamrel_GetBinderProfileInt("Tamrel_PartMakeZumen", "SetData", 9), 1u);
  EXPECT_EQ(Tamrel_GetPartMakeZumen(), 1);
  EXPECT_EQ(Tamrel_GetBinderProfileInt("Tamrel_PartMakeZumen", "SetData", 9), 0u);
  EXPECT_EQ(Tamrel_GetPartMakeZumen(), 0);
}

TEST_F(BinderProfile, TheDivisionNamesAreRefreshedOnlyUnderTheSurveyFrame) {
  CVSvyCadDocument* cad = NewCad();
  ASSERT_NE(cad, nullptr);
  EXPECT_FALSE(VUpdateDivisionNameSw(nullptr));
  int before = frame->drawSwUpdates;
  EXPECT_TRUE(VUpdateDivisionNameSw(cad));
  EXPECT_EQ(frame->drawSwUpdates, before + 1);
  app->m_pMainWnd = nullptr;  // not the survey frame
  EXPECT_FALSE(Tamrel_UpdateDivisionNameSw(cad));
  // The frame is put back before the fixture is torn down.
  app->m_pMainWnd = frame;
  EXPECT_EQ(frame->drawSwUpdates, before + 1);
}

}  // namespace
