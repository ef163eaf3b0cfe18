/*
 * Forwards calls to the background-map library by entry name, through one template for entries
 * with a result and one for those without. Elevation and point requests get a default region when
 * the caller has none, and some tile functions first end the active document's commands. Control
 * can also come back from the library: it is handed Tamrel_3DViewTinProc to fetch the 3D view's
 * triangles.
 */
#include "documents/TamrelDrawMapUtil.h"

#include <memory>

#include "dem/DEM.h"
#include "dem/DEMPAGE.h"
#include "documents/TamrelApi.h"
#include "framelib/CV3DViewFrame.h"
#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "geometry/POLY.h"
#include "geometry/RECTX.h"
#include "mfc/CWnd.h"
#include "suite/DrawMapUtil.h"
#include "win32/Module.h"

namespace {

const char kTileToElm[] = "Event DRAWMAP_MEKEVTILE_TOELM_PROCFUNC not opensucsess";
const char kDrawSwImg[] = "Event DRAWMAP_DRAWSWIMG_PROCFUNC not opensucsess";

// Calls one entry of the library; `failed` when the library or the entry is missing.
template <class R, class... A>
R CallEntry(const char* entry, const char* missingText, R failed, A... args) {
  // Load and free are paired within one call, so no pointer into the library may be kept
  // afterwards.
  HMODULE h = LoadLibrary(DRAWMAPUTIL_LIBRARY);
  if (!h) {
    AfxMessageBox("Dll not opensucsess", MB_OK);
    return failed;
  }
  // The entry's signature is built from the types of the arguments passed, and the compiler cannot
  // check it against the library. The BYTE casts and the &mtrx at the callers are therefore part
  // of the interface: changing an argument's type or order there still compiles but calls the
  // entry wrongly.
  auto f = reinterpret_cast<R (*)(A...)>(GetProcAddress(h, entry));
  if (!f) {
    AfxMessageBox(missingText, MB_OK);
    FreeLibrary(h);
    return failed;
  }
  // The result is held in a local because the library has to be freed after the call and before
  // the return.
  R r = f(args...);
  FreeLibrary(h);
  return r;
}

template <class... A>
void CallVoid(const char* entry, const char* missingText, A... args) {
  HMODULE h = LoadLibrary(DRAWMAPUTIL_LIBRARY);
  if (!h) return (void)AfxMessageBox("Dll not opensucsess", MB_OK);
  // Without a result to hand back, the caller does not learn that the entry was missing; only the
  // user sees the message.
  if (auto f = reinterpret_cast<void (*)(A...)>(GetProcAddress(h, entry))) f(args...);
  else AfxMessageBox(missingText, MB_OK);
  FreeLibrary(h);
}

// The first page of the document's model, grown by 10, as a closed polygon.
std::unique_ptr<POLY> DefaultRegion(CVDocument* doc) {
  // Both stay 0 without a document, model or page, and the region is then the square from -10 to
  // 10. A page of 420 by 297 gives -10,-10 to 430,307.
  double w = 0, h = 0;
  if (DEM* dem = doc ? doc->GetDem() : nullptr) {
    // The page object is owned here and deleted at the end of the block; only its size is used.
    std::unique_ptr<DEMPAGE> page(dem->CreatePageObjFromOrder(0));
    if (page) page->GetPageArea(w, h);
  }
  return std::unique_ptr<POLY>(RECTX(-10, -10, w + 10, h + 10).GetPlygn());
}

void EndActiveCommands() {
  if (CVDocument* doc = TlkGetActiveDocument()) doc->AllCmdEnd();
}

}  // namespace

int Tamrel_CreateElevation(CDrawMap* map, unsigned char kind, CVDocument* doc, unsigned char zkei, const MTRX& mtrx,
                           POLY* region, std::vector<CVElevation*>* elevations) {
  // The default polygon is owned by this function and lives until the library call has returned. A
  // region passed in stays the caller's and is not deleted.
  std::unique_ptr<POLY> own = region ? nullptr : DefaultRegion(doc);
  return CallEntry<int>("DrawMapCreateElevation", kTileToElm, 0, map, (BYTE)kind, doc, (BYTE)zkei, &mtrx,
                        region ? region : own.get(), elevations);
}

int Tamrel_CreateHPoint(CDrawMap* map, unsigned char kind, CVDocument* doc, unsigned char zkei, const MTRX& mtrx,
                        CArray<PT, PT&>* points, POLY* region) {
  std::unique_ptr<POLY> own = region ? nullptr : DefaultRegion(doc);
  // The points come before the region here, the other way round from DrawMapCreateElevation.
  return CallEntry<int>("DrawMapCreatePoint", kTileToElm, 0, map, (BYTE)kind, doc, (BYTE)zkei, &mtrx, points,
                        region ? region : own.get());
}

int Tamrel_DrawMapDrawSwDlg(CDrawMap* map, unsigned char kind, CWnd* parent) {
  return CallEntry<int>("DrawMapDrawSwDlg", kDrawSwImg, 0, map, (BYTE)kind, parent);
}

int Tamrel_DrawMapEditMapImg(CDrawMap* map, CWnd* parent) {
  return CallEntry<int>("DrawMapEditMapImg", "Event DRAWMAP_EDITMAPIMG_PROCFUNC not opensucsess", 0, map, parent);
}

// A 0 may be the entry's own answer or mean that the library could not be called.
int Tamrel_DrawMapGetShowGsiPolicy() { return CallEntry<int>("DrawMapGetShowGsiPolicy", kDrawSwImg, 0); }

void Tamrel_DrawMapGsiPolicy(CWnd* parent) { CallVoid("DrawMapGsiPolicy", kDrawSwImg, parent); }

int Tamrel_DrawMapSetMapImg(CDrawMap* map, CWnd* parent) {
  return CallEntry<int>("DrawMapSetMapImg", "Event DRAWMAP_SETMAPIMG_PROCFUNC not opensucsess", 0, map, parent);
}

int Tamrel_DrawMapSetMapImgFile(CDrawMap* map, const char* path, CWnd* parent) {
  return CallEntry<int>("DrawMapSetMapImgFile", "Event DRAWMAP_SETMAPIMGFILE_PROCFUNC not opensucsess", 0, map, path,
                        parent);
}

void Tamrel_DrawMapSetShowGsiPolicy(int value) { CallVoid("DrawMapSetShowGsiPolicy", kDrawSwImg, value); }

// Has to keep the TAMREL_TINPROC form, as the library calls it by pointer. The 3D view is looked
// up at the time of that call, so a pane closed meanwhile gives 0.
int Tamrel_3DViewTinProc(void* pPoints, void* pTriangles) {
  CV3DViewFrame* view = TamrelApi_Get3DViewFrame();
  return view ? view->GetTinData(pPoints, pTriangles) : 0;
}

int Tamrel_HTilePngPutZ(CDrawMap* map, unsigned char kind, unsigned char kind2, PT* point) {
  // Failure is -1 here, which leaves 0 free as an answer of the entry.
  return CallEntry<int>("DrawMapHTilePngPutZ", "Event DRAWMAP_HTILEPNGPUTZ_PROCFUNC not opensucsess", -1, map,
                        (BYTE)kind, (BYTE)kind2, point);
}

int Tamrel_MekeHTile_Conta(CDrawMap* map, unsigned char kind, CWnd* parent) {
  // Commands still running in the active document are ended before the library starts its work.
  EndActiveCommands();
  return CallEntry<int>("DrawMapMekeHTile_Conta", kDrawSwImg, 0, map, (BYTE)kind, parent, &Tamrel_3DViewTinProc);
}

int Tamrel_MekeHTile_HPtElm(CDrawMap* map, unsigned char kind, CWnd* parent) {
  EndActiveCommands();
  return CallEntry<int>("DrawMapMekeHTile_HPtElm", kDrawSwImg, 0, map, (BYTE)kind, parent);
}

int Tamrel_MekeHTile_SketchUp(CDrawMap* map, unsigned char kind, CWnd* parent) {
  EndActiveCommands();
  // The entry's name ends in 2, unlike this function's.
  return CallEntry<int>("DrawMapMekeHTile_SketchUp2", kDrawSwImg, 0, map, (BYTE)kind, parent, &Tamrel_3DViewTinProc);
}

int Tamrel_MekeVTile_ToElm(CDrawMap* map, unsigned char kind, CWnd* parent) {
  EndActiveCommands();
  return CallEntry<int>("DrawMapMekeVTile_ToElm", kTileToElm, 0, map, (BYTE)kind, parent, &Tamrel_3DViewTinProc);
}

// This one and Tamrel_MekeHTile_ViewGsi leave the active document's commands running and hand over
// no triangle callback.
int Tamrel_MekeHTile_ViewGsi3d(CDrawMap* map, unsigned char kind, CWnd* parent) {
  return CallEntry<int>("DrawMapMekeHTile_ViewGsi3d", kDrawSwImg, 0, map, (BYTE)kind, parent);
}

int Tamrel_MekeHTile_ViewGsi(CDrawMap* map, unsigned char kind, CWnd* parent) {
  return CallEntry<int>("DrawMapMekeHTile_ViewGsi", kDrawSwImg, 0, map, (BYTE)kind, parent);
}
