// Storage and stream objects over the in-memory tree, and the compound-file entry
// points. Transacted storages work on a copy of their subtree (stream bytes are
// shared until written) and publish it on Commit; direct ones work in place.
#include "ole/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

#include "ole/CompoundFile.h"
#include "ole/CompoundFileCheck.h"
#include "ole/StorageTree.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"

namespace svy {

OleName::OleName(const char* cp932) : m_s(Cp932ToUtf16(cp932 ? cp932 : "")) {}
OleName::OleName(std::string_view cp932) : m_s(Cp932ToUtf16(cp932)) {}

std::string OleToCp932(const OLECHAR* s) {
  return s ? Utf16ToCp932(std::u16string_view(s, OleStrLen(s))) : std::string();
}

}  // namespace svy

namespace svy::ole {
namespace {

// Streams are kept in memory and stored with 32-bit sizes.
constexpr uint64_t kMaxStreamSize = 0x7FFFFFFF;
// The bits a mode may have: the access field, the sharing field and the flags named here.
// CheckModeBits refuses a mode with anything else set.
constexpr DWORD kKnownModeBits = 0x3 | 0x70 | STGM_TRANSACTED | STGM_SIMPLE | STGM_PRIORITY | STGM_DELETEONRELEASE |
                                 STGM_NOSCRATCH | STGM_CREATE | STGM_CONVERT | STGM_NOSNAPSHOT | STGM_DIRECT_SWMR;

// The low two bits are the access: STGM_READ is 0, STGM_WRITE 1 and STGM_READWRITE 2, so anything
// but zero may write. CheckModeBits has already refused 3.
bool ModeWrites(DWORD mode) { return (mode & 3) != 0; }

// The sharing field is compared as a number, so the values above STGM_SHARE_DENY_NONE are refused.
// A sharing field of 0 passes here and denies nothing in OpenFiles; for elements inside a file
// CheckElementMode is stricter.
HRESULT CheckModeBits(DWORD mode) {
  if ((mode & ~kKnownModeBits) || (mode & 3) == 3 || (mode & 0x70) > STGM_SHARE_DENY_NONE) return STG_E_INVALIDFLAG;
  if ((mode & STGM_CREATE) && (mode & STGM_CONVERT)) return STG_E_INVALIDFLAG;
  return S_OK;
}

// Elements inside a file are always opened exclusively; streams are never transacted.
HRESULT CheckElementMode(DWORD mode, bool stream, bool create) {
  HRESULT hr = CheckModeBits(mode);
  if (FAILED(hr)) return hr;
  if ((mode & 0x70) != STGM_SHARE_EXCLUSIVE) return STG_E_INVALIDFLAG;
  if (!create && (mode & STGM_CREATE)) return STG_E_INVALIDFLAG;
  if (mode & (STGM_DELETEONRELEASE | STGM_PRIORITY | STGM_CONVERT)) return STG_E_INVALIDFUNCTION;
  if (stream && (mode & STGM_TRANSACTED)) return STG_E_INVALIDFLAG;
  return S_OK;
}

// Accepts 1 to 31 UTF-16 units. The count gives up at 32, so an overlong text is not scanned to
// its end. Surrogates must come in pairs, and a pair counts as two units: D83D DE00 passes, either
// half alone is refused. `out` is written only on success.
HRESULT CheckName(const OLECHAR* p, std::u16string& out) {
  if (!p) return STG_E_INVALIDPOINTER;
  size_t n = 0;
  while (p[n] && n <= 31) ++n;
  if (n == 0 || n > 31) return STG_E_INVALIDNAME;
  for (size_t i = 0; i < n; ++i) {
    char16_t c = p[i];
    if (c == u'/' || c == u'\\' || c == u':' || c == u'!') return STG_E_INVALIDNAME;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= n || p[i + 1] < 0xDC00 || p[i + 1] > 0xDFFF) return STG_E_INVALIDNAME;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return STG_E_INVALIDNAME;
    }
  }
  out.assign(p, n);
  return S_OK;
}

// The text leaves through STATSTG, whose receiver frees it with CoTaskMemFree, so it has to come
// from the task allocator.
LPOLESTR CopyName(const std::u16string& s) {
  auto* p = static_cast<LPOLESTR>(CoTaskMemAlloc((s.size() + 1) * sizeof(OLECHAR)));
  if (!p) return nullptr;
  std::copy(s.begin(), s.end(), p);
  p[s.size()] = 0;
  return p;
}

// The files this process has open, with their access and sharing, so that a second
// open is refused the way the sharing flags of the first one say.
class OpenFiles {
 public:
  static OpenFiles& Instance() {
    static OpenFiles* s = new OpenFiles;  // never destroyed: roots may outlive static teardown
    return *s;
  }
  // The test and the new entry happen under one lock, so two threads opening the same file in
  // conflicting modes cannot both get through. Tickets count from 1, which leaves 0 free to mean a
  // refusal. Compatible opens of one file each have their own entry.
  uint64_t Acquire(const std::string& key, DWORD mode) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& [id, e] : m_entries)
      if (e.key == key && Conflict(e.mode, mode)) return 0;
    uint64_t id = ++m_next;
    m_entries[id] = Entry{key, mode};
    return id;
  }
  void Release(uint64_t id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.erase(id);
  }

 private:
  struct Entry {
    std::string key;
    DWORD mode;
  };
  static bool DeniesRead(DWORD m) { return (m & 0x70) == STGM_SHARE_EXCLUSIVE || (m & 0x70) == STGM_SHARE_DENY_READ; }
  static bool DeniesWrite(DWORD m) { return (m & 0x70) == STGM_SHARE_EXCLUSIVE || (m & 0x70) == STGM_SHARE_DENY_WRITE; }
  // every open reads; the ones with write access also write
  static bool Conflict(DWORD a, DWORD b) {
    // Both directions are checked, as either side may be the one that denies. With a first open
    // that writes and denies writing, a second one that reads and denies nothing is let in. A
    // second one that writes is refused, and so is a reader that denies writing, because the first
    // already writes.
    return DeniesRead(a) || DeniesRead(b) || (DeniesWrite(a) && ModeWrites(b)) || (DeniesWrite(b) && ModeWrites(a));
  }
  std::mutex m_mutex;
  std::map<uint64_t, Entry> m_entries;
  uint64_t m_next = 0;
};

// Resolves relative parts and symbolic links, so that different spellings of a path meet in the
// same entry of OpenFiles. A path that cannot be resolved is used as it is.
std::string FileKey(const std::string& osPath) {
  std::error_code ec;
  auto p = std::filesystem::weakly_canonical(std::filesystem::absolute(osPath, ec), ec);
  return ec ? osPath : p.string();
}

// What every object opened from one root shares: the file behind it and whether
// the tree has changed since it was last saved.
struct RootContext {
  std::string osPath;          // empty for a storage that lives only in memory
  std::u16string displayName;  // the name the caller opened it by
  DWORD mode = 0;
  uint64_t fileTicket = 0;
  // Goes up with each change to the tree. A save copies it to savedGeneration, and a difference
  // between the two means there is something to write.
  uint64_t generation = 0;
  uint64_t savedGeneration = 0;

  bool FileBacked() const { return !osPath.empty(); }
  void Touch() { ++generation; }
  // Returns the ticket when an open fails after acquiring it and no root object comes to exist.
  // After a root's last release the ticket is already 0.
  ~RootContext() {
    if (fileTicket) OpenFiles::Instance().Release(fileTicket);
  }
};

// A position over a node of the tree. The bytes belong to the node, so clones see each other's
// writes but move independently. Each call first looks at the node's reverted flag, which is how a
// stream learns that the storage it came from was released or went back to an earlier state.
class StreamImpl final : public svy::ComObject<IStream, &IID_ISequentialStream, &IID_IStream> {
 public:
  StreamImpl(std::shared_ptr<RootContext> ctx, std::shared_ptr<StgNode> node, DWORD mode)
      : m_ctx(std::move(ctx)), m_node(std::move(node)), m_mode(mode) {
    // While this count is above zero the parent storage refuses to open, rename, destroy or
    // replace the element. The destructor takes it back.
    ++m_node->openCount;
  }

  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    if (pcbRead) *pcbRead = 0;
    if (m_node->reverted) return STG_E_REVERTED;
    if (!pv && cb) return STG_E_INVALIDPOINTER;
    if ((m_mode & 3) == STGM_WRITE) return STG_E_ACCESSDENIED;
    size_t size = m_node->Size();
    // The position may lie beyond the end after a Seek or a shrinking SetSize; the comparison
    // keeps size - m_pos from wrapping, and such a read succeeds with 0 bytes. With 10 bytes and
    // position 7, a request for 5 returns 3.
    ULONG n = m_pos < size ? (ULONG)std::min<uint64_t>(cb, size - m_pos) : 0;
    if (n) std::memcpy(pv, m_node->data->data() + m_pos, n);
    m_pos += n;
    if (pcbRead) *pcbRead = n;
    return S_OK;
  }

  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
    if (pcbWritten) *pcbWritten = 0;
    if (m_node->reverted) return STG_E_REVERTED;
    if (!pv && cb) return STG_E_INVALIDPOINTER;
    if (!ModeWrites(m_mode)) return STG_E_ACCESSDENIED;
    // Writing nothing changes nothing: the stream is not extended to the position and no save
    // becomes due.
    if (cb == 0) return S_OK;
    // Seek keeps the position within a signed 64-bit value, so this sum cannot wrap. From position
    // 2147483640 a write of 7 bytes still fits, one of 8 does not.
    if (m_pos + cb > kMaxStreamSize) return STG_E_MEDIUMFULL;
    // Asked for only after the checks, since the bytes may be shared with another copy of the tree
    // and must be made this node's own before they change.
    ByteBuffer& buf = m_node->UniqueData();
    if (m_pos > buf.size()) buf.resize(m_pos, 0);  // a write past the end: the gap reads as zeros
    // No fill value is needed, as the copy below covers everything added here. With 4 bytes,
    // position 10 and 3 to write, bytes 4 to 9 were zeroed above and the size becomes 13.
    if (m_pos + cb > buf.size()) buf.resize(m_pos + cb);
    std::memcpy(buf.data() + m_pos, pv, cb);
    m_pos += cb;
    m_ctx->Touch();
    if (pcbWritten) *pcbWritten = cb;
    return S_OK;
  }

  HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPos) override {
    if (m_node->reverted) return STG_E_REVERTED;
    int64_t base;
    switch (origin) {
      case STREAM_SEEK_SET: base = 0; break;
      case STREAM_SEEK_CUR: base = (int64_t)m_pos; break;
      case STREAM_SEEK_END: base = (int64_t)m_node->Size(); break;
      default: return STG_E_INVALIDFUNCTION;
    }
    int64_t target;
    // A target past the end is allowed and does not grow the stream; a later write does. One
    // before the start, or a sum that overflows, is refused and the old position stays.
    if (__builtin_add_overflow(base, move.QuadPart, &target) || target < 0) return STG_E_INVALIDFUNCTION;
    m_pos = (uint64_t)target;
    if (newPos) newPos->QuadPart = m_pos;
    return S_OK;
  }

  HRESULT SetSize(ULARGE_INTEGER size) override {
    if (m_node->reverted) return STG_E_REVERTED;
    if (!ModeWrites(m_mode)) return STG_E_ACCESSDENIED;
    if (size.QuadPart > kMaxStreamSize) return STG_E_MEDIUMFULL;
    // Setting the present size skips both the copy of shared bytes and the mark that would cause a
    // save. The position is not moved, even when the stream is cut off before it.
    if (size.QuadPart != m_node->Size()) {
      m_node->UniqueData().resize((size_t)size.QuadPart, 0);
      m_ctx->Touch();
    }
    return S_OK;
  }

  HRESULT CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead, ULARGE_INTEGER* pcbWritten) override {
    if (pcbRead) pcbRead->QuadPart = 0;
    if (pcbWritten) pcbWritten->QuadPart = 0;
    if (m_node->reverted) return STG_E_REVERTED;
    if (!pstm) return STG_E_INVALIDPOINTER;
    if ((m_mode & 3) == STGM_WRITE) return STG_E_ACCESSDENIED;
    // our own bytes stay as they are even when the target is this very stream
    std::shared_ptr<const ByteBuffer> snap = m_node->data;
    // A stream that has no bytes may have no buffer at all, hence the test for null.
    size_t size = snap ? snap->size() : 0;
    uint64_t n = m_pos < size ? std::min<uint64_t>(cb.QuadPart, size - m_pos) : 0;
    uint64_t written = 0;
    HRESULT hr = S_OK;
    while (written < n) {
      // The target receives at most 1 MiB per call: 2500000 bytes go as 1048576, 1048576 and
      // 402848. A failed or short write ends the loop, and the counts reported are those of the
      // bytes the target took.
      ULONG chunk = (ULONG)std::min<uint64_t>(n - written, 1u << 20), w = 0;
      hr = pstm->Write(snap->data() + m_pos + written, chunk, &w);
      written += w;
      if (FAILED(hr) || w < chunk) break;
    }
    m_pos += written;
    if (pcbRead) pcbRead->QuadPart = written;
    if (pcbWritten) pcbWritten->QuadPart = written;
    return hr;
  }

  // Streams write straight into their storage; the storage's Commit carries them on.
  HRESULT Commit(DWORD) override { return m_node->reverted ? STG_E_REVERTED : S_OK; }
  HRESULT Revert() override { return m_node->reverted ? STG_E_REVERTED : S_OK; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }

  HRESULT Stat(STATSTG* st, DWORD flag) override {
    if (!st) return STG_E_INVALIDPOINTER;
    if (m_node->reverted) return STG_E_REVERTED;
    if (flag > STATFLAG_NOOPEN) return STG_E_INVALIDFLAG;
    *st = STATSTG{};
    if (!(flag & STATFLAG_NONAME)) st->pwcsName = CopyName(m_node->name);
    st->type = STGTY_STREAM;
    st->cbSize.QuadPart = m_node->Size();
    st->mtime = m_node->mtime;
    st->ctime = m_node->ctime;
    st->atime = m_node->atime;
    st->grfMode = m_mode;
    return S_OK;
  }

  HRESULT Clone(IStream** ppstm) override {
    if (!ppstm) return STG_E_INVALIDPOINTER;
    *ppstm = nullptr;
    if (m_node->reverted) return STG_E_REVERTED;
    // Works on the node directly and so passes by the check in FindElement that refuses an element
    // already open. The clone raises the open count as well, so the element stays busy until both
    // are released.
    auto* c = new StreamImpl(m_ctx, m_node, m_mode);
    c->m_pos = m_pos;
    *ppstm = c;
    return S_OK;
  }

 private:
  ~StreamImpl() override { --m_node->openCount; }

  std::shared_ptr<RootContext> m_ctx;
  std::shared_ptr<StgNode> m_node;
  DWORD m_mode;
  uint64_t m_pos = 0;
};

// Walks a list that was copied when the enumeration began, so elements may be created or destroyed
// meanwhile without disturbing it. Clones share that list, which is constant, and have their own
// position.
class EnumImpl final : public svy::ComObject<IEnumSTATSTG, &IID_IEnumSTATSTG> {
 public:
  struct Item {
    std::u16string name;
    DWORD type;
    uint64_t size;
    CLSID clsid;
    DWORD stateBits;
    FILETIME mtime, ctime, atime;
  };
  explicit EnumImpl(std::shared_ptr<const std::vector<Item>> items) : m_items(std::move(items)) {}

  HRESULT Next(ULONG celt, STATSTG* rgelt, ULONG* fetched) override {
    if (fetched) *fetched = 0;
    // The count may be omitted only when one element is asked for, since then the return code
    // alone tells whether it was delivered.
    if (!rgelt || (!fetched && celt != 1)) return STG_E_INVALIDPOINTER;
    ULONG n = 0;
    for (; n < celt && m_pos < m_items->size(); ++n, ++m_pos) {
      const Item& it = (*m_items)[m_pos];
      STATSTG& st = rgelt[n];
      st = STATSTG{};
      // Each name is a separate allocation that the caller has to free.
      st.pwcsName = CopyName(it.name);
      st.type = it.type;
      st.cbSize.QuadPart = it.size;
      st.mtime = it.mtime;
      st.ctime = it.ctime;
      st.atime = it.atime;
      st.clsid = it.clsid;
      st.grfStateBits = it.stateBits;
    }
    if (fetched) *fetched = n;
    // Fewer elements than asked for give S_FALSE, with the ones that were left already filled in:
    // asking for 5 with 3 remaining returns 3 of them.
    return n == celt ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG celt) override {
    size_t left = m_items->size() - m_pos;
    m_pos += std::min<size_t>(celt, left);
    return celt <= left ? S_OK : S_FALSE;
  }
  HRESULT Reset() override {
    m_pos = 0;
    return S_OK;
  }
  HRESULT Clone(IEnumSTATSTG** ppenum) override {
    if (!ppenum) return STG_E_INVALIDPOINTER;
    auto* c = new EnumImpl(m_items);
    c->m_pos = m_pos;
    *ppenum = c;
    return S_OK;
  }

 private:
  ~EnumImpl() override = default;
  std::shared_ptr<const std::vector<Item>> m_items;
  size_t m_pos = 0;
};

HRESULT CopyNodeInto(const StgNode& src, IStorage* dest, SNB exclude);
// One element and what it holds, under the name given; with merge, an existing
// sub-storage is copied into rather than replaced.
HRESULT CopyElement(const StgNode& node, IStorage* dest, const OLECHAR* name, bool merge);

// A storage is a view of a node, and m_node is the one its calls read and change. In direct mode
// that is the parent's own node, so changes show there at once. In transacted mode it is a private
// copy, and m_anchor keeps the committed state. Children are opened on nodes below m_node, so
// their changes remain within the transaction too.
class StorageImpl final : public svy::ComObject<IStorage, &IID_IStorage> {
 public:
  // `anchor` is the element in the parent's tree (the root's own tree for a root);
  // a transacted storage works on a copy of it and publishes the copy on Commit.
  StorageImpl(std::shared_ptr<RootContext> ctx, std::shared_ptr<StgNode> anchor, DWORD mode, bool isRoot)
      : m_ctx(std::move(ctx)), m_anchor(std::move(anchor)), m_mode(mode), m_isRoot(isRoot) {
    m_node = Transacted() ? DeepCopy(*m_anchor) : m_anchor;
    // Counted on the anchor and not on the copy, because the anchor is the node the parent looks
    // at before it opens or removes this element.
    ++m_anchor->openCount;
  }

  const std::shared_ptr<StgNode>& Node() const { return m_node; }

  HRESULT CreateStream(const OLECHAR* pwcsName, DWORD mode, DWORD, DWORD, IStream** ppstm) override {
    if (!ppstm) return STG_E_INVALIDPOINTER;
    *ppstm = nullptr;
    std::shared_ptr<StgNode> node;
    // The element is in the tree once this succeeds, before the caller has written anything to it.
    HRESULT hr = NewElement(pwcsName, mode, true, node);
    if (FAILED(hr)) return hr;
    *ppstm = new StreamImpl(m_ctx, node, mode);
    return S_OK;
  }

  HRESULT OpenStream(const OLECHAR* pwcsName, void* reserved1, DWORD mode, DWORD, IStream** ppstm) override {
    if (!ppstm) return STG_E_INVALIDPOINTER;
    *ppstm = nullptr;
    if (reserved1) return STG_E_INVALIDPARAMETER;
    std::shared_ptr<StgNode> node;
    HRESULT hr = FindElement(pwcsName, mode, true, node);
    if (FAILED(hr)) return hr;
    *ppstm = new StreamImpl(m_ctx, node, mode);
    return S_OK;
  }

  HRESULT CreateStorage(const OLECHAR* pwcsName, DWORD mode, DWORD, DWORD, IStorage** ppstg) override {
    if (!ppstg) return STG_E_INVALIDPOINTER;
    *ppstg = nullptr;
    std::shared_ptr<StgNode> node;
    HRESULT hr = NewElement(pwcsName, mode, false, node);
    if (FAILED(hr)) return hr;
    *ppstg = new StorageImpl(m_ctx, node, mode, false);
    return S_OK;
  }

  HRESULT OpenStorage(const OLECHAR* pwcsName, IStorage* priority, DWORD mode, SNB exclude, DWORD,
                      IStorage** ppstg) override {
    if (!ppstg) return STG_E_INVALIDPOINTER;
    *ppstg = nullptr;
    if (priority || exclude) return STG_E_INVALIDFUNCTION;
    std::shared_ptr<StgNode> node;
    HRESULT hr = FindElement(pwcsName, mode, false, node);
    if (FAILED(hr)) return hr;
    *ppstg = new StorageImpl(m_ctx, node, mode, false);
    return S_OK;
  }

  HRESULT CopyTo(DWORD, const IID*, SNB exclude, IStorage* dest) override {
    if (!dest) return STG_E_INVALIDPOINTER;
    if (m_node->reverted) return STG_E_REVERTED;
    // Copying onto itself would replace the elements by themselves, so it is refused.
    if (dest == this) return STG_E_ACCESSDENIED;
    // a snapshot, so that copying into one of our own sub-storages ends
    auto snap = DeepCopy(*m_node);
    return CopyNodeInto(*snap, dest, exclude);
  }

  HRESULT MoveElementTo(const OLECHAR* pwcsName, IStorage* dest, const OLECHAR* pwcsNewName, DWORD flags) override {
    if (!dest) return STG_E_INVALIDPOINTER;
    if (flags != STGMOVE_MOVE && flags != STGMOVE_COPY) return STG_E_INVALIDFLAG;
    std::u16string name, newName;
    // The new name is checked while the arguments are built, but its result counts only after the
    // state and the old name have passed. Write access to this storage is needed for a move and
    // not for a copy.
    HRESULT hr = Prepare(pwcsName, name, CheckName(pwcsNewName, newName), flags == STGMOVE_MOVE);
    if (FAILED(hr)) return hr;
    auto node = m_node->Find(name);
    if (!node) return STG_E_FILENOTFOUND;
    // An open element can be copied but not moved, as its holder would lose it.
    if (flags == STGMOVE_MOVE && node->openCount > 0) return STG_E_ACCESSDENIED;
    // Works from a copy that lives until the call returns, so changes to the destination cannot
    // disturb the source. The element is taken out of this storage only after the copy succeeded;
    // a failure leaves the source in place.
    hr = CopyElement(*DeepCopy(*node), dest, newName.c_str(), false);
    if (FAILED(hr)) return hr;
    if (flags == STGMOVE_MOVE) {
      m_node->Remove(node.get());
      MarkReverted(*node);
      Touch();
    }
    return S_OK;
  }

  // A root writes its tree to the file; a storage below it hands its copy to the parent's tree,
  // and the file sees that when the root is saved. For a direct storage below the root there is
  // nothing to do, as it already works in that tree.
  HRESULT Commit(DWORD) override {
    if (m_node->reverted) return STG_E_REVERTED;
    if (m_isRoot) {
      if (m_ctx->FileBacked() && ModeWrites(m_mode) && m_ctx->generation != m_ctx->savedGeneration) {
        HRESULT hr = SaveCompoundFile(*m_node, m_ctx->osPath);
        if (FAILED(hr)) return hr;  // the tree stays as it is: the caller may try again
        m_ctx->savedGeneration = m_ctx->generation;
      }
      if (Transacted()) {
        // The working copy goes on being changed, so the committed state has to be a separate
        // tree. The open count moves along because the destructor will lower it on the new anchor.
        auto committed = DeepCopy(*m_node);
        committed->openCount = m_anchor->openCount;
        m_anchor = std::move(committed);
      }
      return S_OK;
    }
    if (Transacted()) {
      auto copy = DeepCopy(*m_node);
      // The anchor is filled in and not replaced, since the parent's tree holds that very node.
      // The children come from a fresh copy; sharing them with m_node would let later, uncommitted
      // changes through.
      m_anchor->children = std::move(copy->children);
      m_anchor->clsid = copy->clsid;
      m_anchor->stateBits = copy->stateBits;
      m_anchor->ctime = copy->ctime;
      m_anchor->mtime = copy->mtime;
      m_anchor->atime = copy->atime;
      m_ctx->Touch();
    }
    return S_OK;
  }

  HRESULT Revert() override {
    if (m_node->reverted) return STG_E_REVERTED;
    if (!Transacted()) return S_OK;
    // Objects opened from the abandoned copy fail from here on; they would otherwise write into a
    // tree that no longer leads anywhere. Marking comes first, while m_node still points to that
    // copy.
    MarkReverted(*m_node);
    m_node = DeepCopy(*m_anchor);
    if (m_isRoot) m_ctx->generation = m_ctx->savedGeneration;
    return S_OK;
  }

  HRESULT EnumElements(DWORD reserved1, void* reserved2, DWORD reserved3, IEnumSTATSTG** ppenum) override {
    if (!ppenum) return STG_E_INVALIDPOINTER;
    *ppenum = nullptr;
    if (reserved1 || reserved2 || reserved3) return STG_E_INVALIDPARAMETER;
    if (m_node->reverted) return STG_E_REVERTED;
    // Copies the entries into a list of their own, which the enumerator and its clones then share.
    auto items = std::make_shared<std::vector<EnumImpl::Item>>();
    items->reserve(m_node->children.size());
    for (const auto& c : m_node->children)
      items->push_back({c->name, c->type, c->Size(), c->clsid, c->stateBits, c->mtime, c->ctime, c->atime});
    *ppenum = new EnumImpl(std::move(items));
    return S_OK;
  }

  HRESULT DestroyElement(const OLECHAR* pwcsName) override {
    std::u16string name;
    HRESULT hr = Prepare(pwcsName, name, S_OK, true);
    if (FAILED(hr)) return hr;
    auto node = m_node->Find(name);
    if (!node) return STG_E_FILENOTFOUND;
    if (node->openCount > 0) return STG_E_ACCESSDENIED;
    // `node` keeps the element alive after it has left the list, so it can still be marked below.
    m_node->Remove(node.get());
    MarkReverted(*node);  // whatever is still open below it
    Touch();
    return S_OK;
  }

  HRESULT RenameElement(const OLECHAR* pwcsOldName, const OLECHAR* pwcsNewName) override {
    std::u16string oldName, newName;
    HRESULT hr = Prepare(pwcsOldName, oldName, CheckName(pwcsNewName, newName), true);
    if (FAILED(hr)) return hr;
    auto node = m_node->Find(oldName);
    if (!node) return STG_E_FILENOTFOUND;
    auto other = m_node->Find(newName);
    // A new name that finds the element itself is no clash, which allows a change of spelling that
    // the lookup treats as the same name.
    if (other && other != node) return STG_E_ACCESSDENIED;
    if (node->openCount > 0) return STG_E_ACCESSDENIED;
    // Taken out under the old name and put back under the new one, so the list never holds an
    // element whose name changed in place.
    m_node->Remove(node.get());
    node->name = newName;
    m_node->Insert(node);
    Touch();
    return S_OK;
  }

  HRESULT SetElementTimes(const OLECHAR* pwcsName, const FILETIME* c, const FILETIME* a, const FILETIME* m) override {
    if (m_node->reverted) return STG_E_REVERTED;
    if (!ModeWrites(m_mode)) return STG_E_ACCESSDENIED;
    // Without a name the times are those of this storage itself. A null time leaves the stored one
    // as it is.
    std::shared_ptr<StgNode> node = m_node;
    if (pwcsName) {
      std::u16string name;
      HRESULT hr = CheckName(pwcsName, name);
      if (FAILED(hr)) return hr;
      node = m_node->Find(name);
      if (!node) return STG_E_FILENOTFOUND;
    }
    if (c) node->ctime = *c;
    if (a) node->atime = *a;
    if (m) node->mtime = *m;
    // Marks the tree as changed without the member Touch, which would overwrite a modification
    // time just set here with the current time.
    m_ctx->Touch();
    return S_OK;
  }

  HRESULT SetClass(REFCLSID clsid) override {
    if (m_node->reverted) return STG_E_REVERTED;
    if (!ModeWrites(m_mode)) return STG_E_ACCESSDENIED;
    m_node->clsid = clsid;
    m_ctx->Touch();
    return S_OK;
  }

  HRESULT SetStateBits(DWORD bits, DWORD mask) override {
    if (m_node->reverted) return STG_E_REVERTED;
    if (!ModeWrites(m_mode)) return STG_E_ACCESSDENIED;
    // Bits outside the mask keep their value: 1100 with bits 0011 and mask 0110 becomes 1000 |
    // 0010 = 1010.
    m_node->stateBits = (m_node->stateBits & ~mask) | (bits & mask);
    m_ctx->Touch();
    return S_OK;
  }

  HRESULT Stat(STATSTG* st, DWORD flag) override {
    if (!st) return STG_E_INVALIDPOINTER;
    if (m_node->reverted) return STG_E_REVERTED;
    if (flag > STATFLAG_NOOPEN) return STG_E_INVALIDFLAG;
    *st = STATSTG{};
    if (!(flag & STATFLAG_NONAME)) {
      // A root reports the name it was opened by and not the name of its node; one that lives in
      // memory has none, and the pointer stays null.
      if (!m_isRoot) st->pwcsName = CopyName(m_node->name);
      else if (!m_ctx->displayName.empty()) st->pwcsName = CopyName(m_ctx->displayName);
    }
    st->type = STGTY_STORAGE;
    st->mtime = m_node->mtime;
    st->ctime = m_node->ctime;
    st->atime = m_node->atime;
    st->grfMode = m_mode;
    st->clsid = m_node->clsid;
    st->grfStateBits = m_node->stateBits;
    return S_OK;
  }

 private:
  // Lowers the count the constructor raised, on whichever node is the anchor by now.
  ~StorageImpl() override { --m_anchor->openCount; }

  bool Transacted() const { return (m_mode & STGM_TRANSACTED) != 0; }

  // For changes to the list of elements: sets this storage's modification time and makes a save
  // due.
  void Touch() {
    m_node->mtime = CurrentFileTime();
    m_ctx->Touch();
  }

  // The checks every element call starts with, in the order the callers see them.
  // A new stream or storage put in this one, after the checks its create call makes.
  HRESULT NewElement(const OLECHAR* pwcsName, DWORD mode, bool stream, std::shared_ptr<StgNode>& node) {
    std::u16string name;
    // Creating needs write access to this storage whatever access the new element asks for.
    HRESULT hr = Prepare(pwcsName, name, CheckElementMode(mode, stream, true), true);
    if (FAILED(hr)) return hr;
    hr = MakeRoom(name, mode);
    if (FAILED(hr)) return hr;
    node = stream ? NewStreamNode(name) : NewStorageNode(name);
    m_node->Insert(node);
    Touch();
    return S_OK;
  }

  // An existing stream or storage of this one that is not open already.
  HRESULT FindElement(const OLECHAR* pwcsName, DWORD mode, bool stream, std::shared_ptr<StgNode>& node) {
    std::u16string name;
    // A storage open for reading can hand out elements for reading; one opened for writing needs a
    // parent that writes.
    HRESULT hr = Prepare(pwcsName, name, CheckElementMode(mode, stream, false), ModeWrites(mode));
    if (FAILED(hr)) return hr;
    node = m_node->Find(name);
    // An element of the other kind counts as not found, so opening a stream as a storage gives
    // STG_E_FILENOTFOUND.
    if (!node || node->type != (stream ? STGTY_STREAM : STGTY_STORAGE)) return STG_E_FILENOTFOUND;
    if (node->openCount > 0) return STG_E_ACCESSDENIED;
    return S_OK;
  }

  // The result of the caller's own check comes in ready-made and is looked at after the state and
  // the name. This fixes which code is returned when several things are wrong: reverted first,
  // then the name, then modeCheck, then access.
  HRESULT Prepare(const OLECHAR* pwcsName, std::u16string& name, HRESULT modeCheck, bool writes) {
    if (m_node->reverted) return STG_E_REVERTED;
    HRESULT hr = CheckName(pwcsName, name);
    if (FAILED(hr)) return hr;
    if (FAILED(modeCheck)) return modeCheck;
    if (writes && !ModeWrites(m_mode)) return STG_E_ACCESSDENIED;
    return S_OK;
  }

  // An element of the new one's name is replaced only when STGM_CREATE says so.
  HRESULT MakeRoom(const std::u16string& name, DWORD mode) {
    auto old = m_node->Find(name);
    if (!old) return S_OK;
    if (!(mode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
    // STGM_CREATE does not override an element that is in use.
    if (old->openCount > 0) return STG_E_ACCESSDENIED;
    m_node->Remove(old.get());
    MarkReverted(*old);
    return S_OK;
  }

  // The last release of a root: a direct, writable file is saved when it changed;
  // whatever is still open on the tree fails from now on.
  void LastRelease() override {
    // The order matters: the tree is saved first, then marked, and the ticket goes back last, so
    // that nobody can open the file while it is still being written or removed. A transacted root
    // saves nothing here, which drops changes that were not committed.
    if (m_isRoot) {
      if (!Transacted() && m_ctx->FileBacked() && ModeWrites(m_mode) && m_ctx->generation != m_ctx->savedGeneration &&
          SUCCEEDED(SaveCompoundFile(*m_node, m_ctx->osPath)))
        m_ctx->savedGeneration = m_ctx->generation;
      MarkReverted(*m_node);
      if (m_ctx->FileBacked() && (m_mode & STGM_DELETEONRELEASE)) unlink(m_ctx->osPath.c_str());
      if (m_ctx->fileTicket) {
        OpenFiles::Instance().Release(m_ctx->fileTicket);
        // Children may keep the context alive after the root is gone; the zero stops its
        // destructor from releasing the ticket a second time.
        m_ctx->fileTicket = 0;
      }
    } else if (Transacted()) {
      // The copy ends with this object, so elements still open on it stop working. The anchor
      // stays valid in the parent's tree.
      MarkReverted(*m_node);
    }
  }

  std::shared_ptr<RootContext> m_ctx;
  // The committed state, and for a direct storage the same node as m_node.
  std::shared_ptr<StgNode> m_anchor;
  std::shared_ptr<StgNode> m_node;
  DWORD m_mode;
  bool m_isRoot;
};

// Goes through the interface of the destination, so that its own checks apply. STGM_CREATE
// replaces an element of that name, except one that is open.
HRESULT CopyElement(const StgNode& node, IStorage* dest, const OLECHAR* name, bool merge) {
  const DWORD mode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
  if (node.type == STGTY_STREAM) {
    svy::ComPtr<IStream> s;
    HRESULT hr = dest->CreateStream(name, mode, 0, 0, s.Put());
    if (FAILED(hr)) return hr;
    ULONG w = 0;
    return node.Size() ? s->Write(node.data->data(), (ULONG)node.Size(), &w) : S_OK;
  }
  svy::ComPtr<IStorage> s;
  // E_FAIL stands for "not opened" and leads to the creation below when merging is not wanted. The
  // same path is taken when there is no such storage or the name belongs to a stream, which is
  // then replaced.
  HRESULT hr =
      merge ? dest->OpenStorage(name, nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, s.Put()) : E_FAIL;
  if (FAILED(hr)) hr = dest->CreateStorage(name, mode, 0, 0, s.Put());
  if (FAILED(hr)) return hr;
  hr = CopyNodeInto(node, s.Get(), nullptr);
  return SUCCEEDED(hr) ? s->Commit(STGC_DEFAULT) : hr;
}

// The exclusion list ends with a null pointer and applies to this level only; deeper levels are
// copied with none. The first failure stops the copy and leaves the elements copied before it in
// the destination.
HRESULT CopyNodeInto(const StgNode& src, IStorage* dest, SNB exclude) {
  for (const auto& c : src.children) {
    bool skip = false;
    for (SNB p = exclude; p && *p && !skip; ++p) skip = CompareNames(std::u16string(*p, OleStrLen(*p)), c->name) == 0;
    if (skip) continue;
    // an existing sub-storage is merged into, as the copy of a whole storage does
    HRESULT hr = CopyElement(*c, dest, c->name.c_str(), true);
    if (FAILED(hr)) return hr;
  }
  // A source without a class leaves the destination's class as it is, which matters when merging
  // into an existing storage.
  if (!IsEqualGUID(src.clsid, GUID_NULL)) return dest->SetClass(src.clsid);
  return S_OK;
}

IStorage* NewRoot(std::shared_ptr<RootContext> ctx, std::shared_ptr<StgNode> tree, DWORD mode) {
  return new StorageImpl(std::move(ctx), std::move(tree), mode, true);
}

HRESULT FilePathOf(const OLECHAR* pwcsName, std::string& osPath) {
  if (!pwcsName) return STG_E_INVALIDNAME;
  osPath = ToOsPath(OleToCp932(pwcsName).c_str());
  return osPath.empty() ? STG_E_INVALIDNAME : S_OK;
}

}  // namespace
}  // namespace svy::ole

using namespace svy::ole;

// Checks mode, path and existing file before it takes the ticket, and takes the ticket before it
// writes, so a refusal leaves a file on disk untouched. From then on an early return gives the
// ticket back through the context's destructor.
HRESULT StgCreateDocfile(const OLECHAR* pwcsName, DWORD grfMode, DWORD reserved, IStorage** ppstgOpen) {
  if (!ppstgOpen) return STG_E_INVALIDPOINTER;
  *ppstgOpen = nullptr;
  if (reserved) return STG_E_INVALIDPARAMETER;
  HRESULT hr = CheckModeBits(grfMode);
  if (FAILED(hr)) return hr;
  // a new document is always written, and converting a plain file is not offered
  if (!ModeWrites(grfMode) || (grfMode & (STGM_CONVERT | STGM_PRIORITY))) return STG_E_INVALIDFLAG;
  std::string osPath;
  hr = FilePathOf(pwcsName, osPath);
  if (FAILED(hr)) return hr;

  struct stat st;
  bool exists = stat(osPath.c_str(), &st) == 0;
  if (exists) {
    if (!S_ISREG(st.st_mode)) return STG_E_ACCESSDENIED;
    if (!(grfMode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
    if (access(osPath.c_str(), W_OK) != 0) return STG_E_ACCESSDENIED;
  } else {
    std::filesystem::path dir = std::filesystem::path(osPath).parent_path();
    std::error_code ec;
    // An empty parent path means the current directory and needs no test.
    if (!dir.empty() && !std::filesystem::is_directory(dir, ec)) return STG_E_PATHNOTFOUND;
  }

  auto ctx = std::make_shared<RootContext>();
  ctx->osPath = osPath;
  ctx->displayName.assign(pwcsName, svy::OleStrLen(pwcsName));
  ctx->mode = grfMode;
  ctx->fileTicket = OpenFiles::Instance().Acquire(FileKey(osPath), grfMode);
  if (!ctx->fileTicket) return STG_E_SHAREVIOLATION;
  auto tree = NewStorageNode(u"Root Entry");
  if (!exists) {
    // the new document exists at once, as an empty compound file
    hr = SaveCompoundFile(*tree, osPath);
    if (FAILED(hr)) return hr;
  } else {
    // an old file of that name stays as it is until the new document is saved
    ctx->generation = 1;
  }
  *ppstgOpen = NewRoot(std::move(ctx), std::move(tree), grfMode);
  return S_OK;
}

// Reads the whole file into a tree and does not keep it open; until the root saves, the changes
// exist in memory only. Both generation counters start at 0, so a document that was opened and not
// changed is not written back.
HRESULT StgOpenStorage(const OLECHAR* pwcsName, IStorage* pstgPriority, DWORD grfMode, SNB snbExclude, DWORD reserved,
                       IStorage** ppstgOpen) {
  if (!ppstgOpen) return STG_E_INVALIDPOINTER;
  *ppstgOpen = nullptr;
  if (pstgPriority || snbExclude) return STG_E_INVALIDFUNCTION;
  if (reserved) return STG_E_INVALIDPARAMETER;
  HRESULT hr = CheckModeBits(grfMode);
  if (FAILED(hr)) return hr;
  if (grfMode & (STGM_CREATE | STGM_CONVERT | STGM_DELETEONRELEASE)) return STG_E_INVALIDFLAG;
  std::string osPath;
  hr = FilePathOf(pwcsName, osPath);
  if (FAILED(hr)) return hr;

  auto ctx = std::make_shared<RootContext>();
  ctx->osPath = osPath;
  ctx->displayName.assign(pwcsName, svy::OleStrLen(pwcsName));
  ctx->mode = grfMode;
  FileBytes bytes;
  hr = ReadFileBytes(osPath, bytes);
  if (FAILED(hr)) return hr;
  if (ModeWrites(grfMode) && access(osPath.c_str(), W_OK) != 0) return STG_E_ACCESSDENIED;
  ctx->fileTicket = OpenFiles::Instance().Acquire(FileKey(osPath), grfMode);
  if (!ctx->fileTicket) return STG_E_SHAREVIOLATION;
  std::shared_ptr<StgNode> tree;
  hr = ReadCompoundFile(bytes.data(), bytes.size(), tree);
  if (FAILED(hr)) return hr;
  *ppstgOpen = NewRoot(std::move(ctx), std::move(tree), grfMode);
  return S_OK;
}

// Tells three outcomes apart: S_OK for a compound file, S_FALSE for something readable that is
// none, and a failure code when the file cannot be opened.
HRESULT StgIsStorageFile(const OLECHAR* pwcsName) {
  std::string osPath;
  HRESULT hr = FilePathOf(pwcsName, osPath);
  if (FAILED(hr)) return hr;
  int fd = open(osPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return errno == ENOENT ? MissingFileCode(osPath) : errno == ENOTDIR ? STG_E_PATHNOTFOUND : STG_E_ACCESSDENIED;
  struct stat st;
  uint8_t header[512];
  ssize_t n = 0;
  // Anything but a regular file leaves n at 0 and ends as S_FALSE. A file shorter than the buffer
  // is judged by the bytes it has, as the count goes along.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) n = pread(fd, header, sizeof header, 0);
  close(fd);
  return n > 0 && HasCompoundFileHeader(header, (size_t)n, (uint64_t)st.st_size) ? S_OK : S_FALSE;
}

namespace svy {

// The context has no path, so neither Commit nor the last release writes anything. StgSaveToBytes
// gets the content out.
HRESULT StgCreateInMemory(IStorage** ppstg) {
  if (!ppstg) return STG_E_INVALIDPOINTER;
  const DWORD mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
  auto ctx = std::make_shared<RootContext>();
  ctx->mode = mode;
  *ppstg = NewRoot(std::move(ctx), NewStorageNode(u"Root Entry"), mode);
  return S_OK;
}

// The mode and the bytes are checked before a root is built, and the output stays null on failure.
// As with a storage made in memory, changes do not go back to the caller's buffer.
HRESULT StgOpenStorageOnBytes(const void* data, size_t size, DWORD grfMode, IStorage** ppstg) {
  if (!ppstg) return STG_E_INVALIDPOINTER;
  *ppstg = nullptr;
  if (!data && size) return STG_E_INVALIDPOINTER;
  HRESULT hr = CheckModeBits(grfMode);
  if (FAILED(hr)) return hr;
  std::shared_ptr<StgNode> tree;
  hr = ReadCompoundFile(static_cast<const uint8_t*>(data), size, tree);
  if (FAILED(hr)) return hr;
  auto ctx = std::make_shared<RootContext>();
  ctx->mode = grfMode;
  *ppstg = NewRoot(std::move(ctx), std::move(tree), grfMode);
  return S_OK;
}

HRESULT StgSaveToBytes(IStorage* pstg, std::vector<uint8_t>& bytes) {
  // Only storages of this implementation have a tree to write; for any other, and for null, the
  // cast gives null.
  auto* impl = dynamic_cast<StorageImpl*>(pstg);
  if (!impl) return STG_E_INVALIDPARAMETER;
  if (impl->Node()->reverted) return STG_E_REVERTED;
  // Writes the working tree, so the bytes of a transacted storage include changes not committed
  // yet. A storage below a root can be saved this way as a document of its own.
  return WriteCompoundFile(*impl->Node(), bytes);
}

}  // namespace svy
