// Run-time class records: the name, schema and creation function of a class, the link
// to its base, and the registry through which archives and templates find a class by name.
#pragma once
#include "win32/WinTypes.h"

class CObject;
class CArchive;

#ifndef PASCAL
#define PASCAL
#endif

// A schema marked versionable loads objects written under any schema number;
// the object asks the archive which one it is reading (CArchive::GetObjectSchema).
#define VERSIONABLE_SCHEMA (0x80000000)

// An aggregate, so that the record of every class is constant-initialised before any
// constructor of static objects runs.
struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;                         // 0xFFFF for classes that cannot be serialised
  CObject*(PASCAL* m_pfnCreateObject)();  // null for classes that cannot be created
  CRuntimeClass* m_pBaseClass;

  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
  BOOL IsSerializable() const { return m_wSchema != 0xFFFF; }

  // Registered classes only (AfxClassInit); null when no class has the name.
  static CRuntimeClass* PASCAL FromName(LPCSTR lpszClassName);
  static CObject* PASCAL CreateObject(LPCSTR lpszClassName);

  // The archive form of a class reference: schema (u16), name length (u16), name bytes
  // (defined with the archive).
  void Store(CArchive& ar) const;
  static CRuntimeClass* PASCAL Load(CArchive& ar, UINT* pwSchemaNum);
};

// Adds a class to the registry; a class already there is not added twice.
void AfxClassInit(CRuntimeClass* pNewClass);
// Removes a class (a library that goes away takes its classes with it).
void AfxClassTerm(CRuntimeClass* pOldClass);

struct AFX_CLASSINIT {
  explicit AFX_CLASSINIT(CRuntimeClass* pNewClass) { AfxClassInit(pNewClass); }
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())
