// The background-map switches a document keeps in its part-drawing conditions (the map
// top block and its children: GSI map, GSI vector map with its layers, division map,
// group map) and the option word of the map drawing made from them.
#pragma once

class CVDocView;
class CVDocument;
class DemDrawData;
struct PT;

// Option-word bits.
#define TAMREL_MAPOPT_NOGSI 0x40UL      // GSI map off or missing
#define TAMREL_MAPOPT_GSI2 0x800UL      // GSI map switch 2
#define TAMREL_MAPOPT_VECTOR 0x1000UL   // GSI vector map on
#define TAMREL_MAPOPT_VECTOR2 0x400UL   // GSI vector switch 2 (with VECTOR)
#define TAMREL_MAPOPT_LAYER1 0x10000UL  // first vector layer; the ninth is 0x1000000
#define TAMREL_MAPOPT_LAYERS 0x1FF0000UL
#define TAMREL_MAPOPT_NODIV 0x10UL     // division map off
#define TAMREL_MAPOPT_NOGRP 0x20UL     // group map off
#define TAMREL_MAPOPT_TEMHIDE 0x200UL  // the frame hides the GSI map for now

int Tamrel_GetDrawMapSw();
void Tamrel_SetDrawMapSw(int value);
int Tamrel_GetDrawGsiMapSw(CVDocument* pDoc);
int Tamrel_GetDrawDivMapSw(CVDocument* pDoc);
int Tamrel_GetDrawGrpMapSw(CVDocument* pDoc);
int Tamrel_GetDrawGsiMapVectorSw(CVDocument* pDoc);
// Turning the GSI map on shows the library's GSI usage policy first, when it asks to.
void Tamrel_SetDrawGsiMapSw(CVDocument* pDoc, int value);
void Tamrel_SetDrawDivMapSw(CVDocument* pDoc, int value);
void Tamrel_SetDrawGrpMapSw(CVDocument* pDoc, int value);
unsigned long Tamrel_GetDrawMapOption(CVDocument* pDoc);

// Draws the frame's background map under the document's drawing, while the active document
// shows the map.
void Tamrel_DrawMap(CVDocument* pDoc, DemDrawData* pDD);
// A click at a point of the view's window on the map's banner: 2 on its temporary switch,
// 1 elsewhere on it, 0 off it or while no GSI map is shown.
unsigned long Tamrel_BannerClick(CVDocument* pDoc, CVDocView* pView, PT* pt);
// Redraws the active document's views after the map changed; with zoom a part document's
// view first shows the map's whole rectangle.
void Tamrel_RefuleshMapRect(int zoom);
// Every drawing view of the active document is drawn again.
void UpdateActiveDocViews();
