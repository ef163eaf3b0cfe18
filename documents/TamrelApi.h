// The module's exported settings: the layer-division record and its matrix, the switches
// of new CAD documents, of the start-up and of point snapping, and the drawing tests and
// switches that the host and the 3D view ask for.
#pragma once
#include <cstdint>
#include <vector>

#include "geometry/MTRX.h"
#include "geometry/PT.h"
#include "mfc/CArray.h"
#include "win32/WinTypes.h"

class CV3DViewFrame;
class CVDocument;
class CVElevation;
class CVTamrelSubData;
class DemDrawData;
class TrelkSvySysData;
struct PAPER_STRUCT;

#pragma pack(push, 1)
// A layer division: where the real origin lands on the paper, at what angle and scale,
// and the paper itself.
struct TAMREL_DIVISION_STRUCT {
  double PaperX = 0;
  double PaperY = 0;
  double RealX = 0;
  double RealY = 0;
  double Angle = 0;
  double ScaleY = 500;
  int32_t UseScaleT = 0;  // non-zero: ScaleT for x and ScaleY for y
  double ScaleT = 500;
  double XSize = 0;  // millimetres
  double YSize = 0;
  int32_t Virtical = 0;
};
#pragma pack(pop)

// Fills the record from the application profile; its XSize, YSize and Virtical are the
// defaults of theirs.
void TamrelApi_GetDivStruct(TAMREL_DIVISION_STRUCT& div);
void TamrelApi_SetDivStruct(const TAMREL_DIVISION_STRUCT& div);
// Real coordinates (metres) to paper millimetres at the record's scale.
MTRX TamrelApi_CreateMtrx(const TAMREL_DIVISION_STRUCT& div);

int TamrelApi_GetCreateMakezuOnNewData();
void TamrelApi_SetCreateMakezuOnNewData(int value);
int TamrelApi_GetStartupSvyJkn();
void TamrelApi_SetStartupSvyJkn(int value);
int TamrelApi_GetZaSnapLean();
void TamrelApi_SetZaSnapLean(int value);

// Mode 1 or 2 carried in a stored size (the other way of TamrelApi_PzGetAdjustExSize).
void TamrelApi_PzSetAdjustExSize(int* value, int mode);

// 1 when the document's part-drawing conditions draw parts of the program.
int TamrelApi_IsDrawPrg(CVDocument* pDoc, unsigned short wPrgNo);

// 1 when the part is drawn under the sub-data's reference conditions.
int TamrelApi_IsDrawPart_ReferJkn(TrelkSvySysData* pSys, CVTamrelSubData* pSub, unsigned long ulPart);

// What the 3D view asks of the active document by number; request 1: the binder's
// coordinate system into the byte at `data`. 0 for anything it cannot answer.
int TamrelApi_V3DView_AnyPtr_Proc(unsigned long request, void* data);

// The 3D view's switches of the active document: 0 the CAD, 1 the map, 2 the survey
// drawings.
unsigned char TamrelApi_V3DView_Getsw_Proc(unsigned char which);
void TamrelApi_V3DView_Setsw_Proc(unsigned char which, unsigned char value);

// The view frame of the main frame's 3D-view pane; null without the survey frame, the pane
// or its view.
CV3DViewFrame* TamrelApi_Get3DViewFrame();
// Draws the active document's part drawings into the 3D view: the switch-2 blocks, then the
// switch-1 blocks, in the document's area matrix.
void TamrelApi_V3DView_DrawEx_Proc(DemDrawData* pDD);
// Heights of the background map over the active document's page, as points or as
// elevations (which the caller deletes); 0 without the survey frame's map, the binder's
// coordinate database or the document's area matrix.
int TamrelApi_V3DView_GetDem_Proc(unsigned char kind, CArray<PT, PT&>* points);
int TamrelApi_V3DView_GetPng_Proc(unsigned char kind, std::vector<CVElevation*>* elevations);

// The study paper: the paper and scale of new documents' paper profile, through the
// paper-definition library's record (its portrait flag is bit 0 of Value). Reading leaves
// the scale as the caller gave it when none is stored; writing keeps the two switches stored
// beside the scale. Null pointers are passed by.
void TamrelApi_ReadStudyPaperStruct(PAPER_STRUCT* paper, int* scale);
void TamrelApi_WriteStudyPaperStruct(const PAPER_STRUCT* paper, int scale);
