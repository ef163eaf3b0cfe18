// The grid-control library's grid: a window of rows and columns, the fixed ones (titles at
// the top, numbers at the left) drawn as headers, each cell's text stored or asked of the
// owner, merged cells, a focus cell, selected ranges, scrolling, and editing in place with
// an edit or a drop-down list. Registered under the class names "BcxGridCtrl" and
// "BcxGridView" (dialog templates name either). It tells its parent what happens with
// WM_NOTIFY; the records and the values of its modes and flags are in
// platform/suite/README.md.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mfc/CEdit.h"
#include "mfc/CListBox.h"
#include "mfc/CStringArray.h"
#include "mfc/CWnd.h"
#include "suite/CBgvRange.h"

class CDC;

// ---- notifications (WM_NOTIFY codes)
#define BGVN_GETDISPINFO 0x65   // cell information wanted (NMBGVITEM)
#define BGVN_DRAWCELL 0x6C      // a cell is about to be drawn (NMBGVDRAW); non-zero: the owner drew it
#define BGVN_FIXEDLOOK 0x6D     // non-zero: the fixed cells are drawn raised (NMHDR)
#define BGVN_BEGINEDIT 0x6E     // an edit is about to begin (NMBGVITEM); non-zero refuses it
#define BGVN_ENDEDIT 0x6F       // an edit ends with a text (NMBGVITEM); non-zero refuses the text
#define BGVN_ISEMPTYROW 0x71    // row query (NMBGVITEM row); non-zero: the row holds no data
#define BGVN_FOCUSCHANGED 0x72  // the focus cell moved (NMBGVITEM row, column)
#define BGVN_EDITKEY 0x73       // an in-place edit ended by a key (NMBGVITEM row, column, key)
#define BGVN_LISTFILL 0x74      // a drop-down list opens (NMBGVLIST); the owner adds the items
#define BGVN_LISTCLOSE 0x75     // a drop-down list closed (NMBGVLIST with the index chosen, -1 none)
#define BGVN_ROWHEIGHT 0x85     // row height wanted (NMBGVITEM row; height in lParam); non-zero: use it
#define BGVN_CLICK 0x88         // click on a cell (NMBGVCELL)
#define BGVN_DBLCLICK 0x89      // double-click on a cell (NMBGVCELL)
#define BGVN_SELCHANGED 0x8A    // the selected ranges changed (NMHDR)
#define BGVN_SORT 0x8B          // sort requested by a title click (NMBGVSORT)

// ---- mask bits of NMBGVITEM
#define BGVIF_FORMAT 0x0001
#define BGVIF_STATE 0x0002
#define BGVIF_TEXT 0x0004
#define BGVIF_PARAM 0x0008
#define BGVIF_COLOR 0x0020
#define BGVIF_BKCOLOR 0x0040

// ---- format flags of a cell (NMBGVITEM format)
#define BGVF_LEFT 0x0000000
#define BGVF_CENTER 0x0000001
#define BGVF_RIGHT 0x0000002
#define BGVF_TOP 0x0000010  // top aligned (0: centred vertically)
#define BGVF_ELLIPSIS 0x0000100
#define BGVF_BOLD 0x1000000

// ---- cell states (NMBGVITEM state, NMBGVDRAW state)
#define BGVIS_SELECTED 0x01
#define BGVIS_FOCUSED 0x02
#define BGVIS_FIXED 0x04

// ---- column attributes
#define BGVCA_TEXT 0x00000001    // the column shows its texts
#define BGVCA_CENTER 0x00000010  // centred (with BGVCA_RIGHT: right aligned)
#define BGVCA_RIGHT 0x00000020
#define BGVCA_EDIT 0x00000100      // cells are edited in place with an edit
#define BGVCA_LIST 0x00000200      // cells are chosen from a drop-down list
#define BGVCA_READONLY 0x00002000  // no editing, whatever else is set
#define BGVCA_ELLIPSIS 0x00020000  // a text too long ends with "..."
#define BGVCA_NOSORT 0x20000000    // a title click does not sort by this column

// ---- selection modes: the unit in the low bits, multiple ranges with 0x1000
#define BGVSM_CELL 0x0000
#define BGVSM_ROW 0x0001
#define BGVSM_COLUMN 0x0002
#define BGVSM_FULLROW 0x0003  // whole rows across every column
#define BGVSM_MULTI 0x1000    // Ctrl adds ranges, Shift extends the last

// ---- search flags of FindFirstItem, FindNextItem, FindPrevItem
#define BGVFI_EDITABLE 0x0001  // only cells that IsEditable
#define BGVFI_NOFIXED 0x0002   // (always) fixed cells are never found
#define BGVFI_WRAP 0x2000      // go on in the next (previous) row; else stay in the row

// ---- fixed-row click modes
#define BGVFC_NONE 0
#define BGVFC_SELECT 1  // a title click selects the column
#define BGVFC_SORT 2    // a title click asks for sorting (BGVN_SORT)

// ---- selecting-frame modes
#define BGVSF_NONE 0
#define BGVSF_RANGE 1  // a frame around each selected range
#define BGVSF_FOCUS 2  // a frame around the focus cell

// ---- scroll-bar modes: which bars, and whether they stay when everything fits
#define BGVSB_HORZ 0x1
#define BGVSB_VERT 0x2
#define BGVSB_HORZ_ALWAYS 0x4
#define BGVSB_VERT_ALWAYS 0x8

// ---- colour indexes of SetColor
enum {
  BGVC_BACK = 0,
  BGVC_TEXT,
  BGVC_FIXEDBACK,
  BGVC_FIXEDTEXT,
  BGVC_LINE,
  BGVC_SELBACK,
  BGVC_SELTEXT,
  BGVC_SELBACK_NOFOCUS,
  BGVC_FOCUSFRAME,
  BGVC_WINDOW,  // 9: the grid's window background beyond the cells
  BGVC_EMPTYBACK,
  BGVC_FIXEDLINE,  // 11
  BGVC_SORTMARK,
  BGVC_FIXEDFRAME,  // 13
  BGVC_COUNT
};

// The records after the notify header; the fields keep their order and widths.
struct NMBGVITEM {
  NMHDR hdr;
  UINT mask;
  int row;
  int col;
  UINT format;
  UINT state;
  int image;
  CString strText;  // assigned by the handler
  int param;
  COLORREF color;    // 0xFFFFFFFF: the column's or the grid's
  COLORREF bkColor;  // 0xFFFFFFFF: the grid's
  UINT key;          // the virtual key of BGVN_EDITKEY
};

struct NMBGVCELL {
  NMHDR hdr;
  int row;
  int col;
  UINT keys;  // MK_CONTROL, MK_SHIFT
  POINT pt;   // in the grid's client area
};

struct NMBGVSORT {
  NMHDR hdr;
  int col;  // display position
  BOOL ascending;
};

struct NMBGVLIST {
  NMHDR hdr;
  int row;
  int col;
  CStringArray* items;  // BGVN_LISTFILL: the owner adds the texts
  int sel;              // the item shown first; BGVN_LISTCLOSE: the item chosen, -1 none
};

struct NMBGVDRAW {
  NMHDR hdr;
  HDC hdc;
  RECT rect;
  int row;
  int col;
  UINT state;
};

class CBcxGridCtrl : public CWnd {
  DECLARE_DYNAMIC(CBcxGridCtrl)
 public:
  CBcxGridCtrl();
  ~CBcxGridCtrl() override;

  // Registers the two window classes (done once, also by Create and by loading the library).
  static BOOL RegisterClasses();
  using CWnd::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // The grid object of a grid window: its own, or one made for a window that a dialog
  // template created and no code took over (deleted with the window).
  static CBcxGridCtrl* FromGridHandle(HWND hWnd);

  // ---- shape
  int GetRowCount() const { return (int)m_rowHeights.size(); }
  int GetColumnCount() const { return (int)m_cols.size(); }
  BOOL SetRowCount(int nRows);
  BOOL SetColumnCount(int nCols);
  int GetFixedRowCount() const { return m_nFixedRows; }
  int GetFixedColumnCount() const { return m_nFixedCols; }
  BOOL SetFixedRowCount(int n);
  BOOL SetFixedColumnCount(int n);
  BOOL DeleteAllColumns();
  BOOL InsertColumn(int nCol, LPCTSTR lpszTitle = nullptr, DWORD dwAttr = BGVCA_TEXT, int nWidth = 64);

  // ---- columns and rows; a width or height of 0 hides the column or row
  DWORD GetColumnAttr(int nCol) const;
  BOOL SetColumnAttr(int nCol, DWORD dwAttr);
  COLORREF GetColumnForeColor(int nCol) const;
  BOOL SetColumnForeColor(int nCol, COLORREF cr);  // 0xFFFFFFFF: the grid's text colour
  int GetColumnWidth(int nCol) const;
  BOOL SetColumnWidth(int nCol, int nWidth);
  int GetRowHeight(int nRow) const;
  BOOL SetRowHeight(int nRow, int nHeight);
  int GetDefCellHeight() const { return m_nDefHeight; }
  void SetDefCellHeight(int nHeight);
  // Whether row heights are asked of the owner (BGVN_ROWHEIGHT) when rows are added.
  void SetAskRowHeight(BOOL bAsk) { m_bAskRowHeight = bAsk; }
  COLORREF GetColor(int nIndex) const;
  void SetColor(int nIndex, COLORREF cr);
  // Fits the window's height to whole rows (and to the content when it is smaller).
  void AdjustWindowSize();

  // ---- texts: stored ones; the owner may give others on request (BGVN_GETDISPINFO)
  CString GetItemText(int nRow, int nCol) const;
  BOOL SetItemText(int nRow, int nCol, LPCTSTR lpszText);
  // The text shown: the owner's answer to the request, else the stored one.
  CString GetDisplayText(int nRow, int nCol, UINT* pFormat = nullptr, COLORREF* pColor = nullptr);

  // ---- cells
  BOOL IsValid(const CBgvCell& c) const { return IsValid(c.row, c.col); }
  BOOL IsValid(int nRow, int nCol) const;
  BOOL IsFixed(int nRow, int nCol) const { return nRow < m_nFixedRows || nCol < m_nFixedCols; }
  BOOL IsEditable(const CBgvCell& c);
  BOOL IsCellVisible(int nRow, int nCol) const;  // neither its row nor its column hidden
  // Merges: a range becomes one cell, shown and edited as its top-left cell.
  BOOL MergeCells(const CBgvRange& range);
  BOOL UnMergeCells(const CBgvCell& cell);
  CBgvRange CellToRange(const CBgvCell& cell) const;
  CBgvCell CellToItem(const CBgvCell& cell) const;
  CBgvCell FindFirstItem(UINT nFlags);
  CBgvCell FindNextItem(const CBgvCell& from, UINT nFlags);
  CBgvCell FindPrevItem(const CBgvCell& from, UINT nFlags);

  // ---- selection and focus
  UINT GetSelectionMode() const { return m_nSelMode; }
  void SetSelectionMode(UINT nMode) { m_nSelMode = nMode; }
  // bNormalize: each range with minimum before maximum, widened over the merged cells it
  // touches, and ranges inside another dropped; otherwise as they were made.
  int GetSelectedRangeCount(BOOL bNormalize = TRUE) const;
  CBgvRange GetSelectedRange(int nIndex, BOOL bNormalize = TRUE) const;
  // Replaces the selection with one range (an empty range clears it).
  void SetSelectingRange(const CBgvRange& range);
  void AddSelectedRange(const CBgvRange& range);
  void ClearSelectedRanges();
  BOOL IsCellSelected(int nRow, int nCol) const;
  CBgvCell GetFocusCell() const { return m_focus; }
  BOOL SetFocusCell(const CBgvCell& cell);
  void EnsureVisible(const CBgvCell& cell);
  void SetSelFrameMode(int nMode) { m_nSelFrameMode = nMode; }
  void SetShowSelAlways(BOOL bAlways) { m_bShowSelAlways = bAlways; }
  void SetScrollBarMode(UINT nMode);
  CBgvCell GetTopLeftCell() const { return CBgvCell(m_nTopRow, m_nLeftCol); }

  // ---- sorting and title clicks
  void SetFixedRowClickMode(int nMode) { m_nFixedRowClick = nMode; }
  int GetSortColumn() const { return m_nSortCol; }
  // FALSE for a column outside the grid, a fixed one, or one with BGVCA_NOSORT (-1 clears).
  BOOL SetSortColumn(int nCol);
  BOOL IsSortAscending() const { return m_bSortAscending; }
  void SetSortAscending(BOOL bAscending) { m_bSortAscending = bAscending; }

  // ---- editing in place; the editor and the list exist only while a cell is edited
  CEdit* GetInPlaceEdit() const { return m_pEdit.get(); }
  CListBox* GetDropDownListBox() const { return m_pList.get(); }
  CBgvCell GetEditCell() const { return m_editCell; }
  BOOL BeginEdit(const CBgvCell& cell, LPCTSTR lpszFirst = nullptr);
  // Ends the edit: with bCommit the text goes to the owner (BGVN_ENDEDIT) and is stored
  // unless refused; nKey (VK_RETURN, VK_TAB, 0) is told with BGVN_EDITKEY.
  BOOL EndEdit(BOOL bCommit, UINT nKey = 0);
  // The drop-down list's choice (index in its items); -1 closes it without a choice.
  BOOL ChooseListItem(int nIndex);

  // ---- geometry and drawing
  BOOL GetCellRect(const CBgvCell& cell, LPRECT lpRect);  // the merged range's rectangle
  CBgvCell HitTest(POINT pt);
  void RedrawRange(const CBgvRange& range);
  // Draws the whole client area (the window's paint does this).
  void DrawGrid(CDC* pDC);

  // ---- the grid's own handling, which derived grids call on
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnSize(UINT nType, int cx, int cy);

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg LRESULT OnGetDlgCodeMsg(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnSetFontMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetFontMsg(WPARAM wParam, LPARAM lParam);
  void PostNcDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  LRESULT Notify(UINT code, NMHDR* hdr);
  LRESULT NotifyItem(UINT code, int row, int col, NMBGVITEM* item = nullptr);
  void NotifyCell(UINT code, const CBgvCell& cell, UINT keys, POINT pt);
  // Moves the focus (and, by the selection mode, the selection) as a click or a key does.
  void MoveFocusTo(const CBgvCell& cell, UINT keys, bool notifySel = true);
  CBgvRange UnitRange(const CBgvCell& cell) const;
  CBgvRange Widened(const CBgvRange& r) const;
  int ColumnX(int col) const;  // left edge in the client area, for a shown column
  int RowY(int row) const;
  int NextShownCol(int col, int step) const;
  int NextShownRow(int row, int step) const;
  void UpdateScrollBars();
  void ClampScroll();
  HFONT FontForDrawing() const;

  struct Column {
    DWORD attr = BGVCA_TEXT;
    COLORREF fore = 0xFFFFFFFF;
    int width = 64;
  };
  std::vector<Column> m_cols;
  std::vector<int> m_rowHeights;
  int m_nFixedRows = 0, m_nFixedCols = 0;
  int m_nDefHeight = 20;
  bool m_bAskRowHeight = true;
  std::map<std::pair<int, int>, CString> m_texts;
  std::vector<CBgvRange> m_merges;
  std::vector<CBgvRange> m_sel;  // as made: the anchor first
  CBgvCell m_focus;
  CBgvCell m_anchor;
  UINT m_nSelMode = BGVSM_CELL;
  int m_nSelFrameMode = BGVSF_FOCUS;
  BOOL m_bShowSelAlways = FALSE;
  UINT m_nScrollMode = BGVSB_HORZ | BGVSB_VERT;
  int m_nTopRow = 0, m_nLeftCol = 0;  // the first scrolled row and column shown
  int m_nFixedRowClick = BGVFC_NONE;
  int m_nSortCol = -1;
  BOOL m_bSortAscending = TRUE;
  COLORREF m_colors[BGVC_COUNT];
  HFONT m_hFont = nullptr;
  std::unique_ptr<CEdit> m_pEdit;
  std::unique_ptr<CListBox> m_pList;
  CStringArray m_listItems;
  CBgvCell m_editCell;
  bool m_bEnding = false;
  bool m_bAutoDelete = false;
  bool m_bHasFocus = false;
  DECLARE_MESSAGE_MAP()
};
