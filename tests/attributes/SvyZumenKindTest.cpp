/*
 * Checks a drawing kind: a program type, a name, a list of styles and a group of optional records,
 * written as one stream or file. The program type decides which records a new kind owns, while a
 * loaded kind takes them mainly from presence bytes in the stream. Tests build streams for many
 * schemas by hand, read them through an in-memory stream, and store the result again to compare. A
 * fixture points the product and user data roots at a temporary folder, so tests can prove that
 * streaming leaves no files there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "attributes/SvyZumenKind.h"
#include "dem/DemAttr.h"
#include "framelib/CVApp.h"
#include "ole/Storage.h"
#include "suite/TrelkIni.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"
#include "SheetTestUtil.h"
#include "ZskTestUtil.h"

using namespace zsktest;

namespace {

template <class T>
Bytes StoreRec(T& rec) {
  return Store([&](CArchive& ar) { rec.Serialize(ar); });
}

Bytes DemAttrBytes(const DemAttr& a) {
  std::vector<BYTE> v;
  a.ToBytes(v);
  return Bytes(v.begin(), v.end());
}

// A product root and a user data root in a fresh folder, and an application.
class ZumenKind : public ::testing::Test {
 protected:
  // The environment variable and the binder path are process-wide, so they are set before each
  // test and cleared in TearDown. Otherwise a later test would be pointed at a folder that is
  // already gone.
  void SetUp() override {
    setenv("SVY_PRODUCT_ROOT", dir.Path().c_str(), 1);
    TrelkIni::SetBinderPath((dir.Path() + "/binder").c_str());
  }
  void TearDown() override {
    TrelkIni::SetBinderPath(nullptr);
    unsetenv("SVY_PRODUCT_ROOT");
  }
  // Every file under the user data root.
  std::vector<std::string> UserDataFiles() {
    std::vector<std::string> out;
    const std::string root = svy::ToOsPath(TrelkIni().GetTrelkUserDataRootPath().GetString());
    std::error_code ec;
    // A root that was never created counts as holding no files, so the checks for an empty result
    // also pass when nothing made the folder.
    if (!std::filesystem::exists(root, ec)) return out;
    for (auto& e : std::filesystem::recursive_directory_iterator(root, ec))
      if (e.is_regular_file()) out.push_back(e.path().string());
    return out;
  }

  // Declared before the application, so the folder is created first and removed last.
  TempDir dir;
  CVApp app;
};

// A stream in an in-memory storage.
class Stream {
 public:
  Stream() {
    EXPECT_EQ(svy::StgCreateInMemory(&m_stg), S_OK);
    EXPECT_EQ(m_stg->CreateStream(svy::OleName("S"), STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, 0, &m_stm),
              S_OK);
  }
  ~Stream() {
    // The pointers stay null if creation failed, hence the checks. The stream is released before
    // the storage that holds it.
    if (m_stm) m_stm->Release();
    if (m_stg) m_stg->Release();
  }
  operator IStream*() const { return m_stm; }
  void Seek(uint64_t pos) {
    LARGE_INTEGER at{};
    at.QuadPart = (LONGLONG)pos;
    m_stm->Seek(at, STREAM_SEEK_SET, nullptr);
  }
  // A seek of zero bytes from the current position moves nothing but reports where the stream
  // stands.
  uint64_t Tell() const {
    LARGE_INTEGER zero{};
    ULARGE_INTEGER pos{};
    m_stm->Seek(zero, STREAM_SEEK_CUR, &pos);
    return pos.QuadPart;
  }
  // Writing leaves the position after the last byte, so a test has to seek to 0 before reading the
  // data back.
  void Put(const Bytes& b) {
    ULONG n = 0;
    m_stm->Write(b.data(), (ULONG)b.size(), &n);
  }
  Bytes All() {
    Seek(0);
    Bytes b;
    BYTE buf[4096];
    // The count also ends the loop: a read at the end that succeeds with zero bytes stops it.
    ULONG n = 0;
    while (m_stm->Read(buf, sizeof buf, &n) == S_OK && n) b.insert(b.end(), buf, buf + n);
    Seek(0);
    return b;
  }

 private:
  IStorage* m_stg = nullptr;
  IStream* m_stm = nullptr;
};

// The default kind 8 is one that CheckError accepts, so tests not concerned with the kind can
// leave it out.
SVY_SAKUZUJKN Style(const char* name, uint32_t kind = 8) {
  SVY_SAKUZUJKN z;
  z.SetName(name);
  z.m_ZkSbt = SVY_ZKSBT_TYPE(kind);
  return z;
}

}  // namespace

TEST_F(ZumenKind, ProgramTypeOneWithTwoStylesByteForByte) {
  SvyZumenKind k(1);
  k.SetZumenKindName(SJIS("地籍"));
  SVY_SAKUZUJKN a = Style("A", 8192), b = Style("B", 2);
  ASSERT_EQ(k.AddZusiki(a), 0);
  ASSERT_EQ(k.AddZusiki(b), 1);
  k.GetDemAttr()->Color()[3].rgb = RGB(1, 2, 3);
  // Taken after the colour change, so the expected block differs from a default one and a writer
  // that stored defaults would be caught.
  const Bytes demAttr = DemAttrBytes(*k.GetDemAttr());

  B want;
  // The order is schema word, program type, 260-byte name, style count and the styles themselves.
  // Each record then follows a presence byte, and an absent one is just a 0, as for the last two
  // records before the attributes.
  want.u16(189).u32(1).text(SJIS("地籍"), 260).u8(2).raw(StoreRec(a)).raw(StoreRec(b));
  want.u8(1).raw(StoreRec(*k.GetSvypHoganZsk())).u8(1).raw(StoreRec(*k.GetSvyPlcZkk()));
  want.u8(1).raw(DefaultSinse()).u8(1).raw(B().u16(189).raw(DefaultDivLn()));
  want.u8(1).raw(B().u16(189).i32(1).u32(0).u16(0).u16(0)).u8(0).u8(0);
  // The attribute block carries its own length because its size is not fixed by the layout. The
  // closing bytes 97 7B 31 01 are the number 20020119 with its low byte first, the same value
  // other tests append with u32.
  want.u8(1).u32((uint32_t)demAttr.size()).raw(demAttr).u8(0x97).u8(0x7B).u8(0x31).u8(0x01);

  Stream s;
  ASSERT_EQ(k.WriteToStream(s), 1);
  EXPECT_EQ(s.All(), want.bytes());
  EXPECT_TRUE(UserDataFiles().empty());

  // The attribute bytes are those its own file holds.
  const std::string attrFile = dir.File("attr.jkn");
  ASSERT_TRUE(k.GetDemAttr()->Save(attrFile.c_str()));
  EXPECT_EQ(ReadAll(attrFile), demAttr);

  TempDir files;
  const std::string path = files.File("K.ZKH");
  ASSERT_EQ(k.Write(path.c_str()), 1);
  EXPECT_EQ(ReadAll(path), want.bytes());
  // Starting from type 19, which owns none of the lettered records, shows that reading replaces
  // the type and creates the records the stream brings.
  SvyZumenKind back(19);
  ASSERT_EQ(back.Read(path.c_str()), 1);
  EXPECT_TRUE(back == k);
  EXPECT_EQ(back.GetPrgType(), 1);
  EXPECT_EQ(back.GetZusikiCount(), 2);
  ASSERT_NE(back.GetDemAttr(), nullptr);
  EXPECT_TRUE(*back.GetDemAttr() == *k.GetDemAttr());
  EXPECT_TRUE(UserDataFiles().empty());
}

TEST_F(ZumenKind, ProgramTypesRecordsAndFileNames) {
  // Records: H Hogan, P Plc, M Heimen, S Sinse, J Judan, O Oudan.
  struct Type {
    int type;
    const char* records;
    const char* ext;
  } types[] = {
      {0, "", ""},          {1, "HPMS", ".ZKH"},  {2, "HPS", ".ZKI"},   {3, "HPS", ".ZKB"},   {4, "HPMS", ".ZKK"},
      {5, "HPMS", ".ZKS"},  {6, "HPJ", ".ZJD"},   {7, "HPO", ".ZOD"},   {8, "HPMS", ".ZGS"},  {9, "HPMS", ".ZKT"},
      {10, "HPM", ".ZCC"},  {11, "HPM", ".ZCN"},  {12, "HPM", ".ZCS"},  {13, "HPM", ".ZCI"},  {14, "HPM", ".ZMS"},
      {15, "HPM", ".ZMZ"},  {16, "HPM", ".ZMT"},  {17, "HPMS", ".ZKX"}, {18, "", ".ZSM"},     {19, "", ".ZZM"},
      {20, "", ".ZTM"},     {21, "HPM", ".ZSZ"},  {22, "HPM", ".ZFZ"},  {23, "HPM", ".ZKZ"},  {24, "HPM", ".ZTI"},
      {25, "HPMS", ".ZG2"}, {26, "HPMS", ".ZG3"}, {27, "HPMS", ".ZG4"}, {28, "HPMS", ".ZG5"}, {29, "HPMS", ".ZG6"},
      {30, "HPMS", ".ZG7"}, {31, "", ""},         {40, "", ""},
  };
  for (const Type& t : types) {
    SCOPED_TRACE(t.type);
    SvyZumenKind k(t.type);
    std::string got;
    if (k.GetSvypHoganZsk()) got += 'H';
    if (k.GetSvyPlcZkk()) got += 'P';
    if (k.GetSvyHeimenZsk()) got += 'M';
    if (k.GetSvySinseZsk()) got += 'S';
    if (k.GetSvyJudanZsk()) got += 'J';
    if (k.GetSvyOudanZsk()) got += 'O';
    EXPECT_EQ(got, t.records);
    EXPECT_NE(k.GetSvyDesiZsk(), nullptr);
    EXPECT_NE(k.GetDemAttr(), nullptr);
    EXPECT_EQ(k.GetPrgType(), t.type);
    EXPECT_STREQ(SvyZumenKind::GetFileExt(t.type), t.ext);
    // The third argument selects the folder and the base name. The given name is used for 0 and 9,
    // with no folder for 9; 1 uses SysDef, and 2 and 3 use CmdDef. Only folder 2 needs a backslash
    // added here.
    EXPECT_EQ(SvyZumenKind::MakeFileName(t.type, "A", 0), SvyZumenKind::MakeFolderName(0) + "A" + t.ext);
    EXPECT_EQ(SvyZumenKind::MakeFileName(t.type, "A", 1), SvyZumenKind::MakeFolderName(1) + "SysDef" + t.ext);
    EXPECT_EQ(SvyZumenKind::MakeFileName(t.type, "A", 2), SvyZumenKind::MakeFolderName(2) + "\\CmdDef" + t.ext);
    EXPECT_EQ(SvyZumenKind::MakeFileName(t.type, "A", 3), SvyZumenKind::MakeFolderName(3) + "CmdDef" + t.ext);
    EXPECT_EQ(SvyZumenKind::MakeFileName(t.type, "A", 9), CString("A") + t.ext);
  }
  // A kind made anew forgets the records of its old type.
  SvyZumenKind k(6);
  k.GetSvyJudanZsk()->CreateData(4);
  k.SetPrgType(7);
  EXPECT_EQ(k.GetSvyJudanZsk(), nullptr);
  EXPECT_NE(k.GetSvyOudanZsk(), nullptr);
}

TEST_F(ZumenKind, LoadsEverySchema) {
  const Bytes demAttr = DemAttrBytes(DemAttr());
  // The expected letters follow the presence bytes rather than the type's own list: type 9
  // normally owns M, but its stream has none and M is gone. S is the exception, since types 9 and
  // 17 get one even when the stream has no such record. At 189, type 7 holds S and J as well
  // because the stream contains them.
  struct Case {
    unsigned schema;
    int prgTypeInFile;
    bool sinseByte;
    const char* records;  // what the kind holds afterwards
  } cases[] = {
      {101, 9, false, "HPSD"},  // no program type: the kind's own 9 stays
      {102, 17, false, "HPSD"}, {104, 17, false, "HPSD"}, {105, 17, false, "HPSD"}, {107, 2, true, "HPSD"},
      {108, 2, true, "HPSD"},   {109, 17, false, "HPSD"}, {110, 6, false, "HPDJ"},  {140, 6, false, "HPDJ"},
      {141, 6, false, "HPDJ"},  {189, 7, true, "HPSDJO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.schema);
    const unsigned s = c.schema;
    B in;
    in.u16(s);
    if (s >= 102) in.u32((uint32_t)c.prgTypeInFile);
    in.text("old", 260).u8(0);
    // Hogan and Plc: below 105 their bytes carry no schema of their own.
    in.u8(1);
    if (s >= 105) in.u16(s);
    HoganBody(in, s);
    in.u8(1);
    if (s >= 105) in.u16(s);
    PlcBody(in, "P", s);
    if (c.sinseByte) in.u8(1).raw(DefaultSinse());
    else in.u8(0);
    in.u8(0);  // no plan record
    // Each block is added at its own schema: the document record at 108, the two section records
    // at 110 and the attributes at 141. A schema below a limit has no presence byte for that block
    // at all.
    if (s >= 108) in.u8(1).u16(189).i32(0).u32(5).u16(6).u16(7);
    if (s >= 110) {
      // The inner word 150 is independent of the outer schema, so a record may be older or newer
      // than the kind around it.
      in.u8(1).u16(150).u32(11).u32(12);
      if (s >= 189) in.u8(1).u16(189).u32(13).u32(14).u32(0);
      else in.u8(0);
    }
    if (s >= 141) in.u8(1).u32((uint32_t)demAttr.size()).raw(demAttr);
    in.u32(20020119);
    in.u8('X');  // what the document writes after the kind

    SvyZumenKind k(9);
    Stream st;
    st.Put(in);
    st.Seek(0);
    ASSERT_EQ(k.ReadFromStream(st), 1);
    // The position must stop right before the extra X. A reader that buffers ahead has to give the
    // unused bytes back, or the data following the kind would be lost to the next reader.
    EXPECT_EQ(st.Tell(), in.size() - 1);
    EXPECT_EQ(k.GetSchema(), s);
    EXPECT_EQ(k.GetPrgType(), s >= 102 ? c.prgTypeInFile : 9);
    EXPECT_STREQ(k.GetZumenKindName(), "old");
    std::string got;
    if (k.GetSvypHoganZsk()) got += 'H';
    if (k.GetSvyPlcZkk()) got += 'P';
    if (k.GetSvySinseZsk()) got += 'S';
    if (k.GetSvyHeimenZsk()) got += 'M';
    if (k.GetSvyDesiZsk()) got += 'D';
    if (k.GetSvyJudanZsk()) got += 'J';
    if (k.GetSvyOudanZsk()) got += 'O';
    EXPECT_EQ(got, c.records);
    EXPECT_EQ(k.GetSvypHoganZsk()->GetVer(), s);
    EXPECT_EQ(k.GetSvyPlcZkk()->GetVer(), s);
    EXPECT_EQ(k.GetSvyPlcZkk()->GetPaperData().PaperName, CString("P"));
    EXPECT_EQ(k.GetSvypHoganZsk()->GetTomboJkn().Color(), 4);
    // Below 108 the record still exists, made with defaults, so its document code is 0 instead of
    // 5.
    EXPECT_EQ(k.GetSvyDesiZsk()->GetDocCode(), s >= 108 ? 5u : 0u);
    if (JudanZsk* j = k.GetSvyJudanZsk()) {
      EXPECT_EQ(j->GetPartNo(), 11u);
    }
    ASSERT_NE(k.GetDemAttr(), nullptr);
    EXPECT_TRUE(*k.GetDemAttr() == DemAttr());
    EXPECT_TRUE(UserDataFiles().empty());

    // What was read stores again as the current layout and reads back the same.
    Stream again;
    ASSERT_EQ(k.WriteToStream(again), 1);
    SvyZumenKind back;
    again.Seek(0);
    ASSERT_EQ(back.ReadFromStream(again), 1);
    EXPECT_TRUE(back == k);
  }
}

TEST_F(ZumenKind, DefaultAttributeFileOfAnOldKind) {
  // A stream at schema 140 has no attribute block, so the attributes come from DemAttr.jkn in the
  // system folder. The odd colour proves that the file was used instead of built-in defaults.
  DemAttr onDisk;
  onDisk.Color()[5].rgb = RGB(9, 9, 9);
  const CString sysFolder = TrelkIni().GetSystemPath(TRELKSYS_CAD, 0);
  ASSERT_TRUE(TrelkIni::CreateDir(sysFolder));
  ASSERT_TRUE(onDisk.Save((sysFolder + "\\DemAttr.jkn").GetString()));
  B in;
  // The eight zero bytes are an empty style list and seven absent records. Type 19 needs none of
  // them, so only the attributes are left to fill in.
  in.u16(140).u32(19).text("", 260).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u32(20020119);
  SvyZumenKind k;
  Stream st;
  st.Put(in);
  st.Seek(0);
  ASSERT_EQ(k.ReadFromStream(st), 1);
  ASSERT_NE(k.GetDemAttr(), nullptr);
  EXPECT_TRUE(*k.GetDemAttr() == onDisk);
}

TEST_F(ZumenKind, ACutKindGivesZeroAndStaysUsable) {
  SvyZumenKind full(6);
  full.AddZusiki(Style("s"));
  full.GetSvyJudanZsk()->CreateData(3)[0] = 1;
  full.GetSvyJudanZsk()->SetVer(170);
  Stream whole;
  ASSERT_EQ(full.WriteToStream(whole), 1);
  const Bytes bytes = whole.All();
  // The cuts fall in different places: 1 splits the schema word, 100 lies in the name, 270 is just
  // past the count byte at offset 266 and so in the first style, and the last one splits the
  // 4-byte closing number.
  for (size_t cut : {size_t(1), size_t(100), size_t(270), bytes.size() / 2, bytes.size() - 40, bytes.size() - 2}) {
    SCOPED_TRACE(cut);
    Stream part;
    part.Put(Bytes(bytes.begin(), bytes.begin() + (long)cut));
    part.Seek(0);
    SvyZumenKind k(1);
    EXPECT_EQ(k.ReadFromStream(part), 0);
    Stream again;
    // A failed read may leave a mixture of old and new content, but it must still be complete
    // enough to store and load again.
    EXPECT_EQ(k.WriteToStream(again), 1);
    SvyZumenKind back;
    again.Seek(0);
    EXPECT_EQ(back.ReadFromStream(again), 1);
  }
  // An attribute length beyond the bytes fails before anything is allocated for it.
  B in;
  // The length claims almost 4 GB while only 4 bytes follow, so it has to be checked against what
  // the stream still holds.
  in.u16(189).u32(19).text("", 260).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(1).u32(0xFFFFFFF0).u32(0);
  Stream bad;
  bad.Put(in);
  bad.Seek(0);
  SvyZumenKind k;
  EXPECT_EQ(k.ReadFromStream(bad), 0);
  EXPECT_TRUE(UserDataFiles().empty());
}

TEST_F(ZumenKind, StyleListAtAndPastTheLimit) {
  SvyZumenKind k;
  SVY_SAKUZUJKN out = Style("unchanged");
  EXPECT_EQ(k.GetZusiki(0, out), 255);
  EXPECT_EQ(out.GetName(), CString("unchanged"));
  // The list takes at most 254 styles, with indexes 0 to 253. That leaves 255 free to mean no
  // style, both as a result and as an index.
  for (int i = 0; i < 254; i++) ASSERT_EQ(k.AddZusiki(Style("s")), i);
  EXPECT_EQ(k.AddZusiki(Style("x")), 255);
  EXPECT_EQ(k.GetZusikiCount(), 254);
  k.InsZusiki(3, Style("x"));
  EXPECT_EQ(k.GetZusikiCount(), 254);
  k.PutZusiki(253, Style("abc"));
  EXPECT_EQ(k.SerchZusiki("ABC"), 253);
  EXPECT_EQ(k.SerchZusiki("abd"), 255);
  EXPECT_EQ(k.GetZusiki(253, out), 253);
  EXPECT_EQ(out.GetName(), CString("abc"));
  // Index 254 is just past the end of a full list and throws, while 255 is quietly ignored by put,
  // delete and insert alike.
  EXPECT_TRUE(ThrowsInvalidArg([&] { k.PutZusiki(254, Style("y")); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { k.DelZusiki(254); }));
  k.PutZusiki(255, Style("y"));
  k.DelZusiki(255);
  k.InsZusiki(255, Style("y"));
  EXPECT_EQ(k.GetZusikiCount(), 254);
  k.DelZusiki(0);
  EXPECT_EQ(k.GetZusikiCount(), 253);
  // Deleting the first style moves the others down by one, so abc goes from 253 to 252.
  EXPECT_EQ(k.SerchZusiki("abc"), 252);
  k.InsZusiki(0, Style("first"));
  EXPECT_EQ(k.SerchZusiki("FIRST"), 0);
  EXPECT_EQ(k.GetZusikiCount(), 254);

  // Stored whole: every style the count byte says, and no more.
  Stream s;
  ASSERT_EQ(k.WriteToStream(s), 1);
  SvyZumenKind back;
  s.Seek(0);
  ASSERT_EQ(back.ReadFromStream(s), 1);
  EXPECT_EQ(back.GetZusikiCount(), 254);
  EXPECT_TRUE(back == k);

  // Inserting past the end grows the list with default styles.
  SvyZumenKind g;
  // Inserting at 3 in an empty list first adds default styles at 0, 1 and 2, which makes four in
  // all. Inserting at 253 later fills 4 to 252 the same way and reaches the limit, so the next
  // insert has no effect.
  g.InsZusiki(3, Style("d"));
  EXPECT_EQ(g.GetZusikiCount(), 4);
  EXPECT_EQ(g.GetZusiki(1, out), 1);
  EXPECT_TRUE(out == SVY_SAKUZUJKN());
  EXPECT_EQ(g.SerchZusiki("D"), 3);
  g.InsZusiki(253, Style("e"));
  EXPECT_EQ(g.GetZusikiCount(), 254);
  g.InsZusiki(0, Style("f"));
  EXPECT_EQ(g.GetZusikiCount(), 254);
}

TEST_F(ZumenKind, CopyEqualityNameAndCheck) {
  SvyZumenKind a(9), b(9);
  a.SetZumenKindName("Kind");
  b.SetZumenKindName("KIND");
  a.AddZusiki(Style("abc"));
  b.AddZusiki(Style("abc"));
  EXPECT_TRUE(a == b);
  b.GetSvyPlcZkk()->SetSpacing_L(1.0);
  EXPECT_TRUE(a != b);
  b = a;
  EXPECT_TRUE(a == b);
  // Assignment gives the target records of its own, so changing one kind does not reach the other.
  EXPECT_NE(b.GetSvyPlcZkk(), a.GetSvyPlcZkk());
  SvyZumenKind other(9);
  other.AddZusiki(Style("ABC"));
  other.SetZumenKindName("kind");
  EXPECT_TRUE(a != other);  // the styles' names compare with their case

  // A Sinse kind whose source lost its Sinse record gets a default one.
  SvyZumenKind noSinse(9);
  B in;
  // Here nine zero bytes are needed, one more than at schema 140, because 189 also has a presence
  // byte for the attributes.
  in.u16(189).u32(9).text("", 260).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u32(20020119);
  Stream st;
  st.Put(in);
  st.Seek(0);
  ASSERT_EQ(noSinse.ReadFromStream(st), 1);
  ASSERT_NE(noSinse.GetSvySinseZsk(), nullptr);

  const std::string longName(300, 'n');
  a.SetZumenKindName(longName.c_str());
  // Of 300 characters 259 are kept, which with the terminator fill the 260 bytes the name takes in
  // the stream.
  EXPECT_EQ(std::string(a.GetZumenKindName()), longName.substr(0, 259));

  CString msg = "before";
  SvyZumenKind empty;
  EXPECT_EQ(empty.CheckError(msg), 0x10001u);
  EXPECT_EQ(msg, CString(SJIS("図式が登録されていません。")));
  SvyZumenKind good;
  good.AddZusiki(Style("p", 8));
  // The message is reset before the check so that a successful result can be seen to leave it
  // unchanged.
  msg = "before";
  EXPECT_EQ(good.CheckError(msg), 0u);
  EXPECT_EQ(msg, CString("before"));
  good.AddZusiki(Style("q", 3));
  EXPECT_EQ(good.CheckError(msg), 1u);
  EXPECT_EQ(msg, CString(SJIS("図形種別の値が不正です。")));
}
