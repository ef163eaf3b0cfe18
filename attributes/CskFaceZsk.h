// How a cadastral condition draws a face: its land number, four values of the
// cadastral programs and the line of its outline. A headed set.
#pragma once
#include "attributes/CskCadJkn_LnAttr.h"
#include "attributes/CskFcZsk_Tiban.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class CskFaceZsk {
 public:
  CskFaceZsk() { Init(); }
  // The schema word is not taken over.
  CskFaceZsk(const CskFaceZsk& other) : CskFaceZsk() { Copy(other); }
  ~CskFaceZsk() {}
  CskFaceZsk& operator=(const CskFaceZsk& other);
  void Init();
  // Every member; the schema word keeps its value.
  void Copy(const CskFaceZsk& other);

  // The schema word takes no part.
  BOOL operator==(const CskFaceZsk& other) const;
  BOOL operator!=(const CskFaceZsk& other) const { return !(*this == other); }

  // The four values come before the line; archives older than schema 184 hold only
  // the land number.
  void Serialize(CArchive& ar);
  // These names are fixed by the programs that call them: Read stores the set into
  // the file and Write loads it. 1 on success, 0 on any failure.
  int Read(const char* path);
  int Write(const char* path);
  // The cadastral sets have no file name of their own: always empty.
  static CString MakeFileName(const char* /*name*/, int /*mode*/) { return CString(); }
  // The schema word last read (189 when new).
  WORD GetSchema() const { return m_wSchema; }

  CskFcZsk_Tiban Get_Tiban() const { return m_Tiban; }
  CskFcZsk_Tiban* Get_pTiban() { return &m_Tiban; }
  void Set_Tiban(const CskFcZsk_Tiban& v) { m_Tiban = v; }
  CskCadJkn_LnAttr Get_LnAttr() const { return m_LnAttr; }
  CskCadJkn_LnAttr* Get_pLnAttr() { return &m_LnAttr; }
  void Set_LnAttr(const CskCadJkn_LnAttr& v) { m_LnAttr = v; }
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
  CskFcZsk_Tiban m_Tiban;
  DWORD m_FaceVal1;
  CskCadJkn_LnAttr m_LnAttr;
  DWORD m_FaceVal2;
  DWORD m_FaceVal3;
  DWORD m_FaceVal4;
};
