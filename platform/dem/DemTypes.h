// Shared types of the drawing-element model: object kinds, element kinds, event codes, the
// header record of an extension block and the records that the model hands out.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>

#include "geometry/MTRX.h"
#include "geometry/PT.h"
#include "geometry/RECTX.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

struct IStorage;

// A stored record lists its fields once, in their stored order, as a static Fields(record)
// that ties them. Writing, reading, the canonical dump and comparison all walk that list,
// and DEM_FIELDS_COVER checks that it names every member, so none of them can leave a
// field out.
template <class R>
concept DemFieldList = requires(R& r) {
  std::remove_const_t<R>::Fields(r);
};

template <class R, class F>
void DemForEachField(R& rec, F&& f) {
  std::apply([&](auto&... x) { (f(x), ...); }, std::remove_const_t<R>::Fields(rec));
}

namespace demfields {
// Counts the members of an aggregate (an array member counts its elements) by the longest
// brace list that initialises it.
struct Any {
  template <class T>
  operator T() const;
};
template <class T, class... A>
constexpr size_t MemberCount() {
  if constexpr (requires { T{A{}..., Any{}}; }) return MemberCount<T, A..., Any>();
  else return sizeof...(A);
}
template <class T>
constexpr size_t ListedCount() {
  return std::tuple_size_v<decltype(T::Fields(std::declval<T&>()))>;
}
}  // namespace demfields

#define DEM_FIELDS_COVER(T)                                                 \
  static_assert(demfields::MemberCount<T>() == demfields::ListedCount<T>(), \
                #T ": a member is missing from its field list")

// "no object": an object number that names nothing, an unappended object's number
inline constexpr ULONG DEM_NONE = 0xFFFFFFFF;

// The object-kind byte of every object (the "state byte" that callers test with 0x20/0x40/0x80).
inline constexpr BYTE DEMOBJ_ROOT = 0x08;
inline constexpr BYTE DEMOBJ_PAGE = 0x10;
inline constexpr BYTE DEMOBJ_DIVISION = 0x20;
inline constexpr BYTE DEMOBJ_ELEMENT = 0x40;
inline constexpr BYTE DEMOBJ_EXT = 0x80;
// the extension root is an extension object of its own kind word
inline constexpr BYTE DEMOBJ_EXTROOT = 0x81;

// The fixed numbers of the two roots; pages, divisions, elements and extension objects are
// numbered from DEM_FIRSTNO upward in one number space.
inline constexpr ULONG DEM_ROOTNO = 0;
inline constexpr ULONG DEM_EXTROOTNO = 1;
inline constexpr ULONG DEM_FIRSTNO = 2;

// Element kinds (DEMELM::GetElmKind). Kind 2 holds elements; kind 11 is one element of
// several polylines.
inline constexpr BYTE DELM_KIND_GROUP = 2;
inline constexpr BYTE DELM_KIND_PT = 3;
inline constexpr BYTE DELM_KIND_LN = 4;
inline constexpr BYTE DELM_KIND_ARC = 5;
inline constexpr BYTE DELM_KIND_CRL = 6;
inline constexpr BYTE DELM_KIND_PLN = 7;
inline constexpr BYTE DELM_KIND_STR = 8;
inline constexpr BYTE DELM_KIND_SYM = 9;
inline constexpr BYTE DELM_KIND_CLOTHOID = 10;
inline constexpr BYTE DELM_KIND_MPLN = 11;

// Event codes: kind nibble, operation nibble, how it happened.
inline constexpr WORD DEM_EVK_DIVISION = 0x2000;
inline constexpr WORD DEM_EVK_ELEMENT = 0x4000;
inline constexpr WORD DEM_EVK_EXT = 0x8000;
inline constexpr WORD DEM_EVOP_ADD = 0x0010;
inline constexpr WORD DEM_EVOP_DELETE = 0x0020;
inline constexpr WORD DEM_EVOP_CHANGE = 0x0040;
inline constexpr WORD DEM_EVHOW_DONE = 0x0001;
inline constexpr WORD DEM_EVHOW_UNDONE = 0x0002;
inline constexpr WORD DEM_EVHOW_REDONE = 0x0004;

// One event of the model: object number, code, area and a value. The value is the
// element's extension-data number for elements, the extension code for extension objects
// and the division's ID for divisions; the area is the element's area byte, a survey
// division's area number (ID - 2000000, 0 for other divisions), and 0 for extension objects.
struct DEM_EVENT_DATA {
  ULONG ulObjNo = DEM_NONE;
  WORD wCode = 0;
  WORD wArea = 0;
  ULONG ulValue = 0;
};

// Receives the model's events, on the thread that changed the model, after the change.
class DemEventListener {
 public:
  virtual ~DemEventListener() = default;
  virtual void OnDemEvent(const DEM_EVENT_DATA& ev) = 0;
};

// The header record of an extension block, as it lies before the data (8 bytes, LE):
// data size without these 8 bytes, system number, extension code.
#pragma pack(push, 1)
struct DEMEXT_HEAD {
  WORD wSize = 0;
  WORD wSysNo = 0;
  ULONG ulCode = 0;
};
#pragma pack(pop)
static_assert(sizeof(DEMEXT_HEAD) == 8);

// the largest data block of one extension object
inline constexpr DWORD DEMEXT_MAXDATA = 65535;

// Grid of the drawing, kept on the root for the views.
struct DEM_GRIDDATA {
  BYTE bSw = 0;        // grid shown
  BYTE bSnap = 0;      // snapping to the grid
  double dOrgX = 0.0;  // origin
  double dOrgY = 0.0;
  double dPitchX = 10.0;
  double dPitchY = 10.0;
  template <class Self>
  static auto Fields(Self& s) {
    return std::tie(s.bSw, s.bSnap, s.dOrgX, s.dOrgY, s.dPitchX, s.dPitchY);
  }
  friend bool operator==(const DEM_GRIDDATA&, const DEM_GRIDDATA&) = default;
};
DEM_FIELDS_COVER(DEM_GRIDDATA);

// Text record of a text element: position, text and its layout values. The string-record
// drawing reads and writes these.
struct DEM_STRDATA {
  PT pt;
  CString text;
  double dSize = 3.0;   // character height
  double dAngle = 0.0;  // radians
  double dRatio = 1.0;  // width over height
  BYTE bFont = 0;       // font number of the attribute set
  BYTE bAlign = 0;      // base-point position
  BYTE bFlag = 0;       // style bits
  template <class Self>
  static auto Fields(Self& s) {
    return std::tie(s.pt, s.text, s.dSize, s.dAngle, s.dRatio, s.bFont, s.bAlign, s.bFlag);
  }
  friend bool operator==(const DEM_STRDATA& a, const DEM_STRDATA& b) { return Fields(a) == Fields(b); }
};
DEM_FIELDS_COVER(DEM_STRDATA);

// Parameters of a model, filled by the document before Init. The six sizes are the model's
// limits: divisions per page, elements, pages, extension objects, the undo history and the
// working memory of one load, in that order.
struct DemInitData {
  WORD wMaxDivision = 10000;
  ULONG ulMaxElement = 2500000;
  WORD wMaxPage = 10000;
  ULONG ulMaxExt = 2500000;
  ULONG ulUndoSize = 0xF00000;
  ULONG ulWorkSize = 0x500000;

  CString strDocName;    // document name
  CString strUserName;   // user
  CString strPaperName;  // paper of a new model
  double dPaperWidth = 1000.0;
  double dPaperHeight = 1000.0;
  MTRX mtrx;                     // upward matrix of a new model
  CString strDocFile;            // document file (module path)
  CString strWorkPath;           // working folder
  IStorage* pStorage = nullptr;  // the document's root storage; the model is loaded from it
  BOOL bReadOnly = FALSE;        // the storage is opened for reading only
  HWND hWnd = nullptr;
};

// What GetDemInfo reports: live and deleted objects of each kind.
struct DEM_INFO {
  ULONG ulPage = 0;
  ULONG ulDivision = 0;
  ULONG ulElement = 0;
  ULONG ulExt = 0;
  ULONG ulDeleted = 0;
  ULONG ulCount = 0;  // every object number in use (live or deleted)
};

// What CheckFreeSpace reports: status 1 when nothing can be reclaimed, else 0 with the count
// and size of the deleted objects of the asked kinds.
struct DEM_FREESPACE {
  WORD wStatus = 1;
  ULONG ulCount = 0;
  ULONG ulBytes = 0;
};
// kinds asked of CheckFreeSpace
inline constexpr int DEM_FREE_ELEMENT = 1;
inline constexpr int DEM_FREE_EXT = 2;
inline constexpr int DEM_FREE_ALL = 3;

// Version words of the model's data. The current writer writes DEM_VERSION; older words are
// read as the same layout and kept, so that the documents can tell what wrote the data.
inline constexpr WORD DEM_VERSION = 0x1100;

// Load results (DEM::GetLastError, DEM::Load).
enum DemLoadError : int {
  DEM_OK = 0,
  DEM_ERR_NOSTORAGE = 1,  // no storage, or the model's storage or stream is missing
  DEM_ERR_READ = 2,       // the stream cannot be read
  DEM_ERR_MAGIC = 3,      // not a model stream
  DEM_ERR_VERSION = 4,    // a version word this library does not read
  DEM_ERR_TRUNCATED = 5,  // a count or length runs past the bytes that remain
  DEM_ERR_COUNT = 6,      // counts that do not agree, limits passed
  DEM_ERR_NUMBER = 7,     // an object number out of range or used twice
  DEM_ERR_PARENT = 8,     // a parent missing, of the wrong kind, or a cycle
  DEM_ERR_BODY = 9,       // a record whose contents are malformed
  DEM_ERR_ATTR = 10,      // the attribute set is malformed
  DEM_ERR_WRITE = 11,     // a save that failed
};
