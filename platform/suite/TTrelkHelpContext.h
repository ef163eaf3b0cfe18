// The help-context library: one help topic a module offers, as the host's help lists it
// (its kind, the module file it belongs to, its index there, its title).
#pragma once
#include "mfc/CString.h"

class TTrelkHelpContext {
 public:
  TTrelkHelpContext() = default;
  TTrelkHelpContext(int kind, const char* moduleFile, int index, const char* title)
      : m_kind(kind), m_moduleFile(moduleFile ? moduleFile : ""), m_index(index), m_title(title ? title : "") {}
  virtual ~TTrelkHelpContext() = default;
  TTrelkHelpContext(const TTrelkHelpContext&) = default;
  TTrelkHelpContext& operator=(const TTrelkHelpContext&) = default;

  int GetKind() const { return m_kind; }
  const CString& GetModuleFile() const { return m_moduleFile; }
  int GetIndex() const { return m_index; }
  const CString& GetTitle() const { return m_title; }

 private:
  int m_kind = 0;
  CString m_moduleFile;
  int m_index = 0;
  CString m_title;
};
