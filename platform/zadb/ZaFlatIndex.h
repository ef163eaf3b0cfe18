// A hash index from a 32-bit key to 32-bit values in one flat array (open addressing,
// linear probing, at most half full), so that a million points are indexed without a
// million allocations. A key may hold several values. Key 0 marks a free slot; callers
// map their keys to non-zero ones.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class ZaFlatIndex {
 public:
  void Clear() {
    m_slots.clear();
    m_count = 0;
  }
  void Reserve(size_t n) {
    size_t want = 16;
    while (want < n * 2) want <<= 1;
    if (want > m_slots.size()) Rehash(want);
  }
  size_t Size() const { return m_count; }

  void Insert(uint32_t key, uint32_t value) {
    if ((m_count + 1) * 2 > m_slots.size()) Rehash(m_slots.empty() ? 16 : m_slots.size() * 2);
    size_t mask = m_slots.size() - 1;
    size_t i = Home(key, mask);
    while (m_slots[i].key) i = (i + 1) & mask;
    m_slots[i] = {key, value};
    ++m_count;
  }

  // Removes one (key, value) pair; false when there is none.
  bool Erase(uint32_t key, uint32_t value) {
    if (m_slots.empty()) return false;
    size_t mask = m_slots.size() - 1;
    size_t i = Home(key, mask);
    while (m_slots[i].key) {
      if (m_slots[i].key == key && m_slots[i].value == value) {
        Remove(i);
        return true;
      }
      i = (i + 1) & mask;
    }
    return false;
  }

  // Calls fn(value) for every value of the key until fn returns false.
  template <class Fn>
  void ForEach(uint32_t key, Fn fn) const {
    if (m_slots.empty()) return;
    size_t mask = m_slots.size() - 1;
    for (size_t i = Home(key, mask); m_slots[i].key; i = (i + 1) & mask)
      if (m_slots[i].key == key && !fn(m_slots[i].value)) return;
  }
  bool Has(uint32_t key) const {
    bool found = false;
    ForEach(key, [&](uint32_t) {
      found = true;
      return false;
    });
    return found;
  }

  // Calls fn(key, value) for every pair.
  template <class Fn>
  void ForAll(Fn fn) const {
    for (const Slot& s : m_slots)
      if (s.key) fn(s.key, s.value);
  }

 private:
  struct Slot {
    uint32_t key;
    uint32_t value;
  };
  static size_t Home(uint32_t key, size_t mask) {
    return (size_t)(((uint64_t)key * 0x9E3779B97F4A7C15ULL) >> 32) & mask;
  }
  void Rehash(size_t size) {
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(size, Slot{0, 0});
    m_count = 0;
    for (const Slot& s : old)
      if (s.key) Insert(s.key, s.value);
  }
  // Backward-shift deletion keeps every probe chain unbroken without tombstones.
  void Remove(size_t i) {
    size_t mask = m_slots.size() - 1;
    size_t j = i;
    for (;;) {
      j = (j + 1) & mask;
      if (!m_slots[j].key) break;
      size_t home = Home(m_slots[j].key, mask);
      // move j back to i when its home does not lie cyclically in (i, j]
      bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
      if (!between) {
        m_slots[i] = m_slots[j];
        i = j;
      }
    }
    m_slots[i] = {0, 0};
    --m_count;
  }

  std::vector<Slot> m_slots;
  size_t m_count = 0;
};
