/*
 * Keeps drawing objects in one process-wide table and gives out numeric handles, which later calls
 * turn back into shared pointers. Ordinary objects enter through AddObject and leave through
 * RemoveObject, while stock objects, system-colour brushes and the default bitmap are built on
 * first request and stay registered. One mutex guards the table, and lookups return a shared
 * pointer, so an object removed meanwhile stays valid for whoever still holds it.
 */
#include "gdi/GdiObject.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

#include "gdi/CGdiObject.h"
#include "gdi/WinGdi.h"
#include "win32/Mbcs.h"

namespace svy::gdi {

namespace {

// mu guards every other field. The stock, sysBrushes and defaultBitmap slots stay null until first
// asked for, and their objects are also listed in objects, so their handles resolve like the rest.
struct Table {
  std::mutex mu;
  std::unordered_map<uintptr_t, std::shared_ptr<GdiObj>> objects;
  uintptr_t next = 1;
  size_t live = 0;
  std::shared_ptr<GdiObj> stock[20];
  std::shared_ptr<BrushObj> sysBrushes[31];
  std::shared_ptr<BitmapObj> defaultBitmap;
};

Table& T() {
  static Table* t = new Table();  // lives to the end of the process: handles may outlive statics
  return *t;
}

// Handles look like pointers but are only numbers: an object is reached through the table.
HGDIOBJ Register(Table& t, const std::shared_ptr<GdiObj>& obj) {
  // next only counts up, so the number of a deleted object is not handed to a new one: the first
  // handle is 0x10010, the second 0x10020. The caller must already hold t.mu.
  uintptr_t id = 0x10000 + (t.next++) * 16;
  obj->handle = reinterpret_cast<HGDIOBJ>(id);
  t.objects.emplace(id, obj);
  return obj->handle;
}

std::shared_ptr<GdiObj> MakeStock(int i) {
  auto pen = [](int style, COLORREF c) {
    auto p = std::make_shared<PenObj>();
    p->style = style;
    p->color = c;
    return p;
  };
  auto brush = [](UINT style, COLORREF c) {
    auto b = std::make_shared<BrushObj>();
    b->style = style;
    b->color = c;
    return b;
  };
  auto font = [](const char* faceUtf8, int height, int charset, int pitch) {
    auto f = std::make_shared<FontObj>();
    f->lf.lfHeight = height;
    f->lf.lfWeight = FW_NORMAL;
    f->lf.lfCharSet = (BYTE)charset;
    f->lf.lfPitchAndFamily = (BYTE)pitch;
    std::string face = svy::Utf8ToCp932(faceUtf8);
    // At most LF_FACESIZE - 1 bytes are copied; lf starts zeroed, so the last byte remains the
    // terminator even for a long name.
    strncpy(f->lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return f;
  };
  switch (i) {
    case WHITE_BRUSH: return brush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH: return brush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH: return brush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH: return brush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH: return brush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH: return brush(BS_NULL, 0);
    case WHITE_PEN: return pen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN: return pen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN: return pen(PS_NULL, 0);
    case OEM_FIXED_FONT: return font("Terminal", 12, OEM_CHARSET, FIXED_PITCH | FF_MODERN);
    case ANSI_FIXED_FONT: return font("Courier", 12, ANSI_CHARSET, FIXED_PITCH | FF_MODERN);
    case ANSI_VAR_FONT: return font("MS Sans Serif", 12, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS);
    case SYSTEM_FONT: return font("System", 16, SHIFTJIS_CHARSET, VARIABLE_PITCH | FF_SWISS);
    case DEVICE_DEFAULT_FONT: return font("System", 16, SHIFTJIS_CHARSET, VARIABLE_PITCH | FF_SWISS);
    case SYSTEM_FIXED_FONT: return font("ＭＳ ゴシック", 16, SHIFTJIS_CHARSET, FIXED_PITCH | FF_MODERN);
    case DEFAULT_GUI_FONT: return font("MS UI Gothic", -12, SHIFTJIS_CHARSET, VARIABLE_PITCH | FF_SWISS);
    case DC_BRUSH: return brush(BS_SOLID, RGB(255, 255, 255));
    case DC_PEN: return pen(PS_SOLID, RGB(0, 0, 0));
    default: return nullptr;
  }
}

}  // namespace

void WrapperDeleter::operator()(CGdiObject* w) const { delete w; }

// This body runs before the members are destroyed, so temporary deletes its wrapper only after the
// handle in it has been cleared.
GdiObj::~GdiObj() {
  // the wrapper FromHandle made must not delete what is already going
  if (temporary) temporary->m_hObject = nullptr;
}

HGDIOBJ AddObject(std::shared_ptr<GdiObj> obj) {
  if (!obj) return nullptr;
  Table& t = T();
  std::lock_guard<std::mutex> lock(t.mu);
  // Counted here rather than in Register, because stock objects call Register directly and must
  // stay out of LiveObjectCount.
  ++t.live;
  return Register(t, obj);
}

std::shared_ptr<GdiObj> FindObject(HGDIOBJ h) {
  if (!h) return nullptr;
  Table& t = T();
  std::lock_guard<std::mutex> lock(t.mu);
  auto it = t.objects.find(reinterpret_cast<uintptr_t>(h));
  return it == t.objects.end() ? nullptr : it->second;
}

bool RemoveObject(HGDIOBJ h) {
  // Declared outside the locked block so that it outlives the lock: the mutex is not recursive,
  // and a destructor that came back to the table would deadlock.
  std::shared_ptr<GdiObj> gone;
  {
    Table& t = T();
    std::lock_guard<std::mutex> lock(t.mu);
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(h));
    if (it == t.objects.end()) return false;
    if (it->second->stock) return true;  // deleting a stock object does nothing and succeeds
    gone = std::move(it->second);
    t.objects.erase(it);
    // the class-library object that holds the handle forgets it, so it never deletes it twice
    if (gone->permanent) gone->permanent->m_hObject = nullptr;
    // A device context may keep the object alive after this, so it must not go on pointing at a
    // wrapper that has let go of it.
    gone->permanent = nullptr;
    --t.live;
  }
  return true;  // `gone` dies here, outside the lock
}

std::shared_ptr<GdiObj> StockObject(int index) {
  if (index < 0 || index >= 20) return nullptr;
  Table& t = T();
  {
    std::lock_guard<std::mutex> lock(t.mu);
    if (t.stock[index]) return t.stock[index];
  }
  // Built without the lock, so two threads may both get here. The second check below keeps the
  // first one stored, and the loser's copy is dropped before it ever gets a handle.
  std::shared_ptr<GdiObj> obj = MakeStock(index);
  if (!obj) return nullptr;
  std::lock_guard<std::mutex> lock(t.mu);
  if (t.stock[index]) return t.stock[index];
  obj->stock = true;
  Register(t, obj);
  t.stock[index] = obj;
  return obj;
}

std::shared_ptr<BitmapObj> DefaultBitmap() {
  Table& t = T();
  std::lock_guard<std::mutex> lock(t.mu);
  if (!t.defaultBitmap) {
    auto b = std::make_shared<BitmapObj>();
    b->canvas = Canvas::Create(1, 1, 1);
    // The stock flag makes RemoveObject leave the entry in the table, so the cached pointer and
    // its handle stay usable.
    b->stock = true;
    Register(t, b);
    t.defaultBitmap = b;
  }
  return t.defaultBitmap;
}

std::shared_ptr<BrushObj> SysColorBrush(int index) {
  if (index < 0 || index > 30) return nullptr;
  Table& t = T();
  std::lock_guard<std::mutex> lock(t.mu);
  if (!t.sysBrushes[index]) {
    auto b = std::make_shared<BrushObj>();
    b->style = BS_SOLID;
    // The colour is read once, on the first request for this index; the cached brush keeps it
    // afterwards.
    b->color = ::GetSysColor(index);
    b->stock = true;
    Register(t, b);
    t.sysBrushes[index] = b;
  }
  return t.sysBrushes[index];
}

size_t LiveObjectCount() {
  Table& t = T();
  std::lock_guard<std::mutex> lock(t.mu);
  return t.live;
}

// Bit x of row y is set where the line runs, the order PatternBit reads. In row 3, HS_FDIAGONAL
// sets x = 3 (0x08) and HS_BDIAGONAL sets x = 4 (0x10). An unknown style gives eight empty rows.
void HatchBits(int hatch, uint8_t bits[8]) {
  for (int y = 0; y < 8; ++y) {
    uint8_t row = 0;
    for (int x = 0; x < 8; ++x) {
      bool on = false;
      switch (hatch) {
        case HS_HORIZONTAL: on = y == 7; break;
        case HS_VERTICAL: on = x == 7; break;
        case HS_FDIAGONAL: on = x == y; break;
        case HS_BDIAGONAL: on = x + y == 7; break;
        case HS_CROSS: on = x == 7 || y == 7; break;
        case HS_DIAGCROSS: on = x == y || x + y == 7; break;
        default: break;
      }
      if (on) row |= (uint8_t)(1u << x);
    }
    bits[y] = row;
  }
}

}  // namespace svy::gdi
