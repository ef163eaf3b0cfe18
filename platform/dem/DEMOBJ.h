// An object of the drawing-element model as the caller holds it: made from an object number
// (opened) or new (number DEM_NONE until Append). It reads its record in place; the first
// change makes a working copy, which Flush writes back. An object must not outlive a reload of
// its model.
#pragma once

#include <optional>

#include "dem/DEM.h"
#include "dem/DemStore.h"

// status words of an object (0: opened or new without fault)
inline constexpr WORD DEMSTAT_OK = 0;
inline constexpr WORD DEMSTAT_NOMODEL = 1;
inline constexpr WORD DEMSTAT_NOTFOUND = 2;
inline constexpr WORD DEMSTAT_KIND = 3;
inline constexpr WORD DEMSTAT_PARENT = 4;
inline constexpr WORD DEMSTAT_LIMIT = 5;
inline constexpr WORD DEMSTAT_DATA = 6;

// walk modes of GetNextChild
inline constexpr int DEMWALK_ALL = 0;   // every child, deleted ones too
inline constexpr int DEMWALK_LIVE = 1;  // children not deleted (divisions: whose draw byte meets the filter)

// The working copy of a record: read in place until the first change.
template <class Rec, class Node>
class DemBody {
 public:
  void Bind(DemRecHead* h) {
    m_src = h ? &static_cast<Node*>(h)->b : nullptr;
    m_work.reset();
  }
  void New() {
    m_src = nullptr;
    m_work.emplace();
  }
  const Rec& Get() const { return m_work ? *m_work : (m_src ? *m_src : Empty()); }
  Rec& Edit() {
    if (!m_work) m_work.emplace(m_src ? *m_src : Rec{});
    return *m_work;
  }
  bool Dirty() const { return m_work.has_value(); }
  void Clean() { m_work.reset(); }

 private:
  static const Rec& Empty() {
    static const Rec r{};
    return r;
  }
  const Rec* m_src = nullptr;
  std::optional<Rec> m_work;
};

class DEMOBJ {
 public:
  // Opens the object of that number (any kind), or makes nothing new: a plain DEMOBJ serves
  // to walk, test and remove objects of every kind.
  DEMOBJ(DEM* dem, ULONG no = DEM_NONE, ULONG parentNo = DEM_NONE, DEMOBJ* parent = nullptr);
  DEMOBJ(const DEMOBJ&) = delete;
  DEMOBJ& operator=(const DEMOBJ&) = delete;
  virtual ~DEMOBJ() = default;

  DEM* GetDem() const { return m_dem; }
  ULONG GetNo() const { return m_no; }
  ULONG GetParentNo() const;
  // the parent a new object will be appended to
  void SetParentNo(ULONG no) { m_parentNo = no; }
  // the object-kind byte (DEMOBJ_PAGE, _DIVISION, _ELEMENT, _EXT …)
  BYTE GetObjFlag() const { return m_kind; }
  WORD GetStatus() const { return m_status; }
  BOOL IsError() const { return m_status != DEMSTAT_OK; }
  // opened, without fault, and still present in the model
  BOOL IsValid() const;
  BOOL IsDelete() const;
  BOOL IsAppended() const { return m_no != DEM_NONE; }

  // opens another object of this class's kind; FALSE (status set) when there is none
  BOOL Open(ULONG no);
  // Files a new object under its parent, after the sibling numbered `after` (DEM_NONE: at
  // the end); the object then has its number.
  BOOL Append(ULONG after = DEM_NONE);
  BOOL Append(DEMOBJ& parent, ULONG after = DEM_NONE);
  // writes a changed object back (TRUE also when nothing changed)
  BOOL Flush();
  // deletes the object with what it holds; a new object is only forgotten
  BOOL Remove();
  BOOL RemoveAllChild();

  // Walks the children: ResetChild positions before the first; GetNextChild gives a new
  // object of the next child (the caller deletes it) or loads it into an object the caller
  // keeps (children the object's class cannot hold are passed over).
  void ResetChild() {
    m_walk = DEM_NONE;
    m_walkNode = nullptr;
  }
  DEMOBJ* GetNextChild(int mode = DEMWALK_ALL, BYTE filter = 0);
  BOOL GetNextChild(DEMOBJ& into, int mode = DEMWALK_ALL, BYTE filter = 0);
  ULONG GetChildCount(int mode = DEMWALK_ALL) const;
  // the first child's and the next sibling's numbers (DEM_NONE at the end)
  ULONG GetFirstChildNo() const;
  ULONG GetNextNo() const;

 protected:
  struct Deferred {};
  DEMOBJ(DEM* dem, Deferred) : m_dem(dem) {}
  // the most derived constructor opens or makes the object
  void Setup(ULONG no, ULONG parentNo, DEMOBJ* parent);

  virtual BYTE NewKind() const { return 0; }
  virtual ULONG DefaultParent() const { return DEM_NONE; }
  virtual bool AcceptNode(const DemRecHead* h) const {
    (void)h;
    return true;
  }
  virtual void BindBody(DemRecHead* h) { (void)h; }
  virtual void NewBody() {}
  virtual bool BodyDirty() const { return false; }
  virtual void CleanBody() {}
  virtual DemBodyImage BodyImage() const { return DemRootRec{}; }

  void OpenNode(DemRecHead* h);
  static bool Walkable(const DemRecHead* h, int mode, BYTE filter) {
    if (mode == DEMWALK_ALL) return true;
    if (h->rflags & (DEMREC_DELETED | DEMREC_VACANT)) return false;
    if (filter && h->kind == DEMOBJ_DIVISION) return (static_cast<const DemDivNode*>(h)->b.bDrawSw & filter) != 0;
    return true;
  }
  DemRecHead* Node() const;

  DEM* m_dem = nullptr;
  ULONG m_no = DEM_NONE;
  ULONG m_parentNo = DEM_NONE;
  BYTE m_kind = 0;
  WORD m_status = DEMSTAT_OK;
  DemRecHead* m_node = nullptr;
  ULONG m_walk = DEM_NONE;
  const DemRecHead* m_walkNode = nullptr;  // the record of m_walk
};
