// The road bar of the road-plan library: the bar that works on one road's section
// sheets, docked at the bottom of the frame. It keeps the part number of the road whose
// sheet is shown and the part number of that sheet's layout, which a CAD document hands
// it from its drawing kind when it opens. While it is active the frame leaves its layout
// and documents alone.
#pragma once
#include "framelib/CVBasePane.h"
#include "win32/WinTypes.h"

class CVSvyRoadBar : public CVBasePane {
  DECLARE_DYNAMIC(CVSvyRoadBar)

 public:
  static const UINT kID = 4135;
  CVSvyRoadBar() = default;
  ~CVSvyRoadBar() override = default;

  // Makes the bar's window in the frame (hidden until shown); TRUE when it exists.
  using CVBasePane::Create;  // the window forms stay reachable beside the pane's own
  BOOL Create(CWnd* pFrame);

  DWORD& GetPartNo() { return m_dwPartNo; }
  DWORD& GetLayPartNo() { return m_dwLayPartNo; }
  // while a road command works through the bar, new CAD documents get no drawing area
  BOOL IsActive() const { return m_bActive; }
  void SetActive(BOOL b) { m_bActive = b; }
  // Ends the sheet being made, leaving the road command.
  void CancelZumen() { m_bActive = FALSE; }

  // a bar: its own length in its row, a gripper rather than a caption
  BOOL IsStretchedInRow() const override { return FALSE; }
  void DrawPane(CDC* pDC) override { CBasePane::DrawPane(pDC); }

 private:
  DWORD m_dwPartNo = 0xFFFFFFFF;
  DWORD m_dwLayPartNo = 0xFFFFFFFF;
  BOOL m_bActive = FALSE;
};
