// The mark of a survey point: the symbol drawn at the point.
#pragma once
#include "attributes/ZskArchive.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

// Draw switch of a point mark; the drawing programs give the values meaning.
enum SVYCAD_PMK_DRWSW : int32_t {};

class SvyPtZsk_Mark {
 public:
  SvyPtZsk_Mark();
  // The defaults first, so that no text field holds an undefined tail.
  SvyPtZsk_Mark(const SvyPtZsk_Mark& other) {
    Init();
    Copy(other);
  }
  ~SvyPtZsk_Mark() {}
  SvyPtZsk_Mark& operator=(const SvyPtZsk_Mark& other);
  void Init();
  void Copy(const SvyPtZsk_Mark& other);

  // Every member but the division name; the mark file name without regard to case.
  BOOL operator==(const SvyPtZsk_Mark& other) const;
  BOOL operator!=(const SvyPtZsk_Mark& other) const { return !(*this == other); }

  void Serialize(CArchive& ar, unsigned long schema);
  static constexpr UINT ArchiveSize = 313;

  int DrawFlg() const { return m_DrawFlg; }
  void DrawFlg(int v) { m_DrawFlg = v; }
  SVYCAD_PMK_DRWSW Draw() const { return m_Draw; }
  void Draw(SVYCAD_PMK_DRWSW v) { m_Draw = v; }
  double Size() const { return m_Size; }
  void Size(double v) { m_Size = v; }
  BYTE Color() const { return m_Color; }
  void Color(BYTE v) { m_Color = v; }
  BYTE LineWidth() const { return m_LineWidth; }
  void LineWidth(BYTE v) { m_LineWidth = v; }
  CString MarkFileName() const { return zsk::FieldText(m_MarkFileName, sizeof m_MarkFileName); }
  void MarkFileName(const char* s) { zsk::CopyText(m_MarkFileName, sizeof m_MarkFileName, s); }
  void MarkFileName(const CString& s) { MarkFileName(s.GetString()); }
  DWORD DivisionID() const { return m_DivisionID; }
  void DivisionID(DWORD v) { m_DivisionID = v; }
  CString DivisionName() const { return zsk::FieldText(m_DivisionName, sizeof m_DivisionName); }
  void DivisionName(const char* s) { zsk::CopyText(m_DivisionName, sizeof m_DivisionName, s); }
  void DivisionName(const CString& s) { DivisionName(s.GetString()); }
  DWORD DmCode() const { return m_DmCode; }
  void DmCode(DWORD v) { m_DmCode = v; }
  BYTE LayerNo() const { return m_LayerNo; }
  void LayerNo(BYTE v) { m_LayerNo = v; }

 private:
  int m_DrawFlg;
  SVYCAD_PMK_DRWSW m_Draw;
  double m_Size;
  BYTE m_Color;
  BYTE m_LineWidth;
  char m_MarkFileName[30];
  DWORD m_DivisionID;
  char m_DivisionName[ZSK_NAME_SIZE];
  DWORD m_DmCode;
  BYTE m_LayerNo;
};
