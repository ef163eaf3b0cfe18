// How a drawing style draws the GNSS figures: a table of point sets by GNSS point
// kind, a table of line sets by GNSS line kind, and the variation set.
#pragma once
#include <memory>

#include "attributes/CGpsHendoZsk.h"
#include "attributes/CGpsLineZskTbl.h"
#include "attributes/CGpsPointZskTbl.h"
#include "attributes/SVY_ZKSBT_TYPE.h"

class CArchive;

class CGpsZsk {
 public:
  CGpsZsk() { Init(); }
  CGpsZsk(const CGpsZsk& other) {
    Init();
    Copy(other);
  }
  ~CGpsZsk() {}
  CGpsZsk& operator=(const CGpsZsk& other);
  // The parts are initialised where they are, so pointers to them stay valid.
  void Init();
  // The default entries and variation arrow of the figure kind.
  void Init(SVY_ZKSBT_TYPE figure);
  void Copy(const CGpsZsk& other);

  BOOL operator==(const CGpsZsk& other) const;
  BOOL operator!=(const CGpsZsk& other) const { return !(*this == other); }

  void Serialize(CArchive& ar, unsigned long schema);

  CGpsPointZskTbl GetPointZsk() const { return *m_pPointTbl; }
  CGpsLineZskTbl GetLineZsk() const { return *m_pLineTbl; }
  CGpsHendoZsk GetHendoZsk() const { return *m_pHendo; }
  CGpsPointZskTbl* GetPointZskPtr() { return m_pPointTbl.get(); }
  CGpsLineZskTbl* GetLineZskPtr() { return m_pLineTbl.get(); }
  CGpsHendoZsk* GetHendoZskPtr() { return m_pHendo.get(); }
  void SetPointZsk(CGpsPointZskTbl v) { *m_pPointTbl = v; }
  void SetLineZsk(CGpsLineZskTbl v) { *m_pLineTbl = v; }
  void SetHendoZsk(CGpsHendoZsk v) { *m_pHendo = v; }

 private:
  std::unique_ptr<CGpsPointZskTbl> m_pPointTbl;
  std::unique_ptr<CGpsLineZskTbl> m_pLineTbl;
  std::unique_ptr<CGpsHendoZsk> m_pHendo;
};
