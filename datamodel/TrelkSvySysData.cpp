/*
 * Keeps a survey binder's settings and shared objects, and answers questions on numbering, part
 * programs and which parts and points are displayed. InitEx creates the database object, whose
 * Load reads the binder's settings through this object and marks them as loaded, which lets the
 * destructor write the modes back. Numbering requests pass on to the SvyNoNameMgr.
 * ChangePartzuArea follows the references of one part into two lists, in which the display tests
 * then look up parts and points. Part programs and the road library are loaded on first request
 * and kept.
 */
#include "datamodel/TrelkSvySysData.h"

#include <algorithm>

#include "datamodel/SvyNoNameMgr.h"
#include "datamodel/TrelkSvySysDB.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVApp.h"
#include "framelib/CVPartDocument.h"
#include "framelib/Tlk.h"
#include "mfc/CWnd.h"
#include "partdb/PartData.h"
#include "partdb/PartDbMng.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "partdrawing/TSvyPartzuDB.h"
#include "suite/RoadKz.h"
#include "suite/TrelkIni.h"
#include "win32/FileApi.h"
#include "win32/Module.h"
#include "win32/OsPath.h"
#include "win32/Profile.h"
#include "win32/WriteBack.h"
#include "win32/WinUser.h"

IMPLEMENT_DYNAMIC(TrelkSvySysData, TrelkSysData)

void SvyZaDbEventProc(tagSVYZADB_EVT_TYPE type, unsigned short flag, unsigned long address, long user) {
  // TrelkSvySysDB::Load passes the owner as a CObject pointer turned into a long, so it must be
  // turned back into a CObject pointer first; only then can the class be checked and the pointer
  // cast down.
  CObject* obj = reinterpret_cast<CObject*>(user);
  if (obj && obj->IsKindOf(RUNTIME_CLASS(TrelkSvySysData)))
    static_cast<TrelkSvySysData*>(obj)->OnZDbEvent(type, flag, address);
}

TrelkSvySysData* TrelkSvySysData::FromDocument(CVDocument* pDoc) {
  TrelkSysData* sys = pDoc ? pDoc->GetPartSysData() : nullptr;
  return sys && sys->IsKindOf(RUNTIME_CLASS(TrelkSvySysData)) ? static_cast<TrelkSvySysData*>(sys) : nullptr;
}

TrelkSvySysData::TrelkSvySysData() {
  m_zaDspArray.SetSize(0, 100);
  m_partDspArray.SetSize(0, 100);
  m_bNeedRemake = 0;
  m_bZaNeedUndo = 0;
  m_bPickMode = 0;
  // Must be zero before ClearPrgPtr runs, because that closes as many loaders as this count says.
  m_nPrgCnt = 0;
  ClearPrgPtr();
  m_wCommonIdMode = 3;
  m_pNoNameMgr = std::make_unique<SvyNoNameMgr>(this);
  m_pPzSysJkn = std::make_unique<SvyPzSysJkn>();
  TrelkIni ini;
  m_pPzSysJkn->LoadDefFile(ini.GetSystemDefDataPath(GetFileSysNo(), 1, 0) + "\\" SVYPARTZUJKN_DEF);
  m_hRoadKz = nullptr;
  m_hRoadKzModule = nullptr;
  m_nZoomSw = (int)ReadSvySysDBValue(TRUE, "ZoomSw", 0) > 0 ? 1 : 0;
  m_nAllSw = (int)ReadSvySysDBValue(TRUE, "AllSw", 1) > 0 ? 1 : 0;
}

TrelkSvySysData::~TrelkSvySysData() {
  // The library exports its own free function, so the handle has to be released before FreeLibrary
  // unloads that code.
  if (m_hRoadKz && m_hRoadKzModule) {
    auto pfnFree = reinterpret_cast<PFN_ROADKZFREE>(GetProcAddress(m_hRoadKzModule, "ROADKZFREE"));
    if (pfnFree) pfnFree(m_hRoadKz);
    FreeLibrary(m_hRoadKzModule);
  }
  m_hRoadKz = nullptr;
  m_hRoadKzModule = nullptr;

  m_pPzSysJkn.reset();

  // Only settings that were read from the binder go back: a binder whose database never
  // opened keeps the modes it had.
  if (m_bSettingsLoaded) {
    CString s;
    s.Format("%0u", (unsigned)m_wCommonIdMode);
    // The common mode also goes to the system settings because Load takes a new binder's mode from
    // there; the pick mode below goes to the binder alone.
    WriteSvySysDBValue(TRUE, "IDMODE", s);
    WriteSvySysDBValue(FALSE, "IDMODE", s);
    s.Format("%0d", m_bPickMode ? 1 : 0);
    WriteSvySysDBValue(FALSE, "PICKMODE", s);
  }

  ClearPrgPtr();

  m_pPartzuDB.reset();
  m_pNoNameMgr.reset();

  // These two switches are written whether or not a binder was loaded, since the constructor read
  // them from the system settings.
  CString s;
  s.Format("%0u", (unsigned)m_nZoomSw);
  WriteSvySysDBValue(TRUE, "ZoomSw", s);
  s.Format("%0u", (unsigned)m_nAllSw);
  WriteSvySysDBValue(TRUE, "AllSw", s);
}

// ---------------------------------------------------------------------------
// creation

int TrelkSvySysData::InitEx() {
  // the base owns its database object
  delete m_pSysDB;
  // GetZaDBHandle finds the database through this member. When Load fails, the new object stays
  // here, but m_pPartzuDB is not created.
  m_pSysDB = new TrelkSvySysDB(this);
  if (!m_pSysDB->Load()) return 0;
  m_pPartzuDB = std::make_unique<TSvyPartzuDB>(this);
  return 1;
}

// ---------------------------------------------------------------------------
// settings files

WORD TrelkSvySysData::GetFileSysNo() const {
  // A system number of zero falls back to the application's part system and, without an
  // application, to TRELKSYS_PART.
  if (m_wSysNo) return m_wSysNo;
  CVApp* app = TlkGetApp();
  return app ? (WORD)app->GetPartSysNo() : (WORD)TRELKSYS_PART;
}

// Asking for the folder also creates it. nFlag selects only among the system folders: the binder's
// settings file and numbering file pass 0 and 1 but get the same folder.
CString TrelkSvySysData::GetSvyDefDataFolder(BOOL bSystem, int nFlag) const {
  TrelkIni ini;
  CString folder =
      bSystem ? ini.GetSystemDefDataPath(GetFileSysNo(), nFlag, 0) : ini.GetBinderSystemDefDataPath(GetFileSysNo());
  // without a binder there is no binder folder to make
  if (bSystem || HasBinder()) TrelkIni::CreateDir(folder);
  return folder;
}

CString TrelkSvySysData::GetSvySysDBIniFileName(BOOL bSystem) const {
  return GetSvyDefDataFolder(bSystem, 0) + "\\" SVYSYSDB_INI;
}

CString TrelkSvySysData::GetSvyNoNameFileName(BOOL bSystem) const {
  return GetSvyDefDataFolder(bSystem, 1) + "\\" SVYNONAME_INF;
}

CString TrelkSvySysData::GetSvySysPzJknFileName() const { return GetSvyDefDataFolder(FALSE, 0) + "\\" SVYSYSPZJKN_JKN; }

UINT TrelkSvySysData::ReadSvySysDBValue(BOOL bSystem, const char* pszKey, int nDefault) const {
  if (!bSystem && !HasBinder()) return (UINT)nDefault;
  CString path = GetSvySysDBIniFileName(bSystem);
  // a settings file without any section is no settings file: its values are the defaults
  char names[4];
  // Four bytes are enough, as only a count above zero matters: a longer list of names is cut short
  // and the call returns the buffer size less two, here 2.
  bool parsed = GetPrivateProfileSectionNames(names, sizeof names, path) > 0;
  if (!svy::NoteFileRead(svy::ToOsPath(path), parsed, "設定の区分がありません")) return (UINT)nDefault;
  return GetPrivateProfileInt(SVYSYSDB_SECTION, pszKey, nDefault, path);
}

// A write without a binder, or to a file that MayWriteBack refuses, is dropped, and the caller is
// not told.
void TrelkSvySysData::WriteSvySysDBValue(BOOL bSystem, const char* pszKey, const char* pszValue) const {
  if (!bSystem && !HasBinder()) return;
  CString path = GetSvySysDBIniFileName(bSystem);
  if (!svy::MayWriteBack(svy::ToOsPath(path))) return;
  WritePrivateProfileString(SVYSYSDB_SECTION, pszKey, pszValue, path);
}

// ---------------------------------------------------------------------------
// accessors and switches

void* TrelkSvySysData::GetZaDBHandle() const {
  auto* db = dynamic_cast<TrelkSvySysDB*>(m_pSysDB);
  return db ? db->GetZaDBHandle() : nullptr;
}

// Any missing link on the way from the application to the part document's sub data gives null, so
// callers must test the result.
CVSvyObjMap* TrelkSvySysData::_GetObjMap(WORD wKind) {
  CVApp* app = TlkGetApp();
  auto* doc = dynamic_cast<CVSvyPartDocument*>(app ? app->GetCurPartDocument() : nullptr);
  auto* sub = doc ? dynamic_cast<CVTamrelSubData*>(doc->GetSubData()) : nullptr;
  return sub ? sub->GetObjMap(0, wKind) : nullptr;
}

void TrelkSvySysData::SavePzSysJkn() {
  if (!m_pPzSysJkn) return;
  CString path = GetSvySysPzJknFileName();
  // Conditions that never read the binder's file, or could not, hold only the
  // definition's defaults: writing them would wipe the choices saved in it.
  if (!svy::MayWriteBack(svy::ToOsPath(path))) return;
  m_pPzSysJkn->SaveJkn(path);
}

// Changes the mode in memory and tells the main frame; the settings files receive it only in the
// destructor.
void TrelkSvySysData::SetCommonIdMode(WORD wMode) {
  m_wCommonIdMode = wMode;
  if (CVSvyFrameWnd* frame = SvyGetMainFrame()) frame->OnChangeNoNameMode(wMode);
}

// Unlike the common mode, this choice is written at once, and to the system settings as well on
// request, where the next new binder picks it up.
void TrelkSvySysData::SetAllowNewZaOnPick(int bAllow, int bAlsoSystem) {
  m_bPickMode = bAllow;
  CString s;
  s.Format("%0d", bAllow ? 1 : 0);
  WriteSvySysDBValue(FALSE, "PICKMODE", s);
  if (bAlsoSystem) WriteSvySysDBValue(TRUE, "PICKMODE", s);
}

int TrelkSvySysData::IsDrawPhotoMark() const { return SvyGetMainFrame() ? CVSvyFrameWnd::IsDrawPhotoMark() : 0; }

void TrelkSvySysData::SetDrawPhotoMark(int bOn) {
  if (SvyGetMainFrame()) CVSvyFrameWnd::SetDrawPhotoMark(bOn);
}

void TrelkSvySysData::SetPartDspSw() {
  CWnd* main = TlkGetMainWnd();
  // Posted rather than sent, so this returns before the main window has handled the command.
  if (main && main->GetSafeHwnd()) main->PostMessage(WM_COMMAND, ID_SVY_PART_DSPSW, 0);
}

// ---------------------------------------------------------------------------
// numbering

WORD TrelkSvySysData::PartGetIdMode(WORD wPrgNo) {
  return m_pNoNameMgr ? m_pNoNameMgr->PrgGetIdMode(wPrgNo) : TrelkSysData::PartGetIdMode(wPrgNo);
}

ULONG TrelkSvySysData::PartGenerateNextNo(WORD wPrgNo) {
  return m_pNoNameMgr ? m_pNoNameMgr->PrgGenerateNextNo(wPrgNo) : 0;
}

CString TrelkSvySysData::PartGenerateNextName(WORD wPrgNo, ULONG ulNo) {
  return m_pNoNameMgr ? m_pNoNameMgr->PrgGenerateNextName(wPrgNo, ulNo) : CString();
}

CString TrelkSvySysData::PartGenerateNextNameEx(WORD wPrgNo, WORD wNamePrgNo, ULONG ulNo) {
  return m_pNoNameMgr ? m_pNoNameMgr->PrgGenerateNextNameEx(wPrgNo, wNamePrgNo, ulNo) : CString();
}

// A result of 1 means that the number was handed to the manager, not that a rule changed.
int TrelkSvySysData::PartUpdateNextNo(WORD wPrgNo, ULONG ulNo) {
  if (!m_pNoNameMgr) return 0;
  m_pNoNameMgr->PrgUpdateNextNo(wPrgNo, ulNo);
  return 1;
}

int TrelkSvySysData::PartUpdateNextName(WORD wPrgNo, const char* pszName) {
  if (!m_pNoNameMgr) return 0;
  m_pNoNameMgr->PrgUpdateNextName(wPrgNo, pszName);
  return 1;
}

WORD TrelkSvySysData::ZaGetIdMode(int nKind) {
  return m_pNoNameMgr ? m_pNoNameMgr->ZaGetIdMode(nKind) : m_wCommonIdMode;
}

ULONG TrelkSvySysData::ZaGenerateNextNo(int nKind) { return m_pNoNameMgr ? m_pNoNameMgr->ZaGenerateNextNo(nKind) : 0; }

CString TrelkSvySysData::ZaGenerateNextName(int nKind, ULONG ulNo) {
  return m_pNoNameMgr ? m_pNoNameMgr->ZaGenerateNextName(nKind, ulNo) : CString();
}

void TrelkSvySysData::ZaUpdateNextNo(int nKind, ULONG ulNo) {
  if (m_pNoNameMgr) m_pNoNameMgr->ZaUpdateNextNo(nKind, ulNo);
}

void TrelkSvySysData::ZaUpdateNextName(int nKind, const char* pszName) {
  if (m_pNoNameMgr) m_pNoNameMgr->ZaUpdateNextName(nKind, pszName);
}

// ---------------------------------------------------------------------------
// part programs

CVPartPrg* TrelkSvySysData::GetPartProgram(WORD wPrgNo) {
  CVApp* app = TlkGetApp();
  auto* doc = dynamic_cast<CVPartDocument*>(app ? app->GetCurPartDocument() : nullptr);
  if (!doc) return nullptr;
  // A program already loaded is returned from its slot, so each number is loaded once until
  // ClearPrgPtr.
  for (int i = 0; i < m_nPrgCnt; ++i)
    if (m_wPrgNo[i] == wPrgNo) return m_prgLoaders[i].PartPrgPtr();
  // The last slot is never filled: at most SVY_PRGLOADER_MAX - 1 programs are held, and a further
  // one gives null.
  if (m_nPrgCnt >= SVY_PRGLOADER_MAX - 1) return nullptr;
  CVPartPrgLoader& loader = m_prgLoaders[m_nPrgCnt];
  if (!loader.Load(doc, wPrgNo)) return nullptr;
  // Number and count are set only after a successful load, so a failed one leaves the slot free
  // for the next request.
  m_wPrgNo[m_nPrgCnt++] = wPrgNo;
  return loader.PartPrgPtr();
}

void TrelkSvySysData::ClearPrgPtr() {
  for (int i = 0; i < m_nPrgCnt; ++i) m_prgLoaders[i].Close();
  m_nPrgCnt = 0;
  std::fill(m_wPrgNo, m_wPrgNo + SVY_PRGLOADER_MAX, (WORD)0);
}

void* TrelkSvySysData::GetRoadKzDBHandle() {
  if (m_hRoadKz) return m_hRoadKz;
  HMODULE h = LoadLibrary(ROADKZ_LIBNAME);
  if (!h) return nullptr;
  if (auto pfnCreate = reinterpret_cast<PFN_ROADKZCREATE>(GetProcAddress(h, "ROADKZCREATE"))) {
    CVApp* app = TlkGetApp();
    TrelkIni ini;
    m_hRoadKz = pfnCreate(app ? app->GetCurPartDocument() : nullptr, ini.GetSystemDefDataPath(GetFileSysNo(), 0, 0),
                          ini.GetSystemDefDataPath(GetFileSysNo(), 1, 0));
    // The module is kept only together with a handle, as the destructor needs both. Otherwise the
    // library is unloaded below and the next call tries again.
    if (m_hRoadKz) {
      m_hRoadKzModule = h;
      return m_hRoadKz;
    }
  }
  FreeLibrary(h);
  m_hRoadKzModule = nullptr;
  return nullptr;
}

int TrelkSvySysData::IsRoadPartNo(ULONG ulPart) const {
  if (!m_hPartDB) return FALSE;
  WORD prg = 0;
  // The database call reports success as 0; a part it cannot find a program for counts as no road
  // part.
  if (PartDB_GetDBNoFromRecNo(m_hPartDB, ulPart, prg) != 0) return FALSE;
  return IsRoadPrgNo(prg);
}

// ---------------------------------------------------------------------------
// code tests

int TrelkSvySysData::IsSvyZaCode(ULONG ulCode) {
  // Bits 20 to 23 must be exactly 4, and all bits of one of the two patterns must be set. So
  // 0x460301 and 0x2460300 pass, 0x460300 has neither pattern in full, and 0x560301 already fails
  // here.
  if ((ulCode & 0xF00000) != 0x400000) return FALSE;
  return (ulCode & 0x460301) == 0x460301 || (ulCode & 0x2460300) == 0x2460300;
}

// The kinds can overlap: 0x2460301 passes for both 1 and 2, while 0x2460309 passes for 1 only. Any
// other kind gives FALSE.
int TrelkSvySysData::IsSvyZaCodeSp(ULONG ulCode, WORD wKind) {
  if (wKind == 1) return (ulCode & 0x2460300) == 0x2460300;
  if (wKind == 2) return (ulCode & 0x2460309) != 0x2460309 && (ulCode & 0x460301) == 0x460301;
  return FALSE;
}

int TrelkSvySysData::IsSvyPartCode(ULONG ulCode) {
  // Bits 16 to 19 must be neither D nor F, and bit 27 must be set: 0x80E0000 passes, 0x80D0000 and
  // 0xE0000 do not.
  ULONG nib = ulCode & 0xF0000;
  return nib != 0xD0000 && nib != 0xF0000 && (ulCode & 0x8000000) != 0;
}

// ---------------------------------------------------------------------------
// display filter

int TrelkSvySysData::ChangePartzuArea(CVDocument* pDoc, int nMode, ULONG ulPart) {
  // The lists are rebuilt before the base class changes the area, so display tests made from there
  // see the new part. With part 0 or 0xFFFFFFFF both lists stay empty, which the tests take as no
  // filter.
  m_zaDspArray.RemoveAll();
  m_partDspArray.RemoveAll();
  int depth = 0;
  SetDspArray(ulPart, depth);
  return TrelkSysData::ChangePartzuArea(pDoc, nMode, ulPart);
}

namespace {
bool Holds(const CDWordArray& a, DWORD v) {
  for (INT_PTR i = 0; i < a.GetSize(); ++i)
    if (a[i] == v) return true;
  return false;
}
}  // namespace

void TrelkSvySysData::SetDspArray(ULONG ulPart, int& nDepth) {
  if (ulPart == 0 || ulPart == 0xFFFFFFFF) return;
  // Listed before its record is read, so the part stays displayed even when the read fails, and a
  // reference back to it is found in the list.
  m_partDspArray.Add(ulPart);
  if (!m_hPartDB) return;
  WORD prg = ToPrgNo(ulPart);
  PartData data;
  if (PartDB_Get(m_hPartDB, prg, ulPart, data, 0) != 0) return;
  for (int r = 0; r < data.GetRecTypeNum(); ++r) {
    bool fix = data.GetRecType(r) == PARTRT_FIX;
    // A fixed record is treated as a single row, so one loop serves both record types.
    int rows = fix ? 1 : data.GetRepCnt(r);
    for (int f = 0; f < data.GetFieldNum(r); ++f) {
      DWORD code = data.GetFieldCode(r, f);
      bool za = IsSvyZaCode(code);
      bool part = !za && IsFieldCodePartAddr(code);
      if (!za && !part) continue;
      for (int i = 0; i < rows; ++i) {
        DWORD v = 0;
        if (!(fix ? data.GetFixFieldData(r, code, v) : data.GetRepFieldData(r, i, code, v))) continue;
        if (za) {
          m_zaDspArray.Add(v);
          continue;
        }
        // The depth is shared by the whole walk, so each step up needs its step down, or later
        // fields would seem deeper. If A refers to B and B to C, B is entered at depth 1; C comes
        // at depth 2 and is entered only when B, the referring part, is of program 301.
        ++nDepth;
        // Past the direct references only parts of program 301 are followed, and a part
        // already in the list is not entered again there, so parts that refer to one
        // another end the walk.
        if (nDepth < 2 || (prg == 301 && !Holds(m_partDspArray, v))) SetDspArray(v, nDepth);
        --nDepth;
      }
    }
  }
}

int TrelkSvySysData::IsThisDispPartNo(ULONG ulPart) const {
  if (m_nAllSw || m_partDspArray.GetSize() == 0) return TRUE;
  return Holds(m_partDspArray, ulPart);
}

int TrelkSvySysData::IsThisDispZahyouNo(ULONG ulAddr) const {
  // Tests the part list, not the point list, for being empty: when the chosen part and those
  // followed from it refer to no points, every point is hidden instead of shown.
  if (m_nAllSw || m_partDspArray.GetSize() == 0) return TRUE;
  return Holds(m_zaDspArray, ulAddr);
}
