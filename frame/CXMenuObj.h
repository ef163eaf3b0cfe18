// One node of the classic command menu's tree, as read from the command menu files
// ("MenuJknPart.dat", "MenuJknCad.dat"): root -> tabs -> buttons -> commands, in file order.
#pragma once
#include <memory>
#include <vector>

#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CSVCLASS;

// Kinds of a node.
inline constexpr BYTE XMENU_ROOT = 0;
inline constexpr BYTE XMENU_TAB = 1;
inline constexpr BYTE XMENU_LIST = 2;     // a button that opens the menu box with its commands
inline constexpr BYTE XMENU_BOX = 3;      // a button that opens the menu box with a number
inline constexpr BYTE XMENU_COMMAND = 4;  // a button that runs its command
inline constexpr BYTE XMENU_LISTCMD = 101;

class CXMenuObj {
 public:
  CXMenuObj(BYTE nKind, LPCSTR lpszCaption, DWORD dwValue)
      : m_nKind(nKind), m_strCaption(lpszCaption ? lpszCaption : ""), m_dwValue(dwValue) {}
  virtual ~CXMenuObj() = default;
  CXMenuObj(const CXMenuObj&) = delete;
  CXMenuObj& operator=(const CXMenuObj&) = delete;

  void AddChild(BYTE nKind, LPCSTR lpszCaption, DWORD dwValue);
  // The same on the last child (on the last child's last child); nothing where one is missing.
  void AddToLastChild(BYTE nKind, LPCSTR lpszCaption, DWORD dwValue);
  void AddToLastGrandChild(BYTE nKind, LPCSTR lpszCaption, DWORD dwValue);
  int GetCount() const { return (int)m_children.size(); }
  // An index outside the children raises the invalid-argument exception.
  CXMenuObj* GetAt(int nIndex) const;

  // Reads the named file of the standard settings folder into this root: 1 when read (or
  // nothing was there to read), 0 when this node is not a root.
  int LoadMenuFile(LPCSTR lpszFileName);
  // The lines of a reader already opened; the same answers.
  int LoadMenuLines(CSVCLASS& csv);

  BYTE m_nKind;
  CString m_strCaption;
  DWORD m_dwValue;

 private:
  CXMenuObj* Last() const { return m_children.empty() ? nullptr : m_children.back().get(); }
  std::vector<std::unique_ptr<CXMenuObj>> m_children;
};
