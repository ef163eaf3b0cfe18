// The paper of new survey documents and the options of the paper-scale and background
// dialogs, kept in the application profile:
//   [TamrelPaperSize] XSize, YSize  paper width and height in tenths of a millimetre
//                                   (defaults 11890, 8410; below 10 read as 100), written
//                                   as (size + 0.001) x 10 truncated
//                     Virtical      portrait flag (0 or 1)
//                     Scale, Center, Openjkn   scale denominator, automatic scale and
//                                   centring, placement taken from the part document
//   [FixTypes]        SclFixTypes, AngFixTypes, PaperMove, KeyAttrset, CutCopy
// A value that is no number reads as its default.
#pragma once
#include "win32/WinTypes.h"

void ReadPaperSizeProfile(double& dWidth, double& dHeight, int& bVirtical);
void WritePaperSizeProfile(double dWidth, double dHeight, int bVirtical);
// each read with the caller's current value as its default
void ReadPaperScaleProfile(int& nScale, int& bCenter, int& bOpenjkn);
void WritePaperScaleProfile(int nScale, int bCenter, int bOpenjkn);
void ReadFixTypesProfile(int& nSclFix, int& nAngFix, int& nPaperMove, int& nKeyAttrset, int& nCutCopy);
void WriteFixTypesProfile(int nSclFix, int nAngFix, int nPaperMove, int nKeyAttrset, int nCutCopy);

// An integer of a profile text: the default for an empty text or one that is no number.
int SvyProfileIntText(const char* text, int nDefault);
