// A plain element condition: colour, width, pattern and where the element is placed.
#pragma once
#include "attributes/ZskArchive.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class SvyCadDrawJkn {
 public:
  SvyCadDrawJkn();
  SvyCadDrawJkn(const SvyCadDrawJkn& other) { Copy(other); }
  ~SvyCadDrawJkn() {}
  SvyCadDrawJkn& operator=(const SvyCadDrawJkn& other);
  // Leaves division 1, an empty name and zero in the other fields.
  void Init();
  // Has no self test; operator= makes it before calling here.
  void Copy(const SvyCadDrawJkn& other);

  // The division name takes no part.
  BOOL operator==(const SvyCadDrawJkn& other) const;
  BOOL operator!=(const SvyCadDrawJkn& other) const { return !(*this == other); }

  void Serialize(CArchive& ar, unsigned long schema);
  // The bytes of one stored record: 3 for the BYTE attributes, 4 for the division ID, 4 for the DM
  // code and 1 for the layer make 12, which leaves 256 for the name. A record below schema 120
  // lacks the last 5 bytes.
  static constexpr UINT ArchiveSize = 268;

  // Each attribute has one overloaded name: without an argument it reads, with one it sets.
  BYTE Color() const { return m_Color; }
  void Color(BYTE v) { m_Color = v; }
  BYTE LineWidth() const { return m_LineWidth; }
  void LineWidth(BYTE v) { m_LineWidth = v; }
  BYTE LinePattern() const { return m_LinePattern; }
  void LinePattern(BYTE v) { m_LinePattern = v; }
  DWORD DivisionID() const { return m_DivisionID; }
  void DivisionID(DWORD v) { m_DivisionID = v; }
  CString DivisionName() const { return zsk::FieldText(m_DivisionName, sizeof m_DivisionName); }
  void DivisionName(const char* s) { zsk::CopyText(m_DivisionName, sizeof m_DivisionName, s); }
  // Forwards to the overload above, so both kinds of text are stored by the same CopyText call.
  void DivisionName(const CString& s) { DivisionName(s.GetString()); }
  DWORD DmCode() const { return m_DmCode; }
  void DmCode(DWORD v) { m_DmCode = v; }
  BYTE LayerNo() const { return m_LayerNo; }
  void LayerNo(BYTE v) { m_LayerNo = v; }

 private:
  BYTE m_Color;
  BYTE m_LineWidth;
  BYTE m_LinePattern;
  DWORD m_DivisionID;
  char m_DivisionName[ZSK_NAME_SIZE];
  DWORD m_DmCode;
  BYTE m_LayerNo;
};
