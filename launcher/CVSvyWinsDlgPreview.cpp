// The launcher dialog's document preview: a copy of the selected cabinet document opened in
// a folder of the preview's own, its first page shown in the palette window, the tool bar's
// commands, and the one talk with the document-cabinet program.
#include <filesystem>
#include <system_error>

#include "dem/DEMPAGE.h"
#include "dem/DemAttr.h"
#include "mfc/CCmdUI.h"
#include "dem/DEMROOT.h"
#include "dem/DemDrawData.h"
#include "documents/CVSvyCadDocument.h"
#include "framelib/CVApp.h"
#include "framelib/Tlk.h"
#include "launcher/CCabinetMsgLink.h"
#include "launcher/CVSvyWinsDlg.h"
#include "launcher/CWinsCmdGroup.h"
#include "launcher/CabinetDocActions.h"
#include "suite/PelorinDocExDLL.h"
#include "suite/TrelkIni.h"
#include "win32/FileApi.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"
#include "win32/TempFolder.h"
#include "win32/WinUser.h"

namespace {

// OnPreviewCommand tests ID_PSW_OPEN to ID_PSW_PROPERTY as one range of commands that act on the
// previewed document, so a new command of that sort needs a number inside it and others one
// outside.
enum : UINT {
  ID_PSW_OPEN = 36875,
  ID_PSW_PRINT = 36876,
  ID_PSW_PRINTVIEW = 36877,
  ID_PSW_PROPERTY = 36878,
  ID_PSW_SIZE = 36879,
  ID_PSW_PREV = 36880,
  ID_PSW_NEXT = 36881,
};

// The preview's resident command: a double-click opens the document.
class WinsPswCmd : public CXPswCmd {
 public:
  WinsPswCmd(CXPsw* pPsw, CVSvyWinsDlg* pDlg) : CXPswCmd(pPsw), m_pDlg(pDlg) {}
  UINT GetCmdID() const override { return 555; }
  void OnLButtonDblClk(UINT, CPoint, const PT&) override { m_pDlg->OnPreviewCommand(ID_PSW_OPEN); }
  void BuildContextMenu(CMenu* pMenu) override { GetPsw()->BuildMenuFromToolBar(pMenu); }

 private:
  // Not owned; the dialog has to outlive the command.
  CVSvyWinsDlg* m_pDlg;
};

// Converts a copy, so the caller's variant keeps its type: a text "12" gives 12 and stays text. A
// value that cannot be converted gives 0.
DWORD DocNoOf(const COleVariant& v) {
  try {
    COleVariant c(v);
    c.ChangeType(VT_I4);
    return (DWORD)c.lVal;
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
}

// The LONG 0 is what ClosePreviewDocument stores, so it counts as no document, like an empty or
// null variant.
bool IsSet(const COleVariant& v) { return v.vt != VT_EMPTY && v.vt != VT_NULL && !(v == COleVariant((LONG)0)); }

// A record's file name that stays in its folder: no separator, drive or "..".
bool IsBaseName(const CString& name) {
  // The name is appended to the cabinet's folder and to the preview's own, so it must not lead out
  // of either: "a.dat" passes, "sub/a.dat" and "C:a.dat" do not.
  const std::string s(name);
  return !s.empty() && s != "." && s != ".." && svy::ModulePathFileName(s.c_str()) == s &&
         s.find(':') == std::string::npos && s.find('/') == std::string::npos;
}

}  // namespace

// Returns 1 when the copy was made and 0 when not. Success is told by the result and not by
// pError, which keeps the first failure's code when the retry succeeds.
int CopyFileResetReadOnly(LPCTSTR lpszSource, LPCTSTR lpszTarget, BOOL bFailIfExists, BOOL bRetry, DWORD* pError) {
  if (pError) *pError = 0;
  BOOL ok = ::CopyFile(lpszSource, lpszTarget, bFailIfExists);
  if (!ok) {
    // Read at once, because the attribute call that follows can replace the last error.
    if (pError) *pError = ::GetLastError();
    const DWORD a = ::GetFileAttributes(lpszTarget);
    // A retry makes sense only when the target exists and is read-only, as that is the one
    // obstacle removed here.
    if (bRetry && a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY)) {
      ::SetFileAttributes(lpszTarget, a & ~FILE_ATTRIBUTE_READONLY);
      ok = ::CopyFile(lpszSource, lpszTarget, bFailIfExists);
      if (!ok && pError) *pError = ::GetLastError();
    }
  }
  if (!ok) return 0;
  // CopyFile carries the source's attributes over, so a copy of a read-only document would itself
  // be read-only and hinder later overwriting or removal.
  const DWORD a = ::GetFileAttributes(lpszTarget);
  if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY))
    ::SetFileAttributes(lpszTarget, a & ~FILE_ATTRIBUTE_READONLY);
  return 1;
}

void CVSvyWinsDlg::SetupDocPreview() {
  if (!m_wndDocPsw.SubclassDlgItem(IDC_DOCPSW, this)) return;
  m_wndDocPsw.SetBitmapDir(TrelkIni().GetTrelkPath(0x10005) + "\\PswIcon");
  for (UINT id : {33792u, 33795u, 33796u, 33797u, 33798u, 33799u, 0u, 33801u, 33800u, 33802u, 33803u, 0u})
    m_wndDocPsw.AddButton(id);
  m_wndDocPsw.AddButton(ID_PSW_OPEN, "Open.bmp", SJIS("編集\n編集"));
  m_wndDocPsw.AddButton(ID_PSW_PRINT, "Print.bmp", SJIS("印刷\n印刷"));
  m_wndDocPsw.AddButton(ID_PSW_PRINTVIEW, "Printview.bmp", SJIS("印刷プレビュー\n印刷プレビュー"));
  m_wndDocPsw.AddButton(0);
  m_wndDocPsw.AddButton(ID_PSW_PROPERTY, "Propaty.bmp", SJIS("プロパティ\nプロパティ"));
  m_wndDocPsw.AddButton(0);
  m_wndDocPsw.AddButton(ID_PSW_SIZE, "ChgSize.bmp", SJIS("サイズ切替\nサイズ切替"));
  m_wndDocPsw.AddButton(0);
  m_wndDocPsw.AddButton(ID_PSW_PREV, "PagePrev.bmp", SJIS("前へ\n前へ"));
  m_wndDocPsw.AddButton(ID_PSW_NEXT, "PageNext.bmp", SJIS("次へ\n次へ"));
  m_wndDocPsw.SetStayCmd(new WinsPswCmd(&m_wndDocPsw, this));
  m_wndDocPsw.SetPaintProc([this](CXPsw*, CDC* dc, int l, int t, int r, int b) { PaintDocPreview(dc, l, t, r, b); });
  m_wndDocPsw.SetCommandProc([this](CXPsw*, UINT id) { OnPreviewCommand(id); });
  // The buttons are enabled whatever is shown, so OnPreviewCommand has to check for itself whether
  // a command applies.
  m_wndDocPsw.SetUpdateCmdUIProc([](CXPsw*, CCmdUI* ui) { ui->Enable(TRUE); });
  if (CXPswView* view = m_wndDocPsw.GetView()) {
    view->SetGridData(10.0, 10.0);
    view->SetPaperVisible(TRUE);
    view->SetBkgndColor(RGB(255, 255, 255));
    view->SetPaperColor(RGB(255, 255, 255));
  }
  m_wndDocPsw.SetStatusBarVisible(FALSE);
  m_wndDocPsw.SetXYMonitorVisible(FALSE);
  m_wndDocPsw.SetToolBarVisible(TRUE);
  m_wndDocPsw.SetUser(this);
}

// The loader and the document number are reset together: a number other than 0 tells
// OnPreviewCommand that there is a document to act on.
void CVSvyWinsDlg::ClosePreviewDocument() {
  m_loader.Close();
  m_varPreviewDoc = COleVariant((LONG)0);
}

// Reuses the folder named by the argument and empties it, or makes a new one and stores its path
// there. The link itself is examined and not its target, so a link standing in the folder's place
// is not accepted as the folder. FALSE means that no folder could be made.
BOOL CVSvyWinsDlg::ResetPreviewFolder(std::string& folder, const char* prefix) {
  // our own folder (mode 0700, unique to this process) in the user's temporary folder, so
  // that nobody else's files are copied over or emptied
  if (folder.empty() || !std::filesystem::is_directory(std::filesystem::symlink_status(svy::ToOsPath(folder.c_str()))))
    folder = svy::MakeTempFolder(prefix);
  if (folder.empty()) return FALSE;
  // With the error code a folder that cannot be opened for listing gives an empty loop instead of
  // an exception. An entry that cannot be removed does not change the result.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(svy::ToOsPath(folder.c_str()), ec))
    std::filesystem::remove_all(e.path(), ec);  // a link goes, what it points to stays
  return TRUE;
}

// Copies the document into one temporary folder and opens the copy with a second one as the
// loader's folder. Failures up to the second folder return before ClosePreviewDocument, so
// m_varPreviewDoc still holds the earlier number.
int CVSvyWinsDlg::OpenPreviewDocument(const DocInfoEx* pDoc) {
  if (!pDoc || !IsBaseName(pDoc->strFileName)) return 0;
  LONG cab = 0;
  try {
    COleVariant v(pDoc->varCabinetNo);
    v.ChangeType(VT_I4);
    cab = v.lVal;
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
  TrelkIni ini;
  const CString binder = ini.GetBinderPath();
  const CString source = ini.GetDocFilePath(binder, (UINT)cab) + "\\" + pDoc->strFileName;
  if (!ResetPreviewFolder(m_strTmpDoc, "$WinsBar_TmpDoc")) return 0;
  const CString target = CString(m_strTmpDoc.c_str()) + "\\" + pDoc->strFileName;
  DWORD error = 0;
  // Overwriting is allowed, and a read-only target gets a second try.
  if (!CopyFileResetReadOnly(source, target, FALSE, TRUE, &error)) return 0;
  if (!ResetPreviewFolder(m_strTmpDir, "$WinsBar_TmpDir")) return 0;
  ClosePreviewDocument();
  if (!m_loader.Open(binder, target, m_strTmpDir.c_str(), 0)) {
    ClosePreviewDocument();
    return 0;
  }
  // Set only after the open has succeeded; a failed open leaves 0 here.
  m_varPreviewDoc = pDoc->varDocNo;
  if (CXPswView* view = m_wndDocPsw.GetSafeHwnd() ? m_wndDocPsw.GetView() : nullptr) view->SetPaperVisible(TRUE);
  return 1;
}

// Visibility is tested before the open, so a hidden preview copies and opens nothing.
void CVSvyWinsDlg::DrawDocPreview(const DocInfoEx* pDoc) {
  if (!IsDocPreviewVisible() || !pDoc || !OpenPreviewDocument(pDoc) || !m_loader.GetDem()) return;
  DEM* dem = m_loader.GetDem();
  double n[4], m[4];
  // The current and largest areas must be read before SetUPMtrxPRect sets the new page. If the
  // largest area was 420 by 297 and is so again, the current area is put back; if its size
  // differs, the whole new area is shown.
  m_wndDocPsw.GetPAreaNow(n[0], n[1], n[2], n[3]);
  m_wndDocPsw.GetPAreaMax(m[0], m[1], m[2], m[3]);
  if (CXPswView* view = m_wndDocPsw.GetView()) {
    const DEMATTR_RECORD& a = dem->Attr().Record();
    view->SetBkgndColor(a.crBack);
    view->SetPaperColor(a.crPaper);
    view->SetMonitorColor(a.crMonitor);
    view->SetMarkingColor(a.crMark);
    view->SetCrossColor(a.crCross);
  }
  // Used when the document yields no first page.
  double w = 100.0, h = 100.0;
  if (std::unique_ptr<DEMPAGE> page(DEMROOT(dem).CreatePageFromOrder(0, 0)); page) page->GetPageArea(w, h);
  m_wndDocPsw.SetUPMtrxPRect(MTRX(), 0, 0, w, h, FALSE);
  double x[4];
  m_wndDocPsw.GetPAreaMax(x[0], x[1], x[2], x[3]);
  // a document of the same paper keeps the user's zoom
  if (x[2] - x[0] == m[2] - m[0] && x[3] - x[1] == m[3] - m[1]) m_wndDocPsw.SetPAreaNow(n[0], n[1], n[2], n[3], FALSE);
  else m_wndDocPsw.SetPAreaNow(x[0], x[1], x[2], x[3], FALSE);
  if (CXPswView* view = m_wndDocPsw.GetView(); view && view->GetSafeHwnd()) view->Invalidate();
}

void CVSvyWinsDlg::PaintDocPreview(CDC* pDC, int left, int top, int right, int bottom) {
  DEM* dem = m_loader.GetDem();
  if (!pDC || !dem) return;
  // the copy is only read: nothing of it is written back while it draws
  const int flush = dem->GetDemMapFlushSw();
  dem->SetDemMapFlushSw(0);
  {
    DemDrawData dd(pDC, dem, nullptr, 0, m_wndDocPsw.GetUPMtrx() * m_wndDocPsw.GetViewMtrx(), 0x2000);
    dd.SetDrawRect(RECTX(left, top, right, bottom));
    const BYTE filter = dd.IsPrinting() ? 3 : 5;  // the divisions shown on paper or on screen
    if (std::unique_ptr<DEMPAGE> page(DEMROOT(dem).CreatePageFromOrder(0, 0)); page) {
      CVSvyCadDocument::DrawDivisionsByPass(&dd, page.get(), filter, 0);
      // Later passes draw over earlier ones, so the order of this list decides what ends up on
      // top.
      for (BYTE pass : {4, 3, 0, 2, 1}) CVSvyCadDocument::DrawActiveDivisions(&dd, page.get(), filter, pass);
    }
  }
  dem->SetDemMapFlushSw(flush);
}

// Goes round at the start: with three documents and the first one shown, (0 + 3 - 1) % 3 gives
// index 2. Adding n keeps the index from going negative. If the previewed document is not in the
// group, the last one is taken.
DocInfoEx* CVSvyWinsDlg::GetPrevDoc() {
  CWinsCmdGroup* g = GetCurrentGroup();
  const int n = g ? g->GetDocCount() : 0;
  if (n == 0) return nullptr;
  for (int i = 0; i < n; ++i)
    if (g->GetDocInfo(i)->varDocNo == m_varPreviewDoc) return g->GetDocInfo((i + n - 1) % n);
  return g->GetDocInfo(n - 1);
}

// Goes round at the end: index 2 of three leads to 0. If the previewed document is not in the
// group, the first one is taken.
DocInfoEx* CVSvyWinsDlg::GetNextDoc() {
  CWinsCmdGroup* g = GetCurrentGroup();
  const int n = g ? g->GetDocCount() : 0;
  if (n == 0) return nullptr;
  for (int i = 0; i < n; ++i)
    if (g->GetDocInfo(i)->varDocNo == m_varPreviewDoc) return g->GetDocInfo((i + 1) % n);
  return g->GetDocInfo(0);
}

// Mode 0 uses the grid and other modes the list; the preview itself is not opened here.
void CVSvyWinsDlg::SelectDoc(const COleVariant& varDocNo) {
  if (m_nDocViewMode == 0) m_wndGrid3.SelectDoc(varDocNo);
  else m_wndDocList.SelectDoc(varDocNo);
}

void CVSvyWinsDlg::OnPreviewCommand(UINT nID) {
  CWinsCmdGroup* group = GetCurrentGroup();
  const bool doc = group && group->IsDocGroup();
  if (nID >= ID_PSW_OPEN && nID <= ID_PSW_PROPERTY) {
    if (!IsSet(m_varPreviewDoc) || !doc) return;
    // The cabinet actions take a list of numbers, so the single document is wrapped in one.
    std::vector<DWORD> one{DocNoOf(m_varPreviewDoc)};
    const int cab = group->GetCabinetNo();
    if (nID == ID_PSW_OPEN) {
      OpenCabinetDocs(cab, one);
    } else if (nID == ID_PSW_PRINT) {
      FilterCabinetDocsForAction(cab, one, DOCACTION_PRINT, SJIS("印刷"));
    } else if (nID == ID_PSW_PRINTVIEW) {
      FilterCabinetDocsForAction(cab, one, DOCACTION_PREVIEW, SJIS("印刷プレビュー"));
    } else {
      // The table is obtained through dll, which therefore has to stay in scope until the last use
      // of the table.
      PelorinDocExDLL dll;
      PelorinDocTable* table = OpenCabinet(dll, cab);
      // The tests run in order, so the record is written back only if it was read and the property
      // dialog reported success.
      VDocTable::INFO info;
      if (table && table->ReadDocInfo(m_varPreviewDoc, info) && table->ShowDocProperty(info, TlkGetMainWnd()))
        table->WriteDocInfo(m_varPreviewDoc, info);
    }
  } else if (nID == ID_PSW_SIZE) {
    TogglePreviewSize();
  } else if (nID == ID_PSW_PREV || nID == ID_PSW_NEXT) {
    // With a single document, going round would lead back to the same one.
    if (!doc || group->GetDocCount() < 2) return;
    if (DocInfoEx* to = nID == ID_PSW_PREV ? GetPrevDoc() : GetNextDoc()) SelectDoc(COleVariant(to->varDocNo));
  }
}

// The present state is read from the windows and not from a flag. If the preview and a list are
// both visible, the lists are hidden and the preview takes the whole content area; otherwise the
// normal layout returns.
void CVSvyWinsDlg::TogglePreviewSize() {
  auto visible = [](CWnd& w) { return w.GetSafeHwnd() && w.IsWindowVisible(); };
  if (visible(m_wndDocPsw) && (visible(m_wndDocList) || visible(m_wndGrid3))) {
    m_wndGrid3.ShowWindow(SW_HIDE);
    m_wndDocList.ShowWindow(SW_HIDE);
    const CRect rc = GetContentRect();
    m_wndDocPsw.MoveWindow(&rc);
    return;
  }
  LayoutViews();
  // Both lists may have been hidden, so the one that belongs to the current mode is shown again.
  CWnd& view = m_nDocViewMode == 0 ? (CWnd&)m_wndGrid3 : (CWnd&)m_wndDocList;
  if (view.GetSafeHwnd()) view.ShowWindow(SW_SHOW);
}

// The texts are sent before the opening message, and the closing one goes out even if the cabinet
// could not be opened, as nothing returns in between.
void CVSvyWinsDlg::RebuildCabinetList(int nCabinetNo) {
  CCabinetMsgLink link(1);
  link.SendText(3, SJIS("しばらくお待ちください！"));
  link.SendText(2, SJIS("リストの更新中・・"));
  link.Send(1, 0);
  {
    // The block destroys dll before the closing message is sent.
    PelorinDocExDLL dll;
    PelorinDocTable* table = OpenCabinet(dll, nCabinetNo);
    CVApp* app = TlkGetApp();
    if (table)
      table->RebuildDocList(COleVariant((LONG)nCabinetNo), COleVariant((LONG)(app ? app->GetCurBinderNo() : 0)));
  }
  link.Send(0, 0);
}
