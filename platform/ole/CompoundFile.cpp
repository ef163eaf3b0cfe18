/*
 * Converts between compound files and a tree of storage and stream nodes, with libgsf doing the
 * format work. Reading checks the bytes, opens them in memory and copies each element into nodes,
 * so the tree does not depend on the input afterwards. Writing sends libgsf's output through a
 * ByteTarget, either a vector or an AtomicFile, then reads the finished directory back and relinks
 * it as balanced trees. Write errors are remembered by the target and looked at only when libgsf
 * is done. File helpers load whole files and translate errno values into storage codes.
 */
#include "ole/CompoundFile.h"

#include <fcntl.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <new>
#include <mutex>

#include "ole/CompoundFileCheck.h"
#include "win32/AtomicFile.h"
#include "win32/Mbcs.h"

namespace svy::ole {
namespace {

// Both reading and writing call this first; call_once makes it hold when several threads arrive
// together.
void EnsureGsf() {
  static std::once_flag once;
  std::call_once(once, [] { gsf_init(); });
}

// A class id lies in the file as Data1, Data2, Data3 little-endian and Data4 as is.
CLSID ClsidFromBytes(const guint8* b) {
  CLSID c;
  c.Data1 = (uint32_t)b[0] | ((uint32_t)b[1] << 8) | ((uint32_t)b[2] << 16) | ((uint32_t)b[3] << 24);
  c.Data2 = (uint16_t)(b[4] | (b[5] << 8));
  c.Data3 = (uint16_t)(b[6] | (b[7] << 8));
  for (int i = 0; i < 8; ++i) c.Data4[i] = b[8 + i];
  return c;
}

// The reverse of ClsidFromBytes: a Data1 of 0x12345678 is stored as 78 56 34 12.
void ClsidToBytes(const CLSID& c, guint8* b) {
  for (int i = 0; i < 4; ++i) b[i] = (guint8)(c.Data1 >> (8 * i));
  b[4] = (guint8)c.Data2;
  b[5] = (guint8)(c.Data2 >> 8);
  b[6] = (guint8)c.Data3;
  b[7] = (guint8)(c.Data3 >> 8);
  for (int i = 0; i < 8; ++i) b[8 + i] = c.Data4[i];
}

bool ReadStreamBytes(GsfInput* in, ByteBuffer& out) {
  gsf_off_t size = gsf_input_size(in);
  if (size < 0) return false;
  out.resize((size_t)size);
  constexpr size_t kChunk = 1 << 20;
  for (size_t done = 0; done < out.size();) {
    // Reads at most 1 MiB a time, so 2.5 MiB takes three reads, the last of 0.5 MiB. An empty
    // stream needs none and succeeds.
    size_t n = std::min(kChunk, out.size() - done);
    if (!gsf_input_read(in, n, out.data() + done)) return false;
    done += n;
  }
  return true;
}

bool ReadChildren(GsfInfile* dir, StgNode& node) {
  int n = gsf_infile_num_children(dir);
  for (int i = 0; i < n; ++i) {
    const char* name = gsf_infile_name_by_index(dir, i);
    if (!name || !*name) return false;
    std::u16string wname = Utf8ToUtf16(name);
    if (node.Find(wname)) return false;  // two elements of one name
    GsfInput* child = gsf_infile_child_by_index(dir, i);
    if (!child) return false;
    bool ok;
    // libgsf presents streams of a compound file as infiles too, so the type alone does not
    // decide. A negative child count marks a stream, while 0 is an empty storage.
    if (GSF_IS_INFILE(child) && gsf_infile_num_children(GSF_INFILE(child)) >= 0) {
      auto sub = NewStorageNode(wname);
      guint8 clsid[16];
      if (GSF_IS_INFILE_MSOLE(child) && gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(child), clsid))
        sub->clsid = ClsidFromBytes(clsid);
      ok = ReadChildren(GSF_INFILE(child), *sub);
      if (ok) node.Insert(std::move(sub));
    } else {
      auto stream = NewStreamNode(wname);
      ok = ReadStreamBytes(child, *stream->data);
      if (ok) node.Insert(std::move(stream));
    }
    // The child reference is ours and is dropped before the result is tested, so a failure does
    // not leak it.
    g_object_unref(child);
    if (!ok) return false;
  }
  return true;
}

bool WriteChildren(GsfOutfile* dir, const StgNode& node) {
  // last first: libgsf inserts each new child into its sorted list walking from the
  // front, so handing the children over largest first makes every insertion one step
  for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) {
    const auto& child = *it;
    std::string name = Utf16ToUtf8(child->name);
    bool isStorage = child->type == STGTY_STORAGE;
    GsfOutput* out = gsf_outfile_new_child(dir, name.c_str(), isStorage);
    if (!out) return false;
    bool ok = true;
    if (isStorage) {
      // A null class id is simply not set.
      if (!IsEqualGUID(child->clsid, GUID_NULL)) {
        guint8 clsid[16];
        ClsidToBytes(child->clsid, clsid);
        gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(out), clsid);
      }
      ok = WriteChildren(GSF_OUTFILE(out), *child);
    } else {
      // in pieces, so that a failure part way (the writers' test hook) is a real one
      constexpr size_t kPiece = 64 * 1024;
      // A stream of 150 KiB goes out as 64, 64 and 22 KiB. An empty one skips the loop but is
      // still created and closed.
      for (size_t done = 0; ok && done < child->Size(); done += kPiece)
        ok = gsf_output_write(out, std::min(kPiece, child->Size() - done), child->data->data() + done);
    }
    // The close stands first in the condition so that it runs even after a failed write.
    ok = gsf_output_close(out) && ok;
    g_object_unref(out);
    if (!ok) return false;
  }
  return true;
}

// The caller supplies the code for errors not listed, because the same errno may come from reading
// or writing.
HRESULT ErrnoToHresult(int e, HRESULT otherwise) {
  switch (e) {
    case EIO: return STG_E_WRITEFAULT;
    case ENOENT: return STG_E_FILENOTFOUND;
    case ENOTDIR: return STG_E_PATHNOTFOUND;
    case EACCES:
    case EPERM:
    case EISDIR: return STG_E_ACCESSDENIED;
    case EROFS: return STG_E_DISKISWRITEPROTECTED;
    case ENOSPC:
    case EDQUOT: return STG_E_MEDIUMFULL;
    case EMFILE:
    case ENFILE: return STG_E_TOOMANYOPENFILES;
    default: return otherwise;
  }
}

// Where the writer's bytes go: the file being saved, or memory.
class ByteTarget {
 public:
  virtual bool WriteAt(const uint8_t* data, size_t len, uint64_t offset) = 0;
  virtual bool ReadAt(uint8_t* data, size_t len, uint64_t offset) = 0;
  uint64_t Size() const { return m_size; }
  bool Failed() const { return m_failed; }

 protected:
  // Protected and not virtual: a target cannot be deleted through the base, and the callers keep
  // theirs on the stack.
  ~ByteTarget() = default;
  // The end of the furthest write, from which BalanceDirectory works out how many sectors there
  // can be.
  uint64_t m_size = 0;
  // Once set it is never cleared, so an early failure still shows when the whole file has been
  // written.
  bool m_failed = false;
};

class MemoryTarget final : public ByteTarget {
 public:
  explicit MemoryTarget(std::vector<uint8_t>& bytes) : m_bytes(bytes) {}
  bool WriteAt(const uint8_t* data, size_t len, uint64_t offset) override {
    try {
      // Writing past the end fills the gap with zeros: 512 bytes at offset 1024 of an empty vector
      // make it 1536 long.
      if (offset + len > m_bytes.size()) m_bytes.resize(offset + len);
    } catch (const std::bad_alloc&) {  // never through libgsf's C frames
      m_failed = true;
      return false;
    }
    std::memcpy(m_bytes.data() + offset, data, len);
    m_size = m_bytes.size();
    return true;
  }
  bool ReadAt(uint8_t* data, size_t len, uint64_t offset) override {
    // The length is compared with what remains, since offset + len could wrap round.
    if (offset > m_bytes.size() || len > m_bytes.size() - offset) return false;
    std::memcpy(data, m_bytes.data() + offset, len);
    return true;
  }

 private:
  std::vector<uint8_t>& m_bytes;
};

class FileTarget final : public ByteTarget {
 public:
  explicit FileTarget(AtomicFile& file) : m_file(file) {}
  bool WriteAt(const uint8_t* data, size_t len, uint64_t offset) override {
    if (!m_file.WriteAt(data, len, offset)) {
      m_failed = true;
      return false;
    }
    // Writes may go back to an earlier place. With a size of 4096, rewriting 512 bytes at offset 0
    // leaves it at 4096.
    m_size = std::max<uint64_t>(m_size, offset + len);
    return true;
  }
  bool ReadAt(uint8_t* data, size_t len, uint64_t offset) override { return m_file.ReadAt(data, len, offset); }

 private:
  AtomicFile& m_file;
};

// libgsf's sink over a ByteTarget: libgsf keeps the position, we write there.
struct SvyTargetOutput {
  // Must stay the first member: GObject treats a pointer to this struct as a pointer to its
  // parent, and TargetOutputWrite casts it back.
  GsfOutput output;
  ByteTarget* target;
};
struct SvyTargetOutputClass {
  GsfOutputClass output_class;
};
// Generates svy_target_output_get_type and has GObject call the class_init and init functions
// defined below.
G_DEFINE_TYPE(SvyTargetOutput, svy_target_output, GSF_OUTPUT_TYPE)

// A failed write is kept by the target and reported after the whole file; told to
// libgsf, it would leave the writer's positions behind and its layout loops spinning.
gboolean TargetOutputWrite(GsfOutput* out, size_t len, const guint8* data) {
  ByteTarget* t = reinterpret_cast<SvyTargetOutput*>(out)->target;
  // After the first failure nothing more reaches the target.
  if (!t->Failed()) t->WriteAt(data, len, (uint64_t)out->cur_offset);
  return TRUE;
}
// Nothing to move, because each write takes its place from cur_offset.
gboolean TargetOutputSeek(GsfOutput*, gsf_off_t, GSeekType) { return TRUE; }
gboolean TargetOutputClose(GsfOutput*) { return TRUE; }

void svy_target_output_class_init(SvyTargetOutputClass* k) {
  GsfOutputClass* oc = &k->output_class;
  oc->Write = TargetOutputWrite;
  oc->Seek = TargetOutputSeek;
  oc->Close = TargetOutputClose;
}
void svy_target_output_init(SvyTargetOutput* self) { self->target = nullptr; }

uint32_t Le32(const uint8_t* p) {
  return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}
void SetLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = (uint8_t)(v >> (8 * i));
}

// libgsf links the elements of a storage as one long list of right siblings. Readers
// that walk the tree recursively run out of stack on a large storage, and Windows
// searches it as the balanced red-black tree the format asks for; so each storage's
// elements are relinked, in the same order, into a balanced tree.
bool BalanceDirectory(ByteTarget& t) {
  constexpr uint32_t kNoStream = 0xFFFFFFFF;
  uint8_t hdr[512];
  if (!t.ReadAt(hdr, sizeof hdr, 0)) return false;
  // The header holds the sector size as a power of two: 9 means 512 bytes, 12 means 4096.
  const uint32_t shift = (uint32_t)(hdr[0x1E] | (hdr[0x1F] << 8));
  const uint32_t ssz = 1u << shift;
  const uint64_t sectors = t.Size() / ssz;
  // Sector numbers start after the header's sector: with 512-byte sectors, sector 0 lies at 512
  // and sector 3 at 2048.
  auto offsetOf = [&](uint32_t s) { return ((uint64_t)s + 1) << shift; };
  std::vector<uint8_t> buf(ssz);

  std::vector<uint32_t> fatSectors;
  const uint32_t fatCount = Le32(hdr + 0x2C);
  // The header has room for the first 109 numbers of allocation table sectors.
  for (uint32_t i = 0; i < fatCount && i < 109; ++i) fatSectors.push_back(Le32(hdr + 0x4C + 4 * i));
  // Further numbers lie in a chain of sectors whose last four bytes name the next one. A 512-byte
  // sector thus gives 127 numbers and a link.
  for (uint32_t d = Le32(hdr + 0x44), k = 0; k < Le32(hdr + 0x48) && fatSectors.size() < fatCount; ++k) {
    if (d >= sectors || !t.ReadAt(buf.data(), ssz, offsetOf(d))) return false;
    for (uint32_t j = 0; j + 1 < ssz / 4 && fatSectors.size() < fatCount; ++j) fatSectors.push_back(Le32(&buf[4 * j]));
    d = Le32(&buf[ssz - 4]);
  }
  std::vector<uint32_t> fat;
  // Joined in order, the table sectors make fat[s] the sector that follows s in its chain.
  for (uint32_t s : fatSectors) {
    if (s >= sectors || !t.ReadAt(buf.data(), ssz, offsetOf(s))) return false;
    for (uint32_t j = 0; j < ssz / 4; ++j) fat.push_back(Le32(&buf[4 * j]));
  }
  std::vector<uint32_t> dirSectors;
  // The end-of-chain mark is larger than any index and stops the walk; the limit on length stops a
  // chain that loops.
  for (uint32_t s = Le32(hdr + 0x30); s < fat.size() && dirSectors.size() < fat.size(); s = fat[s])
    dirSectors.push_back(s);
  std::vector<uint8_t> dir(dirSectors.size() * (size_t)ssz);
  for (size_t i = 0; i < dirSectors.size(); ++i)
    if (!t.ReadAt(&dir[i * ssz], ssz, offsetOf(dirSectors[i]))) return false;
  // Directory entries are 128 bytes each and refer to one another by index.
  const uint32_t count = (uint32_t)(dir.size() / 128);
  auto entry = [&](uint32_t i) { return &dir[(size_t)i * 128]; };

  std::vector<uint32_t> members, stack;
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t type = entry(i)[0x42];
    // Only storages and the root, type 5, have children to relink.
    if (type != STGTY_STORAGE && type != 5) continue;
    // the elements in their order: an in-order walk of whatever tree is there
    members.clear();
    stack.clear();
    // An entry keeps its left sibling at 0x44, its right sibling at 0x48 and its first child at
    // 0x4C.
    uint32_t cur = Le32(entry(i) + 0x4C);
    // An explicit stack replaces recursion, since the list may be as deep as the storage is large.
    // The limits by count end the walk if links form a cycle.
    while ((cur < count || !stack.empty()) && members.size() <= count) {
      while (cur < count && stack.size() <= count) {
        stack.push_back(cur);
        cur = Le32(entry(cur) + 0x44);
      }
      if (stack.empty()) break;
      cur = stack.back();
      stack.pop_back();
      members.push_back(cur);
      cur = Le32(entry(cur) + 0x48);
    }
    if (members.size() > count) return false;
    // middle-split tree: leaves lie on the last two levels, so colouring the
    // deepest level red and every other black keeps each path's black count equal
    unsigned height = 0;
    while ((size_t(2) << height) <= members.size()) ++height;
    // Five members give height 2: member 2 is the top, 1 and 4 lie below it, and 0 and 3 lie
    // deepest and are red. The order of the members is kept, so searching by name still works.
    auto build = [&](auto&& self, size_t lo, size_t hi, unsigned depth) -> uint32_t {
      if (lo >= hi) return kNoStream;
      size_t mid = lo + (hi - lo) / 2;
      uint8_t* e = entry(members[mid]);
      SetLe32(e + 0x44, self(self, lo, mid, depth + 1));
      SetLe32(e + 0x48, self(self, mid + 1, hi, depth + 1));
      // 0 is red and 1 is black; the top of a tree stays black even when it is the only member.
      e[0x43] = depth == height && depth > 0 ? 0 : 1;
      return members[mid];
    };
    // An empty storage gets kNoStream here.
    SetLe32(entry(i) + 0x4C, build(build, 0, members.size(), 0));
  }
  // Only links and colours have changed, so the entries go back to the same sectors and the
  // allocation table still fits.
  for (size_t i = 0; i < dirSectors.size(); ++i)
    if (!t.WriteAt(&dir[i * ssz], ssz, offsetOf(dirSectors[i]))) return false;
  return true;
}

bool WriteTree(const StgNode& root, ByteTarget& target) {
  EnsureGsf();
  auto* sink = static_cast<SvyTargetOutput*>(g_object_new(svy_target_output_get_type(), nullptr));
  // Set before libgsf gets the sink, because any write it makes goes straight to the target.
  sink->target = &target;
  GsfOutfile* ole = gsf_outfile_msole_new(GSF_OUTPUT(sink));
  if (!ole) {
    g_object_unref(sink);
    return false;
  }
  if (!IsEqualGUID(root.clsid, GUID_NULL)) {
    guint8 clsid[16];
    ClsidToBytes(root.clsid, clsid);
    gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(ole), clsid);
  }
  bool ok = WriteChildren(ole, root);
  // Closing is when libgsf lays out the directory and allocation table, so it must come before
  // BalanceDirectory.
  ok = gsf_output_close(GSF_OUTPUT(ole)) && ok;
  g_object_unref(ole);
  g_object_unref(sink);
  // The sink tells libgsf that every write succeeded, so ok alone cannot show a failed one; the
  // target has to be asked.
  return ok && !target.Failed() && BalanceDirectory(target);
}

}  // namespace

HRESULT ReadCompoundFile(const uint8_t* data, size_t size, std::shared_ptr<StgNode>& root) {
  HRESULT hr = CheckCompoundFile(data, size);
  if (FAILED(hr)) return hr;
  EnsureGsf();
  // FALSE means libgsf neither copies nor frees the data, which must therefore last until ole is
  // released.
  GsfInput* input = gsf_input_memory_new(data, (gsf_off_t)size, FALSE);
  if (!input) return STG_E_INSUFFICIENTMEMORY;
  GError* err = nullptr;
  GsfInfile* ole = gsf_infile_msole_new(input, &err);
  // The infile holds its own reference to the input.
  g_object_unref(input);
  if (err) g_error_free(err);
  if (!ole) return STG_E_DOCFILECORRUPT;
  auto tree = NewStorageNode(u"Root Entry");
  guint8 clsid[16];
  if (gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(ole), clsid)) tree->clsid = ClsidFromBytes(clsid);
  bool ok = ReadChildren(ole, *tree);
  g_object_unref(ole);
  if (!ok) return STG_E_DOCFILECORRUPT;
  // The caller's root is replaced only after the whole tree has been read.
  root = std::move(tree);
  return S_OK;
}

// Tells a missing file from a missing directory. A bare name has no parent part and counts as a
// missing file; a path whose directory does not exist gives STG_E_PATHNOTFOUND.
HRESULT MissingFileCode(const std::string& osPath) {
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::path(osPath).parent_path();
  return dir.empty() || std::filesystem::is_directory(dir, ec) ? STG_E_FILENOTFOUND : STG_E_PATHNOTFOUND;
}

constexpr size_t kHugePage = 2u << 20;

FileBytes::~FileBytes() {
  // munmap needs the rounded length that was mapped, not the size of the contents.
  if (m_mapped) munmap(m_data, m_capacity);
  else delete[] m_data;
}

bool FileBytes::Allocate(size_t size) {
  m_size = size;
  // Below 4 MiB the heap is used, and an empty file still gets one byte, so null can only mean
  // failure. Above that the length is rounded up to whole 2 MiB pages: 5 MiB maps 6.
  if (size < 2 * kHugePage) {
    m_data = new (std::nothrow) uint8_t[size ? size : 1];
    return m_data != nullptr;
  }
  // A large document comes in large pages where the system offers them: faulting it
  // in 4 KB at a time costs more than reading it.
  m_capacity = (size + kHugePage - 1) / kHugePage * kHugePage;
  void* p = mmap(nullptr, m_capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return false;
  (void)madvise(p, m_capacity, MADV_HUGEPAGE);
  m_data = static_cast<uint8_t*>(p);
  m_mapped = true;
  return true;
}

HRESULT ReadFileBytes(const std::string& osPath, FileBytes& bytes) {
  int fd = open(osPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? MissingFileCode(osPath) : ErrnoToHresult(errno, STG_E_READFAULT);
  struct stat st;
  // A directory can be opened for reading too, so anything but a regular file is turned away here.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return STG_E_ACCESSDENIED;
  }
  if (!bytes.Allocate((size_t)st.st_size)) {
    close(fd);
    return STG_E_INSUFFICIENTMEMORY;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
    // A read interrupted by a signal is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return STG_E_READFAULT;
    }
    if (n == 0) break;  // the file shrank meanwhile
    done += (size_t)n;
  }
  // Cuts the size to what was really read, so no unfilled bytes count as contents.
  bytes.Shrink(done);
  close(fd);
  return S_OK;
}

HRESULT WriteCompoundFile(const StgNode& root, std::vector<uint8_t>& bytes) {
  MemoryTarget target(bytes);
  // The target refers to this same vector, so it starts empty; after a failure it may hold part of
  // a file.
  bytes.clear();
  return WriteTree(root, target) ? S_OK : STG_E_CANTSAVE;
}

HRESULT SaveCompoundFile(const StgNode& root, const std::string& osPath) {
  AtomicFile file;
  if (!file.Open(osPath)) return ErrnoToHresult(file.Error(), STG_E_WRITEFAULT);
  FileTarget target(file);
  bool written = WriteTree(root, target);
  if (!file.Sync() || !file.Commit() || !written) {
    HRESULT hr = ErrnoToHresult(file.Error(), STG_E_WRITEFAULT);
    return hr == STG_E_WRITEFAULT && !written && !file.Error() ? STG_E_CANTSAVE : hr;
  }
  // the rename itself must reach the disk too
  std::filesystem::path dir = std::filesystem::path(osPath).parent_path();
  // A path without a directory part means the current directory. Failing to open or sync it is not
  // reported, as the new file is already in place.
  int dfd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    (void)fsync(dfd);
    close(dfd);
  }
  return S_OK;
}

}  // namespace svy::ole
