// How a Tsi condition draws a face: its land number, four values of the programs that
// draw with it and the line of its outline. A headed set.
#pragma once
#include "attributes/TsiCadJkn_LnAttr.h"
#include "attributes/TsiFcZsk_Tiban.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class TsiFaceZsk {
 public:
  TsiFaceZsk() { Init(); }
  // The schema word is not taken over.
  TsiFaceZsk(const TsiFaceZsk& other) : TsiFaceZsk() { Copy(other); }
  ~TsiFaceZsk() {}
  TsiFaceZsk& operator=(const TsiFaceZsk& other);
  void Init();
  void Copy(const TsiFaceZsk& other);

  // The schema word takes no part.
  BOOL operator==(const TsiFaceZsk& other) const;
  BOOL operator!=(const TsiFaceZsk& other) const { return !(*this == other); }

  // The last three values come before the line; they are in archives from schema 181 on.
  void Serialize(CArchive& ar);
  // These names are fixed by the programs that call them: Read stores the set into
  // the file and Write loads it. 1 on success, 0 on any failure.
  int Read(const char* path);
  int Write(const char* path);
  // The Tsi sets have no file name of their own: always empty.
  static CString MakeFileName(const char* /*name*/, int /*mode*/) { return CString(); }
  WORD GetSchema() const { return m_wSchema; }

  TsiFcZsk_Tiban Get_Tiban() const { return m_Tiban; }
  TsiFcZsk_Tiban* Get_pTiban() { return &m_Tiban; }
  void Set_Tiban(const TsiFcZsk_Tiban& v) { m_Tiban = v; }
  TsiCadJkn_LnAttr Get_LnAttr() const { return m_LnAttr; }
  TsiCadJkn_LnAttr* Get_pLnAttr() { return &m_LnAttr; }
  void Set_LnAttr(const TsiCadJkn_LnAttr& v) { m_LnAttr = v; }
  DWORD FaceVal1() const { return m_FaceVal1; }
  void FaceVal1(DWORD v) { m_FaceVal1 = v; }
  DWORD FaceVal2() const { return m_FaceVal2; }
  void FaceVal2(DWORD v) { m_FaceVal2 = v; }
  DWORD FaceVal3() const { return m_FaceVal3; }
  void FaceVal3(DWORD v) { m_FaceVal3 = v; }
  DWORD FaceVal4() const { return m_FaceVal4; }
  void FaceVal4(DWORD v) { m_FaceVal4 = v; }

 private:
  WORD m_wSchema;
  TsiFcZsk_Tiban m_Tiban;
  DWORD m_FaceVal1;
  TsiCadJkn_LnAttr m_LnAttr;
  DWORD m_FaceVal2;
  DWORD m_FaceVal3;
  DWORD m_FaceVal4;
};
