// The frame library's command menu: a tree of groups read from a menu condition file
// (platform/framelib/README.md, "Menu condition files"). The root holds the top-level
// items: groups (kind 1) with their commands (kind 4) and sub-groups (kind 2), whose
// commands are of kind 0x65; kind 0x66 items stand between groups. Each item is itself
// a menu object; an object owns its items.
#pragma once
#include <memory>
#include <vector>

#include "mfc/CObject.h"
#include "mfc/CString.h"

#define VMENU_GROUP 1
#define VMENU_SUBGROUP 2
#define VMENU_COMMAND 4
#define VMENU_SUBCOMMAND 0x65
#define VMENU_SEPARATOR 0x66

class CVMenuObj : public CObject {
  DECLARE_DYNCREATE(CVMenuObj)

 public:
  CVMenuObj();
  CVMenuObj(int nKind, LPCTSTR lpszCaption, UINT nCmdID);
  ~CVMenuObj() override;

  // Reads a file of the standard settings folder (the product's) or of the user settings
  // folder into this root, for a menu kind (3 part, 4 CAD); bClear empties the root
  // first. FALSE when the file cannot be read or the kind is neither.
  BOOL LoadJknFile(int nMenuKind, LPCTSTR lpszFileName, BOOL bClear);
  BOOL LoadJknUserFile(int nMenuKind, LPCTSTR lpszFileName, BOOL bClear);
  // The same from a module path.
  BOOL LoadFile(int nMenuKind, LPCTSTR lpszPath, BOOL bClear);
  // The same from the bytes of a file.
  BOOL LoadBytes(int nMenuKind, const std::string& bytes, BOOL bClear);

  int GetCnt() const { return (int)m_items.size(); }
  // The item at a place (null outside 0..GetCnt()-1).
  CVMenuObj* GetData(int nIndex) const;
  // Takes the item at a place out: deleted with bDelete, else handed to the caller.
  CVMenuObj* RemoveAt(int nIndex, BOOL bDelete = TRUE);
  void RemoveAll() { m_items.clear(); }
  CVMenuObj* Add(int nKind, LPCTSTR lpszCaption, UINT nCmdID);

  int GetKind() const { return m_nKind; }
  UINT GetCmdID() const { return m_nCmdID; }
  const CString& GetCaption() const { return m_strCaption; }
  int GetMenuKind() const { return m_nMenuKind; }

 private:
  int m_nKind = 0;  // 0: the root
  CString m_strCaption;
  UINT m_nCmdID = 0;
  int m_nMenuKind = 0;
  std::vector<std::unique_ptr<CVMenuObj>> m_items;
};
