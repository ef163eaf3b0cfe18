// What the longitudinal- and cross-section records of a drawing kind share: a pair of
// part numbers and an owned data block that another program of the suite fills. The
// two records are distinct classes over this one body.
#pragma once
#include <cstring>
#include <memory>
#include <vector>

#include "attributes/ZskArchive.h"
#include "mfc/CArchive.h"
#include "win32/WinTypes.h"

template <class Record>
class SectionSheetZsk {
 public:
  SectionSheetZsk() { Init(); }
  SectionSheetZsk(const SectionSheetZsk& other) : m_wSchema(other.m_wSchema) { Copy(other); }
  ~SectionSheetZsk() { ReleaseData(); }
  SectionSheetZsk& operator=(const SectionSheetZsk& other) {
    if (this != &other) Copy(other);
    return *this;
  }

  void Init() {
    m_wSchema = ZSK_SCHEMA;
    m_PartNo = 0xFFFFFFFFu;
    m_LayPartNo = 0xFFFFFFFFu;
    ReleaseData();
  }

  // The part numbers and a block of its own; not the schema number.
  void Copy(const SectionSheetZsk& o) {
    if (this == &o) return;
    m_PartNo = o.m_PartNo;
    m_LayPartNo = o.m_LayPartNo;
    ReleaseData();
    if (o.m_DataSize != 0 && o.m_Data) std::memcpy(CreateData(o.m_DataSize), o.m_Data.get(), o.m_DataSize);
  }

  // Neither side changes. Both sides are of the record's own type, so the reversed form of
  // C++20 is this same function and never competes with it.
  friend BOOL operator==(const Record& a, const Record& b) {
    const SectionSheetZsk& x = a;
    const SectionSheetZsk& o = b;
    if (x.m_PartNo != o.m_PartNo || x.m_LayPartNo != o.m_LayPartNo || x.m_DataSize != o.m_DataSize) return FALSE;
    return x.m_DataSize == 0 || std::memcmp(x.m_Data.get(), o.m_Data.get(), x.m_DataSize) == 0;
  }
  friend BOOL operator!=(const Record& a, const Record& b) { return !(a == b); }

  // An uninitialised block of the size, replacing any held.
  BYTE* CreateData(DWORD size) {
    ReleaseData();
    m_Data.reset(new BYTE[size ? size : 1]);
    m_DataSize = size;
    return m_Data.get();
  }
  BYTE* GetData() const { return m_Data.get(); }
  DWORD GetDataSize() const { return m_DataSize; }
  void ReleaseData() {
    m_Data.reset();
    m_DataSize = 0;
  }

  const DWORD& GetPartNo() const { return m_PartNo; }
  DWORD& GetPartNo() { return m_PartNo; }
  void SetPartNo(const DWORD& v) { m_PartNo = v; }
  const DWORD& GetLayPartNo() const { return m_LayPartNo; }
  DWORD& GetLayPartNo() { return m_LayPartNo; }
  void SetLayPartNo(const DWORD& v) { m_LayPartNo = v; }
  WORD GetVer() const { return m_wSchema; }
  void SetVer(WORD ver) { m_wSchema = ver; }

  // Blocks arrived with schema 160. A record holding one writes its own schema number,
  // but never one below 160, which would hide the block from the reader.
  void Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
      const WORD schema = (m_Data && m_wSchema >= 160) ? m_wSchema : ZSK_SCHEMA;
      ar << schema << m_PartNo << m_LayPartNo << (m_Data ? m_DataSize : DWORD(0));
      if (m_Data && m_DataSize) ar.Write(m_Data.get(), m_DataSize);
      return;
    }
    if (m_wSchema < 110) return;
    ar >> m_wSchema >> m_PartNo >> m_LayPartNo;
    if (m_wSchema < 160) return;
    ReleaseData();
    const DWORD n = zsk::Load<DWORD>(ar);
    if (n == 0) return;
    std::vector<BYTE> bytes;
    zsk::ReadBytes(ar, n, bytes);
    std::memcpy(CreateData(n), bytes.data(), n);
  }

 private:
  WORD m_wSchema = ZSK_SCHEMA;
  DWORD m_PartNo;
  DWORD m_LayPartNo;
  DWORD m_DataSize = 0;
  std::unique_ptr<BYTE[]> m_Data;
};
