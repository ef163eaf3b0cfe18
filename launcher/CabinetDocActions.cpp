/*
 * Opens cabinet documents in the host and runs cabinet actions on a selection of them. An action
 * first narrows the list to documents that can take it, then asks the user if it has a name, backs
 * up the data files, and only then calls the cabinet's begin, do and end steps in that order. A
 * backup is skipped when one exists or when the cabinet library says the document is not a list
 * file.
 */
#include "launcher/CabinetDocActions.h"

#include "framelib/CVApp.h"
#include "framelib/Tlk.h"
#include "mfc/CWnd.h"
#include "ole/COleVariant.h"
#include "suite/PelorinDocExDLL.h"
#include "suite/TrelkIni.h"
#include "win32/FileApi.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"

namespace {

constexpr char kListFileFunc[] = "IsListFileDocmet";

COleVariant DocNoVar(DWORD dwDocNo) { return COleVariant((long)dwDocNo, VT_I4); }

bool FileExists(const CString& path) { return ::GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

void OpenCabinetDocs(int nCabinetNo, const std::vector<DWORD>& docNos) {
  CVApp* app = TlkGetApp();
  if (!app || !TlkGetActiveDocument()) return;
  for (DWORD no : docNos) {
    // Number 0 stands for no document here and is passed over.
    if (no == 0) continue;
    PelorinDocExDLL cab(nCabinetNo);
    PelorinDocTable* table = cab.GetTable();
    if (cab.IsError() || !table->ReadCabInfo()) continue;
    CString path;
    if (!table->GetDataFilePath(DocNoVar(no), path)) continue;
    // A file already open in the host is not opened a second time.
    if (app->IsOpenFileName(path)) continue;
    switch (nCabinetNo) {
      case 4:
        if (!app->PreOpenCadDoc(path)) return;
        break;
      case 997: app->PreOpenVfmDoc(no, path); break;
      case 999: app->DirectOpenDoc(path); break;
      case 998: app->DirectShellOpenFile(path); break;
      default: break;
    }
  }
}

int IsListFileDocument(const CString& strPath) {
  HMODULE lib = ::LoadLibrary(PELORINDOC_LIBNAME);
  if (!lib) {
    CString msg;
    msg.Format(SJIS("%sを読み込めないため、データファイルをバックアップしてから処理します。"), PELORINDOC_LIBNAME);
    AfxMessageBox(msg, MB_OK | MB_ICONEXCLAMATION);
    return -1;
  }
  using Func = BOOL (*)(const CString&);
  auto fn = (Func)::GetProcAddress(lib, kListFileFunc);
  int answer = -1;
  if (fn) {
    // Reduced to 0 or 1, so that no value from the library can be mistaken for -1.
    answer = fn(strPath) ? 1 : 0;
  } else {
    CString msg;
    msg.Format(SJIS("関数が見つかりません。(%s@%s)"), kListFileFunc, PELORINDOC_LIBNAME);
    AfxMessageBox(msg, MB_OK | MB_ICONSTOP);
  }
  ::FreeLibrary(lib);
  return answer;
}

BOOL BackupDocDataFile(PelorinDocTable* pTable, DWORD dwDocNo) {
  CString path;
  if (!pTable->GetDataFilePath(DocNoVar(dwDocNo), path)) {
    AfxMessageBox(SJIS("ドキュメントの管理情報が不正です。"), MB_OK | MB_ICONSTOP);
    return FALSE;
  }
  CString back = TrelkIni().GetBackFilePath(path);
  // An existing backup is kept, so repeated actions never replace the first copy; an empty path
  // means there is nothing to make.
  if (back.IsEmpty() || FileExists(back)) return TRUE;
  // a library that cannot say (-1) gets the copy a list-file document would
  if (IsListFileDocument(path) == 0) return TRUE;
  // For "D:\bak\a.dat" the last backslash is at 6 and the folder is "D:\bak". Without a folder
  // part, no folder is created.
  const int slash = back.ReverseFind('\\');
  CString folder = slash > 0 ? back.Left(slash) : CString();
  // TRUE makes CopyFile fail rather than overwrite a file that has appeared since the check.
  if ((folder.IsEmpty() || TrelkIni::CreateDir(folder)) && ::CopyFile(path, back, TRUE)) return TRUE;
  AfxMessageBox(SJIS("データファイルのバックアップが出来ません。\n\nディスクを開放して再度試して下さい。"),
                MB_OK | MB_ICONSTOP);
  return FALSE;
}

BOOL BackupDocDataFiles(PelorinDocTable* pTable, const std::vector<DWORD>& docNos) {
  // Stops at the first failure; copies made before it stay.
  for (DWORD no : docNos)
    if (!BackupDocDataFile(pTable, no)) return FALSE;
  return TRUE;
}

void FilterCabinetDocsForAction(int nCabinetNo, std::vector<DWORD>& docNos, int nAction, LPCTSTR lpszName) {
  PelorinDocExDLL cab(nCabinetNo);
  PelorinDocTable* table = cab.GetTable();
  if (cab.IsError() || !table->ReadCabInfo() || !table->IsActionAvailable(nAction)) return;
  int excluded = 0;
  // Runs from the end so that erasing an entry doesn't shift those still to be checked.
  for (size_t i = docNos.size(); i-- > 0;) {
    const DWORD state = (DWORD)table->GetDocFileState(DocNoVar(docNos[i]));
    // Both bits must be set; a document with just one of them is taken out.
    if ((state & (DOCSTATE_FILE | DOCSTATE_READY)) != (DOCSTATE_FILE | DOCSTATE_READY)) {
      docNos.erase(docNos.begin() + (ptrdiff_t)i);
      ++excluded;
    }
  }
  const bool named = lpszName && *lpszName;
  if (excluded > 0 && named) {
    CString msg;
    msg.Format(SJIS("選択中の %d 個の成果は作業中または無効のため、%s対象から除外します。"), excluded, lpszName);
    AfxMessageBox(msg, MB_OK | MB_ICONEXCLAMATION);
  }
  if (docNos.empty()) {
    AfxMessageBox(SJIS("選択成果のうち、処理可能な成果はありませんでした。"), MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (named) {
    CString ask;
    ask.Format(SJIS("選択中の %d 個の成果を%sします。"), (int)docNos.size(), lpszName);
    // On cancel nothing has been done to the documents, but the caller's list is already narrowed.
    if (AfxMessageBox(ask, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) return;
  }
  if (!BackupDocDataFiles(table, docNos)) return;
  // If the cabinet refuses to begin, neither DoAction nor EndAction is called.
  if (!table->BeginAction(nAction, docNos)) return;
  table->DoAction(nAction, docNos);
  table->EndAction(nAction, docNos);
}
