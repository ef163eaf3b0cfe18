// How a drawing style draws a line in the Snk family: one Snk line condition.
// Kept only inside the drawing style: it has no set file.
#pragma once
#include "attributes/SvyCadJkn_SnkLnAttr.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class SvySnkLnZsk {
 public:
  SvySnkLnZsk() { Init(); }
  // Takes over the schema word too.
  SvySnkLnZsk(const SvySnkLnZsk& other) : m_wSchema(other.m_wSchema), m_Content(other.m_Content) {}
  ~SvySnkLnZsk() {}
  SvySnkLnZsk& operator=(const SvySnkLnZsk& other);
  void Init();
  // The content; the schema word keeps its value.
  void Copy(const SvySnkLnZsk& other) { m_Content = other.m_Content; }

  // The content only.
  BOOL operator==(const SvySnkLnZsk& other) const { return m_Content == other.m_Content; }
  BOOL operator!=(const SvySnkLnZsk& other) const { return !(*this == other); }

  // The set's own word is in archives of schemas 150 to 199; otherwise the caller's
  // schema stands for it.
  void Serialize(CArchive& ar, unsigned long schema);
  WORD GetSchema() const { return m_wSchema; }

  SvyCadJkn_SnkLnAttr Get_Attr() const { return m_Content; }
  SvyCadJkn_SnkLnAttr* Get_pAttr() { return &m_Content; }
  void Set_Attr(const SvyCadJkn_SnkLnAttr& v) { m_Content = v; }

  // The set lives in its drawing style only: no file name, nothing read or written.
  static CString MakeFileName(const char* /*name*/, int /*mode*/) { return CString(); }
  int Read(const char* /*path*/) { return 0; }
  int Write(const char* /*path*/) { return 0; }

 private:
  WORD m_wSchema;
  SvyCadJkn_SnkLnAttr m_Content;
};
