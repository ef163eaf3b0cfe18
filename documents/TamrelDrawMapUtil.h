// The module's calls of the background-map utility library. Each loads the library by
// name, calls its entry and unloads it; a library or entry that is missing is told to
// the user and gives 0 (-1 for Tamrel_HTilePngPutZ).
#pragma once
#include <vector>

#include "geometry/MTRX.h"
#include "geometry/PT.h"
#include "mfc/CArray.h"

class CDrawMap;
class CVDocument;
class CVElevation;
class CWnd;
class POLY;

typedef int (*TAMREL_TINPROC)(void*, void*);
// The triangle net of the main frame's 3D view (CV3DViewFrame::GetTinData), which the tile
// entries are handed; 0 without the view.
int Tamrel_3DViewTinProc(void* pPoints, void* pTriangles);

// Without a region the page of the document's element model, grown by 10, is taken.
int Tamrel_CreateElevation(CDrawMap* map, unsigned char kind, CVDocument* doc, unsigned char zkei, const MTRX& mtrx,
                           POLY* region, std::vector<CVElevation*>* elevations);
int Tamrel_CreateHPoint(CDrawMap* map, unsigned char kind, CVDocument* doc, unsigned char zkei, const MTRX& mtrx,
                        CArray<PT, PT&>* points, POLY* region);
int Tamrel_DrawMapDrawSwDlg(CDrawMap* map, unsigned char kind, CWnd* parent);
int Tamrel_DrawMapEditMapImg(CDrawMap* map, CWnd* parent);
int Tamrel_DrawMapGetShowGsiPolicy();
void Tamrel_DrawMapGsiPolicy(CWnd* parent);
int Tamrel_DrawMapSetMapImg(CDrawMap* map, CWnd* parent);
int Tamrel_DrawMapSetMapImgFile(CDrawMap* map, const char* path, CWnd* parent);
void Tamrel_DrawMapSetShowGsiPolicy(int value);
int Tamrel_HTilePngPutZ(CDrawMap* map, unsigned char kind, unsigned char kind2, PT* point);
// These four end the active document's commands first; Conta, SketchUp and ToElm hand the
// entry Tamrel_3DViewTinProc too.
int Tamrel_MekeHTile_Conta(CDrawMap* map, unsigned char kind, CWnd* parent);
int Tamrel_MekeHTile_HPtElm(CDrawMap* map, unsigned char kind, CWnd* parent);
int Tamrel_MekeHTile_SketchUp(CDrawMap* map, unsigned char kind, CWnd* parent);
int Tamrel_MekeVTile_ToElm(CDrawMap* map, unsigned char kind, CWnd* parent);
int Tamrel_MekeHTile_ViewGsi3d(CDrawMap* map, unsigned char kind, CWnd* parent);
int Tamrel_MekeHTile_ViewGsi(CDrawMap* map, unsigned char kind, CWnd* parent);
