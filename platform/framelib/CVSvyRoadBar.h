// The road bar of the road-plan library: the bar that works on one road's section
// sheets, docked at the bottom of the frame. It keeps the part number of the road whose
// sheet is shown and the part number of that sheet's layout, which a CAD document hands
// it from its drawing kind when it opens. While it is active the frame leaves its layout
// and documents alone.
#pragma once
#include <vector>

#include "framelib/CVBasePane.h"
#include "geometry/MTRX.h"
#include "win32/WinTypes.h"

class CDC;
class CVDocument;
class DEM;
class DEMOBJ;
class DemDrawData;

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
  // A document closes while the bar is active: the bar lets go of it.
  void OnCloseDoc(CVDocument* pDoc) { m_closed.push_back(pDoc); }
  const std::vector<CVDocument*>& GetClosedDocs() const { return m_closed; }
  // A document became the active one: the bar works on it from now on.
  void OnActivateDoc(CVDocument* pDoc) { m_activated.push_back(pDoc); }
  const std::vector<CVDocument*>& GetActivatedDocs() const { return m_activated; }
  // The draw data of the road's sheet for a document's view (the caller deletes it); the
  // road-plan library has none of its own here, so the document makes its own.
  virtual DemDrawData* CreateRoadDemDrawData(CVDocument* pDoc, CDC* pDC, DEM* pDem, DEMOBJ* pPage, WORD wPage,
                                             const MTRX& m) {
    (void)pDoc, (void)pDC, (void)pDem, (void)pPage, (void)wPage, (void)m;
    return nullptr;
  }

  // a bar: its own length in its row, a gripper rather than a caption
  BOOL IsStretchedInRow() const override { return FALSE; }
  void DrawPane(CDC* pDC) override { CBasePane::DrawPane(pDC); }

 private:
  DWORD m_dwPartNo = 0xFFFFFFFF;
  DWORD m_dwLayPartNo = 0xFFFFFFFF;
  BOOL m_bActive = FALSE;
  std::vector<CVDocument*> m_closed;
  std::vector<CVDocument*> m_activated;
};
