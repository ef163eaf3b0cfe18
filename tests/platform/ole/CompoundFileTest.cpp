// Compound files on disk: round trips, an independent reader, damaged files and
// the save that must never lose the old document.
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>
#include <set>
#include <sstream>

#include "OleTestUtil.h"
#include "ole/CompoundFileCheck.h"
#include "win32/AtomicFile.h"

using namespace oletest;

namespace {

struct StreamCase {
  const char* path;  // UTF-8, "/" between storages
  size_t size;
};

// Sizes on both sides of the mini-stream cut-off and of the archive buffer.
const StreamCase kTree[] = {
    {"Empty", 0},          {"One", 1},         {"MiniEdge", 4095},    {"Cutoff", 4096},
    {"AboveCutoff", 4097}, {"Buffers", 12305}, {"Large", 300000},     {"座標データ", 5000},
    {"Sub/Inner", 100},    {"Sub/Empty", 0},   {"Sub/深い/Leaf", 64}, {"Sub/深い/Big", 70000},
};

std::u16string U16(const std::string& utf8) { return svy::Utf8ToUtf16(utf8); }

// Returns a reference that the caller must release, or null when a part cannot be opened or made.
// The AddRef makes this hold for an empty path as well, where the result is the root itself.
IStorage* OpenPath(IStorage* root, const std::string& dirs, bool create) {
  IStorage* cur = root;
  cur->AddRef();
  std::stringstream ss(dirs);
  std::string part;
  while (std::getline(ss, part, '/')) {
    IStorage* next = nullptr;
    HRESULT hr = cur->OpenStorage(U16(part).c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &next);
    if (FAILED(hr) && create)
      hr = cur->CreateStorage(U16(part).c_str(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &next);
    // Released before the result is tested, so a failure leaves no reference behind. On success
    // only the deepest storage is held.
    cur->Release();
    if (FAILED(hr)) return nullptr;
    cur = next;
  }
  return cur;
}

// Maps each path to its content and marks storages with the five bytes "<dir>". No stream in kTree
// is five bytes long, so the mark cannot be mistaken for data.
std::map<std::string, Bytes> Expected() {
  std::map<std::string, Bytes> m;
  // The seed rises with each stream, so that contents differ and streams swapped with one another
  // are noticed.
  uint32_t seed = 1;
  for (const auto& c : kTree) {
    // Each prefix that ends before a slash is a storage: "Sub/深い/Leaf" adds "Sub" and "Sub/深い"
    // before the stream itself.
    std::string p = c.path;
    for (size_t i = p.find('/'); i != std::string::npos; i = p.find('/', i + 1))
      m[p.substr(0, i)] = Bytes{'<', 'd', 'i', 'r', '>'};
    m[p] = Pattern(c.size, seed++);
  }
  // No stream path leads here, so a storage with nothing in it has to be added by hand.
  m["EmptyStorage"] = Bytes{'<', 'd', 'i', 'r', '>'};
  return m;
}

// The map is sorted, so a storage comes before what lies in it. ASSERT leaves only this function,
// so a caller that must stop has to check for itself.
void WriteTree(IStorage* root) {
  for (const auto& [path, bytes] : Expected()) {
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "" : path.substr(0, slash);
    std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    IStorage* parent = OpenPath(root, dir, true);
    ASSERT_NE(parent, nullptr);
    if (bytes == Bytes{'<', 'd', 'i', 'r', '>'}) {
      IStorage* s = nullptr;
      HRESULT hr =
          parent->OpenStorage(U16(leaf).c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &s);
      if (FAILED(hr)) hr = parent->CreateStorage(U16(leaf).c_str(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s);
      ASSERT_EQ(hr, S_OK);
      s->Release();
    } else {
      ASSERT_EQ(WriteStream(parent, U16(leaf), bytes), S_OK) << path;
    }
    parent->Release();
  }
}

std::string WriteDocument(const TempDir& dir, const std::string& name) {
  std::string path = dir.ModulePath(name);
  IStorage* root = nullptr;
  EXPECT_EQ(StgCreateDocfile(svy::OleName(path), 0x11012, 0, &root), S_OK);
  if (!root) return path;
  WriteTree(root);
  // In this mode the tree reaches the file with Commit and not with Release, so leaving this out
  // would lose the document.
  EXPECT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  // A reference left over would keep the file open and make a later open fail with a sharing
  // violation.
  EXPECT_EQ(root->Release(), 0u);
  return path;
}

// The same checksum as Python's zlib.crc32, which the script for the independent reader prints, so
// contents can be compared without passing them through a pipe.
uint32_t Crc32(const Bytes& b) {
  uint32_t c = 0xFFFFFFFF;
  for (uint8_t x : b) {
    c ^= x;
    // 0u - (c & 1) is all ones when the bit shifted out is set and zero otherwise, so the
    // polynomial is mixed in without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

// Writes each UTF-16 unit low byte first, to match the script's utf-16-le: "S" becomes "5300".
// Plain hex digits keep the comparison free of the console's encoding.
std::string Hex16(const std::string& utf8) {
  std::string out;
  char buf[8];
  for (char16_t u : U16(utf8)) {
    std::snprintf(buf, sizeof buf, "%02x%02x", u & 0xFF, u >> 8);
    out += buf;
  }
  return out;
}

// Succeeds only when the interpreter starts and the import works. Tests that need the reader skip
// themselves otherwise.
bool HaveOlefile() { return std::system("/usr/bin/python3 -c 'import olefile' >/dev/null 2>&1") == 0; }

TEST(CompoundFile, RoundTripKeepsEveryStreamByteForByte) {
  TempDir dir;
  std::string path = WriteDocument(dir, "図面.svd");
  ASSERT_EQ(StgIsStorageFile(svy::OleName(path)), S_OK);
  IStorage* root = nullptr;
  ASSERT_EQ(StgOpenStorage(svy::OleName(path), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root), S_OK);
  std::map<std::string, Bytes> got;
  ListTree(root, "", got);
  root->Release();
  auto want = Expected();
  // With equal counts and each wanted path found below, there can be no extra element either.
  ASSERT_EQ(got.size(), want.size());
  for (const auto& [p, bytes] : want) {
    ASSERT_TRUE(got.count(p)) << p;
    EXPECT_TRUE(got[p] == bytes) << p << ": " << got[p].size() << " bytes read, " << bytes.size() << " written";
  }
}

// More than 109 FAT sectors: the file needs a DIFAT sector.
TEST(CompoundFile, RoundTripOfAFileWithADifat) {
  TempDir dir;
  std::string path = dir.ModulePath("big.svd");
  // 9 MiB fill 18432 sectors of 512 bytes. A FAT sector describes 128 of them, so at least 144 are
  // needed, while the header has room for the numbers of 109. The rest fit into a single DIFAT
  // sector.
  Bytes big = Pattern(9 << 20, 77);
  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfile(svy::OleName(path), 0x11012, 0, &root), S_OK);
  ASSERT_EQ(WriteStream(root, u"Big", big), S_OK);
  ASSERT_EQ(root->Commit(STGC_OVERWRITE), S_OK);
  root->Release();
  Bytes file = ReadOsFile(dir.OsPath("big.svd"));
  ASSERT_GE(file.size(), 512u);
  EXPECT_GT(file[0x2C] | (file[0x2D] << 8), 109);  // FAT sectors
  EXPECT_EQ(file[0x48], 1);                        // DIFAT sectors
  ASSERT_EQ(StgOpenStorage(svy::OleName(path), nullptr, 0x10, nullptr, 0, &root), S_OK);
  EXPECT_TRUE(ReadStream(root, u"Big") == big);
  root->Release();
}

TEST(CompoundFile, AnIndependentReaderSeesTheSameTree) {
  if (!HaveOlefile()) GTEST_SKIP() << "python3-olefile is not installed";
  TempDir dir;
  WriteDocument(dir, "図面.svd");
  std::string script = dir.Dir().string() + "/list.py";
  {
    // The inner block closes the stream, so the script is completely on disk before the
    // interpreter reads it.
    std::ofstream f(script);
    f << "import olefile, sys, zlib\n"
         "ole = olefile.OleFileIO(sys.argv[1])\n"
         "for e in ole.listdir(streams=True, storages=True):\n"
         "    p = '/'.join(e).encode('utf-16-le').hex()\n"
         "    if ole.get_type(e) == olefile.STGTY_STREAM:\n"
         "        d = ole.openstream(e).read()\n"
         "        print(p, len(d), zlib.crc32(d) & 0xffffffff)\n"
         "    else:\n"
         "        print(p, 'dir')\n";
  }
  std::string cmd = "/usr/bin/python3 '" + script + "' '" + PathUtf8(dir.OsPath("図面.svd")) + "'";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  // Sets are compared because the reader may list the elements in another order than the map.
  std::set<std::string> seen;
  char line[512];
  while (std::fgets(line, sizeof line, p)) {
    std::string s(line);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    seen.insert(s);
  }
  // A non-zero exit means that the script stopped with an error, perhaps after printing part of
  // the list.
  ASSERT_EQ(pclose(p), 0);
  std::set<std::string> want;
  for (const auto& [path, bytes] : Expected()) {
    if (bytes == Bytes{'<', 'd', 'i', 'r', '>'}) want.insert(Hex16(path) + " dir");
    else want.insert(Hex16(path) + " " + std::to_string(bytes.size()) + " " + std::to_string(Crc32(bytes)));
  }
  EXPECT_EQ(seen, want);
}

// A file with 4096-byte sectors, as other writers make them, reads as well.
TEST(CompoundFile, ReadsFilesWithLargeSectors) {
  GsfOutput* sink = gsf_output_memory_new();
  GsfOutfile* ole = gsf_outfile_msole_new_full(sink, 4096, 64);
  // 300 bytes are below the 4096-byte cut-off and go into the mini stream, while 20000 go into
  // ordinary sectors, so both ways of storing are read with the larger sector size.
  Bytes small = Pattern(300, 5), large = Pattern(20000, 6);
  for (auto [name, data] : {std::pair{"S", &small}, std::pair{"L", &large}}) {
    GsfOutput* c = gsf_outfile_new_child(ole, name, FALSE);
    gsf_output_write(c, data->size(), data->data());
    gsf_output_close(c);
    g_object_unref(c);
  }
  // Closing the container writes the finished file into the sink, so the children must be closed
  // first and the bytes taken afterwards.
  gsf_output_close(GSF_OUTPUT(ole));
  g_object_unref(ole);
  const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink));
  // The bytes belong to the sink, so they are copied before it is released.
  Bytes file(bytes, bytes + gsf_output_size(sink));
  g_object_unref(sink);
  IStorage* root = nullptr;
  ASSERT_EQ(svy::StgOpenStorageOnBytes(file.data(), file.size(), 0x10, &root), S_OK);
  EXPECT_TRUE(ReadStream(root, u"S") == small);
  EXPECT_TRUE(ReadStream(root, u"L") == large);
  root->Release();
}

TEST(CompoundFile, ClassIdsSurviveTheFile) {
  TempDir dir;
  std::string path = dir.ModulePath("clsid.svd");
  // Two different ids, with no repeated bytes within either, show up a swapped field or a root id
  // mixed up with that of the substorage.
  const CLSID a = {0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};
  const CLSID b = {0xCAFEBABE, 0x0102, 0x0304, {9, 10, 11, 12, 13, 14, 15, 16}};
  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfile(svy::OleName(path), 0x11012, 0, &root), S_OK);
  ASSERT_EQ(root->SetClass(a), S_OK);
  IStorage* sub = nullptr;
  ASSERT_EQ(root->CreateStorage(u"Sub", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &sub), S_OK);
  ASSERT_EQ(sub->SetClass(b), S_OK);
  sub->Release();
  ASSERT_EQ(root->Commit(0), S_OK);
  root->Release();
  ASSERT_EQ(StgOpenStorage(svy::OleName(path), nullptr, 0x10, nullptr, 0, &root), S_OK);
  STATSTG st;
  ASSERT_EQ(root->Stat(&st, STATFLAG_NONAME), S_OK);
  EXPECT_TRUE(IsEqualCLSID(st.clsid, a));
  ASSERT_EQ(root->OpenStorage(u"Sub", nullptr, 0x10, nullptr, 0, &sub), S_OK);
  ASSERT_EQ(sub->Stat(&st, STATFLAG_NONAME), S_OK);
  EXPECT_TRUE(IsEqualCLSID(st.clsid, b));
  sub->Release();
  root->Release();
}

TEST(CompoundFile, AFailedSaveLeavesTheOldDocument) {
  TempDir dir;
  std::string path = WriteDocument(dir, "図面.svd");
  const Bytes before = ReadOsFile(dir.OsPath("図面.svd"));
  ASSERT_FALSE(before.empty());

  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfile(svy::OleName(path), 0x11012, 0, &root), S_OK);  // over the old one
  EXPECT_TRUE(ReadOsFile(dir.OsPath("図面.svd")) == before);                 // not truncated by the create
  ASSERT_EQ(WriteStream(root, u"New", Pattern(200000, 9)), S_OK);
  svy::SetAtomicWriteFailure(3);  // the header, the stream's first piece, then its second
  EXPECT_EQ(root->Commit(STGC_OVERWRITE), STG_E_WRITEFAULT);
  // Zero switches the injected failure off again. Left on, it could hit the second Commit and
  // other tests.
  svy::SetAtomicWriteFailure(0);
  EXPECT_TRUE(ReadOsFile(dir.OsPath("図面.svd")) == before);
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"図面.svd"});  // no temporary file left

  // the tree is still there: the next attempt saves it
  ASSERT_EQ(root->Commit(STGC_OVERWRITE), S_OK);
  root->Release();
  ASSERT_EQ(StgOpenStorage(svy::OleName(path), nullptr, 0x10, nullptr, 0, &root), S_OK);
  std::map<std::string, Bytes> got;
  ListTree(root, "", got);
  root->Release();
  // Only "New" is there: the new document replaces the old one as a whole and takes over none of
  // its streams.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_TRUE(got["New"] == Pattern(200000, 9));
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"図面.svd"});
}

// No Commit is called here: for a document opened without STGM_TRANSACTED the last Release writes
// the file. The second half shows the same for a change made to an existing file.
TEST(CompoundFile, ADirectDocumentIsSavedWhenReleased) {
  TempDir dir;
  std::string path = dir.ModulePath("direct.svd");
  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfile(svy::OleName(path), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root), S_OK);
  ASSERT_EQ(WriteStream(root, u"A", Pattern(10, 1)), S_OK);
  root->Release();
  ASSERT_EQ(StgOpenStorage(svy::OleName(path), nullptr, 0x12, nullptr, 0, &root), S_OK);
  EXPECT_TRUE(ReadStream(root, u"A") == Pattern(10, 1));
  ASSERT_EQ(root->DestroyElement(u"A"), S_OK);
  root->Release();
  ASSERT_EQ(StgOpenStorage(svy::OleName(path), nullptr, 0x10, nullptr, 0, &root), S_OK);
  IStream* s = nullptr;
  EXPECT_EQ(root->OpenStream(u"A", nullptr, 0x10, 0, &s), STG_E_FILENOTFOUND);
  root->Release();
}

TEST(CompoundFile, ATransactedDocumentKeepsOnlyWhatWasCommitted) {
  TempDir dir;
  std::string path = dir.ModulePath("t.svd");
  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfile(svy::OleName(path), 0x11012, 0, &root), S_OK);
  ASSERT_EQ(WriteStream(root, u"Kept", Pattern(10, 1)), S_OK);
  ASSERT_EQ(root->Commit(0), S_OK);
  // Written after the Commit, so it exists in memory alone and goes with the Release.
  ASSERT_EQ(WriteStream(root, u"Lost", Pattern(10, 2)), S_OK);
  root->Release();  // without Commit
  ASSERT_EQ(StgOpenStorage(svy::OleName(path), nullptr, STGM_TRANSACTED | 0x12, nullptr, 0, &root), S_OK);
  std::map<std::string, Bytes> got;
  ListTree(root, "", got);
  EXPECT_EQ(got.size(), 1u);
  EXPECT_TRUE(got.count("Kept"));
  // Revert goes back to what the file holds
  ASSERT_EQ(root->DestroyElement(u"Kept"), S_OK);
  // Undoes the removal by returning to the last saved state, so "Kept" can be read again without
  // reopening the file.
  ASSERT_EQ(root->Revert(), S_OK);
  EXPECT_TRUE(ReadStream(root, u"Kept") == Pattern(10, 1));
  root->Release();
}

TEST(CompoundFile, FileOpensAreRefusedAsTheirFlagsSay) {
  TempDir dir;
  std::string path = WriteDocument(dir, "a.svd");
  svy::OleName name(path);
  IStorage* first = nullptr;
  IStorage* second = nullptr;
  // The refusals below come about within one process, so the implementation must keep track of its
  // own open files. Creating over an open document is refused just like opening it.
  ASSERT_EQ(StgOpenStorage(name, nullptr, 0x12, nullptr, 0, &first), S_OK);
  EXPECT_EQ(StgOpenStorage(name, nullptr, 0x10, nullptr, 0, &second), STG_E_SHAREVIOLATION);
  EXPECT_EQ(StgCreateDocfile(name, 0x11012, 0, &second), STG_E_SHAREVIOLATION);
  // A failed open leaves the output null, so there is nothing to release.
  EXPECT_EQ(second, nullptr);
  first->Release();
  // two readers that both deny writing get along; a writer then does not
  ASSERT_EQ(StgOpenStorage(name, nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &first), S_OK);
  ASSERT_EQ(StgOpenStorage(name, nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &second), S_OK);
  IStorage* third = nullptr;
  EXPECT_EQ(StgOpenStorage(name, nullptr, STGM_READWRITE | STGM_SHARE_DENY_WRITE, nullptr, 0, &third),
            STG_E_SHAREVIOLATION);
  first->Release();
  second->Release();
  // Once both readers are gone, the same path can be opened again.
  ASSERT_EQ(StgOpenStorage(name, nullptr, 0x12, nullptr, 0, &third), S_OK);
  third->Release();
}

TEST(CompoundFile, CreateAndOpenReportWhatIsWrongWithThePath) {
  TempDir dir;
  IStorage* stg = nullptr;
  std::string existing = WriteDocument(dir, "a.svd");
  // create chooses between StgCreateDocfile and StgOpenStorage. A missing file and a missing
  // folder have codes of their own, so callers can tell them apart.
  struct Case {
    std::string path;
    DWORD mode;
    bool create;
    HRESULT want;
  } cases[] = {
      {dir.ModulePath("missing.svd"), 0x10, false, STG_E_FILENOTFOUND},
      {dir.ModulePath("nofolder\\x.svd"), 0x10, false, STG_E_PATHNOTFOUND},
      {dir.ModulePath("nofolder\\x.svd"), 0x11012, true, STG_E_PATHNOTFOUND},
      {existing, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, true, STG_E_FILEALREADYEXISTS},     // no STGM_CREATE
      {existing, STGM_READ | STGM_SHARE_EXCLUSIVE | STGM_CREATE, true, STG_E_INVALIDFLAG},  // a new file is written
      {existing, 0x13, false, STG_E_INVALIDFLAG},
  };
  for (const auto& c : cases) {
    HRESULT hr = c.create ? StgCreateDocfile(svy::OleName(c.path), c.mode, 0, &stg)
                          : StgOpenStorage(svy::OleName(c.path), nullptr, c.mode, nullptr, 0, &stg);
    EXPECT_EQ(hr, c.want) << svy::Cp932ToUtf8(c.path) << " mode " << std::hex << c.mode;
    EXPECT_EQ(stg, nullptr);
  }
  EXPECT_EQ(StgIsStorageFile(svy::OleName(dir.ModulePath("missing.svd"))), STG_E_FILENOTFOUND);
  // At 2000 bytes the text is longer than a header, so it is refused for its content and not for
  // its length.
  WriteOsFile(dir.OsPath("text.txt"), Bytes(2000, 'x'));
  // S_FALSE says that the file was read but is no compound file. It is a success code, so
  // SUCCEEDED alone would not tell the two apart.
  EXPECT_EQ(StgIsStorageFile(svy::OleName(dir.ModulePath("text.txt"))), S_FALSE);
  EXPECT_EQ(StgOpenStorage(svy::OleName(dir.ModulePath("text.txt")), nullptr, 0x10, nullptr, 0, &stg),
            STG_E_INVALIDHEADER);
}

TEST(CompoundFile, TheRootReportsTheFileNameItWasOpenedBy) {
  TempDir dir;
  std::string path = WriteDocument(dir, "図面.svd");
  IStorage* root = nullptr;
  ASSERT_EQ(StgOpenStorage(svy::OleName(path), nullptr, 0x10, nullptr, 0, &root), S_OK);
  STATSTG st;
  ASSERT_EQ(root->Stat(&st, STATFLAG_DEFAULT), S_OK);
  ASSERT_NE(st.pwcsName, nullptr);
  // The root's name is the path as given to the open call, with its folder, and not a name stored
  // in the file.
  EXPECT_EQ(svy::OleToCp932(st.pwcsName), path);
  EXPECT_EQ(st.type, (DWORD)STGTY_STORAGE);
  EXPECT_EQ(st.grfMode, 0x10u);
  // Stat allocates the name and the caller has to free it. With STATFLAG_NONAME there is none.
  CoTaskMemFree(st.pwcsName);
  root->Release();
}

// The elements of a storage form a balanced tree in the file, so that readers that
// walk it recursively (the independent one among them) cope with large storages.
TEST(CompoundFile, ALargeStorageIsStoredAsABalancedTree) {
  TempDir dir;
  std::string path = dir.ModulePath("many.svd");
  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfile(svy::OleName(path), 0x11012, 0, &root), S_OK);
  for (int i = 0; i < 1500; ++i) ASSERT_EQ(WriteStream(root, U16("S" + std::to_string(i)), Pattern(10, i)), S_OK);
  ASSERT_EQ(root->Commit(0), S_OK);
  root->Release();

  Bytes file = ReadOsFile(dir.OsPath("many.svd"));
  ASSERT_EQ(svy::ole::CheckCompoundFile(file.data(), file.size()), S_OK);
  // The header keeps the number of the first directory sector at 0x30, low byte first. Values from
  // 0xFFFFFFFA upwards are marks and not sectors.
  const uint32_t dirStart = file[0x30] | (file[0x31] << 8) | (file[0x32] << 16) | ((uint32_t)file[0x33] << 24);
  ASSERT_LT(dirStart, 0xFFFFFFFAu);
  // depth of the sibling tree below the root, and its black height on every path
  std::vector<uint32_t> dirSectors;
  {
    std::vector<uint32_t> fatSectors;
    for (uint32_t i = 0; i < 109; ++i) {
      size_t at = 0x4C + 4 * i;
      fatSectors.push_back(file[at] | (file[at + 1] << 8) | (file[at + 2] << 16) | ((uint32_t)file[at + 3] << 24));
    }
    // Looks up the sector that follows s. A FAT sector holds 128 four-byte numbers, so s / 128
    // chooses the FAT sector and s % 128 the place in it. The 512 added in front skips the header.
    auto fat = [&](uint32_t s) {
      size_t at = 512 + (size_t)fatSectors[s / 128] * 512 + 4 * (s % 128);
      return (uint32_t)(file[at] | (file[at + 1] << 8) | (file[at + 2] << 16) | ((uint32_t)file[at + 3] << 24));
    };
    for (uint32_t s = dirStart; s < 0xFFFFFFFA; s = fat(s)) dirSectors.push_back(s);
  }
  // Four entries of 128 bytes fit in a sector: entry 5 is the second one in the second directory
  // sector. The sectors need not be adjacent, hence the list built from the chain.
  auto entry = [&](uint32_t i) { return 512 + (size_t)dirSectors[i / 4] * 512 + 128 * (i % 4); };
  auto link = [&](uint32_t i, size_t off) {
    size_t at = entry(i) + off;
    return (uint32_t)(file[at] | (file[at + 1] << 8) | (file[at + 2] << 16) | ((uint32_t)file[at + 3] << 24));
  };
  // Collects the number of black entries met on the way to each missing link. A valid red-black
  // tree gives one value for all paths.
  std::set<int> blackHeights;
  int maxDepth = 0, count = 0;
  // A lambda cannot call itself by name, so it is handed itself as the first argument.
  auto walk = [&](auto&& self, uint32_t i, int depth, int blacks, bool parentRed) -> void {
    if (i == 0xFFFFFFFF) {
      blackHeights.insert(blacks);
      return;
    }
    ++count;
    maxDepth = std::max(maxDepth, depth);
    // The byte at 0x43 is the colour, 0 for red. A red entry below a red one would break the rule
    // that keeps the depth in bounds.
    bool red = file[entry(i) + 0x43] == 0;
    EXPECT_FALSE(red && parentRed) << "two reds in a row at " << i;
    // 0x44 and 0x48 are the links to the left and right sibling. The storage's own link to its
    // children, at 0x4C, is followed just once, from the root.
    self(self, link(i, 0x44), depth + 1, blacks + (red ? 0 : 1), red);
    self(self, link(i, 0x48), depth + 1, blacks + (red ? 0 : 1), red);
  };
  walk(walk, link(0, 0x4C), 0, 0, false);
  EXPECT_EQ(count, 1500);
  // Ten full levels hold 1023 entries and eleven hold 2047, so 1500 need eleven, which are depths
  // 0 to 10. The bound allows one level more. A plain chain would reach 1499.
  EXPECT_LE(maxDepth, 11);
  EXPECT_EQ(blackHeights.size(), 1u);

  if (!HaveOlefile()) GTEST_SKIP() << "python3-olefile is not installed";
  std::string cmd = "/usr/bin/python3 -c 'import olefile,sys; print(len(olefile.OleFileIO(sys.argv[1]).listdir()))' '" +
                    PathUtf8(dir.OsPath("many.svd")) + "'";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char line[64] = {0};
  ASSERT_NE(std::fgets(line, sizeof line, p), nullptr);
  pclose(p);
  EXPECT_EQ(std::string(line), "1500\n");
}

// ---- damaged files ----

uint32_t Le32(const Bytes& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | ((uint32_t)b[at + 3] << 24);
}
void SetLe32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = (uint8_t)(v >> (8 * i));
}

// Just enough of the layout to damage a file on purpose (512-byte sectors).
struct Layout {
  // The FAT sector list must be complete before the directory chain is followed, because Fat looks
  // its numbers up there. The object keeps a reference to the bytes, so they must outlive it.
  explicit Layout(const Bytes& f) : file(f) {
    for (uint32_t i = 0; i < Le32(f, 0x2C) && i < 109; ++i) fatSectors.push_back(Le32(f, 0x4C + 4 * i));
    for (uint32_t s = Le32(f, 0x30); s < 0xFFFFFFFA; s = Fat(s)) dirSectors.push_back(s);
  }
  size_t SectorAt(uint32_t s) const { return 512 + (size_t)s * 512; }
  size_t FatAt(uint32_t s) const { return SectorAt(fatSectors[s / 128]) + 4 * (s % 128); }
  uint32_t Fat(uint32_t s) const { return Le32(file, FatAt(s)); }
  size_t EntryAt(uint32_t i) const { return SectorAt(dirSectors[i / 4]) + 128 * (i % 4); }
  // Searches the entries in file order, whatever storage they belong to, so names must be unique
  // in the document. A miss is reported as a failure and returns 0, the root's index.
  uint32_t Find(const std::u16string& name) const {
    for (uint32_t i = 0; i < dirSectors.size() * 4; ++i) {
      size_t e = EntryAt(i);
      std::u16string n;
      // The length at 0x40 is in bytes and includes the two of the terminating zero: "Big" has 8,
      // so k takes 0, 2 and 4. An unused entry has length 0 and gives an empty name.
      for (size_t k = 0; k + 2 < (size_t)(file[e + 0x40] | (file[e + 0x41] << 8)); k += 2)
        n += (char16_t)(file[e + k] | (file[e + k + 1] << 8));
      if (n == name) return i;
    }
    ADD_FAILURE() << "no entry " << svy::Utf16ToUtf8(name);
    return 0;
  }
  const Bytes& file;
  std::vector<uint32_t> fatSectors, dirSectors;
};

// A small file with each kind of element: "Big" in ordinary sectors, "Mini" and "Leaf" in the mini
// stream, "Zero" without sectors, and a storage with a child.
Bytes SmallDocument() {
  IStorage* root = nullptr;
  EXPECT_EQ(svy::StgCreateInMemory(&root), S_OK);
  EXPECT_EQ(WriteStream(root, u"Big", Pattern(9000, 1)), S_OK);
  EXPECT_EQ(WriteStream(root, u"Mini", Pattern(300, 2)), S_OK);
  EXPECT_EQ(WriteStream(root, u"Zero", {}), S_OK);
  IStorage* sub = nullptr;
  EXPECT_EQ(root->CreateStorage(u"Sub", 0x12, 0, 0, &sub), S_OK);
  EXPECT_EQ(WriteStream(sub, u"Leaf", Pattern(100, 3)), S_OK);
  sub->Release();
  Bytes out;
  EXPECT_EQ(svy::StgSaveToBytes(root, out), S_OK);
  root->Release();
  return out;
}

TEST(CompoundFileCheck, DamagedFilesFailWithTheirCode) {
  const Bytes good = SmallDocument();
  ASSERT_EQ(svy::ole::CheckCompoundFile(good.data(), good.size()), S_OK);
  // Offsets are worked out once from the intact bytes and stay right for the copies, as each
  // damage starts from a fresh one.
  Layout lay(good);
  const uint32_t big = lay.Find(u"Big"), mini = lay.Find(u"Mini"), sub = lay.Find(u"Sub"), leaf = lay.Find(u"Leaf");
  // In a directory entry 0x74 is the first sector, 0x78 the size and 0x4C the first child. A
  // stream below the cut-off has a mini sector number at 0x74 instead, as miniStart does.
  const uint32_t bigStart = Le32(good, lay.EntryAt(big) + 0x74);
  const uint32_t rootChild = Le32(good, lay.EntryAt(0) + 0x4C);
  const uint32_t miniFatSector = Le32(good, 0x3C);
  const uint32_t miniStart = Le32(good, lay.EntryAt(mini) + 0x74);

  // Damage to the signature part of the header, or a file with nothing behind it, gives
  // STG_E_INVALIDHEADER. Wrong counts, chains, entries and names give STG_E_DOCFILECORRUPT. For
  // the short mini stream, "Mini" and "Leaf" need 5 + 2 mini sectors of 64 bytes, while 128 bytes
  // hold two.
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
    HRESULT want;
  } cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }, STG_E_INVALIDHEADER},
      {"plain text", [](Bytes& b) { b.assign(4000, 'a'); }, STG_E_INVALIDHEADER},
      {"header cut short", [](Bytes& b) { b.resize(300); }, STG_E_INVALIDHEADER},
      {"header only", [](Bytes& b) { b.resize(512); }, STG_E_INVALIDHEADER},
      {"wrong byte order",
       [](Bytes& b) {
         b[0x1C] = 0xFF;
         b[0x1D] = 0xFE;
       },
       STG_E_INVALIDHEADER},
      {"odd sector size", [](Bytes& b) { b[0x1E] = 10; }, STG_E_INVALIDHEADER},
      {"cut in half", [](Bytes& b) { b.resize(b.size() / 2); }, STG_E_DOCFILECORRUPT},
      {"last sector missing", [](Bytes& b) { b.resize(b.size() - 512); }, STG_E_DOCFILECORRUPT},
      {"no FAT sectors", [](Bytes& b) { SetLe32(b, 0x2C, 0); }, STG_E_DOCFILECORRUPT},
      {"FAT sector count beyond the file", [](Bytes& b) { SetLe32(b, 0x2C, 100000); }, STG_E_DOCFILECORRUPT},
      {"DIFAT count wrong", [](Bytes& b) { SetLe32(b, 0x48, 3); }, STG_E_DOCFILECORRUPT},
      {"FAT sector out of range", [](Bytes& b) { SetLe32(b, 0x4C, 0x00FFFFFF); }, STG_E_DOCFILECORRUPT},
      {"stream chain loops on itself", [&](Bytes& b) { SetLe32(b, lay.FatAt(bigStart), bigStart); },
       STG_E_DOCFILECORRUPT},
      {"stream chain runs off the file", [&](Bytes& b) { SetLe32(b, lay.FatAt(bigStart), 0x00ABCDEF); },
       STG_E_DOCFILECORRUPT},
      {"stream chain ends early", [&](Bytes& b) { SetLe32(b, lay.FatAt(bigStart), 0xFFFFFFFE); }, STG_E_DOCFILECORRUPT},
      {"stream longer than its chain", [&](Bytes& b) { SetLe32(b, lay.EntryAt(big) + 0x78, 90000); },
       STG_E_DOCFILECORRUPT},
      {"stream starts in a free sector", [&](Bytes& b) { SetLe32(b, lay.EntryAt(big) + 0x74, 0xFFFFFFFF); },
       STG_E_DOCFILECORRUPT},
      {"directory chain loops", [&](Bytes& b) { SetLe32(b, lay.FatAt(lay.dirSectors.back()), lay.dirSectors.front()); },
       STG_E_DOCFILECORRUPT},
      {"sibling points at itself", [&](Bytes& b) { SetLe32(b, lay.EntryAt(rootChild) + 0x48, rootChild); },
       STG_E_DOCFILECORRUPT},
      {"child points back at its storage", [&](Bytes& b) { SetLe32(b, lay.EntryAt(leaf) + 0x44, sub); },
       STG_E_DOCFILECORRUPT},
      {"child points at the root", [&](Bytes& b) { SetLe32(b, lay.EntryAt(sub) + 0x4C, 0); }, STG_E_DOCFILECORRUPT},
      {"sibling beyond the directory", [&](Bytes& b) { SetLe32(b, lay.EntryAt(leaf) + 0x48, 5000); },
       STG_E_DOCFILECORRUPT},
      {"unknown entry type", [&](Bytes& b) { b[lay.EntryAt(leaf) + 0x42] = 7; }, STG_E_DOCFILECORRUPT},
      {"name without its end", [&](Bytes& b) { b[lay.EntryAt(leaf) + 0x40] = 66; }, STG_E_DOCFILECORRUPT},
      {"empty name", [&](Bytes& b) { b[lay.EntryAt(leaf) + 0x40] = 0; }, STG_E_DOCFILECORRUPT},
      {"a character no name may hold", [&](Bytes& b) { b[lay.EntryAt(leaf)] = '!'; }, STG_E_DOCFILECORRUPT},
      {"lone surrogate in a name", [&](Bytes& b) { b[lay.EntryAt(leaf) + 1] = 0xD8; }, STG_E_DOCFILECORRUPT},
      {"mini chain loops", [&](Bytes& b) { SetLe32(b, lay.SectorAt(miniFatSector) + 4 * miniStart, miniStart); },
       STG_E_DOCFILECORRUPT},
      {"mini stream too long for the mini stream", [&](Bytes& b) { SetLe32(b, lay.EntryAt(0) + 0x78, 128); },
       STG_E_DOCFILECORRUPT},
      {"two streams share sectors",
       [&](Bytes& b) { SetLe32(b, lay.EntryAt(mini) + 0x74, Le32(b, lay.EntryAt(leaf) + 0x74)); },
       STG_E_DOCFILECORRUPT},
  };
  TempDir dir;
  for (const auto& c : cases) {
    Bytes b = good;
    c.damage(b);
    // The same bytes go through the bare check, an open from memory and an open from disk, which
    // must agree on the code, so that no way in passes over the check.
    EXPECT_EQ(svy::ole::CheckCompoundFile(b.data(), b.size()), c.want) << c.what;
    IStorage* stg = nullptr;
    EXPECT_EQ(svy::StgOpenStorageOnBytes(b.data(), b.size(), 0x10, &stg), c.want) << c.what;
    EXPECT_EQ(stg, nullptr);
    WriteOsFile(dir.OsPath("bad.svd"), b);
    EXPECT_EQ(StgOpenStorage(svy::OleName(dir.ModulePath("bad.svd")), nullptr, 0x10, nullptr, 0, &stg), c.want)
        << c.what;
  }
}

// Random damage anywhere: every open either succeeds or fails with one of the
// storage codes; nothing crashes, hangs or reads past the bytes.
TEST(CompoundFileCheck, RandomDamageNeverCrashes) {
  const Bytes good = SmallDocument();
  // The fixed seed gives the same sequence in each run, so a failing round can be repeated.
  std::mt19937 rng(12345);
  for (int round = 0; round < 400; ++round) {
    Bytes b = good;
    int flips = 1 + (int)(rng() % 8);
    for (int k = 0; k < flips; ++k) {
      size_t at = rng() % b.size();
      // One round in three overwrites whole bytes, often with 0xFF to resemble the special sector
      // numbers. The others flip a single bit, which leaves values close to valid ones.
      b[at] = (round % 3 == 0) ? (uint8_t)(rng() % 4 == 0 ? 0xFF : rng()) : (uint8_t)(b[at] ^ (1u << (rng() % 8)));
    }
    // The remainder is smaller than the size, so the file gets shorter and may become empty.
    if (round % 10 == 0) b.resize(rng() % b.size());
    IStorage* stg = nullptr;
    HRESULT hr = svy::StgOpenStorageOnBytes(b.data(), b.size(), 0x10, &stg);
    if (SUCCEEDED(hr)) {
      std::map<std::string, Bytes> got;
      // Damage inside stream data or unused space can pass the check. Reading the whole tree then
      // shows that what was accepted can also be walked to its end.
      ListTree(stg, "", got);
      stg->Release();
    } else {
      EXPECT_TRUE(hr == STG_E_INVALIDHEADER || hr == STG_E_DOCFILECORRUPT) << std::hex << hr;
    }
  }
}

}  // namespace
