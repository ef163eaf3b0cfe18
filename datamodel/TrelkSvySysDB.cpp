#include "datamodel/TrelkSvySysDB.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "datamodel/SvyNoNameMgr.h"
#include "datamodel/TrelkSvySysData.h"
#include "frame/CVSvyClassicBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVDocument.h"
#include "framelib/CVSvyFlowBar.h"
#include "mfc/CWnd.h"
#include "suite/TrelkIni.h"
#include "suite/VUtility.h"
#include "win32/CFileIo.h"
#include "win32/FileApi.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"
#include "win32/WriteBack.h"
#include "win32/WinUser.h"
#include "zadb/SvyZaDbMng.h"

IMPLEMENT_DYNAMIC(TrelkSvySysDB, TrelkSysDB)

TrelkSvySysDB* TrelkSvySysDB::FromDocument(CVDocument* pDoc) {
  TrelkSysData* sys = pDoc ? pDoc->GetPartSysData() : nullptr;
  TrelkSysDB* db = sys ? sys->GetSysDB() : nullptr;
  return db && db->IsKindOf(RUNTIME_CLASS(TrelkSvySysDB)) ? static_cast<TrelkSvySysDB*>(db) : nullptr;
}

TrelkSvySysDB::TrelkSvySysDB(TrelkSysData* pOwner) : TrelkSysDB(pOwner) {}

TrelkSvySysDB::~TrelkSvySysDB() {
  if (m_hZaDB) SvyZaDB_ReleaseMng(m_hZaDB);
  m_hZaDB = nullptr;
}

TrelkSvySysData* TrelkSvySysDB::SvyOwner() const { return dynamic_cast<TrelkSvySysData*>(m_pSysData); }

void TrelkSvySysDB::ClearAbortFlag() {
  if (m_hZaDB) SvyZaDB_ClearAbortFlag(m_hZaDB);
}

BOOL TrelkSvySysDB::IsAbortData() {
  if (!m_hZaDB) return FALSE;
  return SvyZaDB_IsAbortData(m_hZaDB) == 0;
}

// ---------------------------------------------------------------------------
// the coordinate system

void TrelkSvySysDB::ReadZKEI() {
  TrelkSvySysData* owner = SvyOwner();
  if (!owner) return;
  UINT z = owner->ReadSvySysDBValue(FALSE, "ZKEI", 0);
  if ((unsigned char)z == 0) z = owner->ReadSvySysDBValue(TRUE, "ZKEI", 9);
  m_bZKEI = (unsigned char)z;
}

void TrelkSvySysDB::SetCurZKEI(unsigned char bZKEI, int bAlsoSystem) {
  m_bZKEI = bZKEI;
  if (TrelkSvySysData* owner = SvyOwner()) {
    CString s;
    s.Format("%u", (unsigned)bZKEI);
    owner->WriteSvySysDBValue(FALSE, "ZKEI", s);
    if (bAlsoSystem) owner->WriteSvySysDBValue(TRUE, "ZKEI", s);
  }
  UpdateZKEI();
  if (CVSvyFrameWnd* frame = SvyGetMainFrame())
    if (CVSvyFlowBar* flow = frame->PSvyFlowBar()) flow->SendMessage(SVYFLOW_WM_NOTIFY, 0, SVYFLOW_NOTIFY_ZKEI);
}

void TrelkSvySysDB::UpdateZKEI() {
  CWnd* main = AfxGetMainWnd();
  if (main && main->GetSafeHwnd()) main->SendMessage(WM_COMMAND, ID_SVY_UPDATE_ZKEI, 0);
}

// ---------------------------------------------------------------------------
// loading and saving

int TrelkSvySysDB::Load() {
  TrelkSvySysData* owner = SvyOwner();
  m_nNoNameSource = NONAME_DEFAULT;
  if (!owner) return 0;
  TrelkIni ini;
  CString tempFolder = ini.GetSystemTempPath(GetSysNo());
  // No binder folder, no database: a path of the system's own folders is never used.
  CString dbPath = owner->HasBinder() ? owner->GetSysFolderPath() + "\\" SVYZADB_FILENAME : CString();
  BOOL isNew = dbPath.IsEmpty() || _access(dbPath, 0) != 0;
  int abortFile = SvyZaDB_IsAbortFile(tempFolder, dbPath);
  WORD set1 = 0, set2 = 0;
  BYTE set3 = 0;
  owner->GetZaDbSettings(set1, set2, set3);
  if (m_hZaDB) SvyZaDB_ReleaseMng(m_hZaDB);
  m_hZaDB = dbPath.IsEmpty()
                ? nullptr
                : SvyZaDB_GetMng(1000000, set1, set2, set3, isNew, 1, abortFile == 0 ? 1 : 0, tempFolder, dbPath,
                                 nullptr, &SvyZaDbEventProc, reinterpret_cast<long>(static_cast<CObject*>(owner)));
  ReadZKEI();
  if (!m_hZaDB) {
    owner->SetOpenError(SvyZaDB_GetLastError());
    return 0;
  }
  // points whose stored fields did not read are kept out; the user hears of them once
  if (*SvyZaDB_GetOpenNotice(m_hZaDB)) AfxMessageBox(SvyZaDB_GetOpenNotice(m_hZaDB), MB_OK | MB_ICONEXCLAMATION);

  // A new binder takes its modes from the system.
  UINT idMode = owner->ReadSvySysDBValue(isNew, "IDMODE", 3);
  int pickMode = (int)owner->ReadSvySysDBValue(isNew, "PICKMODE", 0);
  owner->AllowNewZaOnPick(pickMode > 0 ? 1 : 0);
  owner->SetCommonIdMode((WORD)idMode);

  if (SvyNoNameMgr* mgr = owner->GetSvyNoNameMng()) {
    if (mgr->Load(owner->GetSvyNoNameFileName(FALSE))) m_nNoNameSource = NONAME_BINDER;
    else if (mgr->Load(owner->GetSvyNoNameFileName(TRUE))) m_nNoNameSource = NONAME_SYSTEM;
  }
  owner->SetSettingsLoaded();

  RefreshCheckA();
  RefreshCheckB();

  if (CVSvyFrameWnd* frame = SvyGetMainFrame())
    if (CVSvyClassicBar* bar = frame->PSvyClassicBar()) bar->SetPartZoomOnOffImage(owner->GetZoomSw());
  return 1;
}

int TrelkSvySysDB::Save() {
  TrelkSvySysData* owner = SvyOwner();
  if (!owner) return 0;
  CString s;
  s.Format("%u", (unsigned)m_bZKEI);
  owner->WriteSvySysDBValue(FALSE, "ZKEI", s);
  if (SvyZaDB_Write(m_hZaDB, 0) != 0) return 0;
  // a numbering file that could not be read stays as it is
  if (SvyNoNameMgr* mgr = owner->GetSvyNoNameMng()) {
    CString path = owner->GetSvyNoNameFileName(FALSE);
    if (svy::MayWriteBack(svy::ToOsPath(path))) mgr->Save(path);
  }
  owner->SavePzSysJkn();
  return 1;
}

// ---------------------------------------------------------------------------
// refresh of the binder's definition and condition files

namespace {

// The lines of a text file as fgets gives them into a 255-character buffer. A line
// longer than the buffer comes in pieces; only the first piece starts a line, so the
// rest of a long line is never taken for a line of its own.
class LineStarts {
 public:
  explicit LineStarts(const CString& path) : m_fp(_tfopen(path, "r")) {}
  ~LineStarts() {
    if (m_fp) fclose(m_fp);
  }
  LineStarts(const LineStarts&) = delete;
  LineStarts& operator=(const LineStarts&) = delete;

  bool IsOpen() const { return m_fp != nullptr; }
  // The next piece that starts a line; null at the end.
  const char* Next() {
    if (!m_fp) return nullptr;
    for (;;) {
      if (!fgets(m_buf, sizeof m_buf, m_fp)) return nullptr;
      bool start = m_atStart;
      size_t len = strlen(m_buf);
      m_atStart = len > 0 && m_buf[len - 1] == '\n';
      if (start) return m_buf;
    }
  }

 private:
  FILE* m_fp;
  char m_buf[255];
  bool m_atStart = true;
};

bool StartsWith(const char* line, const char* marker) { return strncmp(line, marker, strlen(marker)) == 0; }

// Which of the markers begin a line of the file; false for all when it is missing.
std::vector<bool> MarkerLines(const CString& path, const std::vector<const char*>& markers, bool& exists) {
  std::vector<bool> found(markers.size(), false);
  LineStarts lines(path);
  exists = lines.IsOpen();
  while (const char* line = lines.Next())
    for (size_t i = 0; i < markers.size(); ++i)
      if (!found[i] && StartsWith(line, markers[i])) found[i] = true;
  return found;
}

// The number after the marker on the first line that begins with it; `shortLine` when
// the line holds nothing after the marker but its line end, `none` without such a line
// or file.
int DefVersion(const CString& path, const char* marker, int shortLine, int none) {
  LineStarts lines(path);
  while (const char* line = lines.Next()) {
    if (!StartsWith(line, marker)) continue;
    size_t n = strlen(marker);
    if (strlen(line) >= n + 2) return atoi(line + n);
    return shortLine;
  }
  return none;
}

CString BinderDefData(const char* file) { return TrelkIni().GetBinderPath() + "\\Sys00003\\DefData\\" + file; }

void CopyIfThere(const CString& source, const CString& target) {
  if (_access(source, 0) == 0) V_CopyFile(source, target);
}

void RefreshDefFile() {
  CopyIfThere(TrelkIni().GetSystemDefDataPath(TRELKSYS_PART, 0, 1) + "\\" SVYPARTZUJKN_DEF,
              BinderDefData(SVYPARTZUJKN_DEF));
}

void RefreshJknFiles() {
  CString folder = TrelkIni().GetSystemDefDataPath(TRELKSYS_PART, 1, 0);
  CopyIfThere(folder + "\\" PZDEFJKN_JKN, BinderDefData(PZDEFJKN_JKN));
  CopyIfThere(folder + "\\" PZDEFSW_JKN, BinderDefData(PZDEFSW_JKN));
  CopyIfThere(folder + "\\" PZDEFJKN_JKN, BinderDefData(SVYSYSPZJKN_JKN));
}

}  // namespace

void TrelkSvySysDB::RefreshCheckA() {
  bool exists = false;
  std::vector<bool> found =
      MarkerLines(BinderDefData(SVYSYSPZJKN_JKN),
                  {SJIS("[ATTRSET_LINE]GPS座標（計画）詳細設定"), SJIS("[ATTRSET_LINE]GNSS座標（計画）詳細設定"),
                   SJIS("[ATTRSET_LINE]GPS基線（優先）詳細設定")},
                  exists);
  bool outOfDate = exists && ((!found[0] && !found[1]) || found[2]);
  int version = DefVersion(BinderDefData(SVYPARTZUJKN_DEF), SJIS("//GPSデータ設定定義"), 1, 0);
  if (outOfDate || version < 2) {
    RefreshDefFile();
    RefreshJknFiles();
  }
}

void TrelkSvySysDB::RefreshCheckB() {
  bool exists = false;
  std::vector<bool> found = MarkerLines(
      BinderDefData(SVYSYSPZJKN_JKN),
      {SJIS("[ATTRSET_LINE]観測網（街区点）詳細設定"), SJIS("[ATTRSET_LINE]観測網（水準網）詳細設定")}, exists);
  bool outOfDate = exists && (!found[0] || !found[1]);
  int version = outOfDate ? 0 : DefVersion(BinderDefData(SVYPARTZUJKN_DEF), SJIS("//観測線設定定義"), -1, -1);
  if (outOfDate || version < 3) RefreshDefFile();
}
