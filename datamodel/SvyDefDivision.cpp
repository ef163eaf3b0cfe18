/*
 * Keeps a list of identifier and name records and converts it to and from an archive in which each
 * record takes a fixed 260 bytes. The editing methods take a const record and hand a local copy to
 * the array base, whose element argument is a non-const reference. Neither sorted nor unique
 * identifiers are enforced: the order holds only while records go in through Ins_No, and FindID
 * stops at the first of several equal ones.
 */
#include "datamodel/SvyDefDivision.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "attributes/ZskArchive.h"
#include "mfc/CException.h"
#include "win32/Mbcs.h"

DEFDIVISION_DATA::DEFDIVISION_DATA(DWORD id, const char* name) : dwID(id) { SetName(name); }

DEFDIVISION_DATA::DEFDIVISION_DATA(const DEFDIVISION_DATA& o) : dwID(o.dwID) {
  // Stops at 255 bytes, so the last byte keeps the zero from the member's initializer and the copy
  // is terminated.
  std::memcpy(szName, o.szName, strnlen(o.szName, sizeof szName - 1));
}

DEFDIVISION_DATA& DEFDIVISION_DATA::operator=(const DEFDIVISION_DATA& o) {
  if (this != &o) {
    dwID = o.dwID;
    // Without clearing, a shorter name would leave the tail of the old one behind it, and
    // Serialize writes the whole field.
    std::memset(szName, 0, sizeof szName);
    std::memcpy(szName, o.szName, strnlen(o.szName, sizeof szName - 1));
  }
  return *this;
}

void DEFDIVISION_DATA::SetName(const char* name) {
  std::memset(szName, 0, sizeof szName);
  zsk::CopyText(szName, sizeof szName, name ? name : "");
}

CString SvyDefDivision::MakeFileName(const char* name) {
  return MakeCadJknFileName(name && *name ? name : "DefDivision", ".Lyr");
}

int SvyDefDivision::Read(const char* path) { return zsk::ReadFile(*this, path); }

int SvyDefDivision::Write(const char* path) { return zsk::WriteFile(*this, path); }

void SvyDefDivision::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << (int)GetSize();
    for (INT_PTR i = 0; i < GetSize(); i++) {
      const DEFDIVISION_DATA& r = ElementAt(i);
      ar << r.dwID;
      ar.Write(r.szName, sizeof r.szName);
    }
    return;
  }
  int n;
  ar >> n;
  if (n < 0) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  // Checked before the first record is added: a count of 3 needs 780 more bytes. The product is
  // formed in 64 bits so that a large count cannot overflow.
  ar.CheckRemaining((ULONGLONG)n * (4 + DEFDIVISION_NAMESIZE));
  for (int i = 0; i < n; i++) {
    DEFDIVISION_DATA r;
    char field[DEFDIVISION_NAMESIZE];
    ar >> r.dwID;
    zsk::ReadBlock(ar, field, sizeof field);
    // a field without its zero byte is cut at the field, on a whole character
    zsk::CopyText(r.szName, sizeof r.szName, CString(field, (int)strnlen(field, sizeof field)));
    Add(r);
  }
}

int SvyDefDivision::Get(int nIndex, DEFDIVISION_DATA& rec) const {
  if (nIndex < 0 || nIndex >= GetSize()) return -1;
  rec = ElementAt(nIndex);
  return nIndex;
}

void SvyDefDivision::Put(int nIndex, const DEFDIVISION_DATA& rec) {
  DEFDIVISION_DATA copy(rec);
  SetAt(nIndex, copy);
}

int SvyDefDivision::Add(const DEFDIVISION_DATA& rec) {
  DEFDIVISION_DATA copy(rec);
  return (int)CArray::Add(copy);
}

void SvyDefDivision::Ins(int nIndex, const DEFDIVISION_DATA& rec) {
  DEFDIVISION_DATA copy(rec);
  InsertAt(nIndex, copy);
}

int SvyDefDivision::Ins_No(const DEFDIVISION_DATA& rec) {
  // Equal identifiers are passed over, so a new 3 put into 1, 3, 5 lands at index 2, behind the
  // existing 3.
  int i = 0;
  while (i < GetSize() && ElementAt(i).dwID <= rec.dwID) i++;
  Ins(i, rec);
  return i;
}

void SvyDefDivision::Del(int nIndex) { RemoveAt(nIndex); }

int SvyDefDivision::FindID(DWORD dwID) const {
  for (INT_PTR i = 0; i < GetSize(); i++)
    if (ElementAt(i).dwID == dwID) return (int)i;
  return -1;
}

DWORD SvyDefDivision::BrankID() const {
  std::vector<bool> used(30000, false);
  for (INT_PTR i = 0; i < GetSize(); i++)
    if (ElementAt(i).dwID < 30000) used[ElementAt(i).dwID] = true;
  for (DWORD id = 1; id < 30000; id++)
    if (!used[id]) return id;
  return 0xFFFFFFFF;
}

int SvyDefDivision::GetMaxLenID() const {
  if (GetSize() == 0) return -1;
  int best = 0;
  for (INT_PTR i = 0; i < GetSize(); i++) {
    char b[16];
    // Read as signed, 0xFFFFFFFF counts as "-1", two characters.
    int n = std::snprintf(b, sizeof b, "%d", (int)(int32_t)ElementAt(i).dwID);
    if (n > best) best = n;
  }
  return best;
}
