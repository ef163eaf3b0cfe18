/*
 * Holds a command menu as a tree whose nodes own their children, and fills it from comma-separated
 * lines. The file and byte loaders check the menu kind, set up a CSVCLASS reader, clear the old
 * items on request and hand over to Fill, which reads to the end and places each item by the group
 * opened before it.
 */
#include "framelib/CVMenuObj.h"

#include "suite/MenuJknLine.h"
#include "suite/CSVCLASS.h"
#include "suite/TrelkIni.h"

IMPLEMENT_DYNCREATE(CVMenuObj, CObject)

CVMenuObj::CVMenuObj() = default;

CVMenuObj::CVMenuObj(int nKind, LPCTSTR lpszCaption, UINT nCmdID)
    : m_nKind(nKind), m_strCaption(lpszCaption ? lpszCaption : ""), m_nCmdID(nCmdID) {}

CVMenuObj::~CVMenuObj() = default;

CVMenuObj* CVMenuObj::GetData(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCnt() ? m_items[(size_t)nIndex].get() : nullptr;
}

CVMenuObj* CVMenuObj::RemoveAt(int nIndex, BOOL bDelete) {
  if (nIndex < 0 || nIndex >= GetCnt()) return nullptr;
  // Released before the erase, which would otherwise destroy the item; without bDelete the caller
  // then owns it.
  CVMenuObj* p = m_items[(size_t)nIndex].release();
  m_items.erase(m_items.begin() + nIndex);
  if (bDelete) {
    delete p;
    return nullptr;
  }
  return p;
}

CVMenuObj* CVMenuObj::Add(int nKind, LPCTSTR lpszCaption, UINT nCmdID) {
  m_items.push_back(std::make_unique<CVMenuObj>(nKind, lpszCaption, nCmdID));
  // Stays valid as more items are added, because the vector moves only the owning pointers; Fill
  // relies on this for its open group.
  return m_items.back().get();
}

BOOL CVMenuObj::LoadJknFile(int nMenuKind, LPCTSTR lpszFileName, BOOL bClear) {
  TrelkIni ini;
  CString path;
  path.Format("%s\\%s", (LPCTSTR)ini.GetTrelkPath(TRELKPATH_STDJKN), lpszFileName ? lpszFileName : "");
  return LoadFile(nMenuKind, path, bClear);
}

BOOL CVMenuObj::LoadJknUserFile(int nMenuKind, LPCTSTR lpszFileName, BOOL bClear) {
  TrelkIni ini;
  CString path;
  path.Format("%s\\%s", (LPCTSTR)ini.GetTrelkPath(TRELKPATH_USERSETTING), lpszFileName ? lpszFileName : "");
  return LoadFile(nMenuKind, path, bClear);
}

namespace {
// Lines of a file: at most 32 fields, 1024 bytes.
const int kFields = 32, kLine = 1024;

BOOL Fill(CVMenuObj& root, CSVCLASS& csv) {
  CVMenuObj* group = nullptr;
  MenuJknLine line;
  while (ReadMenuJknLine(csv, line)) {
    // a command needs a command id; what fits nowhere is passed over
    const bool cmdOk = line.nValue > 0 && line.nValue <= 0xFFFF;
    switch (line.nKind) {
      case VMENU_GROUP: group = root.Add(VMENU_GROUP, line.strCaption, 0); break;
      case VMENU_SEPARATOR:
        root.Add(VMENU_SEPARATOR, line.strCaption, 0);
        // Closes the group: commands after a separator are dropped until the next group line.
        group = nullptr;
        break;
      case VMENU_SUBGROUP:
        if (group) group->Add(VMENU_SUBGROUP, line.strCaption, 0);
        break;
      case VMENU_COMMAND:
        if (group && cmdOk) group->Add(VMENU_COMMAND, line.strCaption, (UINT)line.nValue);
        break;
      case VMENU_SUBCOMMAND: {
        // into the sub-group that is the group's last item
        CVMenuObj* sub = group ? group->GetData(group->GetCnt() - 1) : nullptr;
        // For an empty group the index is -1 and GetData gives null. A command between a sub-group
        // and its sub-commands becomes the last item, so those sub-commands are dropped.
        if (sub && sub->GetKind() == VMENU_SUBGROUP && cmdOk)
          sub->Add(VMENU_SUBCOMMAND, line.strCaption, (UINT)line.nValue);
        break;
      }
      default: break;
    }
  }
  return TRUE;
}
}  // namespace

BOOL CVMenuObj::LoadFile(int nMenuKind, LPCTSTR lpszPath, BOOL bClear) {
  if (nMenuKind != 3 && nMenuKind != 4) return FALSE;
  CSVCLASS csv(lpszPath, kFields, kLine, ',');
  // Both checks come before the clear, so a refused kind or an unopened file leaves the present
  // items untouched.
  if (!csv.IsOpen()) return FALSE;
  if (bClear) m_items.clear();
  m_nMenuKind = nMenuKind;
  return Fill(*this, csv);
}

BOOL CVMenuObj::LoadBytes(int nMenuKind, const std::string& bytes, BOOL bClear) {
  if (nMenuKind != 3 && nMenuKind != 4) return FALSE;
  CSVCLASS csv = CSVCLASS::FromBytes(bytes, kFields, kLine, ',');
  if (bClear) m_items.clear();
  m_nMenuKind = nMenuKind;
  return Fill(*this, csv);
}
