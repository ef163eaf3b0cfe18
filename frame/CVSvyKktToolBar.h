// The tool bar of the parcel list pane: its buttons and their pictures are read from the
// product's bitmap folder when the bar is made (a picture that cannot be read drops its
// button), and the extraction button is a drop-down whose picture shows whether the list
// is narrowed. It sends its commands to the pane, never through the frame, and is never
// listed among the frame's tool bars.
#pragma once
#include "framelib/CMFCToolBar.h"

class CVSvyKktToolBar : public CMFCToolBar {
  DECLARE_SERIAL(CVSvyKktToolBar)

 public:
  // One row of the button table: a command (0: a separator), its style and its picture's
  // file under the product's bitmap folder (null for a separator).
  struct BUTTONITEM {
    UINT nID;
    UINT nStyle;
    LPCTSTR lpszBitmap;
  };
  static const BUTTONITEM s_buttonItems[];
  static const int s_nButtonItems;
  static constexpr UINT ID_EXTRACT = 6249;

  CVSvyKktToolBar();
  ~CVSvyKktToolBar() override;

  // The bar in its pane with the table's buttons; FALSE when either fails.
  virtual BOOL Create(CWnd* pParentWnd);
  BOOL SetButtonItems(const BUTTONITEM* pItems, int nCount);
  // The extraction button's picture: on while the list is narrowed.
  void SetExtractBitmap(int bExtract);
  int GetExtractOffImage() const { return m_nExtractOffImage; }
  int GetExtractOnImage() const { return m_nExtractOnImage; }

  BOOL AllowShowOnList() const override { return FALSE; }
  void OnReset() override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  CSize CalcLayout(DWORD dwMode, int nLength = -1) override;
  CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
  // The pictures come from files: a new look keeps them.
  virtual void OnChangeVisualManager() {}

  // A picture of the bitmap folder added to the images: its index, -1 when the file cannot
  // be read.
  static int AddReplaceBmp(CMFCToolBarImages& images, LPCTSTR lpszFile);

 protected:
  // Pictures loaded from files are not loaded again when the system colours change.
  afx_msg void OnSysColorChange() {}

  int m_nExtractOffImage = -1;
  int m_nExtractOnImage = -1;

  DECLARE_MESSAGE_MAP()
};
