// How faces are painted: the switch, the classification the items follow and one
// paint item per code. The items travel with the drawing style and can be kept in
// a paint-item file per classification, read and written by the two static members.
#pragma once
#include "attributes/FACEZSK_PAINT_ITEM.h"
#include "mfc/CArray.h"
#include "win32/WinTypes.h"

class CArchive;

// The classification of the paint items; it names the paint-item file.
enum SVYCAD_FCPAINT_TYPE : int32_t {
  SVYCAD_FCPAINT_COL = 0,
  SVYCAD_FCPAINT_TMK_K = 1,
  SVYCAD_FCPAINT_TMK_G = 2,
  SVYCAD_FCPAINT_OWNER = 3,
  SVYCAD_FCPAINT_TIKU = 4,
  SVYCAD_FCPAINT_AZA = 5,
};

class SvyFcZsk_Paint {
 public:
  using ItemArray = CArray<FACEZSK_PAINT_ITEM, const FACEZSK_PAINT_ITEM&>;

  SvyFcZsk_Paint();
  SvyFcZsk_Paint(const SvyFcZsk_Paint& other);
  ~SvyFcZsk_Paint() {}
  SvyFcZsk_Paint& operator=(const SvyFcZsk_Paint& other);
  void Init();
  // Empties the items and changes nothing else.
  void InitTimokuColor();
  void Copy(const SvyFcZsk_Paint& other);

  BOOL operator==(const SvyFcZsk_Paint& other) const;
  BOOL operator!=(const SvyFcZsk_Paint& other) const { return !(*this == other); }

  void Serialize(CArchive& ar, unsigned long schema);

  int Draw_Flg() const { return m_Draw_Flg; }
  void Draw_Flg(int v) { m_Draw_Flg = v; }
  int DoKyuseki() const { return m_DoKyuseki; }
  void DoKyuseki(int v) { m_DoKyuseki = v; }
  SVYCAD_FCPAINT_TYPE Paint_Type() const { return m_Paint_Type; }
  void Paint_Type(SVYCAD_FCPAINT_TYPE v) { m_Paint_Type = v; }
  BYTE LayerNo() const { return m_LayerNo; }
  void LayerNo(BYTE v) { m_LayerNo = v; }
  const ItemArray& GetPaintItemArray() const { return m_Items; }
  void SetPaintItemArray(const ItemArray& items);
  // Appends, also when an item of the same code is present.
  void AddItem(const FACEZSK_PAINT_ITEM& item) { m_Items.Add(item); }

  WORD Timoku_Num() const { return WORD(m_Items.GetSize()); }
  // Index outside the items: the invalid-argument exception.
  const FACEZSK_PAINT_ITEM& TimokuColor(int index) const { return m_Items.GetAt(index); }
  void TimokuColor(int index, const FACEZSK_PAINT_ITEM& item) { m_Items.SetAt(index, item); }

  // The first item of the code decides; without one the defaults.
  BYTE GetTimokuColer_Code(int code) const;
  BYTE GetTimokuPattern_Code(int code) const;
  WORD GetTimokuLayerNo_Code(int code) const;
  FACEZSKPAINT_DATA GetTimokuPaint_Code(int code) const;
  FACEZSKHATCH_DATA GetTimokuHatch_Code(int code) const;

  // The paint-item file of the type in the folder (which ends with a separator), or
  // the older read-only file when it is missing. 1 on success; on failure 0 and the
  // array and byte as they were. A type outside the six gives 0 and opens no file.
  static int ReadPaintItemArray(const char* folder, SVYCAD_FCPAINT_TYPE type, ItemArray& items, BYTE& byte);
  static int WritePaintItemArray(const char* folder, SVYCAD_FCPAINT_TYPE type, const ItemArray& items, BYTE byte);

  // The two file layouts over an archive. The loaders fill the given array and byte
  // as they read (on an exception they hold what was read so far).
  static void LoadPaintItemFile(CArchive& ar, ItemArray& items, BYTE& byte);
  static void LoadLegacyPaintItemFile(CArchive& ar, ItemArray& items, BYTE& byte);
  static void StorePaintItemFile(CArchive& ar, const ItemArray& items, BYTE byte);

 private:
  const FACEZSK_PAINT_ITEM* Find(int code) const;

  int m_Draw_Flg;
  int m_DoKyuseki;
  SVYCAD_FCPAINT_TYPE m_Paint_Type;
  ItemArray m_Items;
  BYTE m_LayerNo;
};
