// A file the binder reads when it opens and writes when it closes goes back only when it
// was read whole and parsed, or did not exist: a damaged one stays byte for byte, the
// values in memory are the defaults and the user is told once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "datamodel/BinderFixture.h"
#include "datamodel/SvyNoNameMgr.h"
#include "datamodel/TrelkSvySysDB.h"
#include "datamodel/TrelkSvySysData.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "win32/Mbcs.h"
#include "win32/Responder.h"

namespace {

using svytest::Cp932Crlf;
using svytest::ReadBytes;
using svytest::WriteBytes;

// The same bytes with every CRLF made a lone CR.
std::string CrOnly(const std::string& crlf) {
  std::string out;
  for (size_t i = 0; i < crlf.size(); ++i)
    if (!(crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n')) out += crlf[i] == '\n' ? '\r' : crlf[i];
  return out;
}

class WriteBack : public svytest::BinderTest {
 protected:
  void SetUp() override {
    BinderTest::SetUp();
    AddProgram(101, "画地", "土地");
    ASSERT_NE(Open(), nullptr);  // the binder's database exists from now on
    Close();
  }
  // Messages shown that name the file.
  int TellsOf(const std::string& os) {
    int n = 0;
    for (const auto& s : svy::ShownLog())
      if (s.text.find(svy::Utf8ToCp932(os)) != std::string::npos) ++n;
    return n;
  }
};

TEST_F(WriteBack, ADamagedFileStaysAsItWasAndItsValuesAreTheDefaults) {
  const std::string ini = Cp932Crlf("[SVYSYSDB]\nIDMODE=1\nPICKMODE=1\nZKEI=6\n");
  // the numbering file as the binder writes it, with a rule of its own
  std::string inf = ReadBytes(BinderDef("SvyNoName.inf"));
  const std::string rule = "Z, 0, 0, 1, \"&N\"";
  ASSERT_NE(inf.find(rule), std::string::npos) << inf;
  inf.replace(inf.find(rule), rule.size(), "Z, 0, 2, 70, \"&N\"");
  struct File {
    const char* name;
    std::string good;
  } files[] = {{"SvySysDB.ini", ini}, {"SvyNoName.inf", inf}};
  for (const File& f : files) {
    const std::string path = BinderDef(f.name);
    // cut after the first byte of the last double-byte character, or end in a lone one
    size_t cut = std::string::npos;
    for (size_t i = 0; i < f.good.size(); i += _ismbblead((unsigned char)f.good[i]) ? 2 : 1)
      if (_ismbblead((unsigned char)f.good[i])) cut = i;
    const std::string truncated = cut == std::string::npos ? f.good + "\x93" : f.good.substr(0, cut + 1);
    struct Case {
      const char* what;
      std::string bytes;
      bool damaged;
    } cases[] = {
        {"binary junk", std::string("\x01\xff\0garbage\x80", 12), true},
        {"text junk", "nothing of the kind here\r\n", true},
        {"empty", "", true},
        {"cut inside a double-byte character", truncated, true},
        {"CR only", CrOnly(f.good), false},
        {"LF only", std::string(), false},
    };
    cases[5].bytes = f.good;
    for (size_t i = 0; i < cases[5].bytes.size();)
      if (cases[5].bytes[i] == '\r') cases[5].bytes.erase(i, 1);
      else ++i;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(f.name) + ": " + c.what);
      std::filesystem::remove(BinderDef("SvySysDB.ini"));
      std::filesystem::remove(BinderDef("SvyNoName.inf"));
      WriteBytes(path, c.bytes);
      svy::ClearShownLog();
      TrelkSvySysData* d = Open();
      ASSERT_NE(d, nullptr);
      auto* db = static_cast<TrelkSvySysDB*>(d->GetSysDB());
      bool isIni = std::string(f.name) == "SvySysDB.ini";
      if (isIni) {
        EXPECT_EQ(d->GetCommonIdMode(), c.damaged ? 3 : 1);
        EXPECT_EQ(d->IsAllowedNewZaOnPick(), c.damaged ? 0 : 1);
        EXPECT_EQ(db->GetCurZKEI(), c.damaged ? 9 : 6);
      } else {
        EXPECT_EQ(db->GetNoNameSource(), c.damaged ? TrelkSvySysDB::NONAME_DEFAULT : TrelkSvySysDB::NONAME_BINDER);
        EXPECT_EQ(d->GetSvyNoNameMng()->GetZhyInfomation(0)->m_ulNextNo, c.damaged ? 1u : 70u);
      }
      Close();
      EXPECT_TRUE(ReadBytes(path) == c.bytes) << "the file byte for byte as it was";
      EXPECT_EQ(TellsOf(path), c.damaged ? 1 : 0);
    }
  }
}

// The system conditions, as the part document reads them from the binder: a file that
// does not read whole stays as it was when the binder closes, and its values are the
// definition's. (The files are up to date for the refresh, which otherwise replaces them
// with the system's when the binder opens.)
TEST_F(WriteBack, ConditionsThatDidNotReadLeaveTheirFileAsItWas) {
  const std::string path = BinderDef("SvySysPzJkn.Jkn");
  WriteBytes(BinderDef("SvyPartZuJkn.Def"), Cp932Crlf("//GPSデータ設定定義2\n//観測線設定定義3\n"));
  const std::string current = Cp932Crlf(
      "[ATTRSET_LINE]GNSS座標（計画）詳細設定\n[ATTRSET_LINE]観測網（街区点）詳細設定\n"
      "[ATTRSET_LINE]観測網（水準網）詳細設定\n[ZAHYOSW]2\n");
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a line of bytes that are no text", current + std::string("\x01\xff\0junk\r\n", 9)},
      {"cut inside a double-byte character", current + "[BACKCOLOR]\x93"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(path, c.bytes);
    svy::ClearShownLog();
    TrelkSvySysData* d = Open();
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->GetPzSysJknPtr(), nullptr);
    d->GetPzSysJknPtr()->LoadJkn(d->GetSvySysPzJknFileName());
    EXPECT_NE(d->GetPzSysJknPtr()->GetZahyouSel(), 2) << "the definition's value, not the file's";
    Close();
    EXPECT_TRUE(ReadBytes(path) == c.bytes);
    EXPECT_EQ(TellsOf(path), 1);
  }
}

TEST_F(WriteBack, AFileThatReadsIsWrittenBackWithTheChanges) {
  WriteBytes(BinderDef("SvySysDB.ini"), CrOnly(Cp932Crlf("[SVYSYSDB]\nIDMODE=1\nPICKMODE=1\nZKEI=6\n")));
  TrelkSvySysData* d = Open();
  ASSERT_NE(d, nullptr);
  d->SetCommonIdMode(2);
  Close();
  EXPECT_EQ(ReadBytes(BinderDef("SvySysDB.ini")), Cp932Crlf("[SVYSYSDB]\nIDMODE=2\nPICKMODE=1\nZKEI=6\n"))
      << "written in the system's own line ends";
  // a file that was not there is made
  std::filesystem::remove(BinderDef("SvyNoName.inf"));
  ASSERT_NE(Open(), nullptr);
  Close();
  EXPECT_NE(ReadBytes(BinderDef("SvyNoName.inf")).find("V,2\r\n"), std::string::npos);
}

}  // namespace
