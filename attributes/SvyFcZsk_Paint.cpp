/*
 * Keeps the paint items of faces, answers look-ups by code and stores the items in two ways.
 * Serialize carries them inside a drawing style, whose schema comes from the caller; the
 * paint-item files carry their own version number or, in the older layout, none. Both ways share
 * LoadItems and StoreItems. The static file methods go through small reader and writer structs,
 * which give zsk::ReadFile and zsk::WriteFile an object with a Serialize method.
 */
#include "attributes/SvyFcZsk_Paint.h"

#include "attributes/ZskArchive.h"
#include "win32/FileApi.h"

namespace {

// Paint-item files per classification, and the older read-only ones.
const char* const kFileNames[] = {"FCP2COL.JKN",   "FCP2TMK_K.JKN", "FCP2TMK_G.JKN",
                                  "FCP2OWNER.JKN", "FCP2TIKU.JKN",  "FCP2AZA.JKN"};
// Both name tables are indexed by the classification, so their order must follow the enum values 0
// to 5. These older names are used for reading only.
const char* const kLegacyNames[] = {"FCP_COL.JKN",   "FCP_TMK_K.JKN", "FCP_TMK_G.JKN",
                                    "FCP_OWNER.JKN", "FCP_TIKU.JKN",  "FCP_AZA.JKN"};

// The enum can hold any 32-bit number, for instance one cast from an archive, so this check must
// come before a name table is indexed.
bool ValidType(SVYCAD_FCPAINT_TYPE type) { return type >= SVYCAD_FCPAINT_COL && type <= SVYCAD_FCPAINT_AZA; }

// A stored count: signed, 0 or less means none. Never trusted for an allocation: the
// items are appended as they are read and a short archive ends with its exception.
LONG LoadCount(CArchive& ar) { return zsk::Load<LONG>(ar); }

// Appends to what the array holds, so callers empty it first. A negative n runs no pass and adds
// nothing.
void LoadItems(CArchive& ar, SvyFcZsk_Paint::ItemArray& items, LONG n, unsigned long version, bool oldPatterns) {
  for (LONG i = 0; i < n; i++) {
    FACEZSK_PAINT_ITEM item;
    item.Serialize(ar, version);
    if (oldPatterns) item.HatchFromPattern();
    items.Add(item);
  }
}

void StoreItems(CArchive& ar, const SvyFcZsk_Paint::ItemArray& items) {
  ar << DWORD(items.GetSize());
  for (INT_PTR i = 0; i < items.GetSize(); i++) {
    // Serialize can also load into its item, so it runs on a copy and the const array stays
    // untouched.
    FACEZSK_PAINT_ITEM item = items[i];
    item.Serialize(ar, ZSK_SCHEMA);
  }
}

}  // namespace

SvyFcZsk_Paint::SvyFcZsk_Paint() { Init(); }

// Copy sets every field and there is no text buffer here, so Init is not needed first.
SvyFcZsk_Paint::SvyFcZsk_Paint(const SvyFcZsk_Paint& other) { Copy(other); }

SvyFcZsk_Paint& SvyFcZsk_Paint::operator=(const SvyFcZsk_Paint& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyFcZsk_Paint::Init() {
  m_Draw_Flg = 0;
  m_DoKyuseki = 1;
  m_Paint_Type = SVYCAD_FCPAINT_TMK_K;
  m_Items.RemoveAll();
  m_LayerNo = 0;
}

void SvyFcZsk_Paint::InitTimokuColor() { m_Items.RemoveAll(); }

void SvyFcZsk_Paint::Copy(const SvyFcZsk_Paint& o) {
  m_Draw_Flg = o.m_Draw_Flg;
  m_DoKyuseki = o.m_DoKyuseki;
  m_Paint_Type = o.m_Paint_Type;
  SetPaintItemArray(o.m_Items);
  m_LayerNo = o.m_LayerNo;
}

void SvyFcZsk_Paint::SetPaintItemArray(const ItemArray& items) {
  // Without this test, passing the object's own array would empty it before the copying starts.
  if (&items == &m_Items) return;
  m_Items.RemoveAll();
  for (INT_PTR i = 0; i < items.GetSize(); i++) m_Items.Add(items[i]);
}

// Items are compared by position: the same items in another order make the objects unequal.
BOOL SvyFcZsk_Paint::operator==(const SvyFcZsk_Paint& o) const {
  if (m_Draw_Flg != o.m_Draw_Flg || m_DoKyuseki != o.m_DoKyuseki || m_Paint_Type != o.m_Paint_Type ||
      m_Items.GetSize() != o.m_Items.GetSize())
    return FALSE;
  for (INT_PTR i = 0; i < m_Items.GetSize(); i++)
    if (m_Items[i] != o.m_Items[i]) return FALSE;
  return m_LayerNo == o.m_LayerNo;
}

// Searches from the front, so of two items with the same code the earlier one wins. The pointer
// leads into m_Items and must not be kept across a change of the array; the getters copy the value
// out at once.
const FACEZSK_PAINT_ITEM* SvyFcZsk_Paint::Find(int code) const {
  // Codes such as -1 or 65536 give null without a search.
  if (code < 0 || code > 0xFFFF) return nullptr;
  for (INT_PTR i = 0; i < m_Items.GetSize(); i++)
    if (m_Items[i].Code == code) return &m_Items[i];
  return nullptr;
}

// A result of 0 can mean a missing code as well as an item whose colour is 0.
BYTE SvyFcZsk_Paint::GetTimokuColer_Code(int code) const {
  const FACEZSK_PAINT_ITEM* p = Find(code);
  return p ? p->Color : 0;
}

BYTE SvyFcZsk_Paint::GetTimokuPattern_Code(int code) const {
  const FACEZSK_PAINT_ITEM* p = Find(code);
  return p ? p->Pattern : 0;
}

WORD SvyFcZsk_Paint::GetTimokuLayerNo_Code(int code) const {
  const FACEZSK_PAINT_ITEM* p = Find(code);
  return p ? p->LayerNo : 0;
}

FACEZSKPAINT_DATA SvyFcZsk_Paint::GetTimokuPaint_Code(int code) const {
  const FACEZSK_PAINT_ITEM* p = Find(code);
  return p ? p->Paint : FACEZSKPAINT_DATA();
}

FACEZSKHATCH_DATA SvyFcZsk_Paint::GetTimokuHatch_Code(int code) const {
  const FACEZSK_PAINT_ITEM* p = Find(code);
  return p ? p->Hatch : FACEZSKHATCH_DATA();
}

void SvyFcZsk_Paint::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) {
    ar << m_Draw_Flg << m_DoKyuseki << LONG(m_Paint_Type);
    StoreItems(ar, m_Items);
    ar << m_LayerNo;
    return;
  }
  ar >> m_Draw_Flg >> m_DoKyuseki;
  m_Paint_Type = SVYCAD_FCPAINT_TYPE(zsk::Load<LONG>(ar));
  const LONG n = LoadCount(ar);
  // LoadItems appends, so the old items must go first or a reload would add to them.
  m_Items.RemoveAll();
  // An old pattern in a style keeps no hatch.
  LoadItems(ar, m_Items, n, schema, false);
  if (schema >= 130) ar >> m_LayerNo;
  else m_LayerNo = 0;
}

void SvyFcZsk_Paint::LoadPaintItemFile(CArchive& ar, ItemArray& items, BYTE& byte) {
  // The version leads the file and steers the rest: version 120 derives hatches from the patterns
  // and has no closing byte, 130 reads that byte and leaves the hatches as loaded.
  const DWORD version = zsk::Load<DWORD>(ar);
  const LONG n = LoadCount(ar);
  items.RemoveAll();
  LoadItems(ar, items, n, version, version < 130);
  // Below 130 the byte keeps the value the caller passed in.
  if (version >= 130) ar >> byte;
}

void SvyFcZsk_Paint::LoadLegacyPaintItemFile(CArchive& ar, ItemArray& items, BYTE& byte) {
  const LONG n = LoadCount(ar);
  items.RemoveAll();
  // This layout starts with the count and has no version, so the items are read as version 0.
  LoadItems(ar, items, n, 0, false);
  byte = 0;
}

void SvyFcZsk_Paint::StorePaintItemFile(CArchive& ar, const ItemArray& items, BYTE byte) {
  ar << DWORD(ZSK_SCHEMA);
  StoreItems(ar, items);
  ar << byte;
}

namespace {

// Loads one of the two layouts into a copy, so that the caller sees all or nothing.
struct PaintFileReader {
  bool legacy;
  SvyFcZsk_Paint::ItemArray items;
  BYTE byte;
  void Serialize(CArchive& ar) {
    if (legacy) SvyFcZsk_Paint::LoadLegacyPaintItemFile(ar, items, byte);
    else SvyFcZsk_Paint::LoadPaintItemFile(ar, items, byte);
  }
};

// Refers to the caller's items without copying them, so it must not outlive them.
struct PaintFileWriter {
  const SvyFcZsk_Paint::ItemArray& items;
  BYTE byte;
  void Serialize(CArchive& ar) { SvyFcZsk_Paint::StorePaintItemFile(ar, items, byte); }
};

}  // namespace

int SvyFcZsk_Paint::ReadPaintItemArray(const char* folder, SVYCAD_FCPAINT_TYPE type, ItemArray& items, BYTE& byte) {
  if (!ValidType(type)) return 0;
  const CString base(folder ? folder : "");
  // Folder "jkn\" with type 2 gives "jkn\FCP2TMK_G.JKN"; a null folder leaves the bare file name.
  CString path = base + kFileNames[type];
  // Starts with the caller's byte, so a file without one hands the same value back.
  PaintFileReader reader{false, {}, byte};
  // Only a failed attribute query leads to the older name; a newer file that is found but cannot
  // be read gives 0.
  if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) {
    path = base + kLegacyNames[type];
    reader.legacy = true;
  }
  if (!zsk::ReadFile(reader, path)) return 0;
  items.Copy(reader.items);
  byte = reader.byte;
  return 1;
}

int SvyFcZsk_Paint::WritePaintItemArray(const char* folder, SVYCAD_FCPAINT_TYPE type, const ItemArray& items,
                                        BYTE byte) {
  if (!ValidType(type)) return 0;
  PaintFileWriter writer{items, byte};
  // Writes under the newer name, which the next read finds first, so an older file of this type is
  // then passed over.
  return zsk::WriteFile(writer, CString(folder ? folder : "") + kFileNames[type]);
}
