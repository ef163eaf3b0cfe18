// One group of a CAD palette page: its button's picture and the slots of its tool window
// in row-major order, with the place and form the tool window last had.
#pragma once
#include "launcher/CWinsCadCmdRec.h"
#include "mfc/CObArray.h"
#include "mfc/CObject.h"
#include "mfc/CString.h"
#include "mfc/CTypedPtrArray.h"
#include "win32/WinTypes.h"

class CArchive;

class CWinsCadCmdGroup : public CObject {
  DECLARE_SERIAL(CWinsCadCmdGroup)

 public:
  // Slot positions that InsertRec takes: 0 to this less one.
  static constexpr int kMaxInsertPos = 100;

  CWinsCadCmdGroup() = default;
  CWinsCadCmdGroup(LPCTSTR lpszName, LPCTSTR lpszBitmap) : m_strName(lpszName), m_strBitmap(lpszBitmap) {}
  CWinsCadCmdGroup(const CWinsCadCmdGroup& o);
  ~CWinsCadCmdGroup() override { RemoveAll(); }

  void Serialize(CArchive& ar) override;

  CWinsCadCmdRec* AddRec(LPCTSTR lpszName, DWORD dwID);
  int GetRecCount() const { return (int)m_aRec.GetSize(); }
  CWinsCadCmdRec* GetRec(int nIndex) const;
  // Puts a slot at a position from 0 to 99, padding with empty slots up to it; without a
  // name the slot is empty whatever the id. Other positions do nothing.
  void InsertRec(int nPos, DWORD dwID, LPCTSTR lpszName);
  void DeleteRec(int nIndex);
  void RemoveAll();

  CString m_strName;    // tool tip of the group's button, title of its tool window
  CString m_strBitmap;  // file name of the button's picture
  CTypedPtrArray<CObArray, CWinsCadCmdRec*> m_aRec;
  int m_nLeft = 0;  // screen place of the tool window when it was last closed
  int m_nTop = 0;
  DWORD m_dwFloat = 0;    // 1: the tool window had a caption (floating)
  DWORD m_dwColumns = 5;  // buttons per row of the tool window
  DWORD m_dwMarker = 0;   // the archive's marker word
};
