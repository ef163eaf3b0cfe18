// The edit verbs of scripts: the checked-in script that moves a point, undoes and redoes it.
#include "svyhost/HostEdits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/framelib/FrameTestUtil.h"
#include "svyhost/Script.h"

namespace {

// Switches the current folder for the object's lifetime and puts the old one back on every way out
// of the scope. The current folder belongs to the whole process, so it changes for other threads
// as well.
class InFolder {
 public:
  // The old folder is saved in the initializer list, before the body changes it.
  explicit InFolder(const std::string& os) : m_old(std::filesystem::current_path()) {
    std::filesystem::current_path(os);
  }
  ~InFolder() { std::filesystem::current_path(m_old); }

 private:
  std::filesystem::path m_old;
};

// the output cut where each "png" line ends a stage: before, moved, undone, redone
std::vector<std::string> Stages(const std::string& s) {
  // For example, "binder b\nx\npng p\ny\npng q\n" gives the stages "binder b\nx" and "y": the png
  // lines themselves are left out, as is whatever follows the last one. Without a "binder " line
  // the list is empty.
  std::vector<std::string> stages;
  size_t from = s.find("binder ");
  for (size_t at; (at = s.find("\npng ", from)) != std::string::npos; from = s.find('\n', at + 1) + 1)
    stages.push_back(s.substr(from, at - from));
  return stages;
}

// the lines of a stage that start with a prefix or belong to the part-objects blocks
std::string Pick(const std::string& stage, const std::string& what) {
  std::istringstream in(stage);
  std::string line, got;
  bool objects = false;
  while (std::getline(in, line)) {
    // A header line opens a block, lines indented by two spaces keep it open and any other line
    // closes it. The flag can become true only when `what` is "objects".
    if (line.rfind("part-objects ", 0) == 0) objects = what == "objects";
    else if (line.rfind("  ", 0) != 0) objects = false;
    // Any other `what` selects the lines that contain it anywhere, not just at their start.
    if ((what == "objects" && objects) || (what != "objects" && line.find(what) != std::string::npos))
      got += line + "\n";
  }
  return got;
}

using EditScript = svytest::FrameFolders;

TEST_F(EditScript, AMovedPointIsUndoneAndRedoneInRecordDrawingsAndView) {
  std::ostringstream out;
  int rc;
  {
    // The inner block ends before the checks, so the old folder is back even when an assertion
    // leaves the test early.
    InFolder here(tmp.Os());
    rc = svyhost::RunScript(SVY_SOURCE_DIR "/tests/fixtures/svyhost/pointmove.svy", out);
  }
  const std::string s = out.str();
  ASSERT_EQ(rc, 0) << s;
  EXPECT_NE(s.find("point-move 12 step 1\n"), std::string::npos) << s;
  EXPECT_NE(s.find("undo 1\n"), std::string::npos) << s;
  EXPECT_NE(s.find("redo 1\n"), std::string::npos) << s;
  const std::vector<std::string> st = Stages(s);
  ASSERT_EQ(st.size(), 4u) << s;
  const char* kPoint = "\"K-2\"";
  EXPECT_NE(Pick(st[0], kPoint).find("-36400.190 -11529.647"), std::string::npos) << st[0];
  // The first coordinate falls by 5 (-36400.190 to -36405.190) and the second rises by 5
  // (-11529.647 to -11524.647).
  EXPECT_NE(Pick(st[1], kPoint).find("-36405.190 -11524.647"), std::string::npos) << st[1];
  // Two empty picks would be equal too; the searches in stages 0 and 1 above rule that out.
  EXPECT_EQ(Pick(st[2], kPoint), Pick(st[0], kPoint));
  EXPECT_EQ(Pick(st[3], kPoint), Pick(st[1], kPoint));
  // both parcels' objects follow the point, and come back with it
  const std::string objects[4] = {Pick(st[0], "objects"), Pick(st[1], "objects"), Pick(st[2], "objects"),
                                  Pick(st[3], "objects")};
  // Without this check, the undo comparison could pass with no objects printed at all.
  ASSERT_FALSE(objects[0].empty());
  EXPECT_NE(objects[1], objects[0]);
  EXPECT_NE(objects[1].find("-36405.190"), std::string::npos) << objects[1];
  EXPECT_EQ(objects[2], objects[0]);
  EXPECT_EQ(objects[3], objects[1]);
  // and the view, byte for byte
  const std::string png[4] = {svytest::ReadBytes(tmp.Os("before.png")), svytest::ReadBytes(tmp.Os("moved.png")),
                              svytest::ReadBytes(tmp.Os("undone.png")), svytest::ReadBytes(tmp.Os("redone.png"))};
  ASSERT_FALSE(png[0].empty());
  EXPECT_NE(png[1], png[0]);
  EXPECT_EQ(png[2], png[0]);
  EXPECT_EQ(png[3], png[1]);
}

TEST_F(EditScript, TheVerbsRefuseWhatTheyCannotDo) {
  struct Row {
    const char* line;
    const char* why;
  };
  // Each row gives a line that must fail and a part of the message expected for it: a missing
  // document, a missing Y, a part that is not a number.
  const Row rows[] = {
      {"undo", "no survey part document is open"},
      {"new part\npoint-move 12 1", "point-move ADDR X Y"},
      {"part-objects x", "part-objects PART"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    std::ostringstream out;
    const int rc = svyhost::RunScriptText("binder " + tmp.Os("b") + "\n" + r.line + "\n", "e.svy", out);
    EXPECT_EQ(rc, 1);
    EXPECT_NE(out.str().find(r.why), std::string::npos) << out.str();
  }
  std::ostringstream out;
  // Here the document is open and all three arguments are given, so what is refused is the address
  // itself.
  const int rc = svyhost::RunScriptText("binder " + tmp.Os("c") + "\nnew part\npoint-move 999999 1 2\n", "e.svy", out);
  EXPECT_EQ(rc, 1);
  EXPECT_NE(out.str().find("point-move: no such point"), std::string::npos) << out.str();
}

}  // namespace
