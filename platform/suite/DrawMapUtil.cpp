/*
 * Registers functions under the entry names of DrawMapUtil.dll; each notes its call in one shared
 * state object, and those with a result take it from there. Record does the noting, and the
 * entries that yield heights then compute them from a fixed plane. Callers find the functions by
 * name, while a test reads the calls and sets the answer through DrawMapUtil(). Calls pile up in
 * that object until its user clears them.
 */
#include "suite/DrawMapUtil.h"

#include <vector>

#include <algorithm>
#include <type_traits>

#include "geometry/MTRX.h"
#include "geometry/POLY.h"
#include "mfc/CArray.h"
#include "suite/CVElevation.h"
#include "win32/Module.h"

namespace svy {

// Created on first use, so it is ready even for a caller that runs during static initialization.
DrawMapUtilState& DrawMapUtil() {
  static DrawMapUtilState s;
  return s;
}

// A tilted plane, so expected heights are easy to work out: at (100, 50) it gives 10 + 1 + 1 = 12.
double DrawMapUtilSurface(double x, double y) { return 10.0 + 0.01 * x + 0.02 * y; }

}  // namespace svy

class CDrawMap;
class CVDocument;
class CWnd;

namespace {

// Pointers of this type are recorded as numbers and not called here.
typedef int (*TINPROC)(void*, void*);

// Makes a number of any argument: a pointer gives its address, anything else its converted value.
// What a pointer led to may have changed or gone by the time the call is looked at.
template <class T>
uintptr_t N(T v) {
  if constexpr (std::is_pointer_v<T>) return reinterpret_cast<uintptr_t>(v);
  else return static_cast<uintptr_t>(v);
}

// Notes the arguments in the order given, so each entry passes them in the order of its own
// signature. The region's points are copied because the polygon belongs to the caller; entries
// without one pass null. The value returned is the answer set at the time of the call.
template <class... A>
int Record(const char* entry, const POLY* region, A... args) {
  svy::DrawMapUtilCall c{entry, {N(args)...}, {}};
  if (region)
    for (int i = 0; i < region->GetNum(); ++i) c.region.push_back((*region)[i]);
  svy::DrawMapUtil().calls.push_back(std::move(c));
  return svy::DrawMapUtil().answer;
}

// Heights at the corners of the region's bounding box and its middle.
std::vector<PT> Samples(const POLY* region) {
  std::vector<PT> out;
  // Without any vertex there is no box, and the callers then add nothing to their output.
  if (!region || region->GetNum() == 0) return out;
  double x1 = (*region)[0].x, y1 = (*region)[0].y, x2 = x1, y2 = y1;
  for (int i = 1; i < region->GetNum(); ++i) {
    x1 = std::min(x1, (*region)[i].x), x2 = std::max(x2, (*region)[i].x);
    y1 = std::min(y1, (*region)[i].y), y2 = std::max(y2, (*region)[i].y);
  }
  // The order is fixed: the corners starting at the two minima, then the middle. A region spanning
  // (0, 0) to (100, 50) gives the heights 10, 11, 12, 11 and 11.
  for (PT p : {PT(x1, y1), PT(x2, y1), PT(x2, y2), PT(x1, y2), PT((x1 + x2) / 2, (y1 + y2) / 2)})
    out.emplace_back(p.x, p.y, svy::DrawMapUtilSurface(p.x, p.y));
  return out;
}

// Appends to the list without emptying it. The new objects pass to the holder of the list, as
// nothing here deletes them. The matrix is recorded but not applied: the heights belong to the
// region's own coordinates.
int CreateElevation(CDrawMap* m, BYTE kind, CVDocument* d, BYTE zkei, const MTRX* mx, POLY* region,
                    std::vector<CVElevation*>* out) {
  int r = Record("DrawMapCreateElevation", region, m, kind, d, zkei, mx, region, out);
  if (out)
    for (const PT& p : Samples(region)) out->push_back(new CVElevation(PT(p.x, p.y), p.z));
  return r;
}

// Appends like CreateElevation, but stores points with their height in z. The loop variable is a
// copy because the array's Add takes a non-const reference.
int CreatePoint(CDrawMap* m, BYTE kind, CVDocument* d, BYTE zkei, const MTRX* mx, CArray<PT, PT&>* pts, POLY* region) {
  int r = Record("DrawMapCreatePoint", region, m, kind, d, zkei, mx, pts, region);
  if (pts)
    for (PT p : Samples(region)) pts->Add(p);
  return r;
}

int DrawSwDlg(CDrawMap* m, BYTE kind, CWnd* w) { return Record("DrawMapDrawSwDlg", nullptr, m, kind, w); }
int EditMapImg(CDrawMap* m, CWnd* w) { return Record("DrawMapEditMapImg", nullptr, m, w); }
// Returns the kept policy value, not the shared answer that Record gives.
int GetShowGsiPolicy() {
  Record("DrawMapGetShowGsiPolicy", nullptr);
  return svy::DrawMapUtil().showGsiPolicy;
}
void GsiPolicy(CWnd* w) { Record("DrawMapGsiPolicy", nullptr, w); }
int SetMapImg(CDrawMap* m, CWnd* w) { return Record("DrawMapSetMapImg", nullptr, m, w); }
int SetMapImgFile(CDrawMap* m, const char* path, CWnd* w) {
  return Record("DrawMapSetMapImgFile", nullptr, m, path, w);
}
void SetShowGsiPolicy(int v) {
  Record("DrawMapSetShowGsiPolicy", nullptr, v);
  svy::DrawMapUtil().showGsiPolicy = v;
}
// Overwrites z in place from the point's x and y. The call holds only the point's address, so the
// earlier z is not kept.
int HTilePngPutZ(CDrawMap* m, BYTE kind, BYTE kind2, PT* p) {
  int r = Record("DrawMapHTilePngPutZ", nullptr, m, kind, kind2, p);
  if (p) p->z = svy::DrawMapUtilSurface(p->x, p->y);
  return r;
}
// The recorded name repeats the registered one letter for letter; change both together.
int HTileConta(CDrawMap* m, BYTE kind, CWnd* w, TINPROC t) {
  return Record("DrawMapMekeHTile_Conta", nullptr, m, kind, w, t);
}
int HTileHPtElm(CDrawMap* m, BYTE kind, CWnd* w) { return Record("DrawMapMekeHTile_HPtElm", nullptr, m, kind, w); }
int HTileSketchUp(CDrawMap* m, BYTE kind, CWnd* w, TINPROC t) {
  return Record("DrawMapMekeHTile_SketchUp2", nullptr, m, kind, w, t);
}
int HTileViewGsi3d(CDrawMap* m, BYTE kind, CWnd* w) {
  return Record("DrawMapMekeHTile_ViewGsi3d", nullptr, m, kind, w);
}
int HTileViewGsi(CDrawMap* m, BYTE kind, CWnd* w) { return Record("DrawMapMekeHTile_ViewGsi", nullptr, m, kind, w); }
int VTileToElm(CDrawMap* m, BYTE kind, CWnd* w, TINPROC t) {
  return Record("DrawMapMekeVTile_ToElm", nullptr, m, kind, w, t);
}

// The initializer performs the registration as the module starts; the variable exists to hold that
// call. The functions differ in signature, so a caller must use each name with exactly the
// parameters declared above.
const bool s_reg = svy::RegisterNamedLibrary(DRAWMAPUTIL_LIBRARY, {{"DrawMapCreateElevation", &CreateElevation},
                                                                   {"DrawMapCreatePoint", &CreatePoint},
                                                                   {"DrawMapDrawSwDlg", &DrawSwDlg},
                                                                   {"DrawMapEditMapImg", &EditMapImg},
                                                                   {"DrawMapGetShowGsiPolicy", &GetShowGsiPolicy},
                                                                   {"DrawMapGsiPolicy", &GsiPolicy},
                                                                   {"DrawMapSetMapImg", &SetMapImg},
                                                                   {"DrawMapSetMapImgFile", &SetMapImgFile},
                                                                   {"DrawMapSetShowGsiPolicy", &SetShowGsiPolicy},
                                                                   {"DrawMapHTilePngPutZ", &HTilePngPutZ},
                                                                   {"DrawMapMekeHTile_Conta", &HTileConta},
                                                                   {"DrawMapMekeHTile_HPtElm", &HTileHPtElm},
                                                                   {"DrawMapMekeHTile_SketchUp2", &HTileSketchUp},
                                                                   {"DrawMapMekeHTile_ViewGsi3d", &HTileViewGsi3d},
                                                                   {"DrawMapMekeHTile_ViewGsi", &HTileViewGsi},
                                                                   {"DrawMapMekeVTile_ToElm", &VTileToElm}});

}  // namespace
