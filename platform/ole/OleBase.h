// The base of the component object model as the module's code calls it: wide
// characters, 64-bit integers, interface ids, IUnknown and the task allocator.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include "win32/WinTypes.h"

// Names and texts of OLE are UTF-16 on every platform, whatever wchar_t is here.
typedef char16_t OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;
typedef LONG SCODE;
typedef DWORD LCID;

typedef union _LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  LONGLONG QuadPart;
} LARGE_INTEGER;
typedef union _ULARGE_INTEGER {
  struct {
    DWORD LowPart;
    DWORD HighPart;
  } u;
  ULONGLONG QuadPart;
} ULARGE_INTEGER;

#define STDMETHODCALLTYPE
#define STDMETHOD(name) virtual HRESULT name
#define STDMETHOD_(type, name) virtual type name

inline bool IsEqualGUID(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
#define IsEqualIID(a, b) IsEqualGUID((a), (b))
#define IsEqualCLSID(a, b) IsEqualGUID((a), (b))
inline bool operator==(const GUID& a, const GUID& b) { return IsEqualGUID(a, b); }
inline bool operator!=(const GUID& a, const GUID& b) { return !IsEqualGUID(a, b); }

extern const GUID GUID_NULL;
extern const IID IID_IUnknown;
extern const IID IID_ISequentialStream;
extern const IID IID_IStream;
extern const IID IID_IStorage;
extern const IID IID_IEnumSTATSTG;
#define CLSID_NULL GUID_NULL

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};
typedef IUnknown* LPUNKNOWN;

namespace svy {
// The units of a zero-terminated UTF-16 text (0 for null).
size_t OleStrLen(const OLECHAR* s);

// Holds one reference to an interface and releases it when it goes. Put() hands the
// slot to a call that returns an interface through an out parameter.
template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  explicit ComPtr(T* p) : m_p(p) {}  // takes over the caller's reference
  ~ComPtr() { Reset(); }
  ComPtr(ComPtr&& o) noexcept : m_p(o.Detach()) {}
  ComPtr& operator=(ComPtr&& o) noexcept {
    if (this != &o) {
      Reset();
      m_p = o.Detach();
    }
    return *this;
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;

  T* Get() const { return m_p; }
  T* operator->() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }
  T** Put() {
    Reset();
    return &m_p;
  }
  T* Detach() {
    T* p = m_p;
    m_p = nullptr;
    return p;
  }
  void Reset() {
    if (T* p = Detach()) p->Release();
  }

 private:
  T* m_p = nullptr;
};

// The reference counting of our own objects behind interface I, which also answer to
// IUnknown and the other ids given. An object starts with one reference and is deleted
// on its last release, after LastRelease.
template <class I, const IID*... Ids>
class ComObject : public I {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || (IsEqualIID(riid, *Ids) || ...)) {
      *ppv = static_cast<I*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_ref; }
  ULONG Release() override {
    ULONG r = --m_ref;
    if (r == 0) {
      LastRelease();
      delete this;
    }
    return r;
  }

 protected:
  virtual void LastRelease() {}

 private:
  std::atomic<ULONG> m_ref{1};
};
}  // namespace svy

// GUIDs: a new one at random (RFC 4122 version 4, from the system's random source),
// its text "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (39 units with the zero; 0 when
// cchMax is too small) and back (E_INVALIDARG for anything else, braces required).
HRESULT CoCreateGuid(GUID* pguid);
int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax);
HRESULT CLSIDFromString(LPCOLESTR lpsz, CLSID* pclsid);
#define IIDFromString CLSIDFromString

// Memory that crosses an interface (names in STATSTG) comes from the task allocator.
void* CoTaskMemAlloc(size_t cb);
void* CoTaskMemRealloc(void* pv, size_t cb);
void CoTaskMemFree(void* pv);

// The general failure codes of the object model and of automation.
#define E_UNEXPECTED ((HRESULT)0x8000FFFFL)
#define E_ACCESSDENIED ((HRESULT)0x80070005L)
#define DISP_E_TYPEMISMATCH ((HRESULT)0x80020005L)
#define DISP_E_OVERFLOW ((HRESULT)0x8002000AL)
#define DISP_E_BADVARTYPE ((HRESULT)0x80020008L)
