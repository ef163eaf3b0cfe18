// The root of the class library's objects: run-time type tests and serialisation.
#pragma once
#include "mfc/CRuntimeClass.h"
#include "win32/WinTypes.h"

// Each object answers GetRuntimeClass with a static record of its class, and the type tests work
// on that record instead of on C++ RTTI. The DECLARE macros below supply the override.
class CObject {
 public:
  // The record's address is the identity of the class, so there must be one definition of it.
  static CRuntimeClass classCObject;
  static CRuntimeClass* PASCAL GetThisClass() { return &classCObject; }
  // A class declared without one of the macros reports the record of its nearest base that has
  // one.
  virtual CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
  // Virtual, so that objects can be deleted through a CObject pointer.
  virtual ~CObject() = default;

  // True for the object's own class as well as its recorded bases. The test follows the records,
  // not the C++ bases: CObList derives from CList, but its record names CObject as the next step.
  BOOL IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }
  BOOL IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }
  virtual void Serialize(CArchive& ar);
  virtual void AssertValid() const {}

 protected:
  // Protected, so a CObject exists only as the base of another object.
  CObject() = default;

 public:
  // Objects of the class library are not copied by value.
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
};

// Class declarations: DECLARE_* inside the class, IMPLEMENT_* once in its source file.
#define DECLARE_DYNAMIC(class_name)                                          \
 public:                                                                     \
  static CRuntimeClass class##class_name;                                    \
  static CRuntimeClass* PASCAL GetThisClass() { return &class##class_name; } \
  CRuntimeClass* GetRuntimeClass() const override { return &class##class_name; }

// The macros leave the access at public, so members that follow need their own specifier to be
// protected or private.
#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* PASCAL CreateObject();

// The operator is only declared here; IMPLEMENT_SERIAL supplies its body.
#define DECLARE_SERIAL(class_name) \
  DECLARE_DYNCREATE(class_name)    \
  friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

// The base named here must have a record of its own, since its address becomes the link that
// IsDerivedFrom follows.
#define SVY_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                                      \
  CRuntimeClass class_name::class##class_name = {#class_name, (int)sizeof(class class_name), (UINT)(wSchema), pfnNew, \
                                                 &base_class_name::class##base_class_name};

// With a null creator, CRuntimeClass::CreateObject returns nullptr for such a class.
#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  SVY_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

// The class needs a constructor callable without arguments; one whose parameters all have defaults
// will do.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                \
  CObject* PASCAL class_name::CreateObject() { return new class_name; } \
  SVY_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// A serialisable class is registered when its library loads, so that archives find it by name.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                               \
  CObject* PASCAL class_name::CreateObject() { return new class_name; }                      \
  SVY_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject) \
  static const AFX_CLASSINIT _init_##class_name(&class_name::class##class_name);             \
  CArchive& operator>>(CArchive& ar, class_name*& pOb) {                                     \
    pOb = (class_name*)ar.ReadObject(RUNTIME_CLASS(class_name));                             \
    return ar;                                                                               \
  }
