/*
 * Keeps a cabinet's document records in memory and in one binary table file, beside the data files
 * they describe. Load must succeed first, since the methods that read or change records test
 * m_loaded. A change is made in m_docs, written whole by Save, and taken back if the write fails;
 * only after a good write is the main window told through Post. Actions run as BeginAction,
 * DoAction, EndAction, with m_action holding the code in between, and DoAction logs its runs in a
 * list shared by all tables.
 */
#include "suite/PelorinDocTable.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "gdi/GdiDevice.h"
#include "gdi/WinGdi.h"
#include "mfc/CWnd.h"
#include "ole/COleDateTime.h"
#include "suite/DocPropertyDlg.h"
#include "suite/DocThumbnail.h"
#include "suite/TrelkIni.h"
#include "win32/AtomicFile.h"
#include "win32/FileApi.h"
#include "win32/LeBytes.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"
#include "win32/Responder.h"

// Both records go through the same field list, so entry i of each pair of vectors is the same
// field. A field added to INFO::Fields is compared without a change here, provided it is a
// COleVariant, a CString or converts to DWORD.
bool operator==(const VDocTable::INFO& a, const VDocTable::INFO& b) {
  bool same = true;
  // both records' fields through the one field list, then compared kind by kind
  std::vector<const COleVariant*> va, vb;
  std::vector<const CString*> sa, sb;
  std::vector<DWORD> da, db;
  auto collect = [](std::vector<const COleVariant*>& v, std::vector<const CString*>& s, std::vector<DWORD>& d) {
    return [&](auto& field) {
      using T = std::decay_t<decltype(field)>;
      if constexpr (std::is_same_v<T, COleVariant>) v.push_back(&field);
      else if constexpr (std::is_same_v<T, CString>) s.push_back(&field);
      else d.push_back(field);
    };
  };
  VDocTable::INFO::Fields(a, collect(va, sa, da));
  VDocTable::INFO::Fields(b, collect(vb, sb, db));
  for (size_t i = 0; i < va.size() && same; ++i) same = *va[i] == *vb[i];
  for (size_t i = 0; i < sa.size() && same; ++i) same = *sa[i] == *sb[i];
  return same && da == db;
}

namespace {

// Writes the values of the table file; Reader must take them back in the same order and widths.
class Writer : public svy::LeWriter<std::string> {
 public:
  // The base class is constructed before m_b, so at this point it may bind the reference but not
  // write through it.
  Writer() : svy::LeWriter<std::string>(m_b) {}
  bool Text(const CString& s) {
    // The length is stored in 16 bits before the bytes, without a terminator. A text that is too
    // long writes nothing at all.
    if (s.GetLength() > PELORIN_MAXTEXT) return false;
    U16(WORD(s.GetLength()));
    Bytes((const char*)s, (size_t)s.GetLength());
    return true;
  }
  // A variant is stored as its 16-bit type and then its value; VT_EMPTY has no value. A type not
  // listed here cannot be stored and makes ToBytes give an empty string.
  bool Variant(const VARIANT& v) {
    switch (v.vt) {
      case VT_EMPTY: U16(VT_EMPTY); return true;
      case VT_I4:
        U16(VT_I4);
        U32(DWORD(v.lVal));
        return true;
      case VT_R8:
        U16(VT_R8);
        F64(v.dblVal);
        return true;
      case VT_DATE:
        U16(VT_DATE);
        F64(v.date);
        return true;
      case VT_BSTR: U16(VT_BSTR); return Text(COleVariant(v).GetString());
      default: return false;
    }
  }
  std::string m_b;
};

// The counterpart of Writer. A bad length or type marks the reader as failed through Bad, which
// the Ok tests in FromBytes then see.
class Reader : public svy::LeReader {
 public:
  explicit Reader(const std::string& b) : svy::LeReader(b) {}
  double F64() { return F64Bits(); }
  bool Text(CString& s) {
    WORD n = U16();
    if (n > PELORIN_MAXTEXT) return Bad();
    const BYTE* b = Take(n);
    if (!Ok()) return false;
    s = n ? CString((const char*)b, n) : CString();
    return true;
  }
  bool Variant(COleVariant& v) {
    WORD vt = U16();
    v.Clear();
    switch (vt) {
      case VT_EMPTY: return Ok();
      case VT_I4: v = (LONG)U32(); return Ok();
      case VT_R8: v = F64(); return Ok();
      case VT_DATE: {
        double d = F64();
        // Going through COleDateTime keeps the type VT_DATE; assigning the plain double would make
        // it VT_R8, and the table would not write back the same bytes.
        v = COleDateTime(d);
        return Ok();
      }
      case VT_BSTR: {
        CString s;
        if (!Text(s)) return false;
        v = s;
        return true;
      }
      default: return Bad();
    }
  }
  bool Bad() {
    Fail();
    return false;
  }
};

// Reads a number from the integer types callers pass. Other types count as 0, a number FromBytes
// accepts for no record.
LONG AsLong(const VARIANT& v) {
  switch (v.vt) {
    case VT_I4: return v.lVal;
    case VT_UI4: return (LONG)v.ulVal;
    case VT_I2: return v.iVal;
    default: return 0;
  }
}

// One list for the whole process, so GetActions and ClearActions concern the actions of every
// cabinet, not of one table.
std::vector<PelorinDocTable::ACTION>& Actions() {
  static std::vector<PelorinDocTable::ACTION> s_actions;
  return s_actions;
}

// A base name the cabinet may keep as a data file: whole characters, no folder part (a
// trail byte 0x5C is no separator), no drive or stream, nothing that JoinUnder refuses.
bool IsBaseName(const CString& name) {
  // The folder given to JoinUnder is only a probe: a name passes when joining leaves it exactly as
  // it was.
  std::string s((const char*)name), out;
  return !s.empty() && svy::IsCp932Text(s) && svy::ModulePathFileName(s.c_str()) == s &&
         s.find(':') == std::string::npos && svy::JoinUnder("C:\\cab", s.c_str(), out) && out == "C:\\cab\\" + s;
}

}  // namespace

PelorinDocTable::PelorinDocTable(int nCabinetNo) : m_cabNo(nCabinetNo) {}

CString PelorinDocTable::GetFolder() const {
  TrelkIni ini;
  return ini.GetDocFilePath(ini.GetBinderPath(), (UINT)m_cabNo);
}

CString PelorinDocTable::GetTableFile() const { return GetFolder() + "\\" + PELORINDOC_TABLEFILE; }

BOOL PelorinDocTable::Load() {
  m_loaded = false;
  // Only cabinet numbers from 1 to 99999 are taken.
  if (m_cabNo <= 0 || m_cabNo > 99999) return FALSE;
  std::string os = svy::ToOsPath(GetTableFile());
  std::error_code ec;
  if (!std::filesystem::exists(os, ec)) {
    // A cabinet without a table file starts empty, with its first document to be number 1. The
    // file itself appears with the first Save.
    m_docs.clear();
    m_nextNo = 1;
    m_loaded = true;
    return TRUE;
  }
  std::string bytes;
  if (!svy::ReadWholeFile(os, bytes) || !FromBytes(bytes)) return FALSE;
  m_loaded = true;
  return TRUE;
}

// The layout is tag, version, cabinet number, cabinet name, next document number, record count,
// then each record's fields in the order of INFO::Fields. Changing that order changes the file
// format.
std::string PelorinDocTable::ToBytes() const {
  Writer w;
  w.U32(PELORINDOC_TAG);
  w.U16(PELORINDOC_VERSION);
  w.U32(DWORD(m_cabNo));
  w.Text(m_name);
  w.U32(m_nextNo);
  w.U32(DWORD(m_docs.size()));
  bool ok = true;
  for (const INFO& r : m_docs) {
    INFO::Fields(r, [&](auto& f) {
      using T = std::decay_t<decltype(f)>;
      // The write stands before "&& ok" so that it runs even after an earlier field has failed.
      if constexpr (std::is_same_v<T, COleVariant>) ok = w.Variant(f) && ok;
      else if constexpr (std::is_same_v<T, CString>) ok = w.Text(f) && ok;
      else w.U32(f);
    });
  }
  // Even a table without documents has its header, so an empty string can only mean failure; Save
  // tests for it.
  return ok ? w.m_b : std::string();
}

// Takes the bytes completely or not at all: everything is read into locals, and the members change
// only after the last check, so a refused file leaves the table as it was.
BOOL PelorinDocTable::FromBytes(const std::string& bytes) {
  Reader r(bytes);
  if (r.U32() != PELORINDOC_TAG || r.U16() != PELORINDOC_VERSION || (LONG)r.U32() != m_cabNo) return FALSE;
  CString name;
  if (!r.Text(name)) return FALSE;
  DWORD next = r.U32();
  DWORD n = r.U32();
  // The count is checked before the loop, so a damaged one cannot ask for an endless number of
  // records.
  if (!r.Ok() || n > PELORIN_MAXDOCS) return FALSE;
  std::vector<INFO> docs;
  for (DWORD i = 0; i < n && r.Ok(); ++i) {
    INFO info;
    INFO::Fields(info, [&](auto& f) {
      using T = std::decay_t<decltype(f)>;
      if constexpr (std::is_same_v<T, COleVariant>) r.Variant(f);
      else if constexpr (std::is_same_v<T, CString>) r.Text(f);
      else f = r.U32();
    });
    if (!r.Ok()) return FALSE;
    // a record must be of this cabinet, keyed by a number, and keep a base name
    LONG no = AsLong(info.varDocNo);
    // Numbers must lie below the next free one, or AddDoc would later give a number already in
    // use. With next = 5, records 1 to 4 are possible.
    if (info.varDocNo.vt != VT_I4 || no <= 0 || (DWORD)no >= next || AsLong(info.varCabinetNo) != m_cabNo ||
        !IsBaseName(info.strFileName))
      return FALSE;
    // Document numbers must be unique, because Find stops at the first match.
    for (const INFO& o : docs)
      if (o.varDocNo == info.varDocNo) return FALSE;
    docs.push_back(std::move(info));
  }
  // Bytes left over after the last record make the file invalid.
  if (!r.Done()) return FALSE;
  // only a table in the form this writer gives: one taken writes back the same bytes
  PelorinDocTable check(m_cabNo);
  check.m_name = name;
  check.m_nextNo = next;
  check.m_docs = docs;
  if (check.ToBytes() != bytes) return FALSE;
  m_name = name;
  m_nextNo = next;
  m_docs = std::move(docs);
  return TRUE;
}

BOOL PelorinDocTable::Save() const {
  std::string bytes = ToBytes();
  // The bytes are made before the folder or file is touched, so a table that cannot be written
  // leaves the old file alone.
  if (bytes.empty() || !TrelkIni::CreateDir(GetFolder())) return FALSE;
  return svy::WriteWholeFile(svy::ToOsPath(GetTableFile()), bytes) ? TRUE : FALSE;
}

// The message is posted, not sent, so the caller does not wait for the window to handle it.
// Without a main window the event is dropped.
void PelorinDocTable::Post(DWORD docNo, int kind) const {
  CWnd* main = AfxGetMainWnd();
  if (main && main->GetSafeHwnd()) PostMessage(main->GetSafeHwnd(), WM_VMSG_DOCTBLEVENT, docNo, kind);
}

// Gives the position in m_docs, or -1. The position holds only until a record is added or removed.
int PelorinDocTable::Find(const VARIANT& docNo) const {
  LONG no = AsLong(docNo);
  for (size_t i = 0; i < m_docs.size(); ++i)
    if (AsLong(m_docs[i].varDocNo) == no) return (int)i;
  return -1;
}

BOOL PelorinDocTable::ReadCabInfo(CABINFO* pInfo) const {
  if (!m_loaded) return FALSE;
  // A null pointer only asks whether the table is loaded.
  if (!pInfo) return TRUE;
  // A cabinet number already filled in must be this cabinet's; an empty one accepts whichever
  // cabinet this is.
  if (pInfo->varCabinetNo.vt != VT_EMPTY && AsLong(pInfo->varCabinetNo) != m_cabNo) return FALSE;
  pInfo->varCabinetNo = (LONG)m_cabNo;
  pInfo->strCabName = m_name;
  pInfo->strFolder = GetFolder();
  pInfo->varDocCount = (LONG)m_docs.size();
  return TRUE;
}

BOOL PelorinDocTable::ReadDocInfo(const VARIANT& docNo, INFO& info) const {
  int i = m_loaded ? Find(docNo) : -1;
  if (i < 0) return FALSE;
  info = m_docs[i];
  return TRUE;
}

// Replaces a record's contents but not its identity: cabinet number, document number and file name
// are kept from the stored record, whatever info says, so the record stays tied to its data file.
BOOL PelorinDocTable::WriteDocInfo(const VARIANT& docNo, const INFO& info) {
  int i = m_loaded ? Find(docNo) : -1;
  if (i < 0) return FALSE;
  INFO r = info;
  r.varCabinetNo = m_docs[i].varCabinetNo;
  r.varDocNo = m_docs[i].varDocNo;
  r.strFileName = m_docs[i].strFileName;
  // After the swap r holds the old record, so swapping again undoes the change when Save fails.
  std::swap(m_docs[i], r);
  if (!Save()) {
    std::swap(m_docs[i], r);
    return FALSE;
  }
  Post((DWORD)AsLong(docNo), DOCTBLE_VENT_UPDATE);
  return TRUE;
}

BOOL PelorinDocTable::GetDocNoList(const VARIANT& cabinetNo, std::vector<DWORD>& list, int) const {
  if (!m_loaded || AsLong(cabinetNo) != m_cabNo) return FALSE;
  // Numbers are appended; what the caller already has in the list stays.
  for (const INFO& r : m_docs) list.push_back((DWORD)AsLong(r.varDocNo));
  return TRUE;
}

// Builds the path of the data file from the record's name, checking the name again at the point of
// use. TRUE does not mean that the file exists.
BOOL PelorinDocTable::GetDataFilePath(const VARIANT& docNo, CString& path) const {
  int i = m_loaded ? Find(docNo) : -1;
  if (i < 0 || !IsBaseName(m_docs[i].strFileName)) return FALSE;
  std::string out;
  if (!svy::JoinUnder(GetFolder(), m_docs[i].strFileName, out)) return FALSE;
  path = CString(out);
  return TRUE;
}

BOOL PelorinDocTable::ShowDocProperty(INFO& info, CWnd* pParent) const {
  DocPropertyDlg dlg(info, pParent);
  return dlg.Run();
}

HGLOBAL PelorinDocTable::GetThumbnail(const VARIANT& docNo) const {
  CString path;
  return GetDataFilePath(docNo, path) ? MakeDocThumbnail(svy::ToOsPath(path)) : nullptr;
}

int PelorinDocTable::GetDocFileState(const VARIANT& docNo) {
  int i = m_loaded ? Find(docNo) : -1;
  if (i < 0) return 0;
  // The file bit is never taken from the record: it is cleared here and set again only if the data
  // file is on the disk now.
  int state = AsLong(m_docs[i].varState) & ~(int)DOCSTATE_FILE;
  CString path;
  std::error_code ec;
  if (GetDataFilePath(docNo, path) && std::filesystem::is_regular_file(svy::ToOsPath(path), ec)) state |= DOCSTATE_FILE;
  return state;
}

namespace {
// Copies a file's size and modification time into its record. If the file cannot be read the size
// becomes 0 while the old date stays.
void StampFile(VDocTable::INFO& r, const std::string& os) {
  std::error_code ec;
  auto size = std::filesystem::file_size(os, ec);
  r.varFileSize = ec ? 0.0 : (double)size;
  struct stat st;
  if (stat(os.c_str(), &st) == 0) r.varUpdDate = COleDateTime((time_t)st.st_mtime);
}
}  // namespace

// Copies a file into the cabinet folder and gives it a record, returning the new document number,
// or 0 when nothing was added. The name and the existing records are checked before the copy is
// made.
DWORD PelorinDocTable::AddDoc(LPCSTR sourcePath, LPCSTR title, DWORD state) {
  if (!m_loaded || !sourcePath || m_docs.size() >= PELORIN_MAXDOCS) return 0;
  CString name(svy::ModulePathFileName(sourcePath));
  std::string target;
  if (!IsBaseName(name) || !svy::JoinUnder(GetFolder(), name, target) || !TrelkIni::CreateDir(GetFolder())) return 0;
  // Names are compared without regard to case, so "A.dat" is refused when "a.dat" has a record.
  for (const INFO& r : m_docs)
    if (svy::MbcsCompareNoCase((const char*)r.strFileName, (const char*)name) == 0) return 0;
  // TRUE makes the copy fail if the target exists. A file without a record is therefore not
  // overwritten, and the DeleteFile below can only remove the copy made here.
  if (!CopyFile(sourcePath, target.c_str(), TRUE)) return 0;
  INFO r;
  r.varCabinetNo = (LONG)m_cabNo;
  r.strCabName = m_name;
  r.strFileName = name;
  r.varDocNo = (LONG)m_nextNo;
  r.strTitle = title && *title ? CString(title) : name;
  // The file bit is not stored, since GetDocFileState works it out from the disk.
  r.varState = (LONG)(state & ~DOCSTATE_FILE);
  r.varBinderNo = (LONG)0;
  r.varRegDate = COleDateTime::GetCurrentTime();
  r.varPageCount = (LONG)1;
  StampFile(r, svy::ToOsPath(target.c_str()));
  const DWORD no = m_nextNo;
  m_docs.push_back(r);
  ++m_nextNo;
  if (!Save()) {
    // Undoes all three steps, record, number and copied file, so a failed add leaves no trace and
    // the number can be used again.
    m_docs.pop_back();
    --m_nextNo;
    DeleteFile(target.c_str());
    return 0;
  }
  Post(no, DOCTBLE_VENT_ADD);
  return no;
}

// Takes away the record only; the data file stays in the folder, unlike with DOCACTION_DELETE.
BOOL PelorinDocTable::RemoveDoc(const VARIANT& docNo) {
  int i = m_loaded ? Find(docNo) : -1;
  if (i < 0) return FALSE;
  INFO r = m_docs[i];
  m_docs.erase(m_docs.begin() + i);
  if (!Save()) {
    // Put back at the same position, so the order of the list is unchanged.
    m_docs.insert(m_docs.begin() + i, r);
    return FALSE;
  }
  Post((DWORD)AsLong(docNo), DOCTBLE_VENT_REMOVE);
  return TRUE;
}

// Brings sizes and dates up to date with the data files of one binder. It adds and removes no
// records.
BOOL PelorinDocTable::RebuildDocList(const VARIANT& cabinetNo, const VARIANT& binderNo) {
  if (!m_loaded || AsLong(cabinetNo) != m_cabNo) return FALSE;
  std::vector<DWORD> changed;
  std::vector<INFO> before = m_docs;
  for (INFO& r : m_docs) {
    // another binder's documents are that binder's to rebuild
    if (AsLong(r.varBinderNo) != AsLong(binderNo)) continue;
    CString path;
    if (!GetDataFilePath(r.varDocNo, path)) continue;
    INFO was = r;
    StampFile(r, svy::ToOsPath(path));
    // Only records that really differ count as changed, so an unchanged binder causes neither a
    // write nor a message.
    if (!(was == r)) changed.push_back((DWORD)AsLong(r.varDocNo));
  }
  if (changed.empty()) return TRUE;
  if (!Save()) {
    // One Save covers all changed records, so on failure the whole list goes back to its former
    // state.
    m_docs = std::move(before);
    return FALSE;
  }
  for (DWORD no : changed) Post(no, DOCTBLE_VENT_UPDATE);
  return TRUE;
}

// ------------------------------------------------------------------ actions

BOOL PelorinDocTable::IsActionAvailable(int nCode) const {
  return m_loaded && (nCode == DOCACTION_DELETE || nCode == DOCACTION_PRINT || nCode == DOCACTION_PREVIEW ||
                      nCode == DOCACTION_PLOT);
}

BOOL PelorinDocTable::BeginAction(int nCode, const std::vector<DWORD>& docNos) {
  // One action at a time: while m_action is set, another start is refused until EndAction clears
  // it.
  if (!IsActionAvailable(nCode) || docNos.empty() || m_action) return FALSE;
  // One unknown document number refuses the whole action before anything has begun.
  for (DWORD no : docNos)
    if (Find(COleVariant((LONG)no)) < 0) return FALSE;
  m_action = nCode;
  return TRUE;
}

namespace {

// One page a document: its title, file name and dates, on A4.
bool PrintSheets(const std::vector<VDocTable::INFO>& docs, const std::string& osPdf) {
  HDC dc = svy::CreatePdfDC(osPdf, 210.0, 297.0, 300);
  if (!dc) return false;
  DOCINFOA di{};
  di.cbSize = sizeof di;
  di.lpszDocName = "cabinet";
  // After the first failing call no further page is made, but the device context is still deleted
  // below.
  bool ok = StartDoc(dc, &di) > 0;
  for (const auto& r : docs) {
    if (!ok) break;
    ok = StartPage(dc) > 0;
    CString lines[] = {r.strTitle, r.strFileName, COleDateTime(r.varUpdDate).Format("%Y/%m/%d %H:%M")};
    // The three lines stand at y = 300, 450 and 600.
    int y = 300;
    for (const CString& s : lines) {
      TextOut(dc, 300, y, s, s.GetLength());
      y += 150;
    }
    ok = ok && EndPage(dc) > 0;
  }
  ok = ok && EndDoc(dc) > 0;
  DeleteDC(dc);
  return ok;
}

}  // namespace

// Needs a BeginAction with the same code. Delete handles each document on its own, so FALSE can
// mean that some were deleted and others were not. Print makes one PDF of all the documents; the
// other codes are only logged.
BOOL PelorinDocTable::DoAction(int nCode, const std::vector<DWORD>& docNos) {
  if (m_action != nCode) return FALSE;
  ACTION a{m_cabNo, nCode, docNos, CString()};
  BOOL ok = TRUE;
  if (nCode == DOCACTION_DELETE) {
    for (DWORD no : docNos) {
      COleVariant key((LONG)no);
      CString path;
      int i = Find(key);
      // A number that no longer has a record, such as one listed twice, is passed over without an
      // error.
      if (i < 0) continue;
      // A file that was already gone does not stop the delete: only one that is still there after
      // the failed DeleteFile does.
      if (GetDataFilePath(key, path) && !DeleteFile(path) && GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES) {
        ok = FALSE;  // a file that stays keeps its record
        continue;
      }
      // i is still valid here, as nothing has changed m_docs since Find.
      INFO r = m_docs[i];
      m_docs.erase(m_docs.begin() + i);
      if (!Save()) {
        m_docs.insert(m_docs.begin() + i, r);
        ok = FALSE;
        continue;
      }
      Post(no, DOCTBLE_VENT_DELETE);
    }
  } else if (nCode == DOCACTION_PRINT) {
    std::vector<INFO> docs;
    for (DWORD no : docNos) {
      int i = Find(COleVariant((LONG)no));
      if (i >= 0) docs.push_back(m_docs[i]);
    }
    TrelkIni ini;
    CString folder = ini.GetTrelkUserDataRootPath() + "\\Print";
    CString pdf;
    // The name comes from the cabinet and the first document: cabinet 7 and document 12 give
    // "Cabinet00007-12.pdf". front() needs a list that is not empty.
    pdf.Format("%s\\Cabinet%05d-%u.pdf", (const char*)folder, m_cabNo, docNos.front());
    ok = TrelkIni::CreateDir(folder) && PrintSheets(docs, svy::ToOsPath(pdf)) ? TRUE : FALSE;
    if (ok) a.strOutput = pdf;
  }
  // The action is logged whether or not it worked; strOutput is filled only for a print that
  // succeeded.
  Actions().push_back(std::move(a));
  return ok;
}

BOOL PelorinDocTable::EndAction(int nCode, const std::vector<DWORD>&) {
  if (m_action != nCode) return FALSE;
  // Without this reset every later BeginAction would be refused.
  m_action = 0;
  return TRUE;
}

const std::vector<PelorinDocTable::ACTION>& PelorinDocTable::GetActions() { return Actions(); }
void PelorinDocTable::ClearActions() { Actions().clear(); }

// ---- the table's selection

BOOL PelorinDocTable::SetTable(const VARIANT& sysNo, const VARIANT& kind) {
  const auto isNumber = [](const VARIANT& v) { return v.vt == VT_I4 || v.vt == VT_UI4 || v.vt == VT_I2; };
  // Both values are tested before either is stored, so a refused call keeps the old selection.
  // AsLong alone would turn a wrong type into 0.
  if (!isNumber(sysNo) || !isNumber(kind)) return FALSE;
  m_tblSysNo = AsLong(sysNo);
  m_tblKind = AsLong(kind);
  return TRUE;
}

BOOL PelorinDocTable::SelectDoc(CWnd* pOwner, int, const VARIANT&, VARIANT& choice) const {
  // VariantClear reads the old contents, so the caller must pass an initialised variant.
  VariantClear(&choice);
  if (!m_loaded) return FALSE;
  svy::UiPopupMenu menu;
  menu.owner = pOwner ? pOwner->GetSafeHwnd() : nullptr;
  for (const INFO& d : m_docs) {
    svy::UiMenuItem item;
    // The document number serves as the menu id, so the picked id needs no lookup.
    item.id = (UINT)AsLong(d.varDocNo);
    item.text = (LPCSTR)(d.strTitle.IsEmpty() ? d.strFileName : d.strTitle);
    menu.items.push_back(item);
  }
  const UINT picked = menu.items.empty() ? 0 : svy::ShowPopupMenu(menu);
  // TRUE with an empty choice means that nothing was picked or there was nothing to pick; FALSE
  // means that the table is not loaded.
  if (!picked) return TRUE;
  choice.vt = VT_I4;
  choice.lVal = (LONG)picked;
  return TRUE;
}
