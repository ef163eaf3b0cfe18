// Extension objects: coded blocks of data with a header record (data size, system number,
// extension code), a 16-bit state word and children. Top objects hang under the model's
// extension root; an element or division reaches its own top object by its extension-data
// number.
#pragma once

#include "dem/DEMOBJ.h"

class DEMEXT : public DEMOBJ {
 public:
  // a new object hangs under the extension root unless a parent is given
  DEMEXT(DEM* dem, ULONG no = DEM_NONE, ULONG parentNo = DEM_NONE, DEMOBJ* parent = nullptr);

  ULONG GetExtCode() const { return m_b.Get().ulCode; }
  WORD GetSysNo() const { return m_b.Get().wSysNo; }
  // the header record: data size, system number, code
  BOOL GetHead(DEMEXT_HEAD& head) const;
  void SetHead(WORD sysNo, ULONG code);
  DWORD GetDataSize() const { return m_b.Get().Size(); }
  // the data in place (null when there is none)
  const BYTE* GetDataPtr() const;
  // copies up to `size` bytes of the data; the number of bytes copied
  DWORD GetData(void* buf, DWORD size) const;
  // New data with the header's system number and code; the header's size is taken from
  // `size`. More than 65535 bytes are refused (FALSE, nothing changed).
  BOOL SetData(const DEMEXT_HEAD& head, const void* data, DWORD size);
  // new data keeping system number and code
  BOOL SetData(const void* data, DWORD size);
  WORD GetState() const { return m_b.Get().wState; }
  void SetState(WORD state) { m_b.Edit().wState = state; }
  // a group: an object with children
  BOOL IsSubBlk() const { return GetFirstChildNo() != DEM_NONE; }

  // the next sibling with that code (any code for DEM_NONE) that is not deleted
  DEMEXT* CreateNextExt(ULONG code = DEM_NONE) const;

 protected:
  BYTE NewKind() const override { return DEMOBJ_EXT; }
  ULONG DefaultParent() const override { return DEM_EXTROOTNO; }
  bool AcceptNode(const DemRecHead* h) const override { return h->kind == DEMOBJ_EXT; }
  void BindBody(DemRecHead* h) override { m_b.Bind(h); }
  void NewBody() override { m_b.New(); }
  bool BodyDirty() const override { return m_b.Dirty(); }
  void CleanBody() override { m_b.Clean(); }
  DemBodyImage BodyImage() const override { return m_b.Get(); }

 private:
  DemBody<DemExtRec, DemExtNode> m_b;
};

// The extension root of a model: the parent of the top extension objects.
class DEMEXTROOT : public DEMOBJ {
 public:
  explicit DEMEXTROOT(DEM* dem);

  // Walks the top objects that are not deleted, those with the given code only unless it
  // is DEM_NONE: the next one as a new object (the caller deletes it), or loaded into `ext`.
  DEMEXT* GetNextExt(ULONG code = DEM_NONE);
  BOOL GetNextExt(DEMEXT& ext, ULONG code = DEM_NONE);
  // the number of the first top object with that code (DEM_NONE when none)
  ULONG FindTopExt(ULONG code) const;

 protected:
  bool AcceptNode(const DemRecHead* h) const override { return h->kind == DEMOBJ_EXTROOT; }
};
