/*
 * Holds the rounding defaults and moves them in two layouts of the same fields: an archive form
 * and a raw image for the record file. The table of member pointers lets both walk the items by
 * index, so its order is part of both formats. Read and Write wrap the image in file access and
 * turn exceptions into a 0 result.
 */
#include "attributes/SVYCAD_ROUNDJKN.h"

#include "attributes/ZskArchive.h"

namespace {
const SVYCAD_ROUNDITEM kItem35 = {3, 5};
const SVYCAD_ROUNDITEM kItem25 = {2, 5};
const SVYCAD_ROUNDITEM kItem20 = {2, 0};
const SVYCAD_ROUNDITEM kItem75 = {7, 5};

// The thirteen items in declared order.
SVYCAD_ROUNDITEM SVYCAD_ROUNDJKN::*const kItems[13] = {
    &SVYCAD_ROUNDJKN::Item1, &SVYCAD_ROUNDJKN::Item2,  &SVYCAD_ROUNDJKN::Item3,  &SVYCAD_ROUNDJKN::Item4,
    &SVYCAD_ROUNDJKN::Item5, &SVYCAD_ROUNDJKN::Item6,  &SVYCAD_ROUNDJKN::Item7,  &SVYCAD_ROUNDJKN::Item8,
    &SVYCAD_ROUNDJKN::Item9, &SVYCAD_ROUNDJKN::Item10, &SVYCAD_ROUNDJKN::Item11, &SVYCAD_ROUNDJKN::Item12,
    &SVYCAD_ROUNDJKN::Item13};

void StoreItem(CArchive& ar, const SVYCAD_ROUNDITEM& item) {
  ar << item.First;
  ar << item.Second;
}

// Takes the four bytes in one block, First from the leading two, which matches the order StoreItem
// writes.
SVYCAD_ROUNDITEM LoadItem(CArchive& ar) {
  BYTE b[4];
  zsk::ReadBlock(ar, b, 4);
  zsk::ImageReader r(b);
  SVYCAD_ROUNDITEM item;
  item.First = r.U16();
  item.Second = r.U16();
  return item;
}
}  // namespace

SVYCAD_ROUNDJKN::SVYCAD_ROUNDJKN() { Init(); }

void SVYCAD_ROUNDJKN::Init() {
  Value1 = 1;
  Value2 = 16;
  Switch1 = 0;
  Item1 = Item2 = Item3 = kItem35;
  Item4 = kItem25;
  Item5 = Item6 = kItem20;
  Value3 = 1;
  Item7 = kItem35;
  Item8 = Item9 = Item10 = Item11 = kItem75;
  Item12 = Item13 = kItem35;
  Switch2 = 0;
  // Marks a fresh record as being of the current schema; Copy carries this number along, though
  // equality ignores it.
  m_wSchema = ZSK_SCHEMA;
}

SVYCAD_ROUNDJKN& SVYCAD_ROUNDJKN::operator=(const SVYCAD_ROUNDJKN& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SVYCAD_ROUNDJKN::Copy(const SVYCAD_ROUNDJKN& other) {
  Value1 = other.Value1;
  Value2 = other.Value2;
  Switch1 = other.Switch1;
  Item1 = other.Item1;
  Item2 = other.Item2;
  Item3 = other.Item3;
  Item4 = other.Item4;
  Item5 = other.Item5;
  Item6 = other.Item6;
  Value3 = other.Value3;
  Item7 = other.Item7;
  Item8 = other.Item8;
  Item9 = other.Item9;
  Item10 = other.Item10;
  Item11 = other.Item11;
  Item12 = other.Item12;
  Item13 = other.Item13;
  Switch2 = other.Switch2;
  m_wSchema = other.m_wSchema;
}

BOOL SVYCAD_ROUNDJKN::operator==(const SVYCAD_ROUNDJKN& o) const {
  return Value1 == o.Value1 && Value2 == o.Value2 && Switch1 == o.Switch1 && Item1 == o.Item1 && Item2 == o.Item2 &&
         Item3 == o.Item3 && Item4 == o.Item4 && Item5 == o.Item5 && Item6 == o.Item6 && Value3 == o.Value3 &&
         Item7 == o.Item7 && Item8 == o.Item8 && Item9 == o.Item9 && Item10 == o.Item10 && Item11 == o.Item11 &&
         Item12 == o.Item12 && Item13 == o.Item13 && Switch2 == o.Switch2;
}

// The archive puts Value3 and Switch2 before the items, unlike the declared order.
void SVYCAD_ROUNDJKN::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The current number is written whatever m_wSchema holds. The member itself is left alone, and
    // GetImage writes the member instead.
    ar << ZSK_SCHEMA;
    ar << Value1;
    ar << Value2;
    ar << Switch1;
    ar << Value3;
    ar << Switch2;
    for (int i = 0; i < 13; i++) StoreItem(ar, this->*kItems[i]);
  } else {
    // The number is only kept: the fields that follow are read the same way for every schema.
    ar >> m_wSchema;
    ar >> Value1;
    ar >> Value2;
    ar >> Switch1;
    ar >> Value3;
    ar >> Switch2;
    for (int i = 0; i < 13; i++) this->*kItems[i] = LoadItem(ar);
  }
}

void SVYCAD_ROUNDJKN::GetImage(BYTE* out) const {
  zsk::ImageWriter w(out);
  w.U32(Value1);
  w.U32(Value2);
  w.U8(Switch1);
  // Indexes 0 to 5 are Item1 to Item6. They fill bytes 9 to 32, which puts Value3 at byte 33.
  for (int i = 0; i < 6; i++) {
    w.U16((this->*kItems[i]).First);
    w.U16((this->*kItems[i]).Second);
  }
  w.U32(Value3);
  // The other seven items fill bytes 37 to 64, leaving Switch2 at 65 and the schema at 66, for 68
  // in all.
  for (int i = 6; i < 13; i++) {
    w.U16((this->*kItems[i]).First);
    w.U16((this->*kItems[i]).Second);
  }
  w.U8(Switch2);
  w.U16(m_wSchema);
}

// Stops at the first field that does not fit, so the reader never passes len and later fields keep
// their old values. With len 12, the first three fields use 9 bytes, Item1 would need 13, and the
// result is 9.
UINT SVYCAD_ROUNDJKN::SetImage(const BYTE* in, UINT len) {
  zsk::ImageReader r(in);
  UINT used = 0;
  // Each field is taken only when the bytes hold it whole.
  auto room = [&](UINT n) {
    if (used + n > len) return false;
    used += n;
    return true;
  };
  // Both halves are checked together, so an item is never left half updated.
  auto item = [&](SVYCAD_ROUNDITEM& it) {
    if (!room(4)) return false;
    it.First = r.U16();
    it.Second = r.U16();
    return true;
  };
  if (!room(4)) return used;
  Value1 = r.U32();
  if (!room(4)) return used;
  Value2 = r.U32();
  if (!room(1)) return used;
  Switch1 = r.U8();
  for (int i = 0; i < 6; i++)
    if (!item(this->*kItems[i])) return used;
  if (!room(4)) return used;
  Value3 = r.U32();
  for (int i = 6; i < 13; i++)
    if (!item(this->*kItems[i])) return used;
  if (!room(1)) return used;
  Switch2 = r.U8();
  if (!room(2)) return used;
  m_wSchema = r.U16();
  return used;
}

int SVYCAD_ROUNDJKN::Read(const char* path) {
  try {
    CFile file(path, CFile::modeRead | CFile::shareCompat);
    BYTE buf[ImageSize];
    UINT got = 0;
    // One read may return fewer bytes than asked for, so reading goes on until the buffer is full
    // or a read returns nothing. Bytes beyond the image are ignored.
    while (got < ImageSize) {
      UINT n = file.Read(buf + got, ImageSize - got);
      if (n == 0) break;
      got += n;
    }
    file.Close();
    // A short file is no rounding record: the whole fields it held are kept, but it fails.
    return SetImage(buf, got) == ImageSize ? 1 : 0;
  } catch (CException* e) {
    // An MFC exception caught by pointer must be released with Delete. A failure here comes before
    // SetImage, so the record is unchanged.
    e->Delete();
    return 0;
  }
}

int SVYCAD_ROUNDJKN::Write(const char* path) {
  BYTE buf[ImageSize];
  GetImage(buf);
  try {
    // modeCreate empties an existing file first, so a write that fails later does not leave the
    // old contents in place.
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    file.Write(buf, ImageSize);
    // Closing inside the try lets an error raised by the close also give 0.
    file.Close();
    return 1;
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
}
