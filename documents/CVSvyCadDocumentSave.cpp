// The save of a survey CAD document through a temporary file: the document is written to a
// file of the user's settings folder first and copied to its target, so that a target on a
// slow or removable medium never holds half a document; when the copy fails the document
// stays on the temporary file and the user is told where it is.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "dem/DEM.h"
#include "dem/DEMROOT.h"
#include "documents/CVSvyCadDocument.h"
#include "documents/CVTamrelSubData.h"
#include "documents/SvyPaperProfile.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocView.h"
#include "framelib/SiImageLink.h"
#include "framelib/Tlk.h"
#include "suite/TrelkIni.h"
#include "suite/VUtility.h"
#include "win32/FileApi.h"
#include "win32/OsPath.h"
#include "win32/Mbcs.h"
#include "win32/Profile.h"

namespace {

// The suite's tools that save straight to their target.
const char* const kDirectSavePrograms[] = {"VDocConv",  "VDocPrint",  "VDocView", "VDocBatch",
                                           "VDocCheck", "VDocRepair", "VDocCopy"};

bool IsDirectSaveProgram(const CString& name) {
  for (const char* p : kDirectSavePrograms)
    if (name.CompareNoCase(p) == 0) return true;
  return false;
}

CString PropertyIni() { return TrelkIni().GetTrelkPath(TRELKPATH_SETTING) + "\\PROPERTY.INI"; }

int PropertyInt(const char* section, const char* key, int def) {
  char buf[64] = {};
  GetPrivateProfileString(section, key, "", buf, sizeof buf, PropertyIni());
  return SvyProfileIntText(buf, def);
}

// The base name of a path: its last part without the extension.
CString BaseName(const CString& path) {
  int slash = -1;
  for (int i = 0; i < path.GetLength(); ++i) {
    const unsigned char c = (unsigned char)path[i];
    if (IsDBCSLeadByte(c) && i + 1 < path.GetLength()) {
      ++i;
      continue;
    }
    if (c == '\\' || c == '/') slash = i;
  }
  CString name = path.Mid(slash + 1);
  const int dot = name.ReverseFind('.');
  return dot > 0 ? name.Left(dot) : name;
}

// Claims "New_<base>_<n>.ntf" in the folder by creating it exclusively, for the first n free;
// "" when none can be claimed.
CString ClaimTempPath(const CString& folder, const CString& target) {
  const CString base = CString("New_") + BaseName(target);
  for (int n = 1; n < 100000; ++n) {
    CString name;
    name.Format("%s%s_%d", (const char*)(folder + "\\"), (const char*)base, n);
    name += ".ntf";
    if (_access(name, 0) == 0) continue;
    const int fd = ::open(svy::ToOsPath(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    if (errno != EEXIST) return CString();
  }
  return CString();
}

void SnapshotAll(CVDocument* doc) {
  POSITION pos = nullptr;
  for (CVDocView* v = doc->_GetFirstView(pos); v; v = doc->_GetNextView(pos)) v->CreateSnapshot(nullptr);
}

}  // namespace

int CVSvyCadDocument::OnSaveDocumentNotPArea(LPCTSTR lpszPath) {
  if (!lpszPath || !*lpszPath) return 0;
  CVApp* app = GetApp();
  DEM* dem = GetDem();
  CVDocView* view = TlkGetActiveView(app);
  DEM_GRIDDATA grid;
  if (dem && view && view->GetDocument() == this && view->GetGridData(grid)) {
    DEMROOT root(dem);
    root.SetGridData(grid);
    root.Flush();
  }
  const DWORD saveMode = app ? app->GetSaveMode() : 1;
  const WORD sysNo = GetSysNo();
  CString key;
  key.Format("%d", (int)sysNo);
  if (PropertyInt("RASTERCOPY", key, 1) && sysNo != 997 && sysNo != 1106) {
    if (saveMode && dem) SiCopyLinkImageFiles(this, dem->GetImagePath(), saveMode);
    else SiCopyLinkImageFiles(this, V_GetFilePath(lpszPath), 0);
  }
  // a failed compound save is reported, and the user decides whether to go on
  auto compoundSave = [&](LPCTSTR dest) -> int {
    if (CVCadDocument::OnSaveDocument(dest)) return 1;
    m_bSameAsLoad = TRUE;
    return -1;
  };
  if (saveMode) {
    if (PropertyInt("SNAPSHOT", "AutoSnap", 0)) SnapshotAll(this);
    if (dem) {
      DEMROOT root(dem);
      RECTX first;
      if (root.BeContinuePageRect() && GetDemFirstPageRect(dem, first)) {
        root.SetLastPageRect(1, 0, first);
        root.Flush();
      }
    }
    if (!m_bCompoundFile && !m_lpRootStg) return CDocument::OnSaveDocument(lpszPath);
    return compoundSave(lpszPath) > 0 ? 1 : SvyAskWriteFailure(0, sysNo);
  }
  const CString temp = ClaimTempPath(TrelkIni().GetTrelkPath(TRELKPATH_USERSETTING), lpszPath);
  if (temp.IsEmpty()) return 0;
  SnapshotAll(this);
  if (!m_bCompoundFile && !m_lpRootStg) {
    V_DeleteFile(temp);
    return CDocument::OnSaveDocument(lpszPath);
  }
  const bool direct = app && IsDirectSaveProgram(app->GetProgramName());
  if (direct) {
    V_DeleteFile(temp);
    return compoundSave(lpszPath) > 0 ? 1 : SvyAskWriteFailure(0, sysNo);
  }
  if (compoundSave(temp) < 0) {
    V_DeleteFile(temp);
    return SvyAskWriteFailure(0, sysNo);
  }
  // the document stands on the temporary file, not on its own
  m_bSameAsLoad = FALSE;
  if (_access(temp, 0) != 0) return 1;
  if (!V_CopyFile(temp, lpszPath)) {
    CString text;
    text.Format(SJIS("ファイル保管が行えなかった為、環境へ一時ファイルとして保管しています。\n一旦終了後、次のファイル"
                     "を適切なメデ"
                     "ィアへ複製し、名称変更ください。\n\n%s"),
                (const char*)temp);
    AfxMessageBox(text, MB_ICONSTOP);
    if (!FreeFromLoadFile()) return 0;
    const BOOL ok = OnOpenDocument(temp);
    SetPathName(temp, TRUE);
    if (app && app->ChangeDocRegistry(sysNo, GetRegNo(), temp)) AllCmdEnd();
    return ok ? 1 : 0;
  }
  if (!FreeFromLoadFile()) return 0;
  const BOOL ok = OnOpenDocument(lpszPath);
  if (ok) {
    V_DeleteFile(temp);
    AllCmdEnd();
  }
  return ok ? 1 : 0;
}
