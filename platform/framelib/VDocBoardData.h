// A value on a document's board: the list of objects a command or a query hands to
// another (parts chosen in the parcel list, points found by a query). Each value has a
// type code; the document keeps its values under a board kind (96 for part addresses).
#pragma once
#include "mfc/CObject.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class VDocBoardData : public CObject {
  DECLARE_DYNAMIC(VDocBoardData)

 public:
  explicit VDocBoardData(DWORD dwType = 0) : m_dwType(dwType) {}
  ~VDocBoardData() override = default;

  // A new value of the same kind and content, owned by the caller.
  virtual VDocBoardData* CopySelf() const;
  // The value as text and back (1 when done; 0 for values without a text form).
  virtual int FromString(const CString& str);
  virtual int ToString(CString& str) const;

  DWORD GetType() const { return m_dwType; }

 protected:
  // For CopySelf of derived kinds: the new object takes this one's type code.
  VDocBoardData* _CopySelf(VDocBoardData* pNew) const;

  DWORD m_dwType;
};
