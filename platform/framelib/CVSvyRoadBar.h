// The road bar of the road-plan library: the pane that works on one road's section
// sheets. It keeps the part number of the road whose sheet is shown and the part number
// of that sheet's layout, which a CAD document hands it from its drawing kind when it
// opens.
#pragma once
#include "framelib/CVBasePane.h"
#include "win32/WinTypes.h"

class CVSvyRoadBar : public CVBasePane {
  DECLARE_DYNAMIC(CVSvyRoadBar)

 public:
  CVSvyRoadBar() = default;
  ~CVSvyRoadBar() override = default;

  DWORD& GetPartNo() { return m_dwPartNo; }
  DWORD& GetLayPartNo() { return m_dwLayPartNo; }
  // while a road command works through the bar, new CAD documents get no drawing area
  BOOL IsActive() const { return m_bActive; }
  void SetActive(BOOL b) { m_bActive = b; }

 private:
  DWORD m_dwPartNo = 0xFFFFFFFF;
  DWORD m_dwLayPartNo = 0xFFFFFFFF;
  BOOL m_bActive = FALSE;
};
