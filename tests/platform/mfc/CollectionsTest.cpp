/*
 * Exercises the array, list and map classes: growth, insertion and removal, the typed wrappers,
 * and iteration by POSITION. Misuse such as a bad index or an empty list is expected to throw
 * CInvalidArgException, while a search that finds nothing answers null or false. The last test
 * compares the order a map reports for a key with the order in which the iteration meets it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "mfc/CDWordArray.h"
#include "mfc/CMapStringToPtr.h"
#include "mfc/CMapStringToString.h"
#include "mfc/CMapWordToPtr.h"
#include "mfc/CObArray.h"
#include "mfc/CObList.h"
#include "mfc/CPtrList.h"
#include "mfc/CStringArray.h"
#include "mfc/CStringList.h"
#include "mfc/CTypedPtrArray.h"

namespace {

// Runs f and tells whether it threw a CInvalidArgException. The exceptions are thrown as pointers,
// so the caught object must be deleted, and its class has to be asked before that. No exception,
// or another CException, gives false.
template <class F>
bool ThrowsInvalidArg(F f) {
  try {
    f();
  } catch (CException* e) {
    bool ok = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
    e->Delete();
    return ok;
  }
  return false;
}

// Copies the elements for comparison. An empty array has a null data pointer and size 0, which
// makes an empty range.
std::vector<DWORD> Items(const CDWordArray& a) { return std::vector<DWORD>(a.GetData(), a.GetData() + a.GetSize()); }

TEST(CArray, GrowsInsertsAndRemoves) {
  CDWordArray a;
  a.SetSize(3, 16);
  EXPECT_EQ(Items(a), (std::vector<DWORD>{0, 0, 0}));
  a[1] = 5;
  // Add answers the index of the new element, here the old size 3.
  EXPECT_EQ(a.Add(9), 3);
  // Puts two copies of 7 before index 1: 0,5,0,9 becomes 0,7,7,5,0,9.
  a.InsertAt(1, 7, 2);
  EXPECT_EQ(Items(a), (std::vector<DWORD>{0, 7, 7, 5, 0, 9}));
  a.InsertAt(8, 4);  // past the end: grows, the gap is zero
  EXPECT_EQ(Items(a), (std::vector<DWORD>{0, 7, 7, 5, 0, 9, 0, 0, 4}));
  // Removes three elements from index 1 on, the two 7s and the 5.
  a.RemoveAt(1, 3);
  EXPECT_EQ(Items(a), (std::vector<DWORD>{0, 0, 9, 0, 0, 4}));
  a.SetAtGrow(7, 1);
  EXPECT_EQ(a.GetUpperBound(), 7);
  a.SetSize(2);
  EXPECT_EQ(Items(a), (std::vector<DWORD>{0, 0}));
  CDWordArray b;
  b.Add(3);
  // Append answers the index where the added elements start, which is the old size 2.
  EXPECT_EQ(a.Append(b), 2);
  b.Copy(a);
  EXPECT_EQ(Items(b), (std::vector<DWORD>{0, 0, 3}));
  a.RemoveAll();
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.GetData(), nullptr);
}

TEST(CArray, AnIndexOutOfRangeThrowsInvalidArg) {
  CDWordArray a;
  a.SetSize(2);
  const CDWordArray& ca = a;
  EXPECT_TRUE(ThrowsInvalidArg([&] { a.GetAt(2); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { a.GetAt(-1); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { ca[2]; }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { a[2] = 1; }));
  // SetAt does not grow the array; that is left to SetAtGrow.
  EXPECT_TRUE(ThrowsInvalidArg([&] { a.SetAt(5, 1); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { a.ElementAt(2); }));
  // The start is valid, but 1 + 2 reaches past the size of 2.
  EXPECT_TRUE(ThrowsInvalidArg([&] { a.RemoveAt(1, 2); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { a.RemoveAt(-1); }));
  // The cast makes the zero an element value; a bare 0 could also stand for a null pointer.
  EXPECT_TRUE(ThrowsInvalidArg([&] { a.InsertAt(-1, DWORD(0)); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { a.SetSize(-1); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { a.SetAtGrow(-1, DWORD(0)); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { a.Append(a); }));
  // None of the refused calls changed the size.
  EXPECT_EQ(a.GetSize(), 2);
}

TEST(CArray, StringsAndTypedPointers) {
  CStringArray s;
  s.Add("a");
  s.Add(CString(SJIS("座標")));
  s.InsertAt(0, "z");
  EXPECT_EQ(s[0], "z");
  EXPECT_EQ(s.GetAt(2), CString(SJIS("座標")));
  // The argument refers into the array's own storage, so its value must survive if adding moves
  // that storage.
  s.Add(s[0]);  // an element of the array itself
  EXPECT_EQ(s[3], "z");

  struct CItem : CObject {
    int n;
    explicit CItem(int v) : n(v) {}
  };
  CItem i1(1), i2(2);
  CTypedPtrArray<CObArray, CItem*> t;
  t.Add(&i1);
  t.Add(&i2);
  EXPECT_EQ(t[1]->n, 2);
  t.ElementAt(0) = &i2;
  EXPECT_EQ(t.GetAt(0), &i2);
  EXPECT_TRUE(ThrowsInvalidArg([&] { t.GetAt(2); }));

  CTypedPtrList<CObList, CItem*> tl;
  tl.AddTail(&i1);
  tl.AddHead(&i2);
  // GetNext answers the element at pos and then moves pos on, so i2, added at the head, comes
  // first.
  POSITION pos = tl.GetHeadPosition();
  EXPECT_EQ(tl.GetNext(pos)->n, 2);
  EXPECT_EQ(tl.GetNext(pos)->n, 1);
  EXPECT_EQ(tl.Find(&i1), tl.GetTailPosition());

  CTypedPtrMap<CMapStringToPtr, CString, CItem*> tm;
  tm.SetAt("one", &i1);
  tm["two"] = &i2;
  CItem* found = nullptr;
  EXPECT_TRUE(tm.Lookup("two", found));
  EXPECT_EQ(found, &i2);
  int count = 0;
  // GetNextAssoc sets mp to null after the last entry, which ends the loop. The order of the
  // entries is left open, so the value is checked against its key.
  for (POSITION mp = tm.GetStartPosition(); mp; ++count) {
    CString k;
    CItem* v;
    tm.GetNextAssoc(mp, k, v);
    EXPECT_EQ(v, k == "one" ? &i1 : &i2);
  }
  EXPECT_EQ(count, 2);
}

TEST(CList, PositionsSurviveOtherChanges) {
  CStringList l;
  POSITION b = l.AddTail("b");
  l.AddHead("a");
  POSITION d = l.AddTail("d");
  l.InsertBefore(d, "c");
  l.InsertAfter(d, "e");
  std::string all;
  for (POSITION pos = l.GetHeadPosition(); pos;) all += l.GetNext(pos).GetString();
  EXPECT_EQ(all, "abcde");
  // Removing b leaves the position d usable, as the next line shows. The list is now a, c, d, e.
  l.RemoveAt(b);
  EXPECT_EQ(l.GetAt(d), "d");
  EXPECT_EQ(l.Find("c"), l.FindIndex(1));
  // The search starts after the given position, so the head itself is not found.
  EXPECT_EQ(l.Find("a", l.GetHeadPosition()), nullptr);
  // An index past the end answers null and does not throw.
  EXPECT_EQ(l.FindIndex(4), nullptr);
  EXPECT_EQ(l.RemoveHead(), "a");
  EXPECT_EQ(l.RemoveTail(), "e");
  all.clear();
  for (POSITION pos = l.GetTailPosition(); pos;) all += l.GetPrev(pos).GetString();
  EXPECT_EQ(all, "dc");
  EXPECT_EQ(l.GetCount(), 2);
  l.RemoveAll();
  EXPECT_TRUE(ThrowsInvalidArg([&] { l.GetHead(); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { l.RemoveTail(); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] {
    POSITION p = nullptr;
    l.GetNext(p);
  }));

  CPtrList p;
  int x = 0;
  p.AddTail(&x);
  p.AddTail(&p);
  EXPECT_EQ(p.GetHead(), &x);
}

TEST(CMap, LookupSetRemoveAndIterateEveryKeyOnce) {
  CMapStringToPtr m(10);
  // 40 keys in 10 buckets must share buckets, so lookup and removal have to work along chains.
  m.InitHashTable(10);
  EXPECT_EQ(m.GetHashTableSize(), 10u);
  int v[40];
  for (int i = 0; i < 40; ++i) {
    CString k;
    k.Format("%s%d", SJIS("表"), i);
    m.SetAt(k, &v[i]);
  }
  // The key exists already, so its value is replaced and the count stays 40.
  m[SJIS("表3")] = &v[0];
  EXPECT_EQ(m.GetCount(), 40);
  void* p = nullptr;
  ASSERT_TRUE(m.Lookup(SJIS("表3"), p));
  EXPECT_EQ(p, &v[0]);
  EXPECT_FALSE(m.Lookup("x", p));
  EXPECT_TRUE(m.RemoveKey(SJIS("表4")));
  EXPECT_FALSE(m.RemoveKey(SJIS("表4")));
  std::set<std::string> seen;
  POSITION pos = m.GetStartPosition();
  while (pos) {
    CString k;
    void* val;
    m.GetNextAssoc(pos, k, val);
    // The set refuses a key it holds, so an entry met twice fails here; the 39 afterwards shows
    // that none was missed.
    EXPECT_TRUE(seen.insert(k.str()).second);
  }
  EXPECT_EQ(seen.size(), 39u);
  m.InitHashTable(97);  // keys stay when the table is resized
  EXPECT_TRUE(m.Lookup(SJIS("表39"), p));
  EXPECT_EQ(p, &v[39]);
  m.RemoveAll();
  EXPECT_EQ(m.GetStartPosition(), nullptr);
}

TEST(CMap, WordKeysAndStringValues) {
  CMapWordToPtr w;
  int a = 0;
  // The keys are 0, 3, ... 99, which makes 34; 98 lies between two of them.
  for (WORD k = 0; k < 100; k += 3) w[k] = &a;
  EXPECT_EQ(w.GetCount(), 34);
  void* p;
  EXPECT_TRUE(w.Lookup(99, p));
  EXPECT_FALSE(w.Lookup(98, p));
  CMapStringToString s;
  s["a"] = "1";
  s.SetAt("a", "2");
  CString out;
  EXPECT_TRUE(s.Lookup("a", out));
  EXPECT_EQ(out, "2");
  CMap<int, int, CString, const CString&> t;
  // A negative key must still lead to a valid bucket.
  t[-5] = "neg";
  EXPECT_TRUE(t.Lookup(-5, out));
  EXPECT_EQ(out, "neg");
}

}  // namespace

// A key's order is its place in the iteration, with and without the key index, after entries
// were added, removed and spread over another count of buckets.
TEST(CMap, OrderOfAKeyFollowsTheIteration) {
  for (bool indexed : {false, true}) {
    CMap<DWORD, DWORD, int, int> m;
    m.InitHashTable(7);
    if (indexed) m.EnableKeyIndex();
    // The value is the key divided by 37, so a walk can check each entry without a second table.
    for (DWORD k = 1; k <= 60; k++) m[k * 37] = (int)k;
    // Takes out k = 3, 8, ... 58, twelve keys, which leaves gaps in the chains.
    for (DWORD k = 3; k <= 60; k += 5) m.RemoveKey(k * 37);
    auto check = [&](const char* when) {
      std::vector<DWORD> walk;
      POSITION pos = m.GetStartPosition();
      DWORD key = 0;
      int v = 0;
      while (pos) {
        m.GetNextAssoc(pos, key, v);
        walk.push_back(key);
        int found = 0;
        EXPECT_TRUE(m.Lookup(key, found) && found == (int)(key / 37)) << when;
      }
      ULONGLONG last = 0;
      // The order numbers need only rise strictly along the walk; their actual values are not
      // fixed. The first key has nothing to be compared with.
      for (size_t i = 0; i < walk.size(); i++) {
        ULONGLONG o = 0;
        ASSERT_TRUE(m.GetOrder(walk[i], o)) << when;
        if (i) {
          EXPECT_LT(last, o) << when << " at " << i;
        }
        last = o;
      }
      ULONGLONG o = 0;
      EXPECT_FALSE(m.GetOrder(3 * 37, o)) << when << ": a removed key";
    };
    check(indexed ? "indexed" : "plain");
    // Spreads the remaining 48 entries over 13 buckets; ten more follow, so the order must hold
    // for moved and new entries alike.
    m.InitHashTable(13);
    for (DWORD k = 61; k <= 70; k++) m[k * 37] = (int)k;
    check(indexed ? "indexed, spread anew" : "plain, spread anew");
  }
}
