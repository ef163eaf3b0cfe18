// A list of layer-division definitions (identifier and name) that the module keeps for the
// suite's other programs, stored in "<definition data>\CadJkn\<name>.Lyr".
//
// File (the class library's archive, little-endian): count (signed 32-bit), then per record
// the identifier (u32) and the 256-byte name field (the text and its zero byte).
#pragma once

#include "mfc/CArchive.h"
#include "mfc/CArray.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

inline constexpr size_t DEFDIVISION_NAMESIZE = 256;

struct DEFDIVISION_DATA {
  DWORD dwID = 0;
  char szName[DEFDIVISION_NAMESIZE] = {};

  DEFDIVISION_DATA() = default;
  DEFDIVISION_DATA(DWORD id, const char* name);
  // the identifier and the text up to its zero byte
  DEFDIVISION_DATA(const DEFDIVISION_DATA& o);
  DEFDIVISION_DATA& operator=(const DEFDIVISION_DATA& o);
  // stores at most 255 bytes of whole characters
  void SetName(const char* name);
};

class SvyDefDivision : public CArray<DEFDIVISION_DATA, DEFDIVISION_DATA&> {
 public:
  SvyDefDivision() = default;

  // the file of that name ("DefDivision" for none) in the CadJkn folder, made when missing
  static CString MakeFileName(const char* name = nullptr);
  int Read(const char* path);
  int Write(const char* path);
  // storing writes every record; loading appends the records read to those already held
  void Serialize(CArchive& ar) override;

  int GetCount() const { return (int)GetSize(); }
  // the index, or -1 (0xFFFFFFFF) for an index outside the list
  int Get(int nIndex, DEFDIVISION_DATA& rec) const;
  // the index must lie within the list (otherwise the class library's invalid-argument exception)
  void Put(int nIndex, const DEFDIVISION_DATA& rec);
  int Add(const DEFDIVISION_DATA& rec);
  // before the index; at or past the end the list grows, empty records filling any gap
  void Ins(int nIndex, const DEFDIVISION_DATA& rec);
  // before the first record of a greater identifier, or at the end; the index used
  int Ins_No(const DEFDIVISION_DATA& rec);
  void Del(int nIndex);
  void Clear() { RemoveAll(); }
  // the first record of that identifier, or -1
  int FindID(DWORD dwID) const;
  int GetIndex(DWORD dwID) const { return FindID(dwID); }
  // the smallest identifier from 1 below 30000 that no record uses, or 0xFFFFFFFF
  DWORD BrankID() const;
  // characters of the longest identifier written as a signed decimal number; -1 when empty
  int GetMaxLenID() const;
};
