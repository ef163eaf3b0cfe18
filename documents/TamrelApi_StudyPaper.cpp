/*
 * Carries the study paper's size, orientation and scale between the caller's variables and the
 * paper profile.
 */
#include "documents/SvyPaperProfile.h"
#include "documents/TamrelApi.h"
#include "suite/PAPER_STRUCT.h"

void TamrelApi_ReadStudyPaperStruct(PAPER_STRUCT* paper, int* scale) {
  double w = 0, h = 0;
  int virtical = 0;
  ReadPaperSizeProfile(w, h, virtical);
  if (paper) {
    paper->Width = w;
    paper->Height = h;
    // Replaces bit 0 only; the caller's other bits stay.
    paper->Value = (paper->Value & ~1UL) | (virtical ? 1UL : 0UL);
  }
  int s = scale ? *scale : 0, center = 1, openjkn = 0;
  ReadPaperScaleProfile(s, center, openjkn);
  if (scale) *scale = s;
}

void TamrelApi_WriteStudyPaperStruct(const PAPER_STRUCT* paper, int scale) {
  if (paper) WritePaperSizeProfile(paper->Width, paper->Height, (paper->Value & 1) ? 1 : 0);
  // the switches stored beside the scale keep their values
  int stored = scale, center = 1, openjkn = 0;
  // The writer takes all three values together, so the switches are read first; the scale read
  // with them is dropped.
  ReadPaperScaleProfile(stored, center, openjkn);
  WritePaperScaleProfile(scale, center, openjkn);
}
