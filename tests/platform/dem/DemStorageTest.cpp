// The model in a compound file: saved, reopened, found again byte for byte; the stream's own
// bytes; older version words; damaged streams that fail whole.
#include <cstring>
#include <map>

#include "DemTestUtil.h"
#include "dem/CDocStorageLoader.h"
#include "dem/DemAttr.h"
#include "platform/ole/OleTestUtil.h"

using namespace demtest;

namespace {

// EXPECT only records a bad number and goes on, so the failure is reported while the copy is still
// made. The result is a copy and stays usable after the model is gone.
std::vector<BYTE> ExtBytes(DEM& dem, ULONG no) {
  DEMEXT x(&dem, no);
  EXPECT_TRUE(x.IsValid());
  return std::vector<BYTE>(x.GetDataPtr(), x.GetDataPtr() + x.GetDataSize());
}

TEST(DemStorage, ModelRoundTripsThroughACompoundFile) {
  oletest::TempDir tmp;
  DEM dem;
  Built b;
  BuildModel(dem, b);
  // One colour is changed after the build, so the attribute comparison below covers a value set
  // here.
  dem.Attr().Color()[5].rgb = RGB(1, 2, 3);
  const std::string path = tmp.ModulePath("図面.dat");
  SaveFile(dem, path);

  CDocStorageLoader loader;
  ASSERT_EQ(loader.Open(tmp.ModulePath("").c_str(), path.c_str(), tmp.ModulePath("work").c_str(), 0), 1);
  // The model belongs to the loader: got may be used only until the loader is closed or leaves
  // scope.
  DEM& got = *loader.GetDem();
  EXPECT_EQ(got.DumpCanonical(), dem.DumpCanonical());
  EXPECT_EQ(got.Attr(), dem.Attr());
  EXPECT_EQ(got.GetPageCount(), 2u);

  // Object numbers survive the file, so the number noted while building opens the same division in
  // both models.
  for (size_t i = 0; i < b.divs.size(); i++) {
    DEMDIVISION a(&dem, b.divs[i]), c(&got, b.divs[i]);
    ASSERT_TRUE(c.IsValid());
    EXPECT_EQ(c.GetId(), a.GetId());
    EXPECT_EQ(c.GetName(), a.GetName());
    BYTE ma[MTRX::STORE_SIZE], mc[MTRX::STORE_SIZE];
    a.GetUPMtrx().ToBytes(ma);
    c.GetUPMtrx().ToBytes(mc);
    // The matrices are compared in their stored form, so every bit has to match and no tolerance
    // is involved.
    EXPECT_EQ(0, std::memcmp(ma, mc, sizeof ma));
    EXPECT_EQ(c.GetParentNo(), a.GetParentNo());
    EXPECT_EQ(c.IsBtm(), a.IsBtm());
    std::unique_ptr<DEMEXT> top(CreateDemExtTop(&c));
    ASSERT_TRUE(top);
    // The search takes the system number and the code that BuildModel gave AddBlock: 4 and 1000,
    // with 62 + 24 * 3 = 134 bytes seeded by the division's index.
    ULONG rec = SerchExtData(top.get(), 4, 1000);
    ASSERT_NE(rec, DEM_NONE);
    EXPECT_EQ(ExtBytes(got, rec), Pattern(62 + 24 * 3, (int)i));
  }
  // b.exts runs in step with b.elms for the hundred elements, so index i names both an element and
  // its block; the extra entry at the end of b.exts is looked at further down.
  for (size_t i = 0; i < b.elms.size(); i++) {
    std::unique_ptr<DEMOBJ> a(dem.CreateObj(DEMOBJ_ELEMENT, b.elms[i]));
    std::unique_ptr<DEMOBJ> c(got.CreateObj(DEMOBJ_ELEMENT, b.elms[i]));
    ASSERT_TRUE(c);
    auto* ea = static_cast<DEMELM*>(a.get());
    // The cast relies on CreateObj giving a DEMELM for DEMOBJ_ELEMENT.
    auto* ec = static_cast<DEMELM*>(c.get());
    EXPECT_EQ(ec->GetElmKind(), ea->GetElmKind());
    EXPECT_EQ(ec->GetRect(), ea->GetRect()) << i;
    EXPECT_EQ(ec->GetPen(), ea->GetPen());
    EXPECT_EQ(ec->GetOwner(), ea->GetOwner());
    EXPECT_EQ(ec->GetParentNo(), ea->GetParentNo());
    std::unique_ptr<DEMEXT> top(CreateDemExtTop(ec));
    ASSERT_TRUE(top);
    ULONG blk = SerchExtData(top.get(), 1106, 1100);
    ASSERT_EQ(blk, b.exts[i]);
    // The length cycles through 0 to 39, so elements 0, 40 and 80 carry an empty block that must
    // still be found and come back with no data.
    EXPECT_EQ(ExtBytes(got, blk), Pattern((size_t)(i % 40), (int)i));
    DEMEXT be(&got, blk);
    DEMEXT_HEAD h{};
    ASSERT_TRUE(be.GetHead(h));
    // AddBlock leaves the size in the head at 0; the size read here was filled in from the length
    // of the data.
    EXPECT_EQ(h.wSize, i % 40);
    EXPECT_EQ(h.wSysNo, 1106);
    EXPECT_EQ(h.ulCode, 1100u);
    // The second level of the tree is searched from the block itself and carries the seed i + 1,
    // so it cannot be taken for its parent's data.
    ULONG sub = SerchExtData(&be, 1106, 3);
    ASSERT_NE(sub, DEM_NONE);
    EXPECT_EQ(ExtBytes(got, sub), Pattern(8, (int)i + 1));
  }
  // kinds read back as they were written
  DELM_STR s(&got, b.elms[5]);
  ASSERT_TRUE(s.IsValid());
  EXPECT_EQ(s.GetStr().text, SJIS("境界点"));
  DELM_PLN pl(&got, b.elms[4]);
  EXPECT_EQ(pl.GetPoly().GetNum(), 4);
  // AddArc stores a mark ahead of its point. After two plain points the mark therefore sits at
  // index 2 and the arc's point at index 3.
  EXPECT_TRUE(POLY::IsArcMark(pl.GetPoly()[2]));
  DELM_CLOTHOID cl(&got, b.elms[7]);
  DELM_CLOTHOID cl0(&dem, b.elms[7]);
  EXPECT_EQ(cl.GetClothoid(), cl0.GetClothoid());
  DELM_GRP g(&got, b.elms[8]);
  // Index 8 falls on the group case of AddElement, which files two lines under the group.
  EXPECT_EQ(g.GetChildCount(), 2u);
  // the object-map entry under the extension root
  DEMEXTROOT xr(&got);
  std::unique_ptr<DEMEXT> entry(xr.GetNextExt(1001));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->GetNo(), b.exts.back());
  // The four children are the head block with code 1002 and the lists with codes 1003 to 1005.
  EXPECT_EQ(entry->GetChildCount(), 4u);
  EXPECT_TRUE(entry->IsSubBlk());
}

TEST(DemStorage, ElementsOfSeveralPolylinesComeBackAndSaveToTheSameBytes) {
  oletest::TempDir tmp;
  DEM dem;
  Built b;
  BuildModel(dem, b);
  // c has room for 4 although three points are given, because the arc takes two entries, its mark
  // and its point.
  POLY a(3), c(4);
  a.Add(PT(1, 2, 3));
  a.Add(PT(4, 5, PT_NONE));
  a.Add(PT(7, 1, 0));
  c.Add(PT(0, 0));
  c.AddArc(PT(1, 1));
  c.Add(PT(2, 0));
  DEMDIVISION div(&dem, b.divs[0]);
  DELM_MPLN open(&dem, DEM_NONE, DEM_NONE, &div);
  ASSERT_TRUE(open.AddPoly(a));
  ASSERT_TRUE(open.AddPoly(c));
  open.Pen(3);
  ASSERT_TRUE(open.Append());
  // a closed one inside a group
  DELM_GRP grp(&dem, b.elms[8]);
  DELM_MPLN closed(&dem, DEM_NONE, DEM_NONE, &grp);
  ASSERT_TRUE(closed.AddPoly(c));
  // The closing comes before Append, so that the filed object already has it.
  closed.ToPolygon();
  ASSERT_TRUE(closed.Append());
  std::vector<BYTE> saved;
  // These bytes are the reference for the second save below; the model must not change after this.
  dem.SaveToBytes(saved);
  const std::string path = tmp.ModulePath("polylines.dat");
  SaveFile(dem, path);

  CDocStorageLoader loader;
  ASSERT_EQ(loader.Open(tmp.ModulePath("").c_str(), path.c_str(), tmp.ModulePath("work").c_str(), 0), 1);
  DEM& got = *loader.GetDem();
  EXPECT_EQ(got.DumpCanonical(), dem.DumpCanonical());
  std::vector<BYTE> again;
  got.SaveToBytes(again);
  // Loading and saving again must give the same stream, which also covers record order and
  // anything the dump may not print.
  EXPECT_EQ(again, saved);

  std::unique_ptr<DEMOBJ> o(got.CreateObj(DEMOBJ_ELEMENT, open.GetNo()));
  // The dynamic cast checks that CreateObj picks the class from the stored kind; a plain DEMELM
  // would give null.
  auto* m = dynamic_cast<DELM_MPLN*>(o.get());
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->GetPolyCount(), 2);
  EXPECT_EQ(m->GetPoly(0), a);
  EXPECT_EQ(m->GetPoly(1), c);
  EXPECT_EQ(m->GetPoly(2).GetNum(), 0);  // past the last
  EXPECT_FALSE(m->IsPolygon());
  EXPECT_EQ(m->GetPen(), 3);
  // a covers x 1 to 7 and y 1 to 5, c covers x 0 to 2 and y 0 to 1, which together give 0, 0, 7,
  // 5. The arc mark in c must not count as a point, or the rectangle would reach out to its x of
  // -1e100.
  EXPECT_EQ(m->GetRect(), RECTX(0, 0, 7, 5));
  DELM_MPLN gc(&got, closed.GetNo());
  ASSERT_TRUE(gc.IsValid());
  EXPECT_TRUE(gc.IsPolygon());
  EXPECT_EQ(gc.GetParentNo(), b.elms[8]);
  EXPECT_EQ(gc.GetRect(), closed.GetRect());
}

TEST(DemStorage, StreamBytesOfAnExtensionBlock) {
  DEM dem;
  ASSERT_TRUE(dem.Init(DemInitData{}));
  DEMEXT x(&dem);
  BYTE data[3] = {0xAA, 0xBB, 0xCC};
  // The head is given with size 0, and the record below must still hold 3, taken from the length
  // argument.
  ASSERT_TRUE(x.SetData(DEMEXT_HEAD{0, 4, 1001}, data, 3));
  x.SetState(0x0102);
  ASSERT_TRUE(x.Append());
  std::vector<BYTE> bytes;
  dem.SaveToBytes(bytes);
  // The stream's head is 16 bytes, low byte first: four letters, the version 0x1100, two zero
  // bytes, the number of records at offset 8 and the number of parts at offset 12. The three
  // records are the root, the extension root and the block made here.
  const std::vector<BYTE> head = {'D', 'E', 'M', 'M', 0x00, 0x11, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_GE(bytes.size(), head.size());
  EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 16), head);
  // A record starts with 14 bytes: kind, a zero byte, number, parent and body length. The body
  // length of 13 is the state word 2, size 2, system 2, code 4 and the 3 data bytes.
  const std::vector<BYTE> rec = {0x80, 0,    2,   0, 0,    0,    1, 0, 0, 0,  // kind, number 2, parent 1
                                 13,   0,    0,   0,                          // body length
                                 0x02, 0x01,                                  // state word
                                 3,    0,    4,   0, 0xE9, 0x03, 0, 0,        // size 3, system 4, code 1001
                                 0xAA, 0xBB, 0xCC};
  ASSERT_GE(bytes.size(), rec.size());
  // The block was appended last and so is the last record, which lets the test compare the end of
  // the stream without walking it.
  EXPECT_EQ(std::vector<BYTE>(bytes.end() - (long)rec.size(), bytes.end()), rec);
}

// The size in a block's head is a 16-bit word, so 65535 is the largest length it can hold; 65536
// would wrap to 0.
TEST(DemStorage, BlockOf65535BytesRoundTripsAndOneMoreIsRefused) {
  DEM dem;
  ASSERT_TRUE(dem.Init(DemInitData{}));
  std::vector<BYTE> big = Pattern(65536, 9);
  DEMEXT x(&dem);
  EXPECT_FALSE(x.SetData(DEMEXT_HEAD{0, 4, 1003}, big.data(), 65536));
  // A refused SetData leaves a new object empty, with no part of the data taken.
  EXPECT_EQ(x.GetDataSize(), 0u);
  DEMEXTROOT xr(&dem);
  EXPECT_EQ(AppendExtData(&xr, DEMEXT_HEAD{0, 4, 1003}, big.data(), 65536), DEM_NONE);
  ULONG no = AppendExtData(&xr, DEMEXT_HEAD{0, 4, 1003}, big.data(), 65535);
  ASSERT_NE(no, DEM_NONE);
  // an object already filed keeps its data when more is offered
  DEMEXT y(&dem, no);
  EXPECT_FALSE(y.SetData(big.data(), 65536));
  // Flush after the refusal files the object again; the comparison at the end then shows that the
  // earlier 65535 bytes are still what it holds.
  EXPECT_TRUE(y.Flush());

  oletest::TempDir tmp;
  const std::string path = tmp.ModulePath("big.dat");
  SaveFile(dem, path);
  CDocStorageLoader loader;
  ASSERT_EQ(loader.Open("", path.c_str(), "", 0), 1);
  DEMEXT z(loader.GetDem(), no);
  DEMEXT_HEAD h{};
  ASSERT_TRUE(z.GetHead(h));
  EXPECT_EQ(h.wSize, 0xFFFF);
  EXPECT_EQ(ExtBytes(*loader.GetDem(), no), std::vector<BYTE>(big.begin(), big.begin() + 65535));
}

TEST(DemStorage, OlderVersionWordsAreWrittenForFixturesAndKept) {
  // Every word here is below the current 0x1100. The model is built anew for each one, so no
  // version setting carries over to the next round.
  for (WORD v : {0x0F03, 0x1000, 0x0100, 0x0101, 0x0102, 0x0103, 0x0104}) {
    DEM dem;
    Built b;
    BuildModel(dem, b);
    dem.SetSaveVersion(v);
    std::vector<BYTE> bytes;
    dem.SaveToBytes(bytes);
    DEM got;
    ASSERT_TRUE(got.Init(DemInitData{}));
    ASSERT_EQ(got.LoadFromBytes(bytes.data(), bytes.size()), DEM_OK) << std::hex << v;
    // Loading keeps the version found in the stream and does not raise it to DEM_VERSION, which
    // only a fresh model starts with.
    EXPECT_EQ(got.GetVersion(), v);
    EXPECT_EQ(got.DumpCanonical(), dem.DumpCanonical());
  }
  DEM fresh;
  ASSERT_TRUE(fresh.Init(DemInitData{}));
  EXPECT_EQ(fresh.GetVersion(), DEM_VERSION);
  EXPECT_EQ(fresh.GetVersionName(), "Ver11.00");
}

// what a damaged stream must not do: load, or leave anything of itself behind
class DemDamage : public ::testing::Test {
 protected:
  // src gives the intact stream; target already holds a page of its own, and its dump is kept in
  // before. A failed load that cleared or partly filled target would therefore show as a changed
  // dump.
  void SetUp() override {
    BuildModel(src, b);
    // a few deleted objects are left out of the stream
    DEMOBJ o(&src, b.elms[3]);
    ASSERT_TRUE(o.Remove());
    src.SaveToBytes(good);
    ASSERT_TRUE(target.Init(DemInitData{}));
    DEMPAGE p(&target);
    p.SetName("keep");
    ASSERT_TRUE(p.Append());
    before = target.DumpCanonical();
  }
  // Every attempt goes into the same target, so damage left by one case would also show in the
  // cases after it.
  int Load(const std::vector<BYTE>& v) { return target.LoadFromBytes(v.data(), v.size()); }
  // offset of the i-th record
  size_t RecordAt(size_t i) const {
    // The first record follows the 16-byte head. Each step adds the 14 bytes of record head and
    // the body length found at offset 10, so a body of 13 bytes puts the next record 27 bytes on.
    // The walk reads the intact stream, never a damaged copy.
    size_t at = 16;
    for (size_t k = 0; k < i; k++) {
      DWORD len = good[at + 10] | (good[at + 11] << 8) | (good[at + 12] << 16) | ((DWORD)good[at + 13] << 24);
      at += 14 + len;
    }
    return at;
  }
  static void Put32(std::vector<BYTE>& v, size_t at, DWORD x) {
    // Writes low byte first over four existing bytes; the vector is not made longer, so at + 3
    // must lie inside it.
    for (int i = 0; i < 4; i++) v[at + i] = (BYTE)(x >> (8 * i));
  }
  DEM src, target;
  Built b;
  std::vector<BYTE> good;
  std::string before;
};

TEST_F(DemDamage, EveryTruncationFailsAndLeavesTheModel) {
  // The whole stream has to load first, or the failures below would prove nothing about the cuts.
  ASSERT_EQ(DEM().LoadFromBytes(good.data(), good.size()), DEM_OK);
  // Below 400 bytes each length is tried, from the empty stream through the head and the first
  // records; after that only every 37th length is, since each try loads and dumps a model.
  for (size_t n = 0; n < good.size(); n += (n < 400 ? 1 : 37)) {
    std::vector<BYTE> cut(good.begin(), good.begin() + (long)n);
    ASSERT_NE(Load(cut), DEM_OK) << n;
    ASSERT_EQ(target.DumpCanonical(), before);
  }
  std::vector<BYTE> longer = good;
  longer.push_back(0);
  // One byte left over after the last record is a count error and not a truncation, because all
  // the records named in the head were read.
  EXPECT_EQ(Load(longer), DEM_ERR_COUNT);
  EXPECT_EQ(target.DumpCanonical(), before);
}

TEST_F(DemDamage, WrongCountsLengthsParentsAndCyclesFail) {
  // Each case changes its own copy of the stream and names the exact code expected, so a load that
  // fails for another reason does not pass.
  struct Case {
    const char* what;
    std::function<void(std::vector<BYTE>&)> damage;
    int code;
  };
  // The sixth record, whose fields lie at fixed offsets from here: kind at 0, number at 2, parent
  // at 6 and body length at 10.
  const size_t r5 = RecordAt(5);
  // In the stream's head the cases touch the letters at 0, the version's high byte at 5, the
  // record count at 8 and the parts count at 12. One record too many in the count makes the reader
  // run past the end, hence truncated; one too few leaves bytes over, hence a count error. A
  // parent must have been read already, so a record that names itself fails like one that names a
  // missing object.
  const std::vector<Case> cases = {
      {"magic", [](std::vector<BYTE>& v) { v[0] = 'X'; }, DEM_ERR_MAGIC},
      {"newer version", [](std::vector<BYTE>& v) { v[5] = 0x12; }, DEM_ERR_VERSION},
      {"count too large", [](std::vector<BYTE>& v) { Put32(v, 8, 0x7FFFFFFF); }, DEM_ERR_TRUNCATED},
      {"count one more", [&](std::vector<BYTE>& v) { Put32(v, 8, (DWORD)(v[8] | (v[9] << 8) | (v[10] << 16)) + 1); },
       DEM_ERR_TRUNCATED},
      {"count one less", [&](std::vector<BYTE>& v) { Put32(v, 8, (DWORD)(v[8] | (v[9] << 8) | (v[10] << 16)) - 1); },
       DEM_ERR_COUNT},
      {"parts count", [](std::vector<BYTE>& v) { Put32(v, 12, 5); }, DEM_ERR_TRUNCATED},
      {"body length", [&](std::vector<BYTE>& v) { Put32(v, r5 + 10, 0x00FFFFFF); }, DEM_ERR_TRUNCATED},
      {"parent missing", [&](std::vector<BYTE>& v) { Put32(v, r5 + 6, 0x00ABCDEF); }, DEM_ERR_PARENT},
      {"parent itself", [&](std::vector<BYTE>& v) { Put32(v, r5 + 6, v[r5 + 2] | (v[r5 + 3] << 8)); }, DEM_ERR_PARENT},
      {"number twice", [&](std::vector<BYTE>& v) { Put32(v, r5 + 2, v[RecordAt(4) + 2] | (v[RecordAt(4) + 3] << 8)); },
       DEM_ERR_NUMBER},
      {"unknown kind", [&](std::vector<BYTE>& v) { v[r5] = 0x33; }, DEM_ERR_BODY},
      {"roots missing", [](std::vector<BYTE>& v) { v[16] = DEMOBJ_PAGE; }, DEM_ERR_PARENT},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the damages from adding up.
    std::vector<BYTE> v = good;
    c.damage(v);
    EXPECT_EQ(Load(v), c.code) << c.what;
    EXPECT_EQ(target.DumpCanonical(), before) << c.what;
  }
}

// The counts of an element of several polylines are checked against the bytes that remain
// before anything is made for them.
TEST_F(DemDamage, BadCountsOfSeveralPolylinesFail) {
  DEM dem;
  ASSERT_TRUE(dem.Init(DemInitData{}));
  DEMPAGE p(&dem);
  ASSERT_TRUE(p.Append());
  DEMDIVISION d(&dem, DEM_NONE, DEM_NONE, &p);
  ASSERT_TRUE(d.Append());
  DELM_MPLN e(&dem, DEM_NONE, DEM_NONE, &d);
  POLY a(2);
  a.Add(PT(1, 2));
  a.Add(PT(3, 4));
  ASSERT_TRUE(e.AddPoly(a));
  ASSERT_TRUE(e.Append());
  std::vector<BYTE> v;
  // With no arc among them, the two points take 24 bytes each, which the offsets below depend on.
  dem.SaveToBytes(v);
  // the element is the last record: its body's head of 28 bytes, u8 1, u16 polylines, u16 points
  const size_t body = v.size() - (28 + 1 + 2 + 2 + 2 * 24);
  // Confirms that the offset counted back from the end, 28 + 1 + 2 + 2 + 48 = 81 bytes, really
  // meets the kind byte that opens the body.
  ASSERT_EQ(v[body], DELM_KIND_MPLN);
  ASSERT_EQ(DEM().LoadFromBytes(v.data(), v.size()), DEM_OK);
  // at is an offset into the whole stream. In the body, byte 28 tells whether geometry follows,
  // byte 29 starts the number of polylines and byte 31 the number of points in the first.
  struct Case {
    const char* what;
    size_t at;
    std::vector<BYTE> bytes;
  } cases[] = {
      {"geometry byte 2", body + 28, {2}},       {"65535 polylines", body + 29, {0xFF, 0xFF}},
      {"one polyline more", body + 29, {2, 0}},  {"one polyline less", body + 29, {0, 0}},
      {"65535 points", body + 31, {0xFF, 0xFF}}, {"one point more", body + 31, {3, 0}},
      {"one point less", body + 31, {1, 0}},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> bad = v;
    // The bytes are replaced in place, so the stream and the record keep their lengths. Only the
    // counts inside the body disagree, which is why every case gives the body error, also when the
    // count is too small and bytes remain.
    std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + (long)c.at);
    EXPECT_EQ(Load(bad), DEM_ERR_BODY) << c.what;
    EXPECT_EQ(target.DumpCanonical(), before) << c.what;
  }
  // The cuts run from no body at all to a body one byte short. The record still announces its full
  // 81 bytes.
  for (size_t n = body; n < v.size(); n++) {
    std::vector<BYTE> cut(v.begin(), v.begin() + (long)n);
    EXPECT_NE(Load(cut), DEM_OK) << n;
  }
}

// An extension object that names a later object as its parent would close a cycle; the
// reader takes parents only from what it has read.
TEST_F(DemDamage, ExtensionCycleFails) {
  DEM dem;
  ASSERT_TRUE(dem.Init(DemInitData{}));
  DEMEXT a(&dem);
  ASSERT_TRUE(a.Append());
  // The third argument is the parent's number, which makes c a child of a.
  DEMEXT c(&dem, DEM_NONE, a.GetNo());
  ASSERT_TRUE(c.Append());
  std::vector<BYTE> v;
  dem.SaveToBytes(v);
  // records: root, ext root, a (parent 1), c (parent a): make a's parent c
  size_t at = 16;
  // Steps over the root and the extension root. Two bytes of the length are enough for their
  // bodies.
  for (int k = 0; k < 2; k++) at += 14 + (v[at + 10] | (v[at + 11] << 8));
  // Now a names c and c names a. Since a is read first, c is not yet known at that point and the
  // load stops there.
  Put32(v, at + 6, c.GetNo());
  EXPECT_EQ(Load(v), DEM_ERR_PARENT);
  EXPECT_EQ(target.DumpCanonical(), before);
}

TEST_F(DemDamage, DamagedStreamInAFileFailsTheLoad) {
  oletest::TempDir tmp;
  const std::string path = tmp.ModulePath("bad.dat");
  {
    // The file is opened exclusively, so this block must release every interface before the file
    // is opened again below.
    IStorage* root = nullptr;
    ASSERT_EQ(StgCreateDocfile(svy::OleName(path), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root),
              S_OK);
    // A proper save comes first, so that everything in the file but the one stream is as the
    // loader expects.
    ASSERT_EQ(src.Save(root), DEM_OK);
    IStorage* m = nullptr;
    ASSERT_EQ(
        root->OpenStorage(svy::OleName("DemModel"), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &m),
        S_OK);
    IStream* s = nullptr;
    // STGM_CREATE replaces the stream of that name, so what is written next is all it holds.
    ASSERT_EQ(m->CreateStream(svy::OleName("Model"), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s), S_OK);
    ULONG w = 0;
    // Half of the bytes keeps the head with its full record count, and the reader runs out of
    // records.
    ASSERT_EQ(s->Write(good.data(), (ULONG)good.size() / 2, &w), S_OK);
    s->Release();
    // The inner storage is committed and released before the root, whose commit then covers it.
    m->Commit(STGC_DEFAULT);
    m->Release();
    root->Commit(STGC_DEFAULT);
    root->Release();
  }
  IStorage* root = nullptr;
  ASSERT_EQ(StgOpenStorage(svy::OleName(path), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root), S_OK);
  // Load is tried on the storage directly to see the code, because the loader below only answers 1
  // or 0.
  EXPECT_EQ(target.Load(root), DEM_ERR_TRUNCATED);
  EXPECT_EQ(target.DumpCanonical(), before);
  // Released before the loader opens the file; otherwise the loader could fail on the exclusive
  // sharing and not on the stream.
  root->Release();
  CDocStorageLoader loader;
  EXPECT_EQ(loader.Open("", path.c_str(), "", 0), 0);
  EXPECT_EQ(loader.GetDem(), nullptr);
}

TEST(DemStorageLoader, RefusesWhatIsNotACompoundFile) {
  oletest::TempDir tmp;
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // Open reads it.
  std::ofstream(tmp.OsPath("plain.txt")) << "not a compound file";
  CDocStorageLoader loader;
  EXPECT_EQ(loader.Open("C:\\binder", tmp.ModulePath("plain.txt").c_str(), "", 0), 0);
  EXPECT_EQ(loader.GetDem(), nullptr);
  EXPECT_EQ(loader.Open("C:\\binder", tmp.ModulePath("missing.dat").c_str(), "", 0), 0);
}

TEST(DemStorageLoader, OpensReadOnlyWithTheBinderImageFolder) {
  oletest::TempDir tmp;
  DEM dem;
  Built b;
  BuildModel(dem, b);
  const std::string path = tmp.ModulePath("doc.dat");
  SaveFile(dem, path);
  CDocStorageLoader loader;
  ASSERT_EQ(loader.Open("C:\\binder", path.c_str(), "", 0), 1);
  // The image folder is built from the first argument of Open by adding two fixed folder names.
  EXPECT_EQ(loader.GetDem()->GetImagePath(), "C:\\binder\\Sys00998\\DocFile");
  EXPECT_EQ(loader.GetDem()->GetName(), "No DocumentName");
  // read-only: the model cannot be written back into the file
  EXPECT_EQ(loader.GetDem()->Save(loader.GetStorage()), DEM_ERR_WRITE);
  // Close gives up the model, so pointers taken from GetDem before it must not be used afterwards.
  loader.Close();
  EXPECT_EQ(loader.GetDem(), nullptr);
}

}  // namespace

namespace {

TEST(DemParts, PartsFilesGiveTheirNumberAndOriginalSize) {
  oletest::TempDir tmp;
  DEM sym;
  ASSERT_TRUE(sym.Init(DemInitData{}));
  DEMPAGE p(&sym);
  // This page area of 30 by 20 is what GetSymbolOrgSize later reports as the original size of the
  // symbol.
  p.SetPageArea(30.0, 20.0);
  ASSERT_TRUE(p.Append());
  const std::string path = tmp.ModulePath("Plot3.prt");
  SaveFile(sym, path);

  DEM dem;
  ASSERT_TRUE(dem.Init(DemInitData{}));
  // A missing file gets no number and uses none up: the next path still receives 0.
  EXPECT_EQ(dem.GetPartsNo(tmp.ModulePath("none.prt").c_str()), DEM_NONE);
  ULONG no = dem.GetPartsNo(path.c_str());
  ASSERT_EQ(no, 0u);
  // Asking again for the same path gives the number it already has instead of a second entry.
  EXPECT_EQ(dem.GetPartsNo(path.c_str()), no);
  double a = 0, b = 0;
  ASSERT_TRUE(dem.GetSymbolOrgSize(no, a, b));
  EXPECT_EQ(a, 30.0);
  EXPECT_EQ(b, 20.0);
  // Only number 0 has been given out, so 7 is refused.
  EXPECT_FALSE(dem.GetSymbolOrgSize(7, a, b));

  DEMPAGE page(&dem);
  ASSERT_TRUE(page.Append());
  DEMDIVISION div(&dem, DEM_NONE, DEM_NONE, &page);
  ASSERT_TRUE(div.Append());
  DELM_SYM s(&dem, DEM_NONE, DEM_NONE, &div);
  s.SetPt1Org(no, PT(1, 2), 0.0, 1.0 / 20.0, 0.0, false);
  ASSERT_TRUE(s.Append());
  DELM_LN ln(&dem, DEM_NONE, DEM_NONE, &div);
  ASSERT_TRUE(ln.Append());
  // The symbol carries a parts number and counts as a parts object; the line next to it does not.
  EXPECT_TRUE(dem.IsPartsObj(&s));
  EXPECT_FALSE(dem.IsPartsObj(&ln));
  // the parts table goes with the model
  std::vector<BYTE> bytes;
  dem.SaveToBytes(bytes);
  DEM again;
  ASSERT_TRUE(again.Init(DemInitData{}));
  ASSERT_EQ(again.LoadFromBytes(bytes.data(), bytes.size()), DEM_OK);
  // Symbols refer to a part by its number, so the number must lead to the same path after loading.
  EXPECT_EQ(again.GetPartsPathOf(no), CString(path.c_str()));
  ASSERT_TRUE(again.GetSymbolOrgSize(no, a, b));
  EXPECT_EQ(b, 20.0);
}

}  // namespace

namespace {

TEST(DemStorageBytes, LineElementRecord) {
  DEM dem;
  ASSERT_TRUE(dem.Init(DemInitData{}));
  DEMPAGE p(&dem);
  ASSERT_TRUE(p.Append());
  DEMDIVISION d(&dem, DEM_NONE, DEM_NONE, &p);
  ASSERT_TRUE(d.Append());
  DELM_LN ln(&dem, DEM_NONE, DEM_NONE, &d);
  // The pen, width, style, area and owner that follow all get different values, so two swapped
  // fields or a reversed byte order would show in the record.
  ln.SetLn(LN(PT(1.0, 2.0, 0.0), PT(-1.0, 0.5, 0.0)));
  ln.Pen(0x0102);
  ln.LnWidth(3);
  ln.LnStyle(4);
  ln.Area(5);
  ln.Owner(0x11223344);
  ASSERT_TRUE(ln.Append());
  std::vector<BYTE> bytes;
  dem.SaveToBytes(bytes);
  // Copies the double as it lies in memory, so the expected bytes are right on a little-endian
  // host.
  auto f64 = [](double v) {
    BYTE b[8];
    std::memcpy(b, &v, 8);
    return std::vector<BYTE>(b, b + 8);
  };
  // The root, extension root, page and division take numbers 0 to 3, so the line is 4 under parent
  // 3. The body length of 76 is the 28-byte element head plus six doubles of 8 bytes. The pen
  // 0x0102 appears as 0x02, 0x01.
  std::vector<BYTE> want = {0x40,
                            0,
                            4,
                            0,
                            0,
                            0,
                            3,
                            0,
                            0,
                            0,  // element number 4 in division 3
                            76,
                            0,
                            0,
                            0,  // body length
                            DELM_KIND_LN,
                            5,
                            3,
                            4,
                            0x02,
                            0x01,
                            0,
                            0,
                            0,
                            0,
                            (BYTE)DELM_SW_DEFAULT,
                            0,  // switches
                            0x44,
                            0x33,
                            0x22,
                            0x11,  // owner
                            0,
                            0,
                            0,
                            0,  // system parameter
                            0xFF,
                            0xFF,
                            0xFF,
                            0xFF,  // no extension data
                            0xFF,
                            0xFF,
                            0xFF,
                            0xFF};  // no parts
  // The line's two points follow the element head as x, y, z of the start and then of the end.
  for (double v : {1.0, 2.0, 0.0, -1.0, 0.5, 0.0}) {
    std::vector<BYTE> b = f64(v);
    want.insert(want.end(), b.begin(), b.end());
  }
  ASSERT_GE(bytes.size(), want.size());
  EXPECT_EQ(std::vector<BYTE>(bytes.end() - (long)want.size(), bytes.end()), want);
}

}  // namespace

namespace {

// The check that a record's field list names every member counts an array by its elements
// and a nested record as one member.
struct CountProbe {
  BYTE a;
  ULONG b[2];
  DEM_GRIDDATA grid;
  CString s;
};
// a counts 1, the two elements of b count 2, grid 1 and s 1, which makes 5.
static_assert(demfields::MemberCount<CountProbe>() == 5);

// little-endian pieces of an expected record body
struct Le {
  std::vector<BYTE> b;
  // Each writer returns the object itself, so a body can be written as one chain in the order of
  // its fields.
  Le& u8(BYTE v) {
    b.push_back(v);
    return *this;
  }
  // The low byte goes first; u32 and f64 build on this, so the order is decided here and in their
  // halves alone.
  Le& u16(WORD v) { return u8((BYTE)v).u8((BYTE)(v >> 8)); }
  Le& u32(DWORD v) { return u16((WORD)v).u16((WORD)(v >> 16)); }
  Le& f64(double d) {
    uint64_t u;
    // The bits are copied into an integer and then shifted out, which gives the same bytes on any
    // host.
    std::memcpy(&u, &d, 8);
    return u32((DWORD)u).u32((DWORD)(u >> 32));
  }
  Le& pt(double x, double y, double z) { return f64(x).f64(y).f64(z); }
  Le& str(const std::string& s) {
    // A string is stored as a 16-bit count of bytes, not characters, followed by the bytes without
    // a terminator. A two-byte SJIS character therefore counts 2.
    u16((WORD)s.size());
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  Le& mtrx(const MTRX& m) {
    BYTE x[MTRX::STORE_SIZE];
    // The bytes come from MTRX itself, so a comparison built on them checks where the matrix
    // stands in the record but not its inner layout.
    m.ToBytes(x);
    b.insert(b.end(), x, x + sizeof x);
    return *this;
  }
};

// the body of every record in a model stream, by its number
std::map<ULONG, std::vector<BYTE>> Bodies(const std::vector<BYTE>& s) {
  auto u32 = [&](size_t at) {
    return (DWORD)s[at] | (DWORD)s[at + 1] << 8 | (DWORD)s[at + 2] << 16 | (DWORD)s[at + 3] << 24;
  };
  std::map<ULONG, std::vector<BYTE>> out;
  const DWORD count = u32(8);
  size_t at = 16;
  // The loop ends at the record count or when no full 14-byte head is left. A body length is taken
  // as it stands, so the stream must be one that SaveToBytes has written.
  for (DWORD i = 0; i < count && at + 14 <= s.size(); i++) {
    const DWORD no = u32(at + 2), len = u32(at + 10);
    // The key is the object number, so a test finds a record without knowing its place in the
    // stream.
    out[no].assign(s.begin() + (long)at + 14, s.begin() + (long)(at + 14 + len));
    at += 14 + len;
  }
  return out;
}

TEST(DemStorageBytes, PageDivisionPointTextAndPolylinesRecords) {
  DEM dem;
  ASSERT_TRUE(dem.Init(DemInitData{}));
  DEMPAGE p(&dem);
  p.SetId(0x01020304);
  p.SetName(SJIS("図"));
  p.SetPageArea(420.0, 297.0);
  p.SetPageParam(7, 8);
  ASSERT_TRUE(p.Append());
  DEMDIVISION d(&dem, DEM_NONE, DEM_NONE, &p);
  d.SetId(2000001);
  d.SetName("A");
  d.SetParentWord(3);
  d.SetSysParam(0x55);
  d.SetDrawSw(0x05);
  ASSERT_TRUE(d.Append());
  DELM_PT pt(&dem, DEM_NONE, DEM_NONE, &d);
  pt.SetPt(PT(1.0, 2.0, 3.0));
  pt.PtSize(1.5);
  pt.PtMode(2);
  ASSERT_TRUE(pt.Append());
  DELM_STR tx(&dem, DEM_NONE, DEM_NONE, &d);
  DEM_STRDATA sd;
  sd.pt = PT(4.0, 5.0, 0.0);
  sd.text = SJIS("点");
  sd.dSize = 2.5;
  sd.dAngle = 0.25;
  sd.dRatio = 0.75;
  sd.bFont = 1;
  sd.bAlign = 7;
  sd.bFlag = 3;
  tx.SetStr(sd);
  ASSERT_TRUE(tx.Append());
  // two polylines, the second with an arc, and an empty one
  DELM_MPLN mp(&dem, DEM_NONE, DEM_NONE, &d);
  // b needs room for 4: its first point, the arc's mark and point, and the last point.
  POLY a(2), b(4);
  a.Add(PT(1.0, 2.0, 3.0));
  a.Add(PT(4.0, 5.0, 6.0));
  b.Add(PT(0.0, 0.0, 0.0));
  b.AddArc(PT(1.0, 1.0, 0.0));
  b.Add(PT(2.0, 0.0, 0.0));
  ASSERT_TRUE(mp.AddPoly(a));
  ASSERT_TRUE(mp.AddPoly(b));
  // An empty polyline is accepted and counted: the expected body has 3 polylines, the last with a
  // point count of 0.
  ASSERT_TRUE(mp.AddPoly(POLY()));
  ASSERT_TRUE(mp.Append());
  // Without a single AddPoly the body ends after a geometry byte of 0, and no count of polylines
  // follows.
  DELM_MPLN none(&dem, DEM_NONE, DEM_NONE, &d);
  ASSERT_TRUE(none.Append());
  std::vector<BYTE> bytes;
  dem.SaveToBytes(bytes);
  auto bodies = Bodies(bytes);

  // a new element's head: kind, area, width, style, pen, layer, order, point mode, switches,
  // owner, system parameter, extension data, parts
  auto head = [](BYTE kind, BYTE ptMode) {
    // Writes the 28 bytes shared by all elements. Only the kind and the point mode vary; the rest
    // are the values of an element on which nothing else was set. The lambda returns a copy, so
    // the chain's temporary may end here.
    return Le()
        .u8(kind)
        .u8(0)
        .u8(0)
        .u8(0)
        .u16(0)
        .u16(0)
        .u8(0)
        .u8(ptMode)
        .u16(DELM_SW_DEFAULT)
        .u32(DEM_NONE)
        .u32(0)
        .u32(DEM_NONE)
        .u32(DEM_NONE);
  };
  // The expected bodies are written out by hand, field by field. In the second polyline the arc
  // appears as a point with x -1e100 ahead of the arc's own point, so three calls give a count of
  // 4.
  struct Case {
    const char* what;
    ULONG no;
    std::vector<BYTE> body;
  } cases[] = {
      {"page", p.GetNo(),
       Le().u32(0x01020304)
           .str(SJIS("図"))
           .f64(420.0)
           .f64(297.0)
           .u8(DEMPAGE_CRT | DEMPAGE_DEV | DEMPAGE_SELECT)
           .u32(DEM_NONE)
           .u32(7)
           .u32(8)
           .b},
      {"division", d.GetNo(),
       Le().u32(2000001).str("A").u16(DEMDIV_USERSEL).u16(3).u32(0x55).mtrx(MTRX()).u8(5).u32(DEM_NONE).b},
      {"point", pt.GetNo(), head(DELM_KIND_PT, 2).pt(1.0, 2.0, 3.0).f64(1.5).b},
      {"text", tx.GetNo(),
       head(DELM_KIND_STR, 0).u8(1).pt(4.0, 5.0, 0.0).str(SJIS("点")).f64(2.5).f64(0.25).f64(0.75).u8(1).u8(7).u8(3).b},
      {"polylines", mp.GetNo(),
       head(DELM_KIND_MPLN, 0)
           .u8(1)
           .u16(3)
           .u16(2)
           .pt(1.0, 2.0, 3.0)
           .pt(4.0, 5.0, 6.0)
           .u16(4)
           .pt(0.0, 0.0, 0.0)
           .pt(-1e100, 0.0, 0.0)
           .pt(1.0, 1.0, 0.0)
           .pt(2.0, 0.0, 0.0)
           .u16(0)
           .b},
      {"no polylines yet", none.GetNo(), head(DELM_KIND_MPLN, 0).u8(0).b},
  };
  // Looking up a number that has no record gives an empty body, which then fails the comparison
  // under the name of the case.
  for (const Case& c : cases) EXPECT_EQ(bodies[c.no], c.body) << c.what;
}

}  // namespace
