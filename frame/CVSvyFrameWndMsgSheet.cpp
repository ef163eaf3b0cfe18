/*
 * Keeps the frame's message sheets, each tied to an ini file with a four-digit number, in a
 * system-wide folder or the binder's. InitMsgSheet only makes objects for the files it finds, and
 * CreateMsgSheetWindows later gives them windows. CreateMsgSheet and DeleteMsgSheet add and remove
 * single sheets. They all share m_arrMsgSheet, whose put-off deletions are carried out when either
 * of the create methods starts. DrawMsgSheet shows or hides the sheets and records the state in
 * m_bDrawMsg.
 */
#include <cstring>

#include "frame/CVSvyFrameWnd.h"
#include "mfc/CWnd.h"
#include "suite/TrelkIni.h"
#include "win32/FileApi.h"
#include "win32/Mbcs.h"

namespace {

constexpr UINT kMaxMsgSheets = 99;

// The file name of sheet n of a kind: four places, the blanks made zeros.
CString SheetFileName(UINT n, BOOL bSystem) {
  CString name;
  // %4u pads with blanks, so n = 7 gives "MsgDlg   7.ini" here and "MsgDlg0007.ini" after the
  // replacement.
  name.Format(bSystem ? "MsgDlg%4u.ini" : "MsgBnd%4u.ini", n);
  name.Replace(' ', '0');
  return name;
}

BOOL FileExists(const CString& path) {
  DWORD a = ::GetFileAttributes(path);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

void CVSvyFrameWnd::InitMsgSheet() {
  for (BOOL bSystem : {TRUE, FALSE}) {
    CString folder = MsgDlgBar::KindFolder(bSystem);
    CString pattern = folder + (bSystem ? "\\MsgDlg*.ini" : "\\MsgBnd*.ini");
    WIN32_FIND_DATA fd;
    HANDLE h = ::FindFirstFile(pattern, &fd);
    // No matching file leaves this kind without sheets; the other kind is still searched.
    if (h == INVALID_HANDLE_VALUE) continue;
    do {
      if (!strcmp(fd.cFileName, ".") || !strcmp(fd.cFileName, "..") || (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        continue;
      m_arrMsgSheet.Add(new MsgDlgBar(fd.cFileName, "", 0, 0, bSystem));
    } while (::FindNextFile(h, &fd));
    ::FindClose(h);
  }
}

void CVSvyFrameWnd::CreateMsgSheetWindows() {
  m_arrMsgSheet.DeletePending();
  for (int i = 0; i < m_arrMsgSheet.GetSize(); ++i) {
    MsgDlgBar* sheet = m_arrMsgSheet.GetAt(i);
    // Sheets that already have a window are passed over, so the call can be repeated.
    if (!sheet->GetSafeHwnd()) sheet->Create(sheet->IsSystem() ? IDD_MSGDLGBAR_SYSTEM : IDD_MSGDLGBAR_BINDER, this);
  }
  DrawMsgSheet(m_bDrawMsg);
}

BOOL CVSvyFrameWnd::CreateMsgSheet(LPCSTR lpszTitle, DWORD dwValue, BOOL bSystem) {
  m_arrMsgSheet.DeletePending();
  CString folder = MsgDlgBar::KindFolder(bSystem);
  // a binder sheet lives in the open binder's folder only
  if (!bSystem && !TrelkIni::HasBinder()) return FALSE;
  // Takes the lowest free number from 0 to 98, which refills gaps: with 0000 and 0002 in use, the
  // new sheet gets file 0001 and a default caption starting with (2).
  for (UINT n = 0; n < kMaxMsgSheets; ++n) {
    CString caption;
    if (lpszTitle && *lpszTitle) caption = lpszTitle;
    else caption.Format(bSystem ? SJIS("(%d)付箋システム共通") : SJIS("(%d)付箋バインダ単位"), (int)n + 1);
    CString name = SheetFileName(n, bSystem);
    CString path;
    path.Format("%s\\%s", (LPCSTR)folder, (LPCSTR)name);
    // a sheet whose file could not be written still holds its number
    if (FileExists(path) || m_arrMsgSheet.HoldsFile(path)) continue;
    auto* sheet = new MsgDlgBar(name, caption, dwValue, 1, bSystem);
    m_arrMsgSheet.Add(sheet);
    sheet->Create(bSystem ? IDD_MSGDLGBAR_SYSTEM : IDD_MSGDLGBAR_BINDER, this);
    sheet->SaveSettings();
    // If the sheets are hidden, making a new one brings them all back into view.
    if (!m_bDrawMsg) DrawMsgSheet(TRUE);
    else if (sheet->GetSafeHwnd()) sheet->ShowWindow(SW_SHOW);
    return TRUE;
  }
  ::MessageBox(GetSafeHwnd(), SJIS("制限エラー：\n作成できる付箋は99個までです。"), nullptr, MB_OK | MB_ICONSTOP);
  return FALSE;
}

void CVSvyFrameWnd::DeleteMsgSheet(MsgDlgBar* pSheet) {
  int i = m_arrMsgSheet.Find(pSheet);
  // A pointer that is not in the list is dropped here, before anything is read through it.
  if (i < 0) return;
  if (!pSheet->GetFileName().IsEmpty()) {
    CString path = pSheet->GetFilePath();
    if (FileExists(path)) ::DeleteFile(path);
  }
  // the sheet's own command may have asked: it goes once its handler has returned
  m_arrMsgSheet.RemoveAndDeleteLater(i);
}

void CVSvyFrameWnd::DrawMsgSheet(BOOL bShow) {
  for (int i = 0; i < m_arrMsgSheet.GetSize(); ++i) {
    MsgDlgBar* sheet = m_arrMsgSheet.GetAt(i);
    if (sheet->GetSafeHwnd()) sheet->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  }
  m_bDrawMsg = bShow ? 1 : 0;
}
