// The table behind the GNSS point and line tables: entries of a kind and a set, at
// most one per kind, in the order they were added, and a current index the sibling
// programs work with. GpsZskTraits<Entry> gives a table its legacy fixed layout and
// its default entries per figure kind.
#pragma once
#include "attributes/SVY_ZKSBT_TYPE.h"
#include "attributes/ZskArchive.h"
#include "mfc/CArray.h"
#include "win32/WinTypes.h"

template <class Entry>
struct GpsZskTraits;

template <class Entry>
class GpsZskTable {
 public:
  using Kind = typename Entry::KindType;
  using ZskType = typename Entry::SetType;
  using Traits = GpsZskTraits<Entry>;

  GpsZskTable() : m_nCurIndex(0) {}
  GpsZskTable(const GpsZskTable& other) : m_nCurIndex(0) { Copy(other); }
  ~GpsZskTable() {}
  GpsZskTable& operator=(const GpsZskTable& other) {
    if (this != &other) Copy(other);
    return *this;
  }
  void Copy(const GpsZskTable& other) {
    if (this == &other) return;
    m_nCurIndex = other.m_nCurIndex;
    m_Entries.RemoveAll();
    for (INT_PTR i = 0; i < other.m_Entries.GetSize(); i++) m_Entries.Add(other.m_Entries[i]);
  }

  // Same entries in the same order; the current index takes no part.
  BOOL operator==(const GpsZskTable& other) const {
    if (m_Entries.GetSize() != other.m_Entries.GetSize()) return FALSE;
    for (INT_PTR i = 0; i < m_Entries.GetSize(); i++) {
      const Entry& a = m_Entries[i];
      const Entry& b = other.m_Entries[i];
      if (a.Kind != b.Kind || a.Zsk != b.Zsk) return FALSE;
    }
    return TRUE;
  }
  BOOL operator!=(const GpsZskTable& other) const { return !(*this == other); }

  void Init() {
    m_Entries.RemoveAll();
    m_nCurIndex = 0;
  }
  void Init(SVY_ZKSBT_TYPE figure) {
    Init();
    int kinds[Traits::MaxDefaultKinds];
    const int n = Traits::DefaultKinds(figure, kinds);
    for (int i = 0; i < n; i++) {
      Entry e;
      e.Kind = Kind(kinds[i]);
      Traits::InitDefaultSet(e.Zsk);
      Add(e);
    }
  }

  int Count() const { return (int)m_Entries.GetSize(); }
  // Nothing changes when an entry of the kind is present.
  void Add(const Entry& e) {
    if (Find(e.Kind) < 0) m_Entries.Add(e);
  }
  int FindKind(Kind kind) const { return Find(kind) >= 0 ? 1 : 0; }
  // A default entry for an index outside the table or a kind it lacks.
  Entry Get(int index) const { return Valid(index) ? m_Entries[index] : Entry(); }
  Entry GetByKind(Kind kind) const { return Get(Find(kind)); }
  Entry GetCur() const { return Get(m_nCurIndex); }
  int GetCurIndex() const { return m_nCurIndex; }
  void SetCurIndex(int index) {
    if (Valid(index)) m_nCurIndex = index;
  }
  void SetCurIndexByKind(Kind kind) { SetCurIndex(Find(kind)); }
  void Set(int index, ZskType set) {
    if (Valid(index)) m_Entries[index].Zsk = set;
  }
  void SetByKind(Kind kind, ZskType set) { Set(Find(kind), set); }

  void Serialize(CArchive& ar, unsigned long schema) {
    if (ar.IsStoring()) {
      ar << DWORD(m_Entries.GetSize());
      for (INT_PTR i = 0; i < m_Entries.GetSize(); i++) {
        Entry& e = m_Entries[i];
        ar << LONG(e.Kind);
        e.Zsk.Serialize(ar);
      }
      return;
    }
    Init();
    if (schema >= ZSK_SCHEMA_FUTURE) return;
    if (schema >= 187) {
      // A signed count, trusted for nothing: entries are added as they are read and
      // a short archive ends with its exception. A kind read again is dropped.
      const LONG n = zsk::Load<LONG>(ar);
      for (LONG i = 0; i < n; i++) {
        Entry e;
        e.Kind = Kind(zsk::Load<LONG>(ar));
        e.Zsk.Serialize(ar);
        Add(e);
      }
      return;
    }
    LoadLegacy(ar, schema);
  }

 private:
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  int Find(Kind kind) const {
    for (INT_PTR i = 0; i < m_Entries.GetSize(); i++)
      if (m_Entries[i].Kind == kind) return (int)i;
    return -1;
  }

  // Older archives kept a fixed number of sets, one per kind from 1 on, each with a
  // word of its own saying how many of them were stored.
  void LoadLegacy(CArchive& ar, unsigned long schema) {
    ZskType sets[Traits::LegacyCount];
    if (schema >= 170) {
      const WORD version = zsk::Load<WORD>(ar);
      int slots[Traits::LegacyCount];
      const int n = Traits::LegacySlots(version, slots);
      for (int i = 0; i < n; i++) sets[slots[i]].Serialize(ar);
    }
    for (int i = 0; i < Traits::LegacyCount; i++) {
      Entry e;
      e.Kind = Kind(i + 1);
      e.Zsk = sets[i];
      Add(e);
    }
  }

  CArray<Entry, const Entry&> m_Entries;
  int m_nCurIndex;
};
