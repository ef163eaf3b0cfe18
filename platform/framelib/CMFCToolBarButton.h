// The class library's tool-bar button: a command with its style bits, its image in the
// bar's image list (or a user image), its text and whether the text and the image show.
// A bar keeps its own copy of every button it is given, made through the button's
// run-time class, so classes derived from it copy their own members in CopyFrom.
#pragma once
#include "mfc/AtlTypes.h"
#include "mfc/CObject.h"
#include "mfc/CString.h"

class CDC;
class CWnd;
class CMFCToolBar;
class CMFCToolBarImages;

// Control styles of a bar and styles of its buttons (the low word the kind, the high
// word the state: checked, pressed, disabled, hidden).
#ifndef TBSTYLE_FLAT
#define TBSTYLE_FLAT 0x0800
#endif
#ifndef TBBS_BUTTON
#define TBBS_BUTTON 0x00000000L
#define TBBS_SEPARATOR 0x00000001L
#define TBBS_CHECKBOX 0x00000002L
#define TBBS_GROUP 0x00000004L
#define TBBS_CHECKGROUP (TBBS_GROUP | TBBS_CHECKBOX)
#define TBBS_CHECKED 0x00010000L
#define TBBS_PRESSED 0x00020000L
#define TBBS_DISABLED 0x00040000L
#define TBBS_HIDDEN 0x00080000L
#define TBBS_INDETERMINATE 0x00100000L
#endif
// Bar styles beside the dock sides of CBasePane.h.
#ifndef CBRS_TOOLTIPS
#define CBRS_FLOATING 0x0001L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#endif
#ifndef AFX_IDW_TOOLBAR
#define AFX_IDW_TOOLBAR 0xE800
#endif

class CMFCToolBarButton : public CObject {
  DECLARE_SERIAL(CMFCToolBarButton)

 public:
  CMFCToolBarButton();
  CMFCToolBarButton(UINT uiID, int iImage, LPCTSTR lpszText = nullptr, BOOL bUserButton = FALSE, BOOL bLocked = FALSE);
  ~CMFCToolBarButton() override;

  // Copies what a bar's copy of the button needs; derived buttons add their members.
  virtual void CopyFrom(const CMFCToolBarButton& src);
  void Serialize(CArchive& ar) override;

  // The image the button shows (its user image when it is a user button).
  int GetImage() const { return m_bUserButton ? m_iUserImage : m_iImage; }
  void SetImage(int iImage);
  BOOL IsVisible() const { return m_bVisible; }
  void SetVisible(BOOL bShow = TRUE) { m_bVisible = bShow ? TRUE : FALSE; }
  BOOL IsSeparator() const { return (m_nStyle & TBBS_SEPARATOR) != 0; }
  BOOL IsLocked() const { return m_bLocked; }
  // A drop-down (menu) button.
  virtual BOOL IsDropDown() const { return FALSE; }
  virtual BOOL HasMenu() const { return FALSE; }
  const CRect& Rect() const { return m_rect; }
  void SetRect(const CRect& rc) { m_rect = rc; }

  // The size the button takes: its image, its text beside (m_bText) or below it (the
  // bar's text labels), an arrow for drop-downs. Separators are 8 wide.
  virtual SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz);
  // Draws the button in its rectangle with the image list; bHighlight draws it hovered.
  virtual void OnDraw(CDC* pDC, const CRect& rect, CMFCToolBarImages* pImages, BOOL bHorz = TRUE,
                      BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                      BOOL bGrayDisabledButtons = TRUE);
  // A click: FALSE lets the bar send the command to its frame; TRUE says the button did
  // what the click asked (a drop-down opened its menu).
  virtual BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE);

  UINT m_nID = 0;
  UINT m_nStyle = TBBS_BUTTON;
  int m_iUserImage = -1;
  CString m_strText;
  BOOL m_bUserButton = FALSE;
  BOOL m_bText = FALSE;       // the text beside the image
  BOOL m_bImage = TRUE;       // the image shows
  BOOL m_bTextBelow = FALSE;  // set by a bar with text labels

 protected:
  // The text the button shows: up to a tab; an access-key & is dropped.
  CString DisplayText() const;
  void DrawFace(CDC* pDC, const CRect& rect, CMFCToolBarImages* pImages, BOOL bHighlight, int nArrow);

  int m_iImage = -1;
  BOOL m_bLocked = FALSE;
  BOOL m_bVisible = TRUE;
  CRect m_rect;
};
