#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/CVSvyMenuSwMgr.h"
#include "mfc/CArchive.h"
#include "mfc/CException.h"
#include "mfc/CMapStringToPtr.h"
#include "mfc/CMemFile.h"
#include "win32/Mbcs.h"

namespace {

std::string U32(uint32_t v) {
  return std::string{(char)(v & 0xFF), (char)(v >> 8 & 0xFF), (char)(v >> 16 & 0xFF), (char)(v >> 24)};
}

// An archive string: a length byte below 255, else 0xFF and a 16-bit length.
std::string Str(const std::string& s) {
  if (s.size() < 255) return std::string(1, (char)s.size()) + s;
  return std::string("\xFF", 1) + (char)(s.size() & 0xFF) + (char)(s.size() >> 8) + s;
}

std::string Store(CVSvyMenuSwMgr& sw) {
  CMemFile file(1024);
  {
    CArchive ar(&file, CArchive::store, 4096);
    sw.Serialize(ar);
    ar.Close();
  }
  return std::string((const char*)file.GetData(), (size_t)file.GetLength());
}

// Reads a block; false when the read ended in an archive error.
bool Load(CVSvyMenuSwMgr& sw, const std::string& bytes) {
  std::string copy = bytes;
  try {
    CMemFile file((BYTE*)copy.data(), (UINT)copy.size());
    CArchive ar(&file, CArchive::load, 4096);
    sw.Serialize(ar);
  } catch (CException* e) {
    e->Delete();
    return false;
  }
  return true;
}

TEST(SvyMenuSw, ACategoryIsShownUntilItIsSwitchedOff) {
  CVSvyMenuSwMgr sw;
  EXPECT_EQ(sw.GetSw("A"), 1);
  sw.SetSw("A", FALSE);
  EXPECT_EQ(sw.GetSw("A"), 0);
  sw.SetSw("A", FALSE);  // categories of one text share one switch
  EXPECT_EQ(sw.GetCount(), 1);
  sw.SetSw("A", TRUE);
  EXPECT_EQ(sw.GetSw("A"), 1);
  EXPECT_EQ(sw.GetCount(), 0);
  sw.SetSw("B", FALSE);
  sw.RemoveAll();
  EXPECT_EQ(sw.GetSw("B"), 1);
}

TEST(SvyMenuSw, TheBlockHoldsTheHiddenTextsAfterItsFormatAndCount) {
  const std::string kLong(255, 'x');  // takes the three-byte length
  const std::string kJa = SJIS("基準点");
  struct Case {
    const char* name;
    std::vector<std::string> hidden;
  } cases[] = {{"none", {}}, {"one", {"Sokuten"}}, {"several", {kLong, kJa, "Sokuten"}}};
  for (const Case& c : cases) {
    CVSvyMenuSwMgr sw;
    CMapStringToPtr order(10);  // the texts come in the table's own order
    for (const std::string& t : c.hidden) {
      sw.SetSw(t.c_str(), FALSE);
      order.SetAt(t.c_str(), nullptr);
    }
    sw.SetSw("shown again", FALSE);
    sw.SetSw("shown again", TRUE);
    std::string want = U32(0) + U32((uint32_t)c.hidden.size());
    for (POSITION pos = order.GetStartPosition(); pos;) {
      CString key;
      void* v;
      order.GetNextAssoc(pos, key, v);
      want += Str(std::string(key));
    }
    std::string bytes = Store(sw);
    EXPECT_EQ(bytes, want) << c.name;
    CVSvyMenuSwMgr back;
    back.SetSw("stale", FALSE);  // reading empties the table first
    ASSERT_TRUE(Load(back, bytes)) << c.name;
    EXPECT_EQ(back.GetCount(), (INT_PTR)c.hidden.size()) << c.name;
    for (const std::string& t : c.hidden) EXPECT_EQ(back.GetSw(t.c_str()), 0) << c.name;
    EXPECT_EQ(back.GetSw("stale"), 1);
  }
}

TEST(SvyMenuSw, ABadBlockLeavesWhatWasRead) {
  CVSvyMenuSwMgr sw;
  sw.SetSw("stale", FALSE);
  // another format: an empty table, the rest ignored
  EXPECT_TRUE(Load(sw, U32(1) + U32(1) + Str("A")));
  EXPECT_EQ(sw.GetCount(), 0);
  // cut in its second text: the first is kept
  EXPECT_FALSE(Load(sw, U32(0) + U32(2) + Str("A") +
                            "\x05"
                            "BC"));
  EXPECT_EQ(sw.GetCount(), 1);
  EXPECT_EQ(sw.GetSw("A"), 0);
  // a count far beyond the block ends at its end, with nothing made for the count
  EXPECT_FALSE(Load(sw, U32(0) + U32(0xFFFFFFFFu) + Str("A") + Str("B")));
  EXPECT_EQ(sw.GetCount(), 2);
  // a text longer than the block
  EXPECT_FALSE(Load(sw, U32(0) + U32(1) + std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7)));
  EXPECT_EQ(sw.GetCount(), 0);
  // no count at all
  EXPECT_FALSE(Load(sw, U32(0)));
  EXPECT_EQ(sw.GetCount(), 0);
}

}  // namespace
