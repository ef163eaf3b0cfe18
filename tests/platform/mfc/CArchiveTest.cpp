/*
 * Checks the archive's byte format and its behaviour on damaged input, in both directions. Store
 * runs a writer against a memory file and returns the bytes; LoadCause runs a reader over bytes
 * and reports the cause of an archive exception, or -1. Most tests compare stored bytes with
 * hand-written ones made by B and then load them again. Three small serialisable classes supply
 * plain objects, versioned objects and an owner of objects. The fixture tests use real files to
 * check the file position after loading and the survival of an old file when a save fails.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MfcTestUtil.h"
#include "mfc/CArchive.h"
#include "mfc/CByteArray.h"
#include "mfc/CDWordArray.h"
#include "mfc/CMapStringToString.h"
#include "mfc/CMemFile.h"
#include "mfc/CObArray.h"
#include "mfc/CStringArray.h"
#include "mfc/CStringList.h"
#include "mfc/CWordArray.h"
#include "mfc/WriteFailureHook.h"

namespace {

using svytest::ReadAll;
using svytest::TempDir;
using svytest::WriteAll;

// Sample object with a number and a text. Its class name and schema number are part of the
// expected bytes below, so changing either breaks those tests.
class CTestPoint : public CObject {
  DECLARE_SERIAL(CTestPoint)
 public:
  // DECLARE_SERIAL creates objects through the default constructor before Serialize fills them.
  CTestPoint() = default;
  CTestPoint(int x, CString name) : m_x(x), m_name(name) {}
  // The fields carry no names in the archive, so loading must follow the storing order exactly.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) ar << m_x << m_name;
    else ar >> m_x >> m_name;
  }
  int m_x = 0;
  CString m_name;
};
IMPLEMENT_SERIAL(CTestPoint, CObject, 1)

// Written by schema 1 and 2; reads both.
class CTestVersioned : public CObject {
  DECLARE_SERIAL(CTestVersioned)
 public:
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << m_a << m_b;
    } else {
      // Asked for before the fields, since it decides how many follow, and kept in a member so a
      // test can look at it after loading.
      m_schema = ar.GetObjectSchema();
      ar >> m_a;
      // A schema 1 object ends after m_a. Reading m_b anyway would swallow the next two bytes of
      // the archive, so it keeps its 0.
      if (m_schema >= 2) ar >> m_b;
    }
  }
  WORD m_a = 0, m_b = 0;
  UINT m_schema = 0;
};
// VERSIONABLE_SCHEMA lets Serialize see an older schema number instead of having the archive
// refuse it.
IMPLEMENT_SERIAL(CTestVersioned, CObject, VERSIONABLE_SCHEMA | 2)

// Owns the objects it reads, so a failure halfway leaks nothing.
class CTestOwner : public CObject {
  DECLARE_SERIAL(CTestOwner)
 public:
  // Deletes slot by slot, so a pointer held in two slots would be freed twice. Tests that add a
  // duplicate remove it before the owner goes.
  ~CTestOwner() override {
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) delete m_items[i];
  }
  void Serialize(CArchive& ar) override { m_items.Serialize(ar); }
  CObArray m_items;
};
IMPLEMENT_SERIAL(CTestOwner, CObject, 1)

using Bytes = std::string;

// Returns the bytes that the writer produces. Exceptions from the writer pass through to the
// caller.
Bytes Store(const std::function<void(CArchive&)>& write) {
  CMemFile f;
  {
    CArchive ar(&f, CArchive::store);
    write(ar);
    // Closing flushes the archive's buffer into the memory file; before that the data may be
    // incomplete.
    ar.Close();
  }
  return Bytes(reinterpret_cast<const char*>(f.GetData()), (size_t)f.GetLength());
}

// The cause of the CArchiveException that loading throws; -1 when none is thrown.
int LoadCause(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
  // The memory file works directly on the caller's buffer, so the bytes must outlive the archive.
  // The cast drops const, but the archive only loads.
  CMemFile f(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())), (UINT)bytes.size());
  CArchive ar(&f, CArchive::load);
  try {
    read(ar);
  } catch (CArchiveException* e) {
    // Copied first, because Delete frees the exception object.
    int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return -1;
}

// Loads a single value. A failed load is reported but does not stop the test, and v is then
// returned as it stands. Bytes left over after the value are not noticed.
template <class T>
T LoadOne(const Bytes& bytes) {
  T v{};
  EXPECT_EQ(LoadCause(bytes, [&](CArchive& ar) { ar >> v; }), -1);
  return v;
}

// Takes ints so that values such as 0xFF need no cast at each use. The list gives the length, so
// zero bytes are kept.
Bytes B(std::initializer_list<int> bytes) {
  Bytes s;
  for (int b : bytes) s += (char)b;
  return s;
}

// Lengths up to 254 take one byte. 0xFF announces a 16-bit length, and 0xFFFF in that place
// announces a 32-bit one. 65534 would fit 16 bits, but FF FE FF is the mark of a wide string, so
// it moves to the longer form. 70000 is 0x00011170, stored lowest byte first.
TEST(CArchive, StringLengthPrefixesAtTheirEdges) {
  struct Case {
    int len;
    Bytes prefix;
  } cases[] = {
      {0, B({0x00})},
      {254, B({0xFE})},
      {255, B({0xFF, 0xFF, 0x00})},
      {65533, B({0xFF, 0xFD, 0xFF})},
      {65534, B({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
      {70000, B({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
  };
  for (const auto& c : cases) {
    CString s(std::string((size_t)c.len, 'x'));
    Bytes bytes = Store([&](CArchive& ar) { ar << s; });
    ASSERT_EQ(bytes.size(), c.prefix.size() + (size_t)c.len) << c.len;
    EXPECT_EQ(bytes.substr(0, c.prefix.size()), c.prefix) << c.len;
    EXPECT_EQ(LoadOne<CString>(bytes), s) << c.len;
  }
  // The prefix counts bytes, not characters: two characters of two bytes each give 4.
  Bytes jp = Store([&](CArchive& ar) { ar << CString(SJIS("座標")); });
  EXPECT_EQ(jp, B({0x04, 0x8D, 0xC0, 0x95, 0x57}));
}

TEST(CArchive, ReadsTheWideStringFormAsShiftJis) {
  // 表 is U+8868, A is U+0041.
  EXPECT_EQ(LoadOne<CString>(B({0xFF, 0xFE, 0xFF, 0x02, 0x68, 0x88, 0x41, 0x00})), CString(SJIS("表A")));
  EXPECT_EQ(LoadOne<CString>(B({0xFF, 0xFE, 0xFF, 0x00})), CString());
  Bytes longWide = B({0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01});   // 300 characters
  for (int i = 0; i < 300; ++i) longWide += B({0x44, 0x30});  // い
  CString s = LoadOne<CString>(longWide);
  // Each of the 300 kana becomes two bytes, and GetLength counts bytes.
  EXPECT_EQ(s.GetLength(), 600);
  EXPECT_EQ(s.Left(2), CString(SJIS("い")));
}

TEST(CArchive, NumbersAreLittleEndian) {
  Bytes bytes = Store([](CArchive& ar) {
    // The casts choose the overload and with it the stored width: (short)-2 takes two bytes,
    // (int)-3 takes four.
    ar << (BYTE)0x12 << (WORD)0x3456 << (short)-2 << (int)-3 << (LONG)0x789ABCDE << (DWORD)0xF0E0D0C0;
    ar << 1.5f << -2.0 << (LONGLONG)-4 << (ULONGLONG)0x0102030405060708ULL;
  });
  EXPECT_EQ(bytes, B({0x12, 0x56, 0x34, 0xFE, 0xFF, 0xFD, 0xFF, 0xFF, 0xFF, 0xDE, 0xBC, 0x9A, 0x78, 0xC0, 0xD0,
                      0xE0, 0xF0, 0x00, 0x00, 0xC0, 0x3F, 0,    0,    0,    0,    0,    0,    0x00, 0xC0, 0xFC,
                      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 8,    7,    6,    5,    4,    3,    2,    1}));
  // No type is stored with a number, so the variables must repeat the widths and the order used
  // above.
  EXPECT_EQ(LoadCause(bytes,
                      [](CArchive& ar) {
                        BYTE b;
                        WORD w;
                        short s;
                        int i;
                        LONG l;
                        DWORD d;
                        float f;
                        double g;
                        LONGLONG ll;
                        ULONGLONG ull;
                        ar >> b >> w >> s >> i >> l >> d >> f >> g >> ll >> ull;
                        EXPECT_EQ(b, 0x12);
                        EXPECT_EQ(w, 0x3456);
                        EXPECT_EQ(s, -2);
                        EXPECT_EQ(i, -3);
                        EXPECT_EQ(l, 0x789ABCDE);
                        EXPECT_EQ(d, 0xF0E0D0C0u);
                        EXPECT_EQ(f, 1.5f);
                        EXPECT_EQ(g, -2.0);
                        EXPECT_EQ(ll, -4);
                        EXPECT_EQ(ull, 0x0102030405060708ULL);
                      }),
            -1);
}

TEST(CArchive, ObjectsCarryClassAndObjectTags) {
  CTestPoint a(1, "a"), b(2, "b");
  Bytes bytes = Store([&](CArchive& ar) { ar << &a << &b << &a << (CObject*)nullptr; });
  // The first object brings a new-class tag, schema 1, the name length 10 and the name. Classes
  // and objects share one numbering: the class gets 1, a gets 2, b gets 3. So b starts with
  // 0x8001, the class bit plus index 1, the second a is just index 2, and null is 0.
  Bytes expected = B({0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00}) + "CTestPoint" + B({1, 0, 0, 0, 1}) + "a" + B({0x01, 0x80}) +
                   B({2, 0, 0, 0, 1}) + "b" + B({0x02, 0x00}) + B({0x00, 0x00});
  EXPECT_EQ(bytes, expected);

  EXPECT_EQ(LoadCause(bytes,
                      [](CArchive& ar) {
                        CTestPoint *p1, *p2, *p3;
                        // Starts as a non-null value, so that reading null visibly changes it.
                        CObject* p4 = reinterpret_cast<CObject*>(1);
                        ar >> p1 >> p2 >> p3 >> p4;
                        ASSERT_NE(p1, nullptr);
                        ASSERT_NE(p2, nullptr);
                        EXPECT_EQ(p1->m_x, 1);
                        EXPECT_EQ(p1->m_name, "a");
                        EXPECT_EQ(p2->m_x, 2);
                        EXPECT_EQ(p3, p1);  // the same object, not a copy
                        EXPECT_EQ(p4, nullptr);
                        // p3 is the same object as p1, so two deletes free everything.
                        delete p1;
                        delete p2;
                      }),
            -1);
}

TEST(CArchive, BadClassesTagsAndSchemasRaiseArchiveExceptions) {
  // The bytes are built by hand, because a storing archive would not produce them. In the row
  // where an object index names a class, a valid object comes first: it gives its class number 1
  // and itself number 2, and then the tag 0x0001 asks for an object where a class stands.
  struct Case {
    const char* what;
    Bytes bytes;
    int cause;
  } cases[] = {
      {"unregistered class", B({0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00}) + "CNone", CArchiveException::badClass},
      {"class name too long", B({0xFF, 0xFF, 0x01, 0x00, 0x40, 0x00}) + std::string(64, 'C'),
       CArchiveException::badClass},
      {"wrong schema", B({0xFF, 0xFF, 0x02, 0x00, 0x0A, 0x00}) + "CTestPoint", CArchiveException::badSchema},
      {"class index never defined", B({0x05, 0x80}), CArchiveException::badIndex},
      {"object index never defined", B({0x07, 0x00}), CArchiveException::badIndex},
      {"object index naming a class",
       B({0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00}) + "CTestPoint" + B({1, 0, 0, 0, 0}) + B({0x01, 0x00}),
       CArchiveException::badIndex},
      {"truncated class name", B({0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00}) + "CTest", CArchiveException::endOfFile},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LoadCause(c.bytes,
                        [](CArchive& ar) {
                          // Two reads are needed for the row whose first object is valid. The
                          // unique_ptr frees that object when the second read throws.
                          std::unique_ptr<CObject> first(ar.ReadObject(nullptr));
                          std::unique_ptr<CObject> second(ar.ReadObject(nullptr));
                        }),
              c.cause)
        << c.what;
  }
  // A class other than the one asked for.
  CTestPoint p(1, "p");
  Bytes bytes = Store([&](CArchive& ar) { ar << &p; });
  EXPECT_EQ(LoadCause(bytes, [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CTestVersioned)); }),
            CArchiveException::badClass);
}

TEST(CArchive, AVersionableSchemaTellsTheObjectWhichItReads) {
  // A hand-made schema 1 object: name length 14, the name, and the single word 7 for m_a.
  Bytes v1 = B({0xFF, 0xFF, 0x01, 0x00, 0x0E, 0x00}) + "CTestVersioned" + B({0x07, 0x00});
  EXPECT_EQ(LoadCause(v1,
                      [](CArchive& ar) {
                        CTestVersioned* p;
                        ar >> p;
                        EXPECT_EQ(p->m_schema, 1u);
                        EXPECT_EQ(p->m_a, 7);
                        delete p;
                      }),
            -1);
  CTestVersioned cur;
  cur.m_a = 3;
  cur.m_b = 4;
  Bytes v2 = Store([&](CArchive& ar) { ar << &cur; });
  // The stored schema word is plain 2; the VERSIONABLE_SCHEMA flag does not reach the archive.
  EXPECT_EQ(v2, B({0xFF, 0xFF, 0x02, 0x00, 0x0E, 0x00}) + "CTestVersioned" + B({3, 0, 4, 0}));
  EXPECT_EQ(LoadCause(v2,
                      [](CArchive& ar) {
                        CTestVersioned* p;
                        ar >> p;
                        EXPECT_EQ(p->m_schema, 2u);
                        EXPECT_EQ(p->m_b, 4);
                        delete p;
                      }),
            -1);
}

TEST(CArchive, StoringAnObjectThatCannotBeSerialisedThrows) {
  CObArray notSerial;  // CObArray is serialisable, CFile is not
  CMemFile m;
  bool threw = false;
  try {
    // This raises a CNotSupportedException, not an archive exception, so the test catches
    // CException and checks the class itself.
    Store([&](CArchive& ar) { ar << static_cast<CObject*>(&m); });
  } catch (CException* e) {
    threw = e->IsKindOf(RUNTIME_CLASS(CNotSupportedException));
    e->Delete();
  }
  EXPECT_TRUE(threw);
}

// A count below 0xFFFF takes one word. 0xFFFF is the escape for a 32-bit count, so the value
// 0xFFFF itself must already use the long form.
TEST(CArchive, CountsAndArrayForms) {
  struct CountCase {
    DWORD_PTR n;
    Bytes bytes;
  } counts[] = {
      {0, B({0, 0})},
      {0xFFFE, B({0xFE, 0xFF})},
      {0xFFFF, B({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
      {0x12345678, B({0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12})},
  };
  for (const auto& c : counts) {
    Bytes bytes = Store([&](CArchive& ar) { ar.WriteCount(c.n); });
    EXPECT_EQ(bytes, c.bytes);
    EXPECT_EQ(LoadCause(bytes, [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), c.n); }), -1);
  }

  CDWordArray dw;
  dw.Add(1);
  dw.Add(0x80000000);
  CWordArray w;
  w.Add(0xABCD);
  CStringArray s;
  s.Add(SJIS("表"));
  s.Add("");
  Bytes bytes = Store([&](CArchive& ar) {
    dw.Serialize(ar);
    w.Serialize(ar);
    s.Serialize(ar);
  });
  // Three arrays in a row, each a count word followed by its elements: two of four bytes, one of
  // two bytes, and two strings with their own length bytes, the empty one being a single 0.
  EXPECT_EQ(bytes, B({2, 0, 1, 0, 0, 0, 0, 0, 0, 0x80, 1, 0, 0xCD, 0xAB, 2, 0, 2, 0x95, 0x5C, 0}));
  EXPECT_EQ(LoadCause(bytes,
                      [&](CArchive& ar) {
                        CDWordArray dw2;
                        CWordArray w2;
                        CStringArray s2;
                        dw2.Add(99);  // loading replaces what was there
                        dw2.Serialize(ar);
                        w2.Serialize(ar);
                        s2.Serialize(ar);
                        ASSERT_EQ(dw2.GetSize(), 2);
                        EXPECT_EQ(dw2[1], 0x80000000u);
                        ASSERT_EQ(w2.GetSize(), 1);
                        EXPECT_EQ(w2[0], 0xABCD);
                        ASSERT_EQ(s2.GetSize(), 2);
                        EXPECT_EQ(s2[0], CString(SJIS("表")));
                      }),
            -1);

  CByteArray big;
  big.SetSize(0xFFFF);
  big[0xFFFE] = 7;
  bytes = Store([&](CArchive& ar) { big.Serialize(ar); });
  // The escape word and the 32-bit count make 6 bytes before the 65535 elements.
  ASSERT_EQ(bytes.size(), 6u + 0xFFFF);
  EXPECT_EQ(bytes.substr(0, 6), B({0xFF, 0xFF, 0xFF, 0xFF, 0, 0}));
  EXPECT_EQ(LoadCause(bytes,
                      [&](CArchive& ar) {
                        CByteArray b2;
                        b2.Serialize(ar);
                        ASSERT_EQ(b2.GetSize(), 0xFFFF);
                        EXPECT_EQ(b2[0xFFFE], 7);
                      }),
            -1);
}

TEST(CArchive, CollectionsOfObjectsAndMapsRoundTrip) {
  CTestOwner owner;
  owner.m_items.Add(new CTestPoint(5, SJIS("点")));
  // The same pointer again: it is stored as an index, so after loading both slots must hold one
  // object.
  owner.m_items.Add(owner.m_items[0]);
  owner.m_items.Add(nullptr);
  CStringList list;
  list.AddTail("x");
  list.AddTail(SJIS("表"));
  CMapStringToString map;
  map["k"] = "v";
  Bytes bytes = Store([&](CArchive& ar) {
    ar << &owner;
    list.Serialize(ar);
    map.Serialize(ar);
  });
  EXPECT_EQ(LoadCause(bytes,
                      [&](CArchive& ar) {
                        CTestOwner* o;
                        ar >> o;
                        ASSERT_EQ(o->m_items.GetSize(), 3);
                        EXPECT_EQ(o->m_items[0], o->m_items[1]);
                        EXPECT_EQ(o->m_items[2], nullptr);
                        EXPECT_EQ(static_cast<CTestPoint*>(o->m_items[0])->m_name, CString(SJIS("点")));
                        o->m_items.RemoveAt(1);  // the owner deletes each item once
                        delete o;
                        CStringList l2;
                        l2.Serialize(ar);
                        ASSERT_EQ(l2.GetCount(), 2);
                        EXPECT_EQ(l2.GetTail(), CString(SJIS("表")));
                        CMapStringToString m2;
                        m2.Serialize(ar);
                        CString v;
                        EXPECT_TRUE(m2.Lookup("k", v));
                        EXPECT_EQ(v, "v");
                      }),
            -1);
  // The owner still holds the first point twice; without this its destructor would delete it
  // twice.
  owner.m_items.RemoveAt(1);
}

// Every prefix of a valid archive fails with endOfFile, and leaks nothing.
TEST(CArchive, ATruncatedArchiveRaisesEndOfFile) {
  CTestOwner owner;
  owner.m_items.Add(new CTestPoint(5, CString(std::string(300, 'p'))));
  owner.m_items.Add(new CTestPoint(6, "q"));
  CDWordArray dw;
  dw.SetSize(3);
  // The long string, the count, nested objects, an array and a double put different readers at the
  // end of the shortened data.
  Bytes full = Store([&](CArchive& ar) {
    ar << CString(std::string(70000, 's'));
    ar.WriteCount(3);
    ar << &owner;
    dw.Serialize(ar);
    ar << 1.0;
  });
  auto readAll = [](CArchive& ar) {
    CString s;
    ar >> s;
    ar.ReadCount();
    CTestOwner* o = nullptr;
    ar >> o;
    // Not reached when reading the owner throws; o has then not been handed over.
    delete o;
    CDWordArray d;
    d.Serialize(ar);
    double x;
    ar >> x;
  };
  EXPECT_EQ(LoadCause(full, readAll), -1);
  // The string takes 7 + 70000 bytes, so 70006 cuts its last byte and 70007 leaves nothing for the
  // count. 70010 falls inside the owner's tag, 70020 inside its class name, 70300 and 70340 inside
  // the 300-letter text. The last two cut the DWORD array and the final double.
  for (size_t cut : {0ul, 1ul, 3ul, 6ul, 100ul, 70006ul, 70007ul, 70010ul, 70020ul, 70300ul, 70340ul, full.size() - 13,
                     full.size() - 1}) {
    ASSERT_LT(cut, full.size());
    EXPECT_EQ(LoadCause(full.substr(0, cut), readAll), CArchiveException::endOfFile) << cut;
  }
}

TEST(CArchive, LengthsBeyondTheDataFailBeforeAllocating) {
  struct Case {
    const char* what;
    Bytes bytes;
    // A reader per row, since the claimed length may belong to a string, an array or a map.
    std::function<void(CArchive&)> read;
  } cases[] = {
      {"string of 2 GB", B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b', 'c'}),
       [](CArchive& ar) {
         CString s;
         ar >> s;
       }},
      {"string of 2^63", B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0x80}),
       [](CArchive& ar) {
         CString s;
         ar >> s;
       }},
      {"wide string of 2^62",
       B({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F}),
       [](CArchive& ar) {
         CString s;
         ar >> s;
       }},
      {"array of 2^28 values", B({0xFF, 0xFF, 0x00, 0x00, 0x00, 0x10, 1, 2, 3, 4}),
       [](CArchive& ar) {
         // The count asks for 2^28 values of four bytes, which is 1 GB, while four bytes are
         // present.
         CDWordArray a;
         a.Serialize(ar);
       }},
      {"string array of 70000", B({0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00, 0, 0, 0}),
       [](CArchive& ar) {
         // Even an empty string takes one length byte, so 70000 strings cannot fit in the three
         // bytes left.
         CStringArray a;
         a.Serialize(ar);
       }},
      {"object array of 2^31", B({0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80, 0, 0}),
       [](CArchive& ar) {
         CObArray a;
         a.Serialize(ar);
       }},
      {"map of 1000", B({0xE8, 0x03, 0, 0, 0}),
       [](CArchive& ar) {
         CMapStringToString m;
         m.Serialize(ar);
       }},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadCause(c.bytes, c.read), CArchiveException::endOfFile) << c.what;
}

class CArchiveFileTest : public ::testing::Test {
 protected:
  // The hook is set globally, not per file, so it must be cleared even when a test ends early.
  void TearDown() override { svy::SetFileWriteFailureHook(0); }
  TempDir dir;
};

// After a loading archive closes, its file stands right after the last byte it handed out.
TEST_F(CArchiveFileTest, ClosingALoadingArchiveHandsBackItsReadAhead) {
  // The consumed sizes lie just below, at and just above 4096, the default buffer size of an MFC
  // archive, where reading ahead is most likely to miscount.
  Bytes data;
  for (int i = 0; i < 9000; ++i) data += (char)(i * 7);
  WriteAll(dir.Os("data.bin"), data);
  struct Case {
    size_t fileSize, consumed;
    bool block;
  } cases[] = {
      {100, 10, false},   {9000, 4095, false}, {9000, 4096, false}, {9000, 4097, false}, {9000, 4095, true},
      {9000, 4096, true}, {9000, 4097, true},  {9000, 9000, false}, {100, 0, false},
  };
  for (const auto& c : cases) {
    WriteAll(dir.Os("data.bin"), data.substr(0, c.fileSize));
    CFile f(dir.Module("data.bin"), CFile::modeRead);
    {
      CArchive ar(&f, CArchive::load);
      Bytes got(c.consumed, '\0');
      // One block read and many single-byte reads take different ways through the buffer, so both
      // are tried.
      if (c.block) {
        ASSERT_EQ(ar.Read(got.data(), (UINT)c.consumed), c.consumed);
      } else {
        for (size_t i = 0; i < c.consumed; ++i) {
          BYTE b;
          ar >> b;
          got[i] = (char)b;
        }
      }
      EXPECT_EQ(got, data.substr(0, c.consumed));
      ar.Close();
    }
    // The archive is closed but the file is still open, so its position can be asked for.
    EXPECT_EQ(f.GetPosition(), c.consumed) << c.fileSize << "/" << c.consumed << (c.block ? " block" : "");
  }

  // Flush while loading does the same, and reading goes on from there.
  WriteAll(dir.Os("data.bin"), data.substr(0, 100));
  CFile f(dir.Module("data.bin"), CFile::modeRead);
  CArchive ar(&f, CArchive::load);
  DWORD first, second;
  ar >> first;
  ar.Flush();
  // The archive may have buffered all 100 bytes, but four were handed out, so the file must go
  // back to 4.
  EXPECT_EQ(f.GetPosition(), 4u);
  ar >> second;
  DWORD want;
  std::memcpy(&want, data.data() + 4, 4);
  EXPECT_EQ(second, want);
  ar.Close();
  EXPECT_EQ(f.GetPosition(), 8u);
}

TEST_F(CArchiveFileTest, AnArchiveSaveThatFailsHalfwayLeavesTheOldFile) {
  Bytes old = Store([](CArchive& ar) { ar << CString("the old document"); });
  WriteAll(dir.Os(SJIS("図面.dat")), old);
  svy::SetFileWriteFailureHook(2);
  bool failed = false;
  try {
    CFile f(dir.Module(SJIS("図面.dat")), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&f, CArchive::store);
    // 20000 bytes are several times the default buffer, so data goes to the file before Close and
    // the failure can strike halfway.
    for (int i = 0; i < 5000; ++i) ar << (DWORD)i;
    ar.Close();
    f.Close();
  } catch (CException* e) {
    failed = e->IsKindOf(RUNTIME_CLASS(CFileException));
    e->Delete();
  }
  EXPECT_TRUE(failed);
  EXPECT_EQ(ReadAll(dir.Os(SJIS("図面.dat"))), old);
  // A single entry means that the failed save left no temporary file beside the old one.
  EXPECT_EQ(dir.Entries().size(), 1u);

  // Without the hook the same save replaces the file.
  svy::SetFileWriteFailureHook(0);
  {
    CFile f(dir.Module(SJIS("図面.dat")), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&f, CArchive::store);
    for (int i = 0; i < 5000; ++i) ar << (DWORD)i;
    ar.Close();
    f.Close();
  }
  EXPECT_EQ(ReadAll(dir.Os(SJIS("図面.dat"))).size(), 20000u);
}

TEST(CArchive, TextLinesAndByteBlocks) {
  Bytes bytes = Store([](CArchive& ar) {
    // WriteString writes the bare characters without a length prefix.
    ar.WriteString(SJIS("一行目\r\n"));
    ar.WriteString("two\nthree\rfour");
    // The length is given explicitly because the block starts with a zero byte.
    ar.Write("\0\1", 2);
  });
  EXPECT_EQ(bytes, std::string(SJIS("一行目")) + "\r\ntwo\nthree\rfour" + std::string("\0\1", 2));
  // The two binary bytes are cut off so that just text remains for ReadString.
  EXPECT_EQ(LoadCause(bytes.substr(0, bytes.size() - 2),
                      [](CArchive& ar) {
                        CString line;
                        std::vector<std::string> lines;
                        while (ar.ReadString(line)) lines.push_back(line.str());
                        // CR LF, LF and a lone CR each end one line and are dropped; the last line
                        // counts although nothing ends it.
                        EXPECT_EQ(lines, (std::vector<std::string>{SJIS("一行目"), "two", "three", "four"}));
                      }),
            -1);
  EXPECT_EQ(LoadCause(bytes,
                      [](CArchive& ar) {
                        // Four bytes of text plus the terminator. The limit counts bytes, so the
                        // first two characters come back.
                        char buf[5];
                        EXPECT_STREQ(ar.ReadString(buf, 4), "\x88\xEA\x8D\x73");
                      }),
            -1);
  // Reading from a storing archive and writing to a loading one are refused.
  CMemFile m;
  CArchive st(&m, CArchive::store);
  EXPECT_THROW(
      {
        try {
          BYTE b;
          st >> b;
        } catch (CArchiveException* e) {
          EXPECT_EQ(e->m_cause, CArchiveException::writeOnly);
          // EXPECT_THROW cannot look inside a thrown pointer, so the cause is checked here, the
          // exception is freed, and an int is thrown to show that this path was taken.
          e->Delete();
          throw 1;
        }
      },
      int);
}

}  // namespace
