// Archives over streams: where a loading archive leaves the stream, what a storing
// one writes, and who releases the stream.
#include <gtest/gtest.h>

#include <functional>

#include "OleTestUtil.h"
#include "mfc/CArchive.h"
#include "ole/COleStreamFile.h"
#include "ole/StreamArchive.h"

using namespace oletest;

namespace {

// Each test gets its own storage in memory, and the streams are made in it under the fixed name
// "S".
class StreamFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(svy::StgCreateInMemory(&m_root), S_OK); }
  void TearDown() override { m_root->Release(); }

  // A fresh stream of `size` pattern bytes, positioned at `at`.
  IStream* Stream(size_t size, uint64_t at = 0) {
    // STGM_CREATE replaces an earlier "S", so a test may call this in a loop once it has released
    // the stream before. The caller owns the one reference returned.
    IStream* s = nullptr;
    EXPECT_EQ(m_root->CreateStream(u"S", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s), S_OK);
    Bytes b = Pattern(size, 3);
    ULONG w = 0;
    if (size) s->Write(b.data(), (ULONG)size, &w);
    Seek(s, at);
    return s;
  }
  static void Seek(IStream* s, uint64_t at) {
    LARGE_INTEGER mv;
    mv.QuadPart = (LONGLONG)at;
    s->Seek(mv, STREAM_SEEK_SET, nullptr);
  }
  static uint64_t Pos(IStream* s) {
    // A move of zero from the current place changes nothing but reports the position.
    LARGE_INTEGER zero{};
    ULARGE_INTEGER pos{};
    s->Seek(zero, STREAM_SEEK_CUR, &pos);
    return pos.QuadPart;
  }
  IStorage* m_root = nullptr;
};

// The cause of the CFileException the call throws, -1 when it throws none.
template <class F>
int FileCause(F f) {
  // MFC throws exceptions by pointer and the catcher must Delete them, so the cause is copied out
  // first. Other exception types pass through.
  try {
    f();
  } catch (CFileException* e) {
    int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return -1;
}

// What the archive reads, and how many bytes that is.
struct Consume {
  const char* what;
  std::function<void(CArchive&)> read;
  uint64_t bytes;
};

// A loading archive fills its buffer ahead of what is asked for, so the stream runs past the bytes
// consumed. Flush or Close must seek it back by the unread rest. The cases sit around the buffer
// size of 4096, where that rest is empty, one byte short or freshly refilled.
TEST_F(StreamFileTest, ALoadingArchiveLeavesTheStreamBehindItsLastByte) {
  const Consume cases[] = {
      {"10 bytes of 100",
       [](CArchive& ar) {
         BYTE b[10];
         ar.Read(b, 10);
       },
       10},
      {"one byte short of the buffer",
       [](CArchive& ar) {
         std::vector<BYTE> b(4095);
         ar.Read(b.data(), 4095);
       },
       4095},
      {"the whole buffer in one read",
       [](CArchive& ar) {
         std::vector<BYTE> b(4096);
         ar.Read(b.data(), 4096);
       },
       4096},
      {"the buffer byte by byte",
       [](CArchive& ar) {
         BYTE b;
         for (int i = 0; i < 4096; ++i) ar >> b;
       },
       4096},
      {"one byte past the buffer",
       [](CArchive& ar) {
         BYTE b;
         for (int i = 0; i < 4097; ++i) ar >> b;
       },
       4097},
      {"values across the buffer edge",
       [](CArchive& ar) {
         // After 4093 bytes three are left before the edge at 4096, so the DWORD takes three from
         // one filling and one from the next.
         std::vector<BYTE> b(4093);
         ar.Read(b.data(), 4093);
         DWORD d;
         double x;
         ar >> d >> x;  // the DWORD straddles the edge
       },
       4093 + 4 + 8},
      {"a small read, then a large one",
       [](CArchive& ar) {
         // Ten bytes leave a partly used buffer, and the 9000 that follow are more than a whole
         // one, so the read must join the buffered rest to what comes from the stream.
         std::vector<BYTE> b(9000);
         ar.Read(b.data(), 10);
         ar.Read(b.data(), 9000);
       },
       9010},
  };
  for (bool explicitClose : {false, true}) {
    for (const auto& c : cases) {
      const uint64_t start = 7;  // an archive starts where the stream stands
      // Both sizes leave bytes unread behind the archive's last one, for instance 100 against 7 +
      // 10, so reading ahead would show in the position.
      IStream* s = Stream(c.bytes < 90 ? 100 : 20000, start);
      {
        COleStreamFile f;
        f.Attach(s);
        CArchive ar(&f, CArchive::load, 4096);
        c.read(ar);
        if (explicitClose) ar.Close();
        else ar.Flush();
        EXPECT_EQ(Pos(s), start + c.bytes) << c.what;
        // The archive is destroyed after this, when the file has no stream any more. Flush or
        // Close must therefore have left it nothing to give back, and the second position check
        // confirms that no further move took place.
        f.Detach();
      }
      EXPECT_EQ(Pos(s), start + c.bytes) << c.what;
      // Release returns the references left, so 0 means that neither the file nor the archive kept
      // one.
      EXPECT_EQ(s->Release(), 0u) << c.what;  // never released by the file
    }
  }
}

// The document's own sequence: an archive of an object, destroyed without an explicit
// close, then the next item read straight from the stream.
TEST_F(StreamFileTest, TheNextItemIsReadWhereTheArchiveStopped) {
  IStream* s = Stream(0);
  {
    // The archive is declared after the file and so destroyed before it, which lets its destructor
    // write the buffer out while the stream is still attached.
    COleStreamFile f(s);
    CArchive ar(&f, CArchive::store, 4096);
    ar << (WORD)189 << (DWORD)0x12345678 << CString(SJIS("座標")) << 2.5;
  }
  const char text[] = "{0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9}";
  // The length leaves out the terminating zero that sizeof counts.
  DWORD n = (DWORD)(sizeof text - 1);
  ULONG w;
  s->Write(&n, 4, &w);
  s->Write(text, n, &w);
  Seek(s, 0);
  {
    // The whole stream is much shorter than the buffer, so the first filling can swallow the item
    // behind the object too. The raw reads below work only if the archive's destructor gives those
    // bytes back.
    COleStreamFile f(s);
    CArchive ar(&f, CArchive::load, 4096);
    WORD schema;
    DWORD d;
    CString str;
    double x;
    ar >> schema >> d >> str >> x;
    EXPECT_EQ(schema, 189);
    EXPECT_EQ(d, 0x12345678u);
    EXPECT_EQ(str, SJIS("座標"));
    EXPECT_EQ(x, 2.5);
  }
  DWORD len = 0;
  ULONG r = 0;
  ASSERT_EQ(s->Read(&len, 4, &r), S_OK);
  ASSERT_EQ(len, n);
  std::string got(len, '\0');
  s->Read(got.data(), len, &r);
  EXPECT_EQ(got, text);
  EXPECT_EQ(s->Release(), 0u);
}

TEST_F(StreamFileTest, AStoringArchiveWritesFromTheStreamsPosition) {
  // The stream holds five bytes and stands at their end, so the archive must append: 5 + 4 + 5000
  // gives 5009.
  IStream* s = Stream(5, 5);
  Bytes big = Pattern(5000, 8);
  {
    COleStreamFile f;
    f.Attach(s);
    CArchive ar(&f, CArchive::store, 4096);
    ar << (DWORD)7;
    // The block is larger than the buffer, while the DWORD before it is still waiting there. The
    // DWORD has to go out first to land at offset 5, with the block from offset 9.
    ar.Write(big.data(), (UINT)big.size());
  }
  EXPECT_EQ(Pos(s), 5u + 4 + 5000);
  // The stream was opened for exclusive use, so it is let go before ReadStream opens it by name.
  s->Release();
  Bytes all = ReadStream(m_root, u"S");
  ASSERT_EQ(all.size(), 5009u);
  EXPECT_TRUE(Bytes(all.begin(), all.begin() + 5) == Pattern(5, 3));
  EXPECT_EQ(all[5], 7);
  EXPECT_TRUE(Bytes(all.begin() + 9, all.end()) == big);
}

TEST_F(StreamFileTest, ATruncatedStreamThrowsAndStaysTheCallers) {
  // Three bytes cannot fill a DWORD, so the read must end in endOfFile and not in a partial value.
  IStream* s = Stream(3);
  COleStreamFile f;
  f.Attach(s);
  bool thrown = false;
  try {
    // Inside the try, so that the archive is destroyed during unwinding while f still has its
    // stream.
    CArchive ar(&f, CArchive::load, 4096);
    DWORD d;
    ar >> d;
  } catch (CArchiveException* e) {
    thrown = e->m_cause == CArchiveException::endOfFile;
    e->Delete();
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(f.Detach(), s);
  EXPECT_EQ(s->Release(), 0u);
}

TEST_F(StreamFileTest, StreamsOpenedByNameAreReleasedOnClose) {
  COleStreamFile f;
  CFileException e;
  ASSERT_TRUE(
      f.CreateStream(m_root, SJIS("図面種別"), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &e));
  f.Write("abc", 3);
  EXPECT_EQ(f.GetLength(), 3u);
  EXPECT_EQ(f.GetFilePath(), SJIS("図面種別"));
  // A stream the file opened by name belongs to the file, so Close releases it. One handed over
  // with Attach is left to its owner.
  f.Close();
  EXPECT_EQ(f.GetStream(), nullptr);
  // the element is no longer open, and holds what was written
  EXPECT_TRUE(ReadStream(m_root, u"図面種別") == (Bytes{'a', 'b', 'c'}));

  ASSERT_TRUE(f.OpenStream(m_root, SJIS("図面種別"), CFile::modeRead | CFile::shareExclusive, &e));
  char buf[8];
  EXPECT_EQ(f.Read(buf, sizeof buf), 3u);
  EXPECT_EQ(FileCause([&] { f.Write("x", 1); }), CFileException::accessDenied);  // opened for reading
  f.Seek(1, CFile::begin);
  EXPECT_EQ(f.GetPosition(), 1u);
  EXPECT_EQ(f.SeekToEnd(), 3u);

  // modeNoTruncate opens what is there; without it the stream starts empty
  COleStreamFile g;
  EXPECT_FALSE(
      g.CreateStream(m_root, SJIS("図面種別"), CFile::modeCreate | CFile::modeWrite | CFile::modeNoTruncate, &e));
  EXPECT_EQ(e.m_cause, CFileException::accessDenied);  // still open in f
  f.Close();
  ASSERT_TRUE(
      g.CreateStream(m_root, SJIS("図面種別"), CFile::modeCreate | CFile::modeReadWrite | CFile::modeNoTruncate, &e));
  EXPECT_EQ(g.GetLength(), 3u);
  g.Close();
  // Without modeNoTruncate the same call empties the stream, so the length goes from 3 to 0.
  ASSERT_TRUE(g.CreateStream(m_root, SJIS("図面種別"), CFile::modeCreate | CFile::modeReadWrite, &e));
  EXPECT_EQ(g.GetLength(), 0u);
  g.Close();

  EXPECT_FALSE(g.OpenStream(m_root, "Missing", CFile::modeRead, &e));
  EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
  // m_cause gives the general MFC reason, while m_lOsError keeps the storage code itself.
  EXPECT_EQ(e.m_lOsError, STG_E_FILENOTFOUND);
}

TEST_F(StreamFileTest, AStreamFailureThrowsAFileException) {
  COleStreamFile f;
  EXPECT_EQ(FileCause([&] { f.GetLength(); }), CFileException::invalidFile);  // nothing attached
  IStream* s = Stream(10, 0);
  f.Attach(s);
  EXPECT_EQ(FileCause([&] { f.Seek(-1, CFile::begin); }), CFileException::badSeek);
  f.Close();  // lets go of an attached stream without releasing it
  EXPECT_EQ(f.GetStream(), nullptr);
  EXPECT_EQ(s->Release(), 0u);
}

}  // namespace

// One load or store through the helper: its result, where the stream is left, and that
// the stream stays the caller's whatever the body did.
TEST_F(StreamFileTest, ALoadThroughTheHelperGivesTheBodysResultAndStopsAfterItsBytes) {
  struct Case {
    const char* what;
    size_t size;  // bytes in the stream, which stands at 2
    // The bodies are lambdas of different types, some with no result, so each call is wrapped to
    // give the table one signature.
    std::function<int(IStream*)> load;
    int result;
    uint64_t pos;  // where the stream stands after
  };
  // A body without a result counts as 1, a returned number is passed on, and an archive exception
  // becomes 0. Positions count from 2: two DWORDs end at 10, a WORD at 4, a BYTE at 3. In the
  // six-byte stream the first DWORD uses up the last four bytes and the second one fails at 6.
  const Case cases[] = {
      {"a body of no result", 100,
       [](IStream* s) {
         return svy::LoadFromStream(s, [](CArchive& ar) {
           DWORD d;
           ar >> d >> d;
         });
       },
       1, 10},
      {"a body that finds a fault", 100,
       [](IStream* s) {
         return svy::LoadFromStream(s, [](CArchive& ar) {
           WORD w;
           ar >> w;
           return 0;
         });
       },
       0, 4},
      {"a body that says 1", 100,
       [](IStream* s) {
         return svy::LoadFromStream(s, [](CArchive& ar) {
           BYTE b;
           ar >> b;
           return 1;
         });
       },
       1, 3},
      {"a stream that ends early", 6,
       [](IStream* s) {
         return svy::LoadFromStream(s, [](CArchive& ar) {
           DWORD d;
           ar >> d >> d;
         });
       },
       0, 6},
  };
  for (const Case& c : cases) {
    IStream* s = Stream(c.size, 2);
    EXPECT_EQ(c.load(s), c.result) << c.what;
    EXPECT_EQ(Pos(s), c.pos) << c.what;
    EXPECT_EQ(s->Release(), 0u) << c.what;  // attached for the call only
  }
  // A null stream gives 0 without the body being run.
  bool called = false;
  EXPECT_EQ(svy::LoadFromStream(nullptr, [&](CArchive&) { called = true; }), 0);
  EXPECT_FALSE(called);
}

TEST_F(StreamFileTest, AStoreThroughTheHelperThatThrowsWritesNothing) {
  IStream* s = Stream(3, 3);
  EXPECT_EQ(svy::StoreToStream(s, [](CArchive& ar) { ar << (DWORD)0x04030201 << (BYTE)5; }), 1);
  EXPECT_EQ(Pos(s), 8u);
  EXPECT_EQ(svy::StoreToStream(s,
                               [](CArchive& ar) {
                                 // This value is still in the archive's buffer when the exception
                                 // comes. The helper must drop the buffer and not flush it, or the
                                 // position would move from 8 to 12.
                                 ar << (DWORD)9;
                                 AfxThrowArchiveException(CArchiveException::genericException);
                               }),
            0);
  EXPECT_EQ(Pos(s), 8u);
  EXPECT_EQ(s->Release(), 0u);
  Bytes want = Pattern(3, 3);
  // 0x04030201 is stored low byte first, hence 1, 2, 3, 4, and then the single 5.
  for (BYTE b : {1, 2, 3, 4, 5}) want.push_back(b);
  EXPECT_TRUE(ReadStream(m_root, u"S") == want);
}
