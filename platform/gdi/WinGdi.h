// The Windows graphics device interface as the module calls it: constants, structures and the
// plain functions on device contexts and drawing objects. The class-library wrappers (CDC, CPen,
// …) are in CDC.h and CGdiObject.h; how a device context is made for a test, an image or a page
// is in GdiDevice.h.
#pragma once
#include <string>
#include <vector>

#include "win32/WinTypes.h"
#include "win32/WinUser.h"  // PAINTSTRUCT and the window half of painting

typedef int INT;
typedef int* LPINT;

// ---- object types and stock objects
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
// In Windows a memory device context reports this type and not OBJ_DC, so a test for "is a device
// context" has to accept both.
#define OBJ_MEMDC 10
// Pens from ExtCreatePen have a type of their own, and GetObject describes them with EXTLOGPEN
// instead of LOGPEN.
#define OBJ_EXTPEN 11

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
// The same number as NULL_BRUSH, so the two can't both be cases of one switch.
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
#define DC_BRUSH 18
#define DC_PEN 19

// RGB() leaves the top byte zero, so no colour made with it can equal this value; white is
// 0x00FFFFFF.
#define CLR_INVALID 0xFFFFFFFF
#define GDI_ERROR 0xFFFFFFFFL
// The cast through LONG_PTR widens -1 to pointer size first, so all bits are set in a 64-bit
// handle too. It differs from null, and a check for null alone misses it.
#define HGDI_ERROR ((HGDIOBJ)(LONG_PTR)-1)

// ---- pens
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define PS_USERSTYLE 7
#define PS_ALTERNATE 8
// A pen style packs four fields that the masks take apart: PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_DASH
// is 0x00010201, and this mask leaves 1, PS_DASH.
#define PS_STYLE_MASK 0x0000000F
// Zero, like PS_JOIN_ROUND and PS_COSMETIC, so it can't be tested with a plain &. Apply the
// field's mask and compare the result.
#define PS_ENDCAP_ROUND 0x00000000
#define PS_ENDCAP_SQUARE 0x00000100
#define PS_ENDCAP_FLAT 0x00000200
#define PS_ENDCAP_MASK 0x00000F00
#define PS_JOIN_ROUND 0x00000000
#define PS_JOIN_BEVEL 0x00001000
#define PS_JOIN_MITER 0x00002000
#define PS_JOIN_MASK 0x0000F000
#define PS_COSMETIC 0x00000000
#define PS_GEOMETRIC 0x00010000
#define PS_TYPE_MASK 0x000F0000

// ---- brushes
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define BS_DIBPATTERN 5
#define BS_DIBPATTERNPT 6
#define BS_PATTERN8X8 7
// The HS_ values go into lbHatch of a LOGBRUSH whose style is BS_HATCHED.
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

// ---- binary raster operations (pen and brush against the destination)
#define R2_BLACK 1
// Each code less one is a four-bit truth table, whose bit 2 * pen + destination holds the result.
// R2_COPYPEN gives 12, binary 1100, so the result is the pen; R2_XORPEN gives 6, binary 0110.
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
// Ignores the pen's colour and inverts the destination, so drawing the same figure twice restores
// what was there.
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

// ---- ternary raster operations (bit blocks)
#define SRCCOPY 0x00CC0020
// The third byte is a truth table indexed by 4 * pattern + 2 * source + destination. SRCCOPY has
// 0xCC, the source alone; SRCPAINT has 0xEE, source or destination; SRCAND has 0x88, both.
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define SRCERASE 0x00440328
#define NOTSRCCOPY 0x00330008
#define NOTSRCERASE 0x001100A6
#define MERGECOPY 0x00C000CA
#define MERGEPAINT 0x00BB0226
// The source plays no part when both hex digits of the third byte are 0, 5, A or F, as in F0 here.
// PATINVERT, DSTINVERT, BLACKNESS and WHITENESS are the others, and such codes suit PatBlt, which
// has no source.
#define PATCOPY 0x00F00021
#define PATPAINT 0x00FB0A09
#define PATINVERT 0x005A0049
#define DSTINVERT 0x00550009
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062

// ---- modes
#define TRANSPARENT 1
#define OPAQUE 2
// Region::FromPolygons compares only with WINDING, so any other fill mode is filled as this one.
#define ALTERNATE 1
#define WINDING 2
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR
#define STRETCH_HALFTONE HALFTONE
#define AD_COUNTERCLOCKWISE 1
#define AD_CLOCKWISE 2

#define MM_TEXT 1
// In Windows y grows upwards in the modes from this one to MM_TWIPS, so the top of a box has the
// larger y. In MM_TEXT it grows downwards.
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
// Only this mode and MM_ANISOTROPIC let a program choose the window and viewport extents; the
// others fix the scale.
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

// ---- text
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
// Contains the bit of TA_RIGHT, so a plain & with TA_RIGHT is true for centred text too. Compare
// (align & TA_CENTER) with the wanted value; TA_BASELINE contains TA_BOTTOM in the same way.
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define TA_RTLREADING 256
// No bits are shared between the terms, so the sum equals their union: 24 + 6 + 1 + 256 = 287.
#define TA_MASK (TA_BASELINE + TA_CENTER + TA_UPDATECP + TA_RTLREADING)

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
#define ETO_GLYPH_INDEX 0x0010
#define ETO_RTLREADING 0x0080
#define ETO_IGNORELANGUAGE 0x1000
#define ETO_PDY 0x2000

#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
// Works only together with DT_SINGLELINE, as does DT_BOTTOM; with several lines Windows ignores
// both.
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
// Measures instead of drawing and writes the size into the rectangle, which is why DrawTextA takes
// it as a non-const pointer.
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_INTERNAL 0x00001000
#define DT_EDITCONTROL 0x00002000
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_END_ELLIPSIS 0x00008000
#define DT_MODIFYSTRING 0x00010000
#define DT_RTLREADING 0x00020000
#define DT_WORD_ELLIPSIS 0x00040000
#define DT_NOFULLWIDTHCHARBREAK 0x00080000
#define DT_HIDEPREFIX 0x00100000
#define DT_PREFIXONLY 0x00200000

// ---- fonts
#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define SHIFTJIS_CHARSET 128
#define HANGEUL_CHARSET 129
#define GB2312_CHARSET 134
#define CHINESEBIG5_CHARSET 136
#define OEM_CHARSET 255
#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7
#define OUT_OUTLINE_PRECIS 8
#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2
#define CLIP_LH_ANGLES 16
#define CLIP_TT_ALWAYS 32
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5
#define DEFAULT_PITCH 0
// Pitch occupies the low bits and the family the high four, so one byte holds both: FIXED_PITCH |
// FF_MODERN is 0x31.
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50
// Named the wrong way round in Windows: when this bit is set in tmPitchAndFamily, the font has
// variable pitch.
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04
#define TMPF_DEVICE 0x08
#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004

// ---- regions
#ifndef ERROR
#define ERROR 0
#endif
// Not zero, so a region call's result taken as true or false tells failure from success, not an
// empty region from a filled one.
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR ERROR
// Region::Combine takes these same numbers; it answers RGN_COPY with its first operand before
// looking at the second.
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

// ---- device capabilities
#define DRIVERVERSION 0
#define TECHNOLOGY 2
// Sizes are in millimetres, while HORZRES and VERTRES are in pixels.
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMFONTS 22
#define NUMCOLORS 24
#define CURVECAPS 28
#define LINECAPS 30
#define POLYGONALCAPS 32
#define TEXTCAPS 34
#define CLIPCAPS 36
#define RASTERCAPS 38
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
#define LOGPIXELSX 88
// Turns points into pixels: a 9-point font at 96 dots per inch is 9 * 96 / 72 = 12 pixels high.
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108
// The whole sheet, including margins the printer can't reach. Drawing starts at the printable
// corner, which lies PHYSICALOFFSETX and PHYSICALOFFSETY inside it.
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113
#define SCALINGFACTORX 114
#define SCALINGFACTORY 115
#define VREFRESH 116
#define DESKTOPVERTRES 117
#define DESKTOPHORZRES 118
#define BLTALIGNMENT 119

// These are answers to TECHNOLOGY and not DrawText flags, though they share the prefix:
// DT_RASDISPLAY has the same value as DT_CENTER.
#define DT_PLOTTER 0
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2
#define DT_RASCAMERA 3
#define DT_CHARSTREAM 4
#define DT_METAFILE 5
#define DT_DISPFILE 6

#define RC_BITBLT 0x0001
#define RC_BANDING 0x0002
#define RC_SCALING 0x0004
#define RC_BITMAP64 0x0008
#define RC_DI_BITMAP 0x0080
#define RC_PALETTE 0x0100
#define RC_DIBTODEV 0x0200
#define RC_BIGFONT 0x0400
#define RC_STRETCHBLT 0x0800
#define RC_FLOODFILL 0x1000
#define RC_STRETCHDIB 0x2000

// ---- frames, edges and state drawing
#define BDR_RAISEDOUTER 0x0001
#define BDR_SUNKENOUTER 0x0002
#define BDR_RAISEDINNER 0x0004
#define BDR_SUNKENINNER 0x0008
#define BDR_OUTER (BDR_RAISEDOUTER | BDR_SUNKENOUTER)
#define BDR_INNER (BDR_RAISEDINNER | BDR_SUNKENINNER)
#define BDR_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define BDR_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
// An edge is one outer and one inner line. Raised and sunken edges use the same kind for both;
// etched and bump mix them, for example 2 | 4 = 6 for EDGE_ETCHED.
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_ETCHED (BDR_SUNKENOUTER | BDR_RAISEDINNER)
#define EDGE_BUMP (BDR_RAISEDOUTER | BDR_SUNKENINNER)
#define BF_LEFT 0x0001
#define BF_TOP 0x0002
#define BF_RIGHT 0x0004
#define BF_BOTTOM 0x0008
#define BF_TOPLEFT (BF_TOP | BF_LEFT)
#define BF_TOPRIGHT (BF_TOP | BF_RIGHT)
#define BF_BOTTOMLEFT (BF_BOTTOM | BF_LEFT)
#define BF_BOTTOMRIGHT (BF_BOTTOM | BF_RIGHT)
#define BF_RECT (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM)
#define BF_DIAGONAL 0x0010
#define BF_MIDDLE 0x0800
#define BF_SOFT 0x1000
// Shrinks the caller's rectangle to the space inside the edge, so DrawEdge takes a pointer it can
// write to.
#define BF_ADJUST 0x2000
#define BF_FLAT 0x4000
#define BF_MONO 0x8000

#define DST_COMPLEX 0x0000
#define DST_TEXT 0x0001
#define DST_PREFIXTEXT 0x0002
#define DST_ICON 0x0003
#define DST_BITMAP 0x0004
// The state flags start above the four bits that hold the DST_ kind, so both travel in the one
// flags argument of DrawState.
#define DSS_NORMAL 0x0000
#define DSS_UNION 0x0010
#define DSS_DISABLED 0x0020
#define DSS_MONO 0x0080
#define DSS_HIDEPREFIX 0x0200
#define DSS_PREFIXONLY 0x0400
#define DSS_RIGHT 0x8000

// ---- system colours
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
// The numbering skips 25; GetSysColor uses the number as a position in its table, where that slot
// is filled.
#define COLOR_HOTLIGHT 26
#define COLOR_GRADIENTACTIVECAPTION 27
#define COLOR_GRADIENTINACTIVECAPTION 28
#define COLOR_MENUHILIGHT 29
#define COLOR_MENUBAR 30
#define COLOR_DESKTOP COLOR_BACKGROUND
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_BTNHILIGHT COLOR_BTNHIGHLIGHT

// ---- system metrics
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
// The same number as SM_CXDLGFRAME, so both names read one table entry, and an override set for
// one applies to the other.
#define SM_CXFIXEDFRAME SM_CXDLGFRAME
#define SM_CYFIXEDFRAME SM_CYDLGFRAME
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CYKANJIWINDOW 18
#define SM_MOUSEPRESENT 19
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_DEBUG 22
#define SM_SWAPBUTTON 23
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXSIZEFRAME SM_CXFRAME
#define SM_CYSIZEFRAME SM_CYFRAME
#define SM_CXMINTRACK 34
#define SM_CYMINTRACK 35
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXICONSPACING 38
#define SM_CYICONSPACING 39
#define SM_MENUDROPALIGNMENT 40
#define SM_PENWINDOWS 41
#define SM_DBCSENABLED 42
#define SM_CMOUSEBUTTONS 43
#define SM_SECURE 44
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXMINSPACING 47
#define SM_CYMINSPACING 48
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CYSMCAPTION 51
#define SM_CXSMSIZE 52
#define SM_CYSMSIZE 53
#define SM_CXMENUSIZE 54
#define SM_CYMENUSIZE 55
#define SM_ARRANGE 56
#define SM_CXMINIMIZED 57
#define SM_CYMINIMIZED 58
#define SM_CXMAXTRACK 59
#define SM_CYMAXTRACK 60
#define SM_CXMAXIMIZED 61
#define SM_CYMAXIMIZED 62
#define SM_NETWORK 63
#define SM_CLEANBOOT 67
#define SM_CXDRAG 68
#define SM_CYDRAG 69
#define SM_SHOWSOUNDS 70
#define SM_CXMENUCHECK 71
#define SM_CYMENUCHECK 72
#define SM_SLOWMACHINE 73
#define SM_MIDEASTENABLED 74
#define SM_MOUSEWHEELPRESENT 75
#define SM_XVIRTUALSCREEN 76
#define SM_YVIRTUALSCREEN 77
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79
#define SM_CMONITORS 80
#define SM_SAMEDISPLAYFORMAT 81
#define SM_IMMENABLED 82
#define SM_CXFOCUSBORDER 83
#define SM_CYFOCUSBORDER 84
#define SM_TABLETPC 86
#define SM_MEDIACENTER 87
#define SM_REMOTESESSION 0x1000

// ---- structures
typedef struct tagLOGPEN {
  UINT lopnStyle;
  // A POINT although a pen has a single width: x holds it and y is ignored.
  POINT lopnWidth;
  COLORREF lopnColor;
} LOGPEN, *LPLOGPEN;

typedef struct tagEXTLOGPEN {
  DWORD elpPenStyle;
  DWORD elpWidth;
  UINT elpBrushStyle;
  COLORREF elpColor;
  ULONG_PTR elpHatch;
  DWORD elpNumEntries;
  // Declared with one element but holds elpNumEntries of them, so a pen with custom dashes needs a
  // buffer larger than sizeof(EXTLOGPEN).
  DWORD elpStyleEntry[1];
} EXTLOGPEN, *LPEXTLOGPEN;

typedef struct tagLOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  // What it holds depends on lbStyle: an HS_ value for a hatched brush, a bitmap handle for
  // BS_PATTERN. Hence the pointer-sized type.
  ULONG_PTR lbHatch;
} LOGBRUSH, *LPLOGBRUSH;

typedef struct tagLOGFONTA {
  // A negative height asks for the size of the characters themselves, a positive one for the whole
  // cell with its internal leading. The same number with the other sign therefore gives another
  // size.
  LONG lfHeight;
  LONG lfWidth;
  // Tenths of a degree, counterclockwise: 900 makes text run upwards.
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  // The terminating zero counts, which leaves 31 bytes, or 15 double-byte characters, for the
  // name.
  CHAR lfFaceName[LF_FACESIZE];
} LOGFONTA, LOGFONT, *LPLOGFONTA, *LPLOGFONT;

typedef struct tagTEXTMETRICA {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  // Lies inside tmHeight, so the em height is tmHeight less this. External leading is extra space
  // between lines and isn't part of the height.
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
} TEXTMETRICA, TEXTMETRIC, *LPTEXTMETRICA, *LPTEXTMETRIC;

typedef struct tagBITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
} BITMAP, *LPBITMAP;

typedef struct _DOCINFOA {
  int cbSize;
  LPCSTR lpszDocName;
  LPCSTR lpszOutput;
  LPCSTR lpszDatatype;
  DWORD fwType;
} DOCINFOA, DOCINFO, *LPDOCINFOA, *LPDOCINFO;

// Called once for each font; returning 0 ends the enumeration.
typedef int (*FONTENUMPROCA)(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM);
typedef FONTENUMPROCA FONTENUMPROC;
typedef BOOL (*DRAWSTATEPROC)(HDC, LPARAM, WPARAM, int, int);

// ---- colours, objects
HGDIOBJ GetStockObject(int i);
BOOL DeleteObject(HGDIOBJ h);
// Returns the object that was selected before. Keep it and select it back before deleting the new
// one, since an object must not be deleted while a device context uses it.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
int GetObject(HGDIOBJ h, int cb, LPVOID pv);
DWORD GetObjectType(HGDIOBJ h);
BOOL UnrealizeObject(HGDIOBJ h);

// In Windows a width of 0 means one pixel whatever the mapping mode, while other widths scale with
// it.
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* lp);
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* lb, DWORD styleCount, const DWORD* styles);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb);
HBRUSH CreatePatternBrush(HBITMAP hbm);
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR face);
// Plain text replacement: a class member called CreateFont is renamed as well wherever this header
// comes first, so its declaration and its callers must both see the macro.
#define CreateFont CreateFontA
HFONT CreateFontIndirectA(const LOGFONTA* lf);
#define CreateFontIndirect CreateFontIndirectA
// Rows in the bits are padded to an even number of bytes: 3 pixels of 24 bits take 9 bytes, stored
// as 10. Device-independent bitmaps pad to four instead.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// In Windows a new memory device context holds a monochrome bitmap of one pixel, so a bitmap made
// compatible with it is monochrome. Pass the device context that the memory one was made from.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
LONG GetBitmapBits(HBITMAP hbm, LONG cb, LPVOID bits);
LONG SetBitmapBits(HBITMAP hbm, DWORD cb, const void* bits);
BOOL GetBitmapDimensionEx(HBITMAP hbm, LPSIZE size);
BOOL SetBitmapDimensionEx(HBITMAP hbm, int w, int h, LPSIZE old);

// ---- regions
HRGN CreateRectRgn(int l, int t, int r, int b);
HRGN CreateRectRgnIndirect(const RECT* rc);
HRGN CreateEllipticRgn(int l, int t, int r, int b);
HRGN CreateEllipticRgnIndirect(const RECT* rc);
HRGN CreateRoundRectRgn(int l, int t, int r, int b, int w, int h);
HRGN CreatePolygonRgn(const POINT* pts, int count, int fillMode);
HRGN CreatePolyPolygonRgn(const POINT* pts, const INT* counts, int polys, int fillMode);
// The destination must be an existing region, whose contents are replaced; its handle stays the
// same. The result is the region's complexity or ERROR.
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode);
BOOL EqualRgn(HRGN a, HRGN b);
int OffsetRgn(HRGN h, int dx, int dy);
int GetRgnBox(HRGN h, LPRECT rc);
BOOL PtInRegion(HRGN h, int x, int y);
BOOL RectInRegion(HRGN h, const RECT* rc);
BOOL SetRectRgn(HRGN h, int l, int t, int r, int b);
BOOL FillRgn(HDC hdc, HRGN h, HBRUSH hbr);
BOOL FrameRgn(HDC hdc, HRGN h, HBRUSH hbr, int w, int hgt);
BOOL InvertRgn(HDC hdc, HRGN h);
BOOL PaintRgn(HDC hdc, HRGN h);

// ---- device contexts
HDC CreateCompatibleDC(HDC hdc);
HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init);
#define CreateDC CreateDCA
HDC CreateICA(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init);
#define CreateIC CreateICA
BOOL DeleteDC(HDC hdc);
int SaveDC(HDC hdc);
// A positive number is a level returned by SaveDC, a negative one counts back from the latest, so
// -1 undoes the last save. Levels saved after the restored one are dropped.
BOOL RestoreDC(HDC hdc, int saved);
int GetDeviceCaps(HDC hdc, int index);

COLORREF SetTextColor(HDC hdc, COLORREF c);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF c);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
int SetROP2(HDC hdc, int rop);
int GetROP2(HDC hdc);
int SetPolyFillMode(HDC hdc, int mode);
int GetPolyFillMode(HDC hdc);
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
int SetArcDirection(HDC hdc, int dir);
int GetArcDirection(HDC hdc);
int SetTextCharacterExtra(HDC hdc, int extra);
int GetTextCharacterExtra(HDC hdc);
BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL GetBrushOrgEx(HDC hdc, LPPOINT pt);

int SetMapMode(HDC hdc, int mode);
int GetMapMode(HDC hdc);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL GetViewportOrgEx(HDC hdc, LPPOINT pt);
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old);
// In MM_ISOTROPIC set the window extent first, because Windows adjusts the viewport extent to keep
// both axes at the same scale.
BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE old);
BOOL GetViewportExtEx(HDC hdc, LPSIZE sz);
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL GetWindowOrgEx(HDC hdc, LPPOINT pt);
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT old);
BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE old);
BOOL GetWindowExtEx(HDC hdc, LPSIZE sz);
// Converts the points in place. With both origins at 0, a window extent of 1000 and a viewport
// extent of 500, x = 200 becomes 100.
BOOL LPtoDP(HDC hdc, LPPOINT pts, int count);
BOOL DPtoLP(HDC hdc, LPPOINT pts, int count);

// The region is in device pixels, while IntersectClipRect and ExcludeClipRect take logical
// coordinates. A null region removes the clip.
int SelectClipRgn(HDC hdc, HRGN h);
int ExtSelectClipRgn(HDC hdc, HRGN h, int mode);
int IntersectClipRect(HDC hdc, int l, int t, int r, int b);
int ExcludeClipRect(HDC hdc, int l, int t, int r, int b);
int OffsetClipRgn(HDC hdc, int dx, int dy);
int GetClipBox(HDC hdc, LPRECT rc);
int GetClipRgn(HDC hdc, HRGN h);
BOOL PtVisible(HDC hdc, int x, int y);
BOOL RectVisible(HDC hdc, const RECT* rc);

// ---- lines and figures
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old);
BOOL GetCurrentPositionEx(HDC hdc, LPPOINT pt);
// Draws up to but not including the end point, which becomes the current position, so joined lines
// don't paint their shared pixel twice.
BOOL LineTo(HDC hdc, int x, int y);
BOOL Polyline(HDC hdc, const POINT* pts, int count);
// Starts at the current position and moves it to the last point; Polyline neither uses nor changes
// it.
BOOL PolylineTo(HDC hdc, const POINT* pts, DWORD count);
// The counts are DWORD here but INT in PolyPolygon, so one array can't be passed to both without a
// cast.
BOOL PolyPolyline(HDC hdc, const POINT* pts, const DWORD* counts, DWORD polys);
BOOL Polygon(HDC hdc, const POINT* pts, int count);
BOOL PolyPolygon(HDC hdc, const POINT* pts, const INT* counts, int polys);
// The right and bottom edges lie outside the figure, so a box from 0 to 10 covers pixels 0 to 9.
BOOL Rectangle(HDC hdc, int l, int t, int r, int b);
BOOL RoundRect(HDC hdc, int l, int t, int r, int b, int w, int h);
BOOL Ellipse(HDC hdc, int l, int t, int r, int b);
// The two points only give directions from the centre and need not lie on the ellipse. The curve
// runs from the first to the second in the direction set by SetArcDirection.
BOOL Arc(HDC hdc, int l, int t, int r, int b, int x1, int y1, int x2, int y2);
BOOL ArcTo(HDC hdc, int l, int t, int r, int b, int x1, int y1, int x2, int y2);
BOOL Pie(HDC hdc, int l, int t, int r, int b, int x1, int y1, int x2, int y2);
BOOL Chord(HDC hdc, int l, int t, int r, int b, int x1, int y1, int x2, int y2);
int FillRect(HDC hdc, const RECT* rc, HBRUSH hbr);
int FrameRect(HDC hdc, const RECT* rc, HBRUSH hbr);
BOOL InvertRect(HDC hdc, const RECT* rc);
// Drawn by inverting, so a second call with the same rectangle removes it. Calls must come in
// pairs.
BOOL DrawFocusRect(HDC hdc, const RECT* rc);
BOOL DrawEdge(HDC hdc, LPRECT rc, UINT edge, UINT flags);
BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF c);
BOOL SetPixelV(HDC hdc, int x, int y, COLORREF c);
COLORREF GetPixel(HDC hdc, int x, int y);
BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop);
BOOL StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop);

// ---- text
BOOL TextOutA(HDC hdc, int x, int y, LPCSTR s, int len);
#define TextOut TextOutA
BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rc, LPCSTR s, UINT len, const INT* dx);
#define ExtTextOut ExtTextOutA
int DrawTextA(HDC hdc, LPCSTR s, int len, LPRECT rc, UINT format);
#define DrawText DrawTextA
BOOL DrawStateA(HDC hdc, HBRUSH hbr, DRAWSTATEPROC proc, LPARAM ldata, WPARAM wdata, int x, int y, int cx, int cy,
                UINT flags);
#define DrawState DrawStateA
BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR s, int len, LPSIZE size);
#define GetTextExtentPoint32 GetTextExtentPoint32A
BOOL GetTextExtentPointA(HDC hdc, LPCSTR s, int len, LPSIZE size);
#define GetTextExtentPoint GetTextExtentPointA
// The dx values are running totals from the start of the string, not the widths of single
// characters; fit receives how many characters stay within maxExtent.
BOOL GetTextExtentExPointA(HDC hdc, LPCSTR s, int len, int maxExtent, LPINT fit, LPINT dx, LPSIZE size);
#define GetTextExtentExPoint GetTextExtentExPointA
BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRICA tm);
#define GetTextMetrics GetTextMetricsA
int GetTextFaceA(HDC hdc, int cb, LPSTR face);
#define GetTextFace GetTextFaceA
// Both ends are included, so the array needs last - first + 1 elements: 95 for codes 32 to 126.
BOOL GetCharWidth32A(HDC hdc, UINT first, UINT last, LPINT widths);
#define GetCharWidth32 GetCharWidth32A
#define GetCharWidth GetCharWidth32A
int EnumFontFamiliesA(HDC hdc, LPCSTR family, FONTENUMPROCA proc, LPARAM lp);
#define EnumFontFamilies EnumFontFamiliesA
int EnumFontFamiliesExA(HDC hdc, LPLOGFONTA lf, FONTENUMPROCA proc, LPARAM lp, DWORD flags);
#define EnumFontFamiliesEx EnumFontFamiliesExA
namespace svy::gdi {
// A face the enumeration offers: its name (CP932), character set and font type (*_FONTTYPE).
struct FontFace {
  std::string face;
  BYTE charSet = SHIFTJIS_CHARSET;
  DWORD fontType = TRUETYPE_FONTTYPE;
};
// For tests: the faces the enumeration offers, in order, instead of the installed Japanese
// faces (null: those again).
void SetFontFacesForTest(const std::vector<FontFace>* faces);
}  // namespace svy::gdi

// ---- printing
int StartDocA(HDC hdc, const DOCINFOA* di);
#define StartDoc StartDocA
int EndDoc(HDC hdc);
int AbortDoc(HDC hdc);
int StartPage(HDC hdc);
int EndPage(HDC hdc);

// ---- system colours and metrics (fixed tables of a Japanese desktop at 96 dots per inch)
DWORD GetSysColor(int index);
// The brush belongs to the system, so the caller doesn't delete it.
HBRUSH GetSysColorBrush(int index);
int GetSystemMetrics(int index);
namespace svy::gdi {
// A test gives a metric another value (a taller screen, a higher caption); -1 forgets it.
void SetSystemMetricForTest(int index, int value);
}  // namespace svy::gdi

// ---- window device contexts (see GdiDevice.h for where they draw)
HDC GetDC(HWND hWnd);
HDC GetWindowDC(HWND hWnd);
// Returns a device context from GetDC or GetWindowDC; one from CreateDC or CreateCompatibleDC goes
// to DeleteDC instead.
int ReleaseDC(HWND hWnd, HDC hdc);
// Each call needs an EndPaint with the same structure, even when nothing is drawn.
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT ps);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* ps);

// ---- device-independent bitmaps
#define BI_RGB 0L
#define BI_RLE8 1L
#define BI_RLE4 2L
#define BI_BITFIELDS 3L
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1
#define CBM_INIT 0x04L
#pragma pack(push, 2)
// Packed to two bytes because it mirrors the file: 2 + 4 + 2 + 2 + 4 = 14 bytes. Normal alignment
// would put a gap after bfType and shift every later field.
typedef struct tagBITMAPFILEHEADER {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
} BITMAPFILEHEADER;
#pragma pack(pop)
typedef struct tagBITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  // Positive when the bottom row comes first in memory, negative when the top row does; code that
  // needs the number of rows has to take the absolute value.
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  // May be 0 for BI_RGB, so compute the size from the rows, each padded to four bytes: 3 pixels of
  // 24 bits give (72 + 31) / 32 * 4 = 12.
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
} BITMAPINFOHEADER, *LPBITMAPINFOHEADER;
typedef struct tagRGBQUAD {
  // Blue comes first, while a COLORREF has red in its lowest byte. Pure red is 0x000000FF as a
  // COLORREF and 0x00FF0000 as a pixel of this form, so copying one to the other swaps red and
  // blue.
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
} RGBQUAD;
typedef struct tagBITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  // Only the first entry of the colour table is declared; a bitmap with a palette needs room for
  // the rest behind it.
  RGBQUAD bmiColors[1];
} BITMAPINFO, *LPBITMAPINFO;
// A DIB section of 32 bits per pixel with rows top-down (a negative height) hands out the
// bitmap's own pixels; other forms are refused. Call GdiFlush before reading what was drawn.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection, DWORD offset);
BOOL GdiFlush();
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* pbmih, DWORD flInit, const void* pjBits, const BITMAPINFO* pbmi,
                       UINT iUsage);
int StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc, int SrcWidth,
                  int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi, UINT iUsage, DWORD rop);
int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT StartScan, UINT cLines,
                      const void* lpvBits, const BITMAPINFO* lpbmi, UINT ColorUse);
// Rows in 24 or 32 bits per pixel (without bits: fills in the header); the number of rows.
int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, LPBITMAPINFO lpbmi, UINT usage);
int SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, const void* lpBits, const BITMAPINFO* lpbmi,
              UINT ColorUse);

// ---- pictures: bitmaps and icons of a module's resources or files
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2
#define LR_DEFAULTCOLOR 0x00000000
#define LR_MONOCHROME 0x00000001
#define LR_LOADFROMFILE 0x00000010
#define LR_LOADTRANSPARENT 0x00000020
#define LR_DEFAULTSIZE 0x00000040
#define LR_VGACOLOR 0x00000080
#define LR_LOADMAP3DCOLORS 0x00001000
#define LR_CREATEDIBSECTION 0x00002000
#define LR_SHARED 0x00008000
#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
#define DI_COMPAT 0x0004
#define DI_DEFAULTSIZE 0x0008
typedef struct _ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  // For a black-and-white icon hbmColor is null and this bitmap is twice the icon's height, with
  // the AND mask above the XOR mask.
  HBITMAP hbmMask;
  HBITMAP hbmColor;
} ICONINFO, *PICONINFO;
HBITMAP LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName);
#define LoadBitmap LoadBitmapA
// A bitmap or icon from the module's resources or (LR_LOADFROMFILE) a file; stretched to cx by
// cy when they are given; LR_SHARED gives the same handle for the same picture and size.
HANDLE LoadImageA(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad);
#define LoadImage LoadImageA
// Being shared, the icon isn't the caller's to destroy; DestroyIcon is for icons made with
// CreateIconIndirect or CopyIcon.
HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName);  // shared, at the system's icon size
#define LoadIcon LoadIconA
HICON CreateIconIndirect(PICONINFO piconinfo);
BOOL GetIconInfo(HICON hIcon, PICONINFO piconinfo);  // copies of the bitmaps, the caller's to delete
HICON CopyIcon(HICON hIcon);
BOOL DestroyIcon(HICON hIcon);
BOOL DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT istepIfAniCur,
                HBRUSH hbrFlickerFreeDraw, UINT diFlags);
BOOL DrawIcon(HDC hDC, int X, int Y, HICON hIcon);
namespace svy::gdi {
size_t LiveIconCount();  // icons made and not destroyed (shared ones not counted)
bool IsIcon(HICON hIcon);
SIZE IconSize(HICON hIcon);
// DrawState with DST_ICON: the icon as it is, or (disabled, mono) its shape in one colour.
BOOL DrawStateIcon(HDC hdc, HBRUSH hbr, HICON hIcon, int x, int y, int cx, int cy, UINT flags);
}  // namespace svy::gdi
