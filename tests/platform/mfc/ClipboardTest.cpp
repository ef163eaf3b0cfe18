/*
 * Checks the rules of global memory blocks and then the clipboard built on them, mostly by
 * following who owns a block. A block passes from the test to a data source and from there to the
 * clipboard, which frees it when its content is replaced or emptied. The counters of live blocks
 * and failed frees are shared by the whole process, so the tests compare them with a value taken
 * beforehand instead of a fixed number.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "mfc/CSharedFile.h"
#include "ole/COleDataObject.h"
#include "ole/COleDataSource.h"
#include "win32/Clipboard.h"
#include "win32/GlobalMemory.h"
#include "win32/Mbcs.h"

namespace {

// Copies the whole block, zero bytes included, and leaves the lock count as it was. A handle that
// cannot be locked gives an empty string.
std::string BlockBytes(HGLOBAL h) {
  SIZE_T n = GlobalSize(h);
  const char* p = static_cast<const char*>(GlobalLock(h));
  std::string out(p ? p : "", p ? n : 0);
  GlobalUnlock(h);
  return out;
}

// Emptying needs an open clipboard. A failed ASSERT here leaves this helper but not the test that
// called it.
void ClearClipboard() {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
}

TEST(GlobalMemory, EachRuleHolds) {
  struct Rule {
    const char* rule;
    std::function<bool()> holds;
  };
  std::vector<Rule> rules = {
      {"a fixed block's handle is its pointer, a moveable one's is not",
       [] {
         HGLOBAL f = GlobalAlloc(GPTR, 8), m = GlobalAlloc(GHND, 8);
         // The moveable block is locked twice in this expression, which is why two unlocks follow.
         bool ok = GlobalLock(f) == f && GlobalLock(m) != m && GlobalHandle(GlobalLock(m)) == m;
         GlobalUnlock(m);
         GlobalUnlock(m);
         GlobalFree(f);
         GlobalFree(m);
         return ok;
       }},
      {"GMEM_ZEROINIT clears the block, also what a reallocation adds",
       [] {
         HGLOBAL m = GlobalAlloc(GHND, 4);
         std::memset(GlobalLock(m), 0x55, 4);
         GlobalUnlock(m);
         bool ok = GlobalReAlloc(m, 8, GMEM_MOVEABLE | GMEM_ZEROINIT) == m;
         std::string b = BlockBytes(m);
         GlobalFree(m);
         // The length is passed because the literal holds zero bytes: four old 0x55 bytes, then
         // the four cleared ones that were added.
         return ok && b == std::string("\x55\x55\x55\x55\0\0\0\0", 8);
       }},
      {"the lock count goes up and down and GlobalUnlock says whether it is still locked",
       [] {
         HGLOBAL m = GlobalAlloc(GMEM_MOVEABLE, 4);
         GlobalLock(m);
         GlobalLock(m);
         // The order of the calls matters. Two locks give a count of 2; the first unlock leaves 1
         // and answers true, the second reaches 0 and answers false, and a third on the unlocked
         // block is false again.
         bool ok = (GlobalFlags(m) & GMEM_LOCKCOUNT) == 2 && GlobalUnlock(m) && !GlobalUnlock(m) && !GlobalUnlock(m);
         GlobalFree(m);
         return ok;
       }},
      {"a reallocated moveable block keeps its handle and its bytes",
       [] {
         HGLOBAL m = GlobalAlloc(GMEM_MOVEABLE, 3);
         std::memcpy(GlobalLock(m), "abc", 3);
         GlobalUnlock(m);
         bool ok = GlobalReAlloc(m, 2, GMEM_MOVEABLE) == m && BlockBytes(m) == "ab" && GlobalSize(m) == 2;
         GlobalFree(m);
         return ok;
       }},
      {"a fixed block grows only where it may move",
       [] {
         HGLOBAL f = GlobalAlloc(GMEM_FIXED, 4);
         // Flags of 0 forbid a move, so the growth fails and the old 4 bytes stay valid. With
         // GMEM_MOVEABLE the block may get a new address, so from then on g is the handle to free,
         // not f.
         bool ok = GlobalReAlloc(f, 64, 0) == nullptr && GlobalSize(f) == 4;
         HGLOBAL g = GlobalReAlloc(f, 64, GMEM_MOVEABLE);
         ok = ok && g && GlobalSize(g) == 64;
         GlobalFree(g);
         return ok;
       }},
      {"GlobalFree of a freed handle fails, answers the handle and is counted",
       [] {
         size_t before = svy::GlobalFreeFailures();
         HGLOBAL m = GlobalAlloc(GMEM_MOVEABLE, 4);
         bool ok = GlobalFree(m) == nullptr && GlobalFree(m) == m && GlobalSize(m) == 0 && !GlobalLock(m);
         return ok && svy::GlobalFreeFailures() == before + 1;
       }},
  };
  size_t live = svy::LiveGlobalBlocks();
  // The rules run inside this loop, so a rule that leaves a block behind shows up in the count
  // after it.
  for (const Rule& r : rules) EXPECT_TRUE(r.holds()) << r.rule;
  EXPECT_EQ(svy::LiveGlobalBlocks(), live);
}

TEST(Clipboard, GridTextRoundTripsByteForByteWithItsZeroByte) {
  ClearClipboard();
  // rows joined by line feeds, cells by tabs; a hidden last column leaves the row's last tab
  const std::string text = SJIS("点名\t座標Ｘ\t\nA1\t12.500\t");
  CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, 4096);
  file.Write(text.data(), (UINT)text.size());
  const char zero = 0;
  file.Write(&zero, 1);
  // The length has to be taken before Detach, which sets it back to 0.
  const SIZE_T written = (SIZE_T)file.GetLength();
  HGLOBAL block = file.Detach();
  ASSERT_TRUE(block);
  EXPECT_EQ(GlobalSize(block), 4096u);  // as large as the growth step made it
  EXPECT_EQ(file.GetLength(), 0u);
  // Cuts the 4096 byte block down to the text and its zero byte, so a reader gets no padding from
  // the growth step.
  block = GlobalReAlloc(block, written, GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT);
  ASSERT_TRUE(block);
  EXPECT_EQ(GlobalSize(block), written);

  // This count includes the first block, which is why the test ends at one less.
  size_t live = svy::LiveGlobalBlocks();
  auto* source = new COleDataSource;  // the clipboard deletes it
  source->CacheGlobalData(CF_TEXT, block);
  source->SetClipboard();
  EXPECT_EQ(COleDataSource::GetClipboardOwner(), source);

  COleDataObject data;
  ASSERT_TRUE(data.AttachClipboard());
  EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));
  EXPECT_FALSE(data.IsDataAvailable(CF_DIB));
  // The caller owns this copy and has to free it; the clipboard keeps its own block.
  HGLOBAL copy = data.GetGlobalData(CF_TEXT);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, block);  // the reader's own copy
  EXPECT_EQ(BlockBytes(copy), text + std::string(1, '\0'));
  EXPECT_EQ(GlobalFree(copy), nullptr);
  std::string seen;
  ASSERT_TRUE(svy::ClipboardText(&seen));
  EXPECT_EQ(seen, text);

  // a second copy frees the first block and the first source
  size_t failures = svy::GlobalFreeFailures();
  auto* second = new COleDataSource;
  HGLOBAL other = GlobalAlloc(GMEM_MOVEABLE, 2);
  // Two bytes: the letter and its closing zero.
  std::memcpy(GlobalLock(other), "x", 2);
  GlobalUnlock(other);
  second->CacheGlobalData(CF_TEXT, other);
  second->SetClipboard();
  EXPECT_EQ(COleDataSource::GetClipboardOwner(), second);
  EXPECT_EQ(GlobalSize(block), 0u);
  // A deliberate second free: the clipboard has freed the block already, so the call hands the
  // handle back and raises the failure count by one.
  EXPECT_EQ(GlobalFree(block), block);
  EXPECT_EQ(svy::GlobalFreeFailures(), failures + 1);
  ClearClipboard();
  EXPECT_EQ(COleDataSource::GetClipboardOwner(), nullptr);
  EXPECT_EQ(svy::LiveGlobalBlocks(), live - 1);  // the first block is gone, the second with the clipboard
}

TEST(Clipboard, ItMustBeOpenToChangeAndASourceNotHandedOnFreesItsBlocks) {
  ClearClipboard();
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
  // A refused call does not take the block over, so h still belongs to the test and can be offered
  // again below.
  EXPECT_EQ(SetClipboardData(CF_TEXT, h), nullptr);  // not open
  EXPECT_FALSE(EmptyClipboard());
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(OpenClipboard(nullptr));  // open already
  EXPECT_EQ(SetClipboardData(CF_TEXT, h), h);
  // Unlike GetGlobalData above, this answers the clipboard's own handle, which the test must not
  // free.
  EXPECT_EQ(GetClipboardData(CF_TEXT), h);
  EXPECT_EQ(CountClipboardFormats(), 1);
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_EQ(GlobalSize(h), 0u);  // the clipboard owned it
  CloseClipboard();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));

  size_t live = svy::LiveGlobalBlocks();
  {
    COleDataSource kept;
    kept.CacheGlobalData(CF_TEXT, GlobalAlloc(GMEM_MOVEABLE, 8));
    kept.CacheGlobalData(CF_TEXT, GlobalAlloc(GMEM_MOVEABLE, 8));  // replaces and frees the first
    EXPECT_EQ(svy::LiveGlobalBlocks(), live + 1);
  }
  EXPECT_EQ(svy::LiveGlobalBlocks(), live);
  // The clipboard is closed at this point, so both text helpers open and close it themselves.
  EXPECT_TRUE(svy::SetClipboardText(SJIS("測点")));
  std::string seen;
  EXPECT_TRUE(svy::ClipboardText(&seen));
  EXPECT_EQ(seen, SJIS("測点"));
  ClearClipboard();
}

}  // namespace
