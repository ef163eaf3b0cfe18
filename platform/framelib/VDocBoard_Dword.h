// A board value made of 32-bit numbers (addresses, numbers, switches). Its text form
// is the numbers in decimal, separated by commas.
#pragma once
#include "framelib/VDocBoardData.h"
#include "mfc/CDWordArray.h"

class VDocBoard_Dword : public VDocBoardData {
  DECLARE_DYNAMIC(VDocBoard_Dword)

 public:
  VDocBoard_Dword();
  explicit VDocBoard_Dword(DWORD dwValue);
  ~VDocBoard_Dword() override = default;

  VDocBoardData* CopySelf() const override;
  int FromString(const CString& str) override;
  int ToString(CString& str) const override;

  // The whole value: the numbers in order.
  virtual void SetData(const CDWordArray& values);
  virtual void GetData(CDWordArray& values) const;

  // The n-th number; setting one past the end grows the value with zeros. Reading one
  // that is not there gives 0.
  void SetDataDw(int nIndex, DWORD dwValue);
  DWORD GetDataDw(int nIndex) const;
  int GetDataCount() const { return (int)m_values.GetSize(); }

 protected:
  CDWordArray m_values;
};
