// A copy context: elements copied with DEMELM::Copy go into its target division of its model,
// their geometry mapped by the product of its two matrices.
#pragma once

#include "dem/DemTypes.h"

class DEM;
class DEMOBJ;
class DEMPAGE;
class DEMDIVISION;

class DemCopyData {
 public:
  // the target model, the source object (may be null), the page order of the target page and
  // the two matrices applied in turn; the mode word is kept for the callers' tests
  DemCopyData(DEM* dem, DEMOBJ* src, WORD page, const MTRX& m1, const MTRX& m2, ULONG mode);

  DEM* GetDem() const { return m_dem; }
  DEMOBJ* GetSrc() const { return m_src; }
  WORD GetPage() const { return m_page; }
  ULONG GetMode() const { return m_mode; }
  const MTRX& GetMtrx() const { return m_m; }
  BOOL IsIdentity() const { return m_identity; }

  void SetTargetPage(const DEMPAGE* page);
  ULONG GetTargetPageNo() const { return m_targetPage; }
  void SetTargetDivision(const DEMDIVISION* div);
  void SetTargetDivisionNo(ULONG no) { m_targetDiv = no; }
  ULONG GetTargetDivisionNo() const { return m_targetDiv; }

 private:
  DEM* m_dem;
  DEMOBJ* m_src;
  WORD m_page;
  MTRX m_m;
  ULONG m_mode;
  BOOL m_identity;
  ULONG m_targetPage = DEM_NONE;
  ULONG m_targetDiv = DEM_NONE;
};
