// How a drawing style draws a point in the Snk family: its mark, its name, the second
// label with its Hata line, and the flag of the start and end points. Kept only inside
// the drawing style: it has no set file.
#pragma once
#include "attributes/SvySnkPtZsk_Mark.h"
#include "attributes/SvySnkPtZsk_PtName.h"
#include "attributes/SvySnkPtZsk_Syuyou.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class SvySnkPntZsk {
 public:
  SvySnkPntZsk() { Init(); }
  // The schema word is not taken over.
  SvySnkPntZsk(const SvySnkPntZsk& other) : m_wSchema(ZSK_SCHEMA) { Copy(other); }
  ~SvySnkPntZsk() {}
  SvySnkPntZsk& operator=(const SvySnkPntZsk& other);
  // The fonts of the parts keep what they hold.
  void Init();
  void Copy(const SvySnkPntZsk& other);

  // The three parts and the flag; the schema word takes no part.
  BOOL operator==(const SvySnkPntZsk& other) const;
  BOOL operator!=(const SvySnkPntZsk& other) const { return !(*this == other); }

  // The set's own word is in archives of schemas 150 to 199; otherwise the caller's
  // schema stands for it.
  void Serialize(CArchive& ar, unsigned long schema);
  WORD GetSchema() const { return m_wSchema; }

  SvySnkPtZsk_Mark Get_Mark() const { return m_Mark; }
  SvySnkPtZsk_PtName Get_PtName() const { return m_PtName; }
  SvySnkPtZsk_Syuyou Get_Syuyou() const { return m_Syuyou; }
  SvySnkPtZsk_Mark* Get_pMark() { return &m_Mark; }
  SvySnkPtZsk_PtName* Get_pPtName() { return &m_PtName; }
  SvySnkPtZsk_Syuyou* Get_pSyuyou() { return &m_Syuyou; }
  void Set_Mark(const SvySnkPtZsk_Mark& v) { m_Mark = v; }
  void Set_PtName(const SvySnkPtZsk_PtName& v) { m_PtName = v; }
  void Set_Syuyou(const SvySnkPtZsk_Syuyou& v) { m_Syuyou = v; }
  int Get_BpEpFlg() const { return m_BpEpFlg; }
  void Set_BpEpFlg(const int& v) { m_BpEpFlg = v; }

  // The set lives in its drawing style only: no file name, nothing read or written.
  static CString MakeFileName(const char* /*name*/, int /*mode*/) { return CString(); }
  int Read(const char* /*path*/) { return 0; }
  int Write(const char* /*path*/) { return 0; }

 private:
  WORD m_wSchema;
  SvySnkPtZsk_Mark m_Mark;
  SvySnkPtZsk_PtName m_PtName;
  SvySnkPtZsk_Syuyou m_Syuyou;
  int m_BpEpFlg;
};
