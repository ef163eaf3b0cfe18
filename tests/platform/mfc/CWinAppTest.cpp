/*
 * Takes one CWinApp through writing, reading and deleting profile values inside a temporary
 * folder, comparing the raw bytes of the settings file as well as the values read back. The steps
 * build on one another: the byte comparison expects exactly the three values written before it.
 * The app lives in an inner block, so that AfxGetApp can be checked again after its end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mfc/CWinApp.h"
#include "platform/win32/Win32TestUtil.h"
#include "win32/Mbcs.h"

namespace {

TEST(CWinApp, ProfileValuesLiveInTheSettingsFolder) {
  svytest::TempFolder tmp;
  {
    CWinApp app("Tamrel");
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_STREQ(app.m_pszAppName, "Tamrel");
    EXPECT_STREQ(app.m_pszProfileName, "Tamrel.ini");
    const char* sec = "vframe\\SvyFrameWnd";
    EXPECT_EQ(app.GetProfileInt(sec, "PzOrder", 7), 7u);
    EXPECT_TRUE(app.WriteProfileInt(sec, "PzOrder", 2));
    EXPECT_TRUE(app.WriteProfileString("SvyFrame\\VisibleSw", "Name", SJIS("表示")));
    BYTE data[] = {0x00, 0x5C, 0xFF, 0x12};
    EXPECT_TRUE(app.WriteProfileBinary("Tamrel\\PropDspViewDlg", "Layout", data, sizeof data));
    // Binary data is spelled in letters, A for 0 up to P for 15, with the low half of a byte
    // first: 0x5C gives 12 as M, then 5 as F.
    EXPECT_EQ(svytest::ReadBytes(tmp.Os("settings/Tamrel.ini")),
              std::string("[vframe\\SvyFrameWnd]\r\nPzOrder=2\r\n[SvyFrame\\VisibleSw]\r\nName=") + SJIS("表示") +
                  "\r\n[Tamrel\\PropDspViewDlg]\r\nLayout=AAMFPPCB\r\n");
    EXPECT_EQ(app.GetProfileInt(sec, "pzorder", 7), 2u);
    EXPECT_EQ(app.GetProfileString("SvyFrame\\VisibleSw", "Name").str(), SJIS("表示"));
    EXPECT_EQ(app.GetProfileString("SvyFrame\\VisibleSw", "None", "dflt").str(), "dflt");
    LPBYTE got = nullptr;
    UINT n = 0;
    ASSERT_TRUE(app.GetProfileBinary("Tamrel\\PropDspViewDlg", "Layout", &got, &n));
    EXPECT_EQ(std::string((char*)got, n), std::string((char*)data, sizeof data));
    delete[] got;
    EXPECT_FALSE(app.GetProfileBinary("SvyFrame\\VisibleSw", "Name", &got, &n));  // not the binary form
    EXPECT_EQ(got, nullptr);
    // A null value removes the entry, so the next read falls back to its default.
    EXPECT_TRUE(app.WriteProfileString("SvyFrame\\VisibleSw", "Name", nullptr));
    EXPECT_EQ(app.GetProfileString("SvyFrame\\VisibleSw", "Name", "gone").str(), "gone");
    // a long value is read whole
    std::string longValue(10000, 'v');
    EXPECT_TRUE(app.WriteProfileString("Long", "v", longValue.c_str()));
    EXPECT_EQ(app.GetProfileString("Long", "v").str(), longValue);
    // the class library's way of choosing another profile file
    free((void*)app.m_pszProfileName);
    // The old name was released with free, so the new one has to come from the C heap too. A full
    // path is used as it stands, outside the settings folder.
    app.m_pszProfileName = strdup(tmp.Mod("other.ini").c_str());
    EXPECT_TRUE(app.WriteProfileInt("S", "k", 1));
    EXPECT_EQ(svytest::ReadBytes(tmp.Os("other.ini")), "[S]\r\nk=1\r\n");
  }
  EXPECT_EQ(AfxGetApp(), nullptr);
}

}  // namespace
