/*
 * Proves the structure of a compound file held in memory before anything follows its links. A
 * Checker tests the header, loads the FAT, the directory chain and the mini FAT, and last walks
 * the directory tree, checking each stream it reaches. The order matters, because later steps
 * index tables that earlier ones filled. One ownership map covers all regular sectors, so a sector
 * used twice fails no matter which two structures claim it. The Checker keeps only a pointer to
 * the bytes, which must stay valid while it runs.
 */
#include "ole/CompoundFileCheck.h"

#include <cstring>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ole/Storage.h"

namespace svy::ole {
namespace {

constexpr uint32_t kFreeSect = 0xFFFFFFFF;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFirstSpecial = 0xFFFFFFFC;  // DIFSECT, FATSECT, ENDOFCHAIN, FREESECT
constexpr uint32_t kNoStream = 0xFFFFFFFF;
constexpr uint32_t kMiniCutoff = 4096;
constexpr uint32_t kMiniSectorSize = 64;
constexpr uint32_t kDirEntrySize = 128;
constexpr uint32_t kHeaderSize = 512;
constexpr uint32_t kHeaderDifatCount = 109;
const uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

uint16_t Le16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
  return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

class Checker {
 public:
  Checker(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

  HRESULT Run() {
    if (!HasCompoundFileHeader(m_data, m_size, m_size)) return STG_E_INVALIDHEADER;
    m_shift = Le16(m_data + 0x1E);
    m_sectorSize = 1u << m_shift;
    m_v4 = m_shift == 12;
    // The header takes up one whole sector and a partial sector at the end is not counted: 1600
    // bytes in 512-byte sectors give 3 - 1 = 2. The header test has already required two sectors,
    // so the subtraction cannot wrap.
    uint64_t sectors = m_size / m_sectorSize - 1;
    m_sectorCount = sectors > 0xFFFFFFFAull ? 0xFFFFFFFAu : (uint32_t)sectors;
    m_owned.assign(m_sectorCount, 0);
    if (!ReadFat() || !ReadDirectory() || !ReadMiniFat() || !WalkTree()) return STG_E_DOCFILECORRUPT;
    return S_OK;
  }

 private:
  // Sector 0 starts right after the header's sector, at byte 512 or 4096. There is no range test
  // here, so a number taken from the file must pass Claim first.
  const uint8_t* Sector(uint32_t s) const { return m_data + ((uint64_t)s + 1) * m_sectorSize; }

  // Range test and ownership mark in one step. A sector is never released, which is what makes a
  // cycle and a cross-link look the same: a second claim.
  bool Claim(uint32_t s) {
    if (s >= m_sectorCount || m_owned[s]) return false;
    m_owned[s] = 1;
    return true;
  }

  // The FAT sectors come from the header's 109 slots and then the DIFAT chain.
  bool ReadFat() {
    uint32_t fatCount = Le32(m_data + 0x2C);
    // Bounding the count by the file's own sectors also bounds the reservations below, so a
    // damaged count cannot ask for a huge table.
    if (fatCount == 0 || fatCount > m_sectorCount) return false;
    std::vector<uint32_t> fatSectors;
    fatSectors.reserve(fatCount);
    for (uint32_t i = 0; i < fatCount && i < kHeaderDifatCount; ++i) fatSectors.push_back(Le32(m_data + 0x4C + 4 * i));
    uint32_t perDifat = m_sectorSize / 4 - 1;
    // Each DIFAT sector gives its last slot to the link to the next one, leaving 127 of 128 in a
    // 512-byte sector. For 237 FAT sectors, 128 do not fit in the header, and (128 + 126) / 127 =
    // 2 DIFAT sectors are needed.
    uint32_t needed = fatCount > kHeaderDifatCount ? (fatCount - kHeaderDifatCount + perDifat - 1) / perDifat : 0;
    if (Le32(m_data + 0x48) != needed) return false;
    uint32_t difat = Le32(m_data + 0x44);
    for (uint32_t k = 0; k < needed; ++k) {
      if (!Claim(difat)) return false;
      const uint8_t* p = Sector(difat);
      for (uint32_t j = 0; j < perDifat && fatSectors.size() < fatCount; ++j) fatSectors.push_back(Le32(p + 4 * j));
      difat = Le32(p + 4 * perDifat);
    }
    if (fatSectors.size() != fatCount) return false;
    uint32_t perSector = m_sectorSize / 4;
    m_fat.reserve((size_t)fatCount * perSector);
    for (uint32_t s : fatSectors) {
      if (!Claim(s)) return false;
      const uint8_t* p = Sector(s);
      for (uint32_t j = 0; j < perSector; ++j) m_fat.push_back(Le32(p + 4 * j));
    }
    // A link must stay inside the table or be one of the special marks. The table may describe
    // more sectors than the file has, so Chain still needs Claim's test against the real count.
    for (uint32_t e : m_fat)
      if (e >= m_fat.size() && e < kFirstSpecial) return false;
    return true;
  }

  // Follows a FAT chain, claiming each sector: a sector out of range, met twice
  // or already used by another chain breaks the file.
  bool Chain(uint32_t start, std::vector<uint32_t>* sectors, uint64_t* count) {
    uint64_t n = 0;
    // Only the end mark finishes a chain properly; a free mark or other special value is beyond
    // the table and fails. A loop such as 5, 6, 5 stops at the second 5, already claimed. A start
    // equal to the end mark is a valid chain of length 0.
    for (uint32_t s = start; s != kEndOfChain; s = m_fat[s]) {
      if (s >= m_fat.size() || !Claim(s)) return false;
      if (sectors) sectors->push_back(s);
      ++n;
    }
    if (count) *count = n;
    return true;
  }

  bool ReadDirectory() {
    if (!Chain(Le32(m_data + 0x30), &m_dirSectors, nullptr) || m_dirSectors.empty()) return false;
    m_entryCount = (uint64_t)m_dirSectors.size() * (m_sectorSize / kDirEntrySize);
    const uint8_t* root = Entry(0);
    if (root[0x42] != 5) return false;
    // With 4096-byte sectors the upper half of the size must be zero, because only the lower 32
    // bits are used from here on. With 512-byte sectors the upper half is ignored.
    if (m_v4 && Le32(root + 0x7C) != 0) return false;
    m_miniStreamSize = Le32(root + 0x78);
    uint32_t start = Le32(root + 0x74);
    // No chain is acceptable only for an empty mini stream. Otherwise its sectors are claimed
    // here, before any stream can reach them.
    if (start == kEndOfChain || start == kFreeSect) return m_miniStreamSize == 0;
    uint64_t n = 0;
    return Chain(start, nullptr, &n) && n * m_sectorSize >= m_miniStreamSize;
  }

  bool ReadMiniFat() {
    uint32_t start = Le32(m_data + 0x3C);
    // Without a mini FAT the table stays empty, so any stream of 1 to 4095 bytes fails later in
    // MiniChain.
    if (start == kEndOfChain || start == kFreeSect) return true;
    std::vector<uint32_t> sectors;
    if (!Chain(start, &sectors, nullptr)) return false;
    uint32_t perSector = m_sectorSize / 4;
    m_miniFat.reserve(sectors.size() * perSector);
    for (uint32_t s : sectors) {
      const uint8_t* p = Sector(s);
      for (uint32_t j = 0; j < perSector; ++j) m_miniFat.push_back(Le32(p + 4 * j));
    }
    for (uint32_t e : m_miniFat)
      if (e >= m_miniFat.size() && e < kFirstSpecial) return false;
    m_miniOwned.assign(m_miniFat.size(), 0);
    return true;
  }

  bool MiniChain(uint32_t start, uint64_t* count) {
    uint64_t n = 0;
    for (uint32_t s = start; s != kEndOfChain; s = m_miniFat[s]) {
      // The whole mini sector must lie inside the mini stream: with a size of 200, number 2 ends
      // at 192 and passes, while number 3 would end at 256 and fails.
      if (s >= m_miniFat.size() || ((uint64_t)s + 1) * kMiniSectorSize > m_miniStreamSize || m_miniOwned[s])
        return false;
      m_miniOwned[s] = 1;
      ++n;
    }
    *count = n;
    return true;
  }

  // An empty stream's chain is walked by the reader too, up to the first link it
  // cannot follow; only a cycle there would trap it.
  bool EmptyMiniChainEnds(uint32_t start) {
    // The set is local and nothing is marked as owned, so an empty stream's leftover link may
    // point into another stream's chain without breaking either.
    std::unordered_set<uint32_t> seen;
    for (uint32_t s = start; s < m_miniFat.size(); s = m_miniFat[s])
      if (!seen.insert(s).second) return false;
    return true;
  }

  const uint8_t* Entry(uint64_t i) const {
    // Directory sectors need not be adjacent, so the index goes through the chain: with four
    // entries to a sector, entry 6 is at offset 256 in the second directory sector.
    uint64_t perSector = m_sectorSize / kDirEntrySize;
    return Sector(m_dirSectors[i / perSector]) + (i % perSector) * kDirEntrySize;
  }

  static bool NameIsSound(const uint8_t* e) {
    uint16_t len = Le16(e + 0x40);
    // The length is in bytes and includes the terminator, so 4 to 64 means 1 to 31 UTF-16 units. A
    // length of 10 gives 4 units, with the zero expected at byte 8.
    if (len < 4 || len > 64 || len % 2) return false;
    size_t units = len / 2 - 1;
    if (Le16(e + 2 * units) != 0) return false;
    for (size_t i = 0; i < units; ++i) {
      uint16_t c = Le16(e + 2 * i);
      // characters no writer may put in a name
      if (c == 0 || c == u'/' || c == u'\\' || c == u':' || c == u'!') return false;
      // A high surrogate must be followed at once by a low one; the pair is then skipped together,
      // so a low surrogate met on its own is an error.
      if (c >= 0xD800 && c <= 0xDBFF) {
        if (i + 1 >= units) return false;
        uint16_t d = Le16(e + 2 * (i + 1));
        if (d < 0xDC00 || d > 0xDFFF) return false;
        ++i;
      } else if (c >= 0xDC00 && c <= 0xDFFF) {
        return false;
      }
    }
    return true;
  }

  bool CheckStream(const uint8_t* e) {
    if (m_v4 && Le32(e + 0x7C) != 0) return false;
    uint32_t size = Le32(e + 0x78);
    uint32_t start = Le32(e + 0x74);
    uint64_t n = 0;
    // The size alone selects the table: 4096 bytes use the FAT, 4095 the mini FAT. A chain may be
    // longer than the size needs, but never shorter.
    if (size >= kMiniCutoff) return Chain(start, nullptr, &n) && n * m_sectorSize >= size;
    // The upper limit of 64 mini sectors is what the largest small stream, 4095 bytes, can need.
    if (size > 0) return MiniChain(start, &n) && n * kMiniSectorSize >= size && n <= kMiniCutoff / kMiniSectorSize;
    return EmptyMiniChainEnds(start);
  }

  // Every entry reachable through the sibling and child links is visited once;
  // the root's own sibling links are followed as well, as the reader does.
  bool WalkTree() {
    std::vector<uint8_t> visited(m_entryCount, 0);
    visited[0] = 1;
    const uint8_t* root = Entry(0);
    // An explicit stack keeps a long sibling list off the call stack. Depth grows by one for
    // sibling and child links alike.
    std::vector<std::pair<uint32_t, unsigned>> todo;
    for (uint32_t link : {Le32(root + 0x44), Le32(root + 0x48), Le32(root + 0x4C)})
      if (link != kNoStream) todo.emplace_back(link, 1u);
    while (!todo.empty()) {
      auto [i, depth] = todo.back();
      todo.pop_back();
      // A second visit means a cycle or an entry with two parents. The range test comes first
      // because it protects the index into visited.
      if (i >= m_entryCount || visited[i] || depth > kMaxDirectoryDepth) return false;
      visited[i] = 1;
      const uint8_t* e = Entry(i);
      uint8_t type = e[0x42];
      if ((type != STGTY_STORAGE && type != STGTY_STREAM) || !NameIsSound(e)) return false;
      if (type == STGTY_STREAM && !CheckStream(e)) return false;
      uint32_t left = Le32(e + 0x44), right = Le32(e + 0x48), child = Le32(e + 0x4C);
      if (left != kNoStream) todo.emplace_back(left, depth + 1);
      if (right != kNoStream) todo.emplace_back(right, depth + 1);
      // A stream's child link is not followed, whatever it holds.
      if (type == STGTY_STORAGE && child != kNoStream) todo.emplace_back(child, depth + 1);
    }
    return true;
  }

  const uint8_t* m_data;
  size_t m_size;
  unsigned m_shift = 9;
  uint32_t m_sectorSize = 512;
  bool m_v4 = false;
  uint32_t m_sectorCount = 0;
  std::vector<uint8_t> m_owned;
  std::vector<uint32_t> m_fat;
  std::vector<uint32_t> m_dirSectors;
  uint64_t m_entryCount = 0;
  std::vector<uint32_t> m_miniFat;
  std::vector<uint8_t> m_miniOwned;
  uint64_t m_miniStreamSize = 0;
};

}  // namespace

bool HasCompoundFileHeader(const uint8_t* data, size_t size, uint64_t fileSize) {
  // The size test comes first, since the fields below are read without further bounds checks.
  // Because the file length is a separate argument, the first 512 bytes are enough to call this.
  if (!data || size < kHeaderSize || std::memcmp(data, kSignature, sizeof kSignature) != 0) return false;
  uint16_t major = Le16(data + 0x1A), shift = Le16(data + 0x1E);
  if ((major != 3 && major != 4) || Le16(data + 0x1C) != 0xFFFE) return false;
  if ((shift != 9 && shift != 12) || Le16(data + 0x20) != 6 || Le32(data + 0x38) != kMiniCutoff) return false;
  return fileSize >= (uint64_t)2 << shift;  // the header's sector and at least one more
}

HRESULT CheckCompoundFile(const uint8_t* data, size_t size) { return Checker(data, size).Run(); }

}  // namespace svy::ole
