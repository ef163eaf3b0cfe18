// How a drawing style draws a table in the Snk family: one Snk table condition.
// Kept only inside the drawing style: it has no set file.
#pragma once
#include "attributes/SvySnkZsk_Hyo.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class SvySnkHyoZsk {
 public:
  SvySnkHyoZsk() { Init(); }
  // The schema word is not taken over.
  SvySnkHyoZsk(const SvySnkHyoZsk& other) : m_wSchema(ZSK_SCHEMA), m_Content(other.m_Content) {}
  ~SvySnkHyoZsk() {}
  SvySnkHyoZsk& operator=(const SvySnkHyoZsk& other);
  void Init();
  // The content; the schema word keeps its value.
  void Copy(const SvySnkHyoZsk& other) { m_Content = other.m_Content; }

  // The content only.
  BOOL operator==(const SvySnkHyoZsk& other) const { return m_Content == other.m_Content; }
  BOOL operator!=(const SvySnkHyoZsk& other) const { return !(*this == other); }

  // The set's own word is in archives of schemas 150 to 199; otherwise the caller's
  // schema stands for it.
  void Serialize(CArchive& ar, unsigned long schema);
  WORD GetSchema() const { return m_wSchema; }

  SvySnkZsk_Hyo Get_SvySnkZsk_Hyo() const { return m_Content; }
  SvySnkZsk_Hyo* Get_pSvySnkZsk_Hyo() { return &m_Content; }
  void Set_SvySnkZsk_Hyo(const SvySnkZsk_Hyo& v) { m_Content = v; }

  // The set lives in its drawing style only: no file name, nothing read or written.
  static CString MakeFileName(const char* /*name*/, int /*mode*/) { return CString(); }
  int Read(const char* /*path*/) { return 0; }
  int Write(const char* /*path*/) { return 0; }

 private:
  WORD m_wSchema;
  SvySnkZsk_Hyo m_Content;
};
