// The mark of a point in the Snk family: its mark file, size, colour and layer, and
// its three DM codes.
#pragma once
#include "attributes/SvyPtZsk_Mark.h"
#include "attributes/ZskArchive.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class SvySnkPtZsk_Mark {
 public:
  SvySnkPtZsk_Mark() { Init(); }
  // The defaults first, so that no text field holds an undefined tail.
  SvySnkPtZsk_Mark(const SvySnkPtZsk_Mark& other) {
    Init();
    Copy(other);
  }
  ~SvySnkPtZsk_Mark() {}
  SvySnkPtZsk_Mark& operator=(const SvySnkPtZsk_Mark& other);
  void Init();
  void Copy(const SvySnkPtZsk_Mark& other);

  // Every field; texts without regard to letter case.
  BOOL operator==(const SvySnkPtZsk_Mark& other) const;
  BOOL operator!=(const SvySnkPtZsk_Mark& other) const { return !(*this == other); }

  // Nothing is read from schema 200 on; below 150 the defaults, nothing read.
  void Serialize(CArchive& ar, unsigned long schema);
  static constexpr UINT ArchiveSize = 321;

  int DrawFlg() const { return m_DrawFlg; }
  void DrawFlg(int v) { m_DrawFlg = v; }
  BYTE LayerNo() const { return m_LayerNo; }
  void LayerNo(BYTE v) { m_LayerNo = v; }
  BYTE Color() const { return m_Color; }
  void Color(BYTE v) { m_Color = v; }
  BYTE LineWidth() const { return m_LineWidth; }
  void LineWidth(BYTE v) { m_LineWidth = v; }
  CString MarkFileName() const { return zsk::FieldText(m_MarkFileName, sizeof m_MarkFileName); }
  void MarkFileName(const char* s) { zsk::CopyText(m_MarkFileName, sizeof m_MarkFileName, s); }
  double Size() const { return m_Size; }
  void Size(double v) { m_Size = v; }
  DWORD DmCodeYaku() const { return m_DmCodeYaku; }
  void DmCodeYaku(DWORD v) { m_DmCodeYaku = v; }
  DWORD DmCodeTyu() const { return m_DmCodeTyu; }
  void DmCodeTyu(DWORD v) { m_DmCodeTyu = v; }
  DWORD DmCodeOth() const { return m_DmCodeOth; }
  void DmCodeOth(DWORD v) { m_DmCodeOth = v; }
  DWORD DivisionID() const { return m_DivisionID; }
  void DivisionID(DWORD v) { m_DivisionID = v; }
  CString DivisionName() const { return zsk::FieldText(m_DivisionName, sizeof m_DivisionName); }
  void DivisionName(const char* s) { zsk::CopyText(m_DivisionName, sizeof m_DivisionName, s); }
  void DivisionName(const CString& s) { DivisionName(s.GetString()); }
  SVYCAD_PMK_DRWSW Draw() const { return m_Draw; }
  void Draw(SVYCAD_PMK_DRWSW v) { m_Draw = v; }

 private:
  int m_DrawFlg;
  BYTE m_LayerNo;
  BYTE m_Color;
  BYTE m_LineWidth;
  char m_MarkFileName[30];
  double m_Size;
  DWORD m_DmCodeYaku;
  DWORD m_DmCodeTyu;
  DWORD m_DmCodeOth;
  DWORD m_DivisionID;
  char m_DivisionName[ZSK_NAME_SIZE];
  SVYCAD_PMK_DRWSW m_Draw;
};
