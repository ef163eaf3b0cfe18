// Storages and streams as their callers see them: flags, names, codes, positions.
#include <gtest/gtest.h>

#include "OleTestUtil.h"

using namespace oletest;

namespace {

// STGM_READ is zero, so kRead is nothing but the exclusive share bits. Without those bits
// CreateStream answers STG_E_INVALIDFLAG, which is why every mode here carries them.
constexpr DWORD kRead = STGM_READ | STGM_SHARE_EXCLUSIVE;                        // 0x10
constexpr DWORD kReadWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;              // 0x12
constexpr DWORD kCreateWrite = STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE;  // 0x1011

// Gives each test a fresh root storage in memory. Open elements do not add to the root's count, so
// the zero expected in TearDown proves only that references to the root itself are balanced; a
// test has to release its own streams and sub-storages.
class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(svy::StgCreateInMemory(&m_root), S_OK); }
  void TearDown() override {
    // A test that releases the root itself must set m_root to null, or it would be released twice
    // here.
    if (m_root) {
      EXPECT_EQ(m_root->Release(), 0u);
    }
  }
  // The caller owns the returned reference and must release it before the same name can be opened
  // again. With the default mode an existing closed element of that name is replaced.
  IStream* Create(const OLECHAR* name, DWORD mode = STGM_CREATE | kReadWrite) {
    IStream* s = nullptr;
    EXPECT_EQ(m_root->CreateStream(name, mode, 0, 0, &s), S_OK);
    return s;
  }
  IStorage* m_root = nullptr;
};

TEST_F(StorageTest, StreamsAreFoundByTheirCp932Names) {
  svy::OleName name(SJIS("座標データ"));
  ASSERT_EQ(WriteStream(m_root, name.str(), Pattern(10, 1)), S_OK);
  EXPECT_EQ(name.str(), u"座標データ");
  IStream* s = nullptr;
  // The OleName is passed directly here and through str() above; both must lead to the same
  // element.
  ASSERT_EQ(m_root->OpenStream(name, nullptr, kRead, 0, &s), S_OK);
  STATSTG st;
  ASSERT_EQ(s->Stat(&st, STATFLAG_DEFAULT), S_OK);
  EXPECT_EQ(svy::OleToCp932(st.pwcsName), std::string(SJIS("座標データ")));
  EXPECT_EQ(st.type, (DWORD)STGTY_STREAM);
  EXPECT_EQ(st.cbSize.QuadPart, 10u);
  // Stat reports the mode of this opening, not the create and write mode that WriteStream used to
  // make the stream.
  EXPECT_EQ(st.grfMode, kRead);
  // With STATFLAG_DEFAULT the name is allocated for the caller, who frees it. STATFLAG_NONAME
  // below leaves the pointer null, so there is nothing to free.
  CoTaskMemFree(st.pwcsName);
  ASSERT_EQ(s->Stat(&st, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(st.pwcsName, nullptr);
  s->Release();
}

TEST_F(StorageTest, NamesCompareWithoutCase) {
  ASSERT_EQ(WriteStream(m_root, u"SysSvySubBlk", Pattern(3, 1)), S_OK);
  EXPECT_TRUE(ReadStream(m_root, u"syssvysubblk") == Pattern(3, 1));
  IStream* s = nullptr;
  // Without STGM_CREATE an existing name is a collision, and a name that differs only in case
  // counts as existing.
  EXPECT_EQ(m_root->CreateStream(u"SYSSVYSUBBLK", kReadWrite, 0, 0, &s), STG_E_FILEALREADYEXISTS);
}

TEST_F(StorageTest, CreateOpenAndDestroyGiveTheirCodes) {
  IStream* s = Create(u"A");
  IStream* t = nullptr;
  // one element is open once
  EXPECT_EQ(m_root->OpenStream(u"A", nullptr, kRead, 0, &t), STG_E_ACCESSDENIED);
  // Even STGM_CREATE does not replace an element that is still open.
  EXPECT_EQ(m_root->CreateStream(u"A", STGM_CREATE | kReadWrite, 0, 0, &t), STG_E_ACCESSDENIED);
  EXPECT_EQ(m_root->DestroyElement(u"A"), STG_E_ACCESSDENIED);
  s->Release();
  // The stream is now closed but still exists, so the refusal changes from access denied to
  // already exists.
  EXPECT_EQ(m_root->CreateStream(u"A", kReadWrite, 0, 0, &t), STG_E_FILEALREADYEXISTS);
  EXPECT_EQ(t, nullptr);
  EXPECT_EQ(m_root->OpenStream(u"B", nullptr, kRead, 0, &t), STG_E_FILENOTFOUND);
  IStorage* sub = nullptr;
  // An element of the other kind is reported as not found, not as a wrong type. The stream lookup
  // of the storage S below answers the same way.
  EXPECT_EQ(m_root->OpenStorage(u"A", nullptr, kRead, nullptr, 0, &sub), STG_E_FILENOTFOUND);  // a stream
  ASSERT_EQ(m_root->CreateStorage(u"S", kReadWrite, 0, 0, &sub), S_OK);
  sub->Release();
  EXPECT_EQ(m_root->OpenStream(u"S", nullptr, kRead, 0, &t), STG_E_FILENOTFOUND);  // a storage
  EXPECT_EQ(m_root->DestroyElement(u"S"), S_OK);
  EXPECT_EQ(m_root->DestroyElement(u"S"), STG_E_FILENOTFOUND);
  // STGM_CREATE replaces a stream by a storage and back
  ASSERT_EQ(m_root->CreateStorage(u"A", STGM_CREATE | kReadWrite, 0, 0, &sub), S_OK);
  sub->Release();
  ASSERT_EQ(m_root->OpenStorage(u"A", nullptr, kRead, nullptr, 0, &sub), S_OK);
  sub->Release();
}

TEST_F(StorageTest, BadNamesAndFlagsAreRefused) {
  IStream* s = nullptr;
  // The limit on a name is 31 UTF-16 units: 26 letters and 5 digits pass, a sixth digit makes 32
  // and fails. The \xD800 row is half a surrogate pair without its partner. The mode with 3 has an
  // access value beyond read (0), write (1) and read-write (2).
  struct Case {
    const OLECHAR* name;
    DWORD mode;
    HRESULT want;
  } cases[] = {
      {nullptr, kReadWrite, STG_E_INVALIDPOINTER},
      {u"", kReadWrite, STG_E_INVALIDNAME},
      {u"abcdefghijklmnopqrstuvwxyz01234", kReadWrite, S_OK},  // 31 units
      {u"abcdefghijklmnopqrstuvwxyz012345", kReadWrite, STG_E_INVALIDNAME},
      {u"a/b", kReadWrite, STG_E_INVALIDNAME},
      {u"a\\b", kReadWrite, STG_E_INVALIDNAME},
      {u"a:b", kReadWrite, STG_E_INVALIDNAME},
      {u"a!b", kReadWrite, STG_E_INVALIDNAME},
      {u"\xD800x", kReadWrite, STG_E_INVALIDNAME},
      {u"ok", STGM_READWRITE, STG_E_INVALIDFLAG},  // not exclusive
      {u"ok", STGM_READWRITE | STGM_SHARE_DENY_WRITE, STG_E_INVALIDFLAG},
      {u"ok", kReadWrite | STGM_TRANSACTED, STG_E_INVALIDFLAG},  // streams are direct
      {u"ok", 3 | STGM_SHARE_EXCLUSIVE, STG_E_INVALIDFLAG},
      {u"ok", kReadWrite | 0x80000000, STG_E_INVALIDFLAG},
  };
  for (const auto& c : cases) {
    HRESULT hr = m_root->CreateStream(c.name, c.mode, 0, 0, &s);
    // The null name must not reach the conversion, so the message prints a substitute for it.
    EXPECT_EQ(hr, c.want) << (c.name ? svy::Utf16ToUtf8(c.name) : "(null)") << " " << std::hex << c.mode;
    if (s) s->Release();
    // Cleared so that a stream from a successful row is not released again after a later row.
    s = nullptr;
  }
  // No row above succeeded in creating "ok", so a lookup would have answered STG_E_FILENOTFOUND;
  // the flags are therefore checked before the name is searched.
  EXPECT_EQ(m_root->OpenStream(u"ok", nullptr, STGM_CREATE | kRead, 0, &s), STG_E_INVALIDFLAG);
}

TEST_F(StorageTest, AccessFollowsTheOpenMode) {
  ASSERT_EQ(WriteStream(m_root, u"A", Pattern(5, 1)), S_OK);
  IStream* w = nullptr;
  ASSERT_EQ(m_root->CreateStream(u"W", kCreateWrite, 0, 0, &w), S_OK);
  uint8_t buf[4];
  // Starts at a value that no read of 4 bytes could give, so the zero below shows that the refused
  // call set the count itself.
  ULONG n = 99;
  EXPECT_EQ(w->Read(buf, 4, &n), STG_E_ACCESSDENIED);  // write-only, as documents write
  EXPECT_EQ(n, 0u);
  w->Release();

  IStorage* sub = nullptr;
  ASSERT_EQ(m_root->CreateStorage(u"S", kReadWrite, 0, 0, &sub), S_OK);
  ASSERT_EQ(WriteStream(sub, u"X", Pattern(5, 2)), S_OK);
  sub->Release();
  // The same storage is reopened read-only. Its mode limits what is below it: X exists and is
  // closed, yet it opens only for reading, and creating, destroying and renaming are refused.
  ASSERT_EQ(m_root->OpenStorage(u"S", nullptr, kRead, nullptr, 0, &sub), S_OK);
  IStream* s = nullptr;
  EXPECT_EQ(sub->CreateStream(u"Y", STGM_CREATE | kReadWrite, 0, 0, &s), STG_E_ACCESSDENIED);
  EXPECT_EQ(sub->OpenStream(u"X", nullptr, kReadWrite, 0, &s), STG_E_ACCESSDENIED);
  EXPECT_EQ(sub->DestroyElement(u"X"), STG_E_ACCESSDENIED);
  EXPECT_EQ(sub->RenameElement(u"X", u"Z"), STG_E_ACCESSDENIED);
  ASSERT_EQ(sub->OpenStream(u"X", nullptr, kRead, 0, &s), S_OK);
  EXPECT_EQ(s->Write("a", 1, &n), STG_E_ACCESSDENIED);
  // The size is zero, so even emptying the stream needs write access.
  ULARGE_INTEGER size{};
  EXPECT_EQ(s->SetSize(size), STG_E_ACCESSDENIED);
  s->Release();
  sub->Release();
}

TEST_F(StorageTest, SeekReadAndWriteMoveOneCursor) {
  IStream* s = Create(u"S");
  ULONG n = 0;
  ASSERT_EQ(s->Write("0123456789", 10, &n), S_OK);
  EXPECT_EQ(n, 10u);
  // The rows run in order on one cursor, so each relative move starts where the row before ended:
  // 3, then 3+2=5, then 10-1=9 from the end. A position past the end, 15 of 10 bytes, is allowed.
  // One below zero, or an unknown origin, is refused and leaves the cursor at 15.
  struct Case {
    LONGLONG move;
    DWORD origin;
    HRESULT want;
    ULONGLONG pos;
  } cases[] = {
      {3, STREAM_SEEK_SET, S_OK, 3},
      {2, STREAM_SEEK_CUR, S_OK, 5},
      {-1, STREAM_SEEK_END, S_OK, 9},
      {0, STREAM_SEEK_END, S_OK, 10},
      {5, STREAM_SEEK_END, S_OK, 15},
      {-100, STREAM_SEEK_CUR, STG_E_INVALIDFUNCTION, 15},
      {-1, STREAM_SEEK_SET, STG_E_INVALIDFUNCTION, 15},
      {0, 3, STG_E_INVALIDFUNCTION, 15},
  };
  for (const auto& c : cases) {
    LARGE_INTEGER mv;
    mv.QuadPart = c.move;
    ULARGE_INTEGER pos{};
    EXPECT_EQ(s->Seek(mv, c.origin, &pos), c.want) << c.move << " from " << c.origin;
    // A move by zero from the current position asks for the cursor, which also checks it after a
    // refused Seek without relying on that call's output.
    LARGE_INTEGER zero{};
    s->Seek(zero, STREAM_SEEK_CUR, &pos);
    EXPECT_EQ(pos.QuadPart, c.pos) << c.move << " from " << c.origin;
  }
  // reading past the end gives nothing; writing there fills the gap with zeros
  char buf[32];
  // The cursor is still at 15 from the table, beyond the 10 bytes, and the read succeeds with a
  // count of zero.
  ASSERT_EQ(s->Read(buf, sizeof buf, &n), S_OK);
  EXPECT_EQ(n, 0u);
  // Written at offset 15, this makes the size 16 and offsets 10 to 14 zero. Reading from 8
  // therefore gives "89", five zeros and the X, 8 bytes in all.
  ASSERT_EQ(s->Write("X", 1, &n), S_OK);
  LARGE_INTEGER mv;
  mv.QuadPart = 8;
  s->Seek(mv, STREAM_SEEK_SET, nullptr);
  ASSERT_EQ(s->Read(buf, sizeof buf, &n), S_OK);
  ASSERT_EQ(n, 8u);
  // The length is given explicitly because the text contains zero bytes and would otherwise end
  // after "89".
  EXPECT_EQ(std::string(buf, 8), std::string("89\0\0\0\0\0X", 8));
  ULARGE_INTEGER size;
  size.QuadPart = 4;
  ASSERT_EQ(s->SetSize(size), S_OK);
  STATSTG st;
  s->Stat(&st, STATFLAG_NONAME);
  EXPECT_EQ(st.cbSize.QuadPart, 4u);
  s->Release();
}

TEST_F(StorageTest, ACloneHasItsOwnCursorOverTheSameBytes) {
  IStream* s = Create(u"S");
  ULONG n;
  s->Write("abcdef", 6, &n);
  IStream* c = nullptr;
  // The clone starts at the original's cursor, 6 after the six bytes written, and moves separately
  // from then on.
  ASSERT_EQ(s->Clone(&c), S_OK);
  LARGE_INTEGER mv{};
  ULARGE_INTEGER pos;
  c->Seek(mv, STREAM_SEEK_CUR, &pos);
  EXPECT_EQ(pos.QuadPart, 6u);
  mv.QuadPart = 1;
  c->Seek(mv, STREAM_SEEK_SET, nullptr);
  // Written through the clone at offset 1 and read back through the original, which shows that the
  // bytes are shared.
  c->Write("Z", 1, &n);
  char buf[8];
  mv.QuadPart = 0;
  s->Seek(mv, STREAM_SEEK_SET, nullptr);
  s->Read(buf, 6, &n);
  EXPECT_EQ(std::string(buf, 6), "aZcdef");
  s->Release();
  // the element stays open while the clone lives
  IStream* t = nullptr;
  EXPECT_EQ(m_root->OpenStream(u"S", nullptr, kRead, 0, &t), STG_E_ACCESSDENIED);
  c->Release();
  ASSERT_EQ(m_root->OpenStream(u"S", nullptr, kRead, 0, &t), S_OK);
  t->Release();
}

TEST_F(StorageTest, CopyToCopiesFromTheCursor) {
  IStream* a = Create(u"A");
  IStream* b = Create(u"B");
  ULONG n;
  a->Write("0123456789", 10, &n);
  LARGE_INTEGER mv;
  mv.QuadPart = 4;
  a->Seek(mv, STREAM_SEEK_SET, nullptr);
  ULARGE_INTEGER cb, read, written;
  // More than is left: from offset 4 of 10 only 6 bytes remain, and the short copy still returns
  // S_OK with both counts at 6.
  cb.QuadPart = 100;
  ASSERT_EQ(a->CopyTo(b, cb, &read, &written), S_OK);
  EXPECT_EQ(read.QuadPart, 6u);
  EXPECT_EQ(written.QuadPart, 6u);
  // Both must be closed first, since ReadStream opens B again and an open element is refused.
  a->Release();
  b->Release();
  Bytes got = ReadStream(m_root, u"B");
  EXPECT_EQ(std::string(got.begin(), got.end()), "456789");
}

TEST_F(StorageTest, EnumElementsListsInCompoundFileOrder) {
  for (const char16_t* n : {u"bb", u"a", u"CCC", u"B0"}) ASSERT_EQ(WriteStream(m_root, n, Pattern(3, 1)), S_OK);
  IStorage* sub = nullptr;
  ASSERT_EQ(m_root->CreateStorage(u"zz", kReadWrite, 0, 0, &sub), S_OK);
  sub->Release();
  IEnumSTATSTG* e = nullptr;
  ASSERT_EQ(m_root->EnumElements(0, nullptr, 0, &e), S_OK);
  STATSTG st[10];
  ULONG got = 0;
  // Ten are asked for and five exist, so the answer is S_FALSE although the five entries are
  // filled and their names must be freed.
  EXPECT_EQ(e->Next(10, st, &got), S_FALSE);
  ASSERT_EQ(got, 5u);
  std::vector<std::u16string> names;
  for (ULONG i = 0; i < got; ++i) {
    names.push_back(st[i].pwcsName);
    CoTaskMemFree(st[i].pwcsName);
  }
  // Shorter names come first, and names of equal length are compared without case: "a", then "B0",
  // "bb" and "zz", then "CCC". The order of creation does not matter.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"a", u"B0", u"bb", u"zz", u"CCC"}));
  EXPECT_EQ(st[3].type, (DWORD)STGTY_STORAGE);
  EXPECT_EQ(st[0].cbSize.QuadPart, 3u);
  ASSERT_EQ(e->Reset(), S_OK);
  EXPECT_EQ(e->Skip(4), S_OK);
  IEnumSTATSTG* c = nullptr;
  // The clone takes over the position, here after four skipped entries, so its next and last
  // element is "CCC".
  ASSERT_EQ(e->Clone(&c), S_OK);
  ASSERT_EQ(c->Next(1, st, nullptr), S_OK);
  EXPECT_EQ(std::u16string(st[0].pwcsName), u"CCC");
  CoTaskMemFree(st[0].pwcsName);
  EXPECT_EQ(c->Next(1, st, &got), S_FALSE);
  c->Release();
  e->Release();
}

TEST_F(StorageTest, RenameElementKeepsTheBytes) {
  ASSERT_EQ(WriteStream(m_root, u"Old", Pattern(7, 3)), S_OK);
  ASSERT_EQ(WriteStream(m_root, u"Other", Pattern(1, 1)), S_OK);
  // A name already taken by another element gives access denied, not STG_E_FILEALREADYEXISTS as in
  // CreateStream.
  EXPECT_EQ(m_root->RenameElement(u"Old", u"Other"), STG_E_ACCESSDENIED);
  EXPECT_EQ(m_root->RenameElement(u"Missing", u"X"), STG_E_FILENOTFOUND);
  EXPECT_EQ(m_root->RenameElement(u"Old", u"a/b"), STG_E_INVALIDNAME);
  ASSERT_EQ(m_root->RenameElement(u"Old", u"New"), S_OK);
  EXPECT_TRUE(ReadStream(m_root, u"New") == Pattern(7, 3));
  // The new name matches the element's own name when case is ignored, and this must not count as a
  // collision.
  ASSERT_EQ(m_root->RenameElement(u"New", u"NEW"), S_OK);  // a change of case only
  IEnumSTATSTG* e = nullptr;
  m_root->EnumElements(0, nullptr, 0, &e);
  STATSTG st;
  // "NEW" is shorter than "Other" and so is listed first.
  ASSERT_EQ(e->Next(1, &st, nullptr), S_OK);
  EXPECT_EQ(std::u16string(st.pwcsName), u"NEW");
  CoTaskMemFree(st.pwcsName);
  e->Release();
}

TEST_F(StorageTest, ATransactedSubStoragePublishesOnlyOnCommit) {
  IStorage* sub = nullptr;
  ASSERT_EQ(m_root->CreateStorage(u"T", STGM_TRANSACTED | kReadWrite, 0, 0, &sub), S_OK);
  ASSERT_EQ(WriteStream(sub, u"A", Pattern(4, 1)), S_OK);
  ASSERT_EQ(sub->Commit(STGC_DEFAULT), S_OK);
  ASSERT_EQ(WriteStream(sub, u"B", Pattern(4, 2)), S_OK);
  IStream* open = nullptr;
  ASSERT_EQ(sub->OpenStream(u"A", nullptr, kRead, 0, &open), S_OK);
  // Goes back to the last commit: A stays and B disappears. The open stream on A is cut off even
  // though A itself was committed.
  ASSERT_EQ(sub->Revert(), S_OK);
  // what was open before the revert is gone with it
  char c;
  ULONG n;
  EXPECT_EQ(open->Read(&c, 1, &n), STG_E_REVERTED);
  open->Release();
  IStream* s = nullptr;
  EXPECT_EQ(sub->OpenStream(u"B", nullptr, kRead, 0, &s), STG_E_FILENOTFOUND);
  // The storage remains usable after Revert; only the objects opened from it before are dead.
  ASSERT_EQ(WriteStream(sub, u"C", Pattern(4, 3)), S_OK);
  sub->Release();  // C was never committed
  ASSERT_EQ(m_root->OpenStorage(u"T", nullptr, kRead, nullptr, 0, &sub), S_OK);
  std::map<std::string, Bytes> got;
  ListTree(sub, "", got);
  sub->Release();
  EXPECT_EQ(got.size(), 1u);
  EXPECT_TRUE(got["A"] == Pattern(4, 1));
}

TEST_F(StorageTest, ElementsOfADestroyedStorageAreReverted) {
  IStorage* sub = nullptr;
  ASSERT_EQ(m_root->CreateStorage(u"S", kReadWrite, 0, 0, &sub), S_OK);
  IStream* s = nullptr;
  ASSERT_EQ(sub->CreateStream(u"X", kCreateWrite, 0, 0, &s), S_OK);
  sub->Release();
  // Allowed although X inside is still open, because only S itself has to be closed. The stream
  // object outlives its element, answers STG_E_REVERTED and still needs its Release.
  ASSERT_EQ(m_root->DestroyElement(u"S"), S_OK);
  ULONG n;
  EXPECT_EQ(s->Write("a", 1, &n), STG_E_REVERTED);
  s->Release();
}

TEST_F(StorageTest, CopyToAndMoveElementToCarryWholeTrees) {
  IStorage* sub = nullptr;
  ASSERT_EQ(m_root->CreateStorage(u"S", kReadWrite, 0, 0, &sub), S_OK);
  ASSERT_EQ(WriteStream(sub, u"X", Pattern(5000, 1)), S_OK);
  IStorage* deep = nullptr;
  ASSERT_EQ(sub->CreateStorage(u"D", kReadWrite, 0, 0, &deep), S_OK);
  ASSERT_EQ(WriteStream(deep, u"Y", Pattern(7, 2)), S_OK);
  deep->Release();
  sub->Release();
  ASSERT_EQ(WriteStream(m_root, u"Top", Pattern(9, 3)), S_OK);

  IStorage* other = nullptr;
  ASSERT_EQ(svy::StgCreateInMemory(&other), S_OK);
  ASSERT_EQ(m_root->CopyTo(0, nullptr, nullptr, other), S_OK);
  std::map<std::string, Bytes> a, b;
  ListTree(m_root, "", a);
  ListTree(other, "", b);
  // The listings hold paths, stream bytes and a mark for each storage, so equality covers the
  // nested storage D as well.
  EXPECT_TRUE(a == b);

  ASSERT_EQ(m_root->MoveElementTo(u"S", other, u"Moved", STGMOVE_MOVE), S_OK);
  IStorage* gone = nullptr;
  EXPECT_EQ(m_root->OpenStorage(u"S", nullptr, kRead, nullptr, 0, &gone), STG_E_FILENOTFOUND);
  // ListTree only adds or overwrites entries, so the earlier listing has to be emptied first.
  b.clear();
  ListTree(other, "", b);
  EXPECT_TRUE(b["Moved/D/Y"] == Pattern(7, 2));
  // STGMOVE_COPY leaves the source in place, unlike the move above, so both sides can be compared.
  ASSERT_EQ(m_root->MoveElementTo(u"Top", other, u"Copy", STGMOVE_COPY), S_OK);
  EXPECT_TRUE(ReadStream(m_root, u"Top") == ReadStream(other, u"Copy"));
  other->Release();
}

TEST_F(StorageTest, ReferencesCountAndInterfacesAnswer) {
  IStream* s = Create(u"S");
  EXPECT_EQ(s->AddRef(), 2u);
  void* p = nullptr;
  ASSERT_EQ(s->QueryInterface(IID_ISequentialStream, &p), S_OK);
  EXPECT_EQ(p, static_cast<ISequentialStream*>(s));
  // A refused query sets the pointer to null and adds no reference. The count is 3 from Create,
  // AddRef and the first query, hence 2, 1 and 0 below.
  EXPECT_EQ(s->QueryInterface(IID_IStorage, &p), E_NOINTERFACE);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(s->Release(), 2u);
  EXPECT_EQ(s->Release(), 1u);
  EXPECT_EQ(s->Release(), 0u);
  ASSERT_EQ(m_root->QueryInterface(IID_IUnknown, &p), S_OK);
  // Gives back the reference from the query, so that TearDown can bring the count to zero.
  EXPECT_EQ(m_root->Release(), 1u);
}

TEST_F(StorageTest, ARootReleasedLeavesItsElementsReverted) {
  IStream* s = Create(u"S");
  // Reaches zero with a stream still open, so an element does not keep its root alive; the stream
  // object itself remains valid until its own Release.
  EXPECT_EQ(m_root->Release(), 0u);
  m_root = nullptr;
  ULONG n;
  EXPECT_EQ(s->Write("a", 1, &n), STG_E_REVERTED);
  EXPECT_EQ(s->Release(), 0u);
}

}  // namespace
