#include "ole/CompoundFile.h"

#include <fcntl.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <mutex>

#include "ole/CompoundFileCheck.h"
#include "win32/AtomicFile.h"
#include "win32/Mbcs.h"

namespace svy::ole {
namespace {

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
    g_object_unref(child);
    if (!ok) return false;
  }
  return true;
}

bool WriteChildren(GsfOutfile* dir, const StgNode& node) {
  for (const auto& child : node.children) {
    std::string name = Utf16ToUtf8(child->name);
    bool isStorage = child->type == STGTY_STORAGE;
    GsfOutput* out = gsf_outfile_new_child(dir, name.c_str(), isStorage);
    if (!out) return false;
    bool ok = true;
    if (isStorage) {
      if (!IsEqualGUID(child->clsid, GUID_NULL)) {
        guint8 clsid[16];
        ClsidToBytes(child->clsid, clsid);
        gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(out), clsid);
      }
      ok = WriteChildren(GSF_OUTFILE(out), *child);
    } else if (child->Size() > 0) {
      ok = gsf_output_write(out, child->Size(), child->data->data());
    }
    ok = gsf_output_close(out) && ok;
    g_object_unref(out);
    if (!ok) return false;
  }
  return true;
}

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

}  // namespace

CompoundImage::~CompoundImage() { Reset(nullptr, nullptr, 0); }

void CompoundImage::Reset(void* sink, const uint8_t* data, size_t size) {
  if (m_sink) g_object_unref(m_sink);
  m_sink = sink;
  m_data = data;
  m_size = size;
}

HRESULT ReadCompoundFile(const uint8_t* data, size_t size, std::shared_ptr<StgNode>& root) {
  HRESULT hr = CheckCompoundFile(data, size);
  if (FAILED(hr)) return hr;
  EnsureGsf();
  GsfInput* input = gsf_input_memory_new(data, (gsf_off_t)size, FALSE);
  if (!input) return STG_E_INSUFFICIENTMEMORY;
  GError* err = nullptr;
  GsfInfile* ole = gsf_infile_msole_new(input, &err);
  g_object_unref(input);
  if (err) g_error_free(err);
  if (!ole) return STG_E_DOCFILECORRUPT;
  auto tree = NewStorageNode(u"Root Entry");
  guint8 clsid[16];
  if (gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(ole), clsid)) tree->clsid = ClsidFromBytes(clsid);
  bool ok = ReadChildren(ole, *tree);
  g_object_unref(ole);
  if (!ok) return STG_E_DOCFILECORRUPT;
  root = std::move(tree);
  return S_OK;
}

HRESULT WriteCompoundFile(const StgNode& root, CompoundImage& image) {
  EnsureGsf();
  GsfOutput* sink = gsf_output_memory_new();
  if (!sink) return STG_E_INSUFFICIENTMEMORY;
  GsfOutfile* ole = gsf_outfile_msole_new(sink);
  if (!ole) {
    g_object_unref(sink);
    return STG_E_CANTSAVE;
  }
  if (!IsEqualGUID(root.clsid, GUID_NULL)) {
    guint8 clsid[16];
    ClsidToBytes(root.clsid, clsid);
    gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(ole), clsid);
  }
  bool ok = WriteChildren(ole, root);
  ok = gsf_output_close(GSF_OUTPUT(ole)) && ok;
  g_object_unref(ole);
  if (!ok) {
    g_object_unref(sink);
    return STG_E_CANTSAVE;
  }
  image.Reset(sink, gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink)), (size_t)gsf_output_size(sink));
  return S_OK;
}

HRESULT MissingFileCode(const std::string& osPath) {
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::path(osPath).parent_path();
  return dir.empty() || std::filesystem::is_directory(dir, ec) ? STG_E_FILENOTFOUND : STG_E_PATHNOTFOUND;
}

HRESULT ReadFileBytes(const std::string& osPath, ByteBuffer& bytes) {
  int fd = open(osPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? MissingFileCode(osPath) : ErrnoToHresult(errno, STG_E_READFAULT);
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return STG_E_ACCESSDENIED;
  }
  bytes.clear();
  bytes.resize((size_t)st.st_size);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return STG_E_READFAULT;
    }
    if (n == 0) break;  // the file shrank meanwhile
    done += (size_t)n;
  }
  bytes.resize(done);
  close(fd);
  return S_OK;
}

HRESULT ReplaceFileSafely(const std::string& osPath, const uint8_t* data, size_t size) {
  AtomicFile f;
  if (!f.Open(osPath)) return ErrnoToHresult(f.Error(), STG_E_WRITEFAULT);
  // in pieces, so that a failure part way (the writers' test hook) is a real one
  constexpr size_t kPiece = 64 * 1024;
  for (size_t done = 0; done < size; done += kPiece)
    if (!f.Write(data + done, std::min(kPiece, size - done))) return ErrnoToHresult(f.Error(), STG_E_WRITEFAULT);
  if (!f.Sync() || !f.Commit()) return ErrnoToHresult(f.Error(), STG_E_WRITEFAULT);
  // the rename itself must reach the disk too
  std::filesystem::path dir = std::filesystem::path(osPath).parent_path();
  int dfd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    (void)fsync(dfd);
    close(dfd);
  }
  return S_OK;
}

HRESULT SaveCompoundFile(const StgNode& root, const std::string& osPath) {
  CompoundImage image;
  HRESULT hr = WriteCompoundFile(root, image);
  if (FAILED(hr)) return hr;
  return ReplaceFileSafely(osPath, image.data(), image.size());
}

}  // namespace svy::ole
