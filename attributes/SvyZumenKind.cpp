/*
 * Holds one drawing kind in memory, carries it to and from archives, and works out where its files
 * live. The program type indexes a table that says which sheet records to create and which
 * extension to use. The records are owned pointers where null means the sheet is absent, while the
 * styles sit in a list addressed by bytes, with 255 kept for failure. Copying, comparing and
 * storing go through both groups, and loading empties both before filling them from the archive.
 */
#include "attributes/SvyZumenKind.h"

#include <vector>

#include "attributes/ZskArchive.h"
#include "dem/DemAttr.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "mfc/CArchive.h"
#include "mfc/CException.h"
#include "suite/TrelkIni.h"
#include "win32/Mbcs.h"

namespace {

// Which sheet records a program type draws on, and its file extension.
enum : unsigned { HOGAN = 1, PLC = 2, HEIMEN = 4, SINSE = 8, JUDAN = 16, OUDAN = 32 };
struct PrgTypeInfo {
  unsigned records;
  const char* ext;
};
constexpr unsigned HPS = HOGAN | PLC | SINSE;
constexpr unsigned HPH = HOGAN | PLC | HEIMEN;
constexpr unsigned HPHS = HOGAN | PLC | HEIMEN | SINSE;
// The row number is the program type, so rows must keep their order. Type 6 finds HOGAN | PLC |
// JUDAN, 1 + 2 + 16 = 19, and ".ZJD"; types 18 to 20 have an extension but no sheet records.
constexpr PrgTypeInfo kPrgTypes[31] = {
    {0, ""},
    {HPHS, ".ZKH"},
    {HPS, ".ZKI"},
    {HPS, ".ZKB"},
    {HPHS, ".ZKK"},
    {HPHS, ".ZKS"},
    {HOGAN | PLC | JUDAN, ".ZJD"},
    {HOGAN | PLC | OUDAN, ".ZOD"},
    {HPHS, ".ZGS"},
    {HPHS, ".ZKT"},
    {HPH, ".ZCC"},
    {HPH, ".ZCN"},
    {HPH, ".ZCS"},
    {HPH, ".ZCI"},
    {HPH, ".ZMS"},
    {HPH, ".ZMZ"},
    {HPH, ".ZMT"},
    {HPHS, ".ZKX"},
    {0, ".ZSM"},
    {0, ".ZZM"},
    {0, ".ZTM"},
    {HPH, ".ZSZ"},
    {HPH, ".ZFZ"},
    {HPH, ".ZKZ"},
    {HPH, ".ZTI"},
    {HPHS, ".ZG2"},
    {HPHS, ".ZG3"},
    {HPHS, ".ZG4"},
    {HPHS, ".ZG5"},
    {HPHS, ".ZG6"},
    {HPHS, ".ZG7"},
};

// A type outside 1 to 30, such as 31, lands on row 0: no sheet records and an empty extension.
const PrgTypeInfo& Info(SVY_PRG_TYPE t) { return kPrgTypes[(t >= 1 && t <= 30) ? t : 0]; }

// Types whose drawings always carry a Sinse sheet, even when an old file has none.
bool NeedsSinse(SVY_PRG_TYPE t) { return t == 9 || t == 17; }

template <class T>
void CloneInto(std::unique_ptr<T>& dst, const std::unique_ptr<T>& src) {
  // An absent source leaves the target as it is, so the caller has to empty the target first, as
  // Copy does with ClearBuf.
  if (!src) return;
  dst = std::make_unique<T>();
  *dst = *src;
}

template <class T>
bool SameRecord(const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) {
  // Two absent records count as equal, and one absent record differs from a present one.
  if (!a || !b) return !a && !b;
  return *a == *b;
}

// The presence byte of a record and, when it is there, the record.
template <class T>
void StoreRecord(CArchive& ar, const std::unique_ptr<T>& rec) {
  ar << BYTE(rec ? 1 : 0);
  if (rec) rec->Serialize(ar);
}

// The element attribute set of the default file: the system folder of the active
// document, or of the CAD system when no document is active.
CString DefaultDemAttrPath() {
  CVDocument* doc = TlkGetActiveDocument();
  const UINT sysNo = doc ? doc->GetSysNo() : TRELKSYS_CAD;
  return TrelkIni().GetSystemPath(sysNo, 0) + "\\DemAttr.jkn";
}

}  // namespace

SvyZumenKind::SvyZumenKind(SVY_PRG_TYPE nPrgType) {
  Init();
  SetPrgType(nPrgType);
}

SvyZumenKind::SvyZumenKind(const SvyZumenKind& other) {
  // Copy does not carry the schema word over, so Init has to give it a value first.
  Init();
  Copy(other);
}

SvyZumenKind::~SvyZumenKind() { ClearBuf(); }

SvyZumenKind& SvyZumenKind::operator=(const SvyZumenKind& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyZumenKind::Init() {
  std::memset(m_ZumenKindName, 0, sizeof m_ZumenKindName);
  m_PrgType = 1;
  // Owned pointers: a record still held is freed rather than lost.
  ReleaseRecords();
  m_wSchema = ZSK_SCHEMA;
}

// Drops the records and the styles but keeps the name, the program type and the schema word.
void SvyZumenKind::ClearBuf() {
  ReleaseRecords();
  Clear();
}

void SvyZumenKind::ReleaseRecords() {
  m_pHogan.reset();
  m_pPlc.reset();
  m_pSinse.reset();
  m_pHeimen.reset();
  m_pDesi.reset();
  m_pJudan.reset();
  m_pOudan.reset();
  m_pDemAttr.reset();
}

void SvyZumenKind::MakeDemAttr() { m_pDemAttr = std::make_unique<DemAttr>(32, 32, 256, 256, 32, 32, 256); }

// ClearBuf is needed beside Init because Init leaves the style list alone. Init also blanks the
// name and puts the type back to 1, so the type is assigned after it, and a caller that wants a
// name must set it afterwards.
void SvyZumenKind::SetPrgType(SVY_PRG_TYPE nPrgType) {
  ClearBuf();
  Init();
  m_PrgType = nPrgType;
  const unsigned records = Info(nPrgType).records;
  if (records & HOGAN) m_pHogan = std::make_unique<SvyHoganZsk>();
  if (records & PLC) m_pPlc = std::make_unique<SvyPlcZkk>();
  if (records & HEIMEN) m_pHeimen = std::make_unique<HeimenZsk>();
  if (records & SINSE) m_pSinse = std::make_unique<SvySinseZsk>();
  if (records & JUDAN) m_pJudan = std::make_unique<JudanZsk>();
  if (records & OUDAN) m_pOudan = std::make_unique<OudanZsk>();
  // These last two do not depend on the table, so even a type without sheets gets them.
  m_pDesi = std::make_unique<DesiZsk>();
  MakeDemAttr();
}

BYTE SvyZumenKind::GetZusikiCount() const {
  const INT_PTR n = m_Zusiki.GetSize();
  // Without this cap the cast would wrap, and a list of 256 styles would report 0.
  return n >= NoZusiki ? NoZusiki : BYTE(n);
}

BYTE SvyZumenKind::AddZusiki(const SVY_SAKUZUJKN& zusiki) {
  // With 254 styles held the next one is refused. The highest index returned is therefore 253,
  // which cannot be mistaken for the failure value 255.
  if (m_Zusiki.GetSize() >= MaxZusiki) return NoZusiki;
  return BYTE(m_Zusiki.Add(zusiki));
}

BYTE SvyZumenKind::GetZusiki(BYTE index, SVY_SAKUZUJKN& zusiki) const {
  // On failure the caller's style is left untouched.
  if (index >= m_Zusiki.GetSize()) return NoZusiki;
  zusiki = m_Zusiki[index];
  return index;
}

void SvyZumenKind::PutZusiki(BYTE index, const SVY_SAKUZUJKN& zusiki) {
  // The failure value of a search can be passed straight in and changes nothing.
  if (index == NoZusiki) return;
  m_Zusiki.SetAt(index, zusiki);
}

void SvyZumenKind::InsZusiki(BYTE index, const SVY_SAKUZUJKN& zusiki) {
  if (index == NoZusiki) return;
  // A list longer than the count byte can say could not be stored.
  const INT_PTR after = (index > m_Zusiki.GetSize() ? index : m_Zusiki.GetSize()) + 1;
  // With 3 styles and index 5 the new size is 6: the list first grows to 5, with default styles at
  // 3 and 4, and the new one goes in at 5. Index 1 would give 4, and index 254 would give 255 and
  // is refused.
  if (after > MaxZusiki) return;
  if (index > m_Zusiki.GetSize()) m_Zusiki.SetSize(index);
  m_Zusiki.InsertAt(index, zusiki);
}

void SvyZumenKind::DelZusiki(BYTE index) {
  if (index == NoZusiki) return;
  m_Zusiki.RemoveAt(index);
}

BYTE SvyZumenKind::SerchZusiki(const char* name) const {
  const BYTE n = GetZusikiCount();
  // An overfull list or a null name counts as no match; otherwise the first matching style wins.
  if (n == NoZusiki || !name) return NoZusiki;
  for (BYTE i = 0; i < n; i++)
    if (zsk::TextEqualNoCase(m_Zusiki[i].m_ZskName, sizeof m_Zusiki[i].m_ZskName, name, strlen(name))) return i;
  return NoZusiki;
}

void SvyZumenKind::Copy(const SvyZumenKind& o) {
  // Without this test ClearBuf would empty the source along with the target.
  if (this == &o) return;
  ClearBuf();
  std::memcpy(m_ZumenKindName, o.m_ZumenKindName, sizeof m_ZumenKindName);
  m_PrgType = o.m_PrgType;
  CloneInto(m_pHogan, o.m_pHogan);
  CloneInto(m_pPlc, o.m_pPlc);
  CloneInto(m_pSinse, o.m_pSinse);
  CloneInto(m_pHeimen, o.m_pHeimen);
  CloneInto(m_pDesi, o.m_pDesi);
  CloneInto(m_pJudan, o.m_pJudan);
  CloneInto(m_pOudan, o.m_pOudan);
  // The type was copied above, so types 9 and 17 get a default Sinse sheet even if the source has
  // none. Such a copy then differs from its source when compared.
  if (!m_pSinse && NeedsSinse(m_PrgType)) m_pSinse = std::make_unique<SvySinseZsk>();
  if (o.m_pDemAttr) {
    // ClearBuf has freed the old set, so there must be a new one to assign into.
    MakeDemAttr();
    *m_pDemAttr = *o.m_pDemAttr;
  }
  const BYTE n = o.GetZusikiCount();
  if (n != 0 && n != NoZusiki)
    for (BYTE i = 0; i < n; i++) AddZusiki(o.m_Zusiki[i]);
}

BOOL SvyZumenKind::operator==(const SvyZumenKind& o) const {
  if (!zsk::TextEqualNoCase(m_ZumenKindName, o.m_ZumenKindName)) return FALSE;
  if (m_PrgType != o.m_PrgType) return FALSE;
  if (!SameRecord(m_pHogan, o.m_pHogan) || !SameRecord(m_pPlc, o.m_pPlc) || !SameRecord(m_pSinse, o.m_pSinse) ||
      !SameRecord(m_pHeimen, o.m_pHeimen) || !SameRecord(m_pDesi, o.m_pDesi) || !SameRecord(m_pJudan, o.m_pJudan) ||
      !SameRecord(m_pOudan, o.m_pOudan))
    return FALSE;
  // The element attribute sets count by presence only.
  if (!m_pDemAttr != !o.m_pDemAttr) return FALSE;
  const BYTE n = GetZusikiCount();
  // A count of 255 gives no exact length, so such a kind compares unequal even to itself.
  if (n != o.GetZusikiCount() || n == NoZusiki) return FALSE;
  for (BYTE i = 0; i < n; i++)
    if (m_Zusiki[i] != o.m_Zusiki[i]) return FALSE;
  return TRUE;
}

void SvyZumenKind::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // This order is the file format: type, name, styles, seven records, attribute set, trailer.
    // The loading half below has to consume the same sequence, so a new field needs a schema test
    // there.
    ar << ZSK_SCHEMA << LONG(m_PrgType);
    ar.Write(m_ZumenKindName, sizeof m_ZumenKindName);
    // No more styles than the count byte says, so that the reader stays in step.
    const BYTE n = GetZusikiCount() == NoZusiki ? 0 : GetZusikiCount();
    ar << n;
    for (BYTE i = 0; i < n; i++) {
      SVY_SAKUZUJKN work;
      GetZusiki(i, work);
      work.Serialize(ar);
    }
    StoreRecord(ar, m_pHogan);
    StoreRecord(ar, m_pPlc);
    StoreRecord(ar, m_pSinse);
    StoreRecord(ar, m_pHeimen);
    StoreRecord(ar, m_pDesi);
    StoreRecord(ar, m_pJudan);
    StoreRecord(ar, m_pOudan);
    ar << BYTE(m_pDemAttr ? 1 : 0);
    if (m_pDemAttr) {
      std::vector<BYTE> bytes;
      m_pDemAttr->ToBytes(bytes);
      // The length goes before the bytes so that the loader knows how much to take.
      ar << DWORD(bytes.size());
      if (!bytes.empty()) ar.Write(bytes.data(), (UINT)bytes.size());
    }
    ar << ZMNKND_TRAILER;
    return;
  }

  ClearBuf();
  ar >> m_wSchema;
  const WORD s = m_wSchema;
  // An archive below 102 has no type. The object then keeps the one it already held, and that type
  // decides about the default Sinse sheet further down.
  if (s >= 102) m_PrgType = SVY_PRG_TYPE(zsk::Load<LONG>(ar));
  zsk::ReadBlock(ar, m_ZumenKindName, sizeof m_ZumenKindName);
  // The terminator is forced, so at most 259 bytes of the name survive.
  m_ZumenKindName[sizeof m_ZumenKindName - 1] = 0;
  const BYTE n = zsk::Load<BYTE>(ar);
  for (BYTE i = 0; i < n; i++) {
    // A fresh style each time, so that one style's leftovers never reach the next.
    SVY_SAKUZUJKN work;
    // A style is read even when AddZusiki then refuses it, as with a 255th one; skipping the read
    // would put everything after it out of step.
    work.Serialize(ar);
    AddZusiki(work);
  }
  // The first three records of a kind older than 105 carry no schema of their own.
  auto loadOld = [&](auto& rec) {
    if (zsk::Load<BYTE>(ar) == 0) return;
    // The record type comes from the pointer passed in, which lets one lambda serve three
    // different classes.
    rec = std::make_unique<typename std::remove_reference_t<decltype(rec)>::element_type>();
    // The version has to be set before Serialize runs: a kind of schema 104 passes 104 on, while
    // from 105 the record is left to itself.
    if (s < 105) rec->SetVer(s);
    rec->Serialize(ar);
  };
  loadOld(m_pHogan);
  loadOld(m_pPlc);
  loadOld(m_pSinse);
  // This has to follow the record's presence byte, which is read whether or not a sheet is there.
  if (!m_pSinse && NeedsSinse(m_PrgType)) m_pSinse = std::make_unique<SvySinseZsk>();
  if (zsk::Load<BYTE>(ar) != 0) {
    m_pHeimen = std::make_unique<HeimenZsk>();
    m_pHeimen->Serialize(ar);
  }
  if (s >= 108) {
    const BYTE there = zsk::Load<BYTE>(ar);
    // Unlike the other sheet records, this one is made even when its byte is 0 or the schema is
    // below 108, and then keeps its defaults.
    m_pDesi = std::make_unique<DesiZsk>();
    if (there) m_pDesi->Serialize(ar);
  } else {
    m_pDesi = std::make_unique<DesiZsk>();
  }
  if (s >= 110) {
    if (zsk::Load<BYTE>(ar) != 0) {
      m_pJudan = std::make_unique<JudanZsk>();
      m_pJudan->Serialize(ar);
    }
    if (zsk::Load<BYTE>(ar) != 0) {
      m_pOudan = std::make_unique<OudanZsk>();
      m_pOudan->Serialize(ar);
    }
  }
  // Both branches below fill this set, so it is made before the choice.
  MakeDemAttr();
  // The order of the two tests matters: below 141 there is no presence byte, and reading one would
  // eat into the trailer.
  if (s >= 141 && zsk::Load<BYTE>(ar) != 0) {
    std::vector<BYTE> bytes;
    // The length is an argument, so it is read from the archive before ReadBytes takes the bytes
    // themselves.
    zsk::ReadBytes(ar, zsk::Load<DWORD>(ar), bytes);
    m_pDemAttr->FromBytes(bytes.data(), bytes.size());
  } else {
    // With no stored set the result depends on the default file of the current system, so one old
    // archive can load differently elsewhere.
    m_pDemAttr->Load(DefaultDemAttrPath(), 0);
  }
  zsk::Load<DWORD>(ar);  // the trailer; its value was never tested
}

int SvyZumenKind::Read(const char* path) { return zsk::ReadFile(*this, path); }

int SvyZumenKind::Write(const char* path) { return zsk::WriteFile(*this, path); }

int SvyZumenKind::WriteToStream(IStream* pStream) { return zsk::WriteToStream(*this, pStream); }

int SvyZumenKind::ReadFromStream(IStream* pStream) { return zsk::ReadFromStream(*this, pStream); }

// Stops at the first problem and describes only that one. When nothing is wrong the message keeps
// whatever the caller had in it.
SvyZumenKind::ZMNKND_ERR SvyZumenKind::CheckError(CString& msg) const {
  const BYTE n = GetZusikiCount();
  if (n == 0 || n == NoZusiki) {
    msg = SJIS("図式が登録されていません。");
    return ZMNKND_ERR_NOZUSIKI;
  }
  for (BYTE i = 0; i < n; i++) {
    SVY_SAKUZUJKN work;
    if (GetZusiki(i, work) == NoZusiki) {
      msg.Format(SJIS("図式の取得に失敗しました。%d:%s"), i + 1, work.m_ZskName);
      return ZMNKND_ERR_GETZUSIKI;
    }
    const SVY_SAKUZUJKN::ZSK_ERR err = work.CheckError();
    if (err != SVY_SAKUZUJKN::ZSK_ERR_NONE) {
      msg = work.GetErrorString(err);
      return ZMNKND_ERR_ZUSIKI;
    }
  }
  return ZMNKND_ERR_NONE;
}

const char* SvyZumenKind::GetFileExt(SVY_PRG_TYPE nPrgType) { return Info(nPrgType).ext; }

// Mode 0 with type 1 and the name "A" gives the folder followed by "A.ZKH". A null name leaves
// just the extension, and an unknown mode gives the name without a folder.
CString SvyZumenKind::MakeFileName(SVY_PRG_TYPE nPrgType, const char* name, int mode) {
  CString file = MakeFolderName(mode);
  // The drawing-kind path of mode 2 comes without the closing backslash.
  if (!file.IsEmpty()) {
    const char* begin = file.GetString();
    // In Shift-JIS the second byte of a character can equal the backslash, as in 表 (0x95 0x5C).
    // CharPrev steps back a whole character, so such an ending still gets its separator.
    const char* last = CharPrev(begin, begin + file.GetLength());
    if (*last != '\\') file += "\\";
  }
  switch (mode) {
    case 1: file += "SysDef"; break;
    case 2:
    case 3: file += "CmdDef"; break;
    default: file += name ? name : ""; break;
  }
  return file + GetFileExt(nPrgType);
}

CString SvyZumenKind::MakeFolderName(int mode) {
  CVApp* app = TlkGetApp();
  // Without an application there is no current system number to build a path from, so no folder is
  // made.
  if (!app) return CString();
  const UINT sysNo = app->GetCurSysNo();
  TrelkIni ini;
  CString folder;
  switch (mode) {
    case 0: folder = ini.GetSystemDefDataPath(sysNo, 0, 0) + "\\CadJkn\\"; break;
    case 1: folder = ini.GetSystemDefDataPath(sysNo, 1, 0) + "\\CadJkn\\"; break;
    case 2: folder = JGetPath(sysNo, JPATH_ZUMENKIND); break;
    case 3: folder = ini.GetBinderSystemDefDataPath(sysNo) + "\\CadJkn\\"; break;
    default: break;
  }
  TrelkIni::CreateDir(folder);
  return folder;
}
