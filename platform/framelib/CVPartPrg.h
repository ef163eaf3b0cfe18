// A part program of the suite: the program of one kind of part (parcels, traverses,
// roads ...) that computes a part from its record and builds its drawing. Each program
// lives in its own library ("PartPrg%05u.dll" of its program number), whose entry
// "CreatePartPrg" makes the program for a document; CVPartPrgLoader loads it.
#pragma once
#include "win32/WinTypes.h"

class CVDocument;

// Modes of Calc.
#define PARTPRG_CALC_RUN 1    // compute the part (the calculation command)
#define PARTPRG_CALC_PRINT 3  // compute for the calculation sheet
#define PARTPRG_CALC_DRAW 4   // build the part's drawing

class CVPartPrg {
 public:
  virtual ~CVPartPrg() = default;
  // Runs the program on a part record; 1 when it did its work.
  virtual int Calc(ULONG ulRecNo, int nMode, void* pData) = 0;
  WORD GetPrgNo() const { return m_wPrgNo; }
  CVDocument* GetDocument() const { return m_pDoc; }

 protected:
  CVPartPrg(CVDocument* pDoc, WORD wPrgNo) : m_pDoc(pDoc), m_wPrgNo(wPrgNo) {}

 private:
  CVDocument* m_pDoc;
  WORD m_wPrgNo;
};

// The entry of a part program's library.
typedef CVPartPrg* (*PFN_CREATEPARTPRG)(CVDocument* pDoc, WORD wPrgNo);
#define PARTPRG_ENTRY "CreatePartPrg"
