// A binder whose coordinate-point or part database cannot be read whole is refused with
// one message naming the file and the reason, and nothing in the binder is written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "datamodel/BinderFixture.h"
#include "datamodel/TrelkSvySysData.h"
#include "win32/Mbcs.h"
#include "win32/Responder.h"
#include "zadb/CSvyZaDB.h"

namespace {

using svytest::ReadBytes;
using svytest::WriteBytes;

class DamagedBinder : public svytest::BinderTest {
 protected:
  // Every file under the binder folder with its bytes.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> out;
    // Folders are walked but not recorded, so the map holds file contents only; the folder case
    // below is judged by the files around it.
    for (const auto& e : std::filesystem::recursive_directory_iterator(tmp.Os("binder")))
      if (e.is_regular_file()) out[e.path().string()] = ReadBytes(e.path().string());
    return out;
  }
  // A binder used once: a few hundred points and two part programs, closed cleanly.
  void MakeBinder() {
    AddProgram(101, "画地", "土地");
    AddProgram(201, "多角", "基準点");
    TrelkSvySysData* d = Open();
    ASSERT_NE(d, nullptr);
    CSvyZaDB db(d->GetZaDBHandle());
    for (DWORD n = 1; n <= 300; ++n) {
      SvyZaRec r;
      r.No(n);
      r.Name("P");
      r.X(n * 1.5);
      r.Y(n * -2.5);
      ASSERT_NE(db.Append(r), SVYZA_NOADDR);
    }
    Close();
  }
};

TEST_F(DamagedBinder, ADatabaseThatDoesNotReadWholeRefusesTheBinderAndWritesNothing) {
  MakeBinder();
  struct File {
    const char* name;
  } files[] = {{"SvyZadb.dat"}, {"SvyPartDB.dat"}};
  for (const File& f : files) {
    const std::string path = BinderSys(f.name);
    const std::string good = ReadBytes(path);
    // Zeroing the second page needs a file that reaches past it, since substr(8192) throws on a
    // shorter one.
    ASSERT_GE(good.size(), 3u * 4096) << f.name;
    ASSERT_EQ(good.size() % 4096, 0u) << f.name;
    // The half cut is rounded down to whole pages: a file of 5 pages, 20480 bytes, gives 10240 /
    // 4096 = 2 pages, so 8192 bytes are kept. The cuts at 60 bytes and at one byte less break the
    // page size as well.
    struct Case {
      const char* what;
      std::string bytes;  // the file's damaged content; empty with `folder`
      bool folder;
    } cases[] = {
        {"cut to half", good.substr(0, good.size() / 2 / 4096 * 4096), false},
        {"cut to one page", good.substr(0, 4096), false},
        {"cut inside the header", good.substr(0, 60), false},
        {"one byte cut", good.substr(0, good.size() - 1), false},
        {"zeroed header", std::string(100, '\0') + good.substr(100), false},
        {"zeroed page", good.substr(0, 4096) + std::string(4096, '\0') + good.substr(8192), false},
        {"text file", svytest::Cp932Crlf("V,2\nZ, 0, 0, 1, \"&N\"\n"), false},
        {"empty file", "", false},
        {"folder", "", true},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(f.name) + ": " + c.what);
      // The case before may have left a file or a folder here; remove_all clears either, so the
      // next content starts from nothing.
      std::filesystem::remove_all(path);
      if (c.folder) std::filesystem::create_directory(path);
      else WriteBytes(path, c.bytes);
      // Taken after the damage and before the opening, so a difference can only come from the
      // opening itself.
      const auto before = Snapshot();
      svy::ClearShownLog();
      EXPECT_EQ(Open(), nullptr);
      // Asking the application again must not hand out a half-opened database, and the single
      // message counted below covers both calls.
      EXPECT_EQ(app->GetPartSysData(3), nullptr);
      EXPECT_TRUE(Snapshot() == before) << "every file of the binder as it was";
      auto log = svy::ShownLog();
      ASSERT_EQ(log.size(), 1u) << "one message";
      const std::string text = svy::Cp932ToUtf8(log[0].text);
      EXPECT_NE(text.find(f.name), std::string::npos) << text;
      EXPECT_NE(text.find("データベース"), std::string::npos) << text;
      // Only the opening bracket is looked for, so the wording of the reason may change.
      EXPECT_NE(text.find(" ("), std::string::npos) << "with the reason: " << text;
    }
    std::filesystem::remove_all(path);
    WriteBytes(path, good);
    // Opening the restored bytes shows that the earlier refusals came from the file and left no
    // lasting state in the application.
    ASSERT_NE(Open(), nullptr) << "the undamaged file opens again";
    Close();
  }
}

TEST_F(DamagedBinder, OpeningAndClosingAnUnchangedBinderKeepsItsDatabasesByteForByte) {
  MakeBinder();
  // Read after the first closing, so a difference below comes from the second opening and closing
  // alone.
  const std::string za = ReadBytes(BinderSys("SvyZadb.dat")), part = ReadBytes(BinderSys("SvyPartDB.dat"));
  ASSERT_NE(Open(), nullptr);
  Close();
  EXPECT_TRUE(ReadBytes(BinderSys("SvyZadb.dat")) == za);
  EXPECT_TRUE(ReadBytes(BinderSys("SvyPartDB.dat")) == part);
}

}  // namespace
