// The launcher's document list: a group's cabinet documents as pictures, each the
// document's thumbnail alone or beside five lines of details, drawn by the list itself.
// The list keeps its own copy of every record, with the thumbnail the cabinet gave.
#pragma once
#include "launcher/DocInfoEx.h"
#include "mfc/CString.h"
#include "ole/COleVariant.h"
#include "suite/CDragListCtrl.h"
#include "suite/CPelrImageList.h"

class CDC;
class CWinsCmdGroup;

class WinsDocList : public CDragListCtrl {
  DECLARE_DYNAMIC(WinsDocList)
 public:
  WinsDocList();
  ~WinsDocList() override;

  // Replaces the items by the group's documents (none without a group or an openable
  // cabinet); item 0 selected, focused and shown.
  void FillFromGroup(CWinsCmdGroup* pGroup);
  // Appends an item (empty text) for a document of the group's cabinet.
  void AddDoc(CWinsCmdGroup* pGroup, const COleVariant& varKey);
  // Gives the first item with the key a freshly read record and thumbnail.
  void UpdateDoc(CWinsCmdGroup* pGroup, const COleVariant& varKey);
  void RemoveDoc(const COleVariant& varKey);
  // The first item with the key becomes the only selected one, focused and wholly shown.
  void SelectDoc(const COleVariant& varKey);
  // Frees every item's thumbnail and record; the items stay.
  void FreeItemRecords();
  DocInfoEx* GetItemRecord(int nItem) const;
  int FindDoc(const COleVariant& varKey) const;

  // Draws one item in the mode of the thumbnail-only switch.
  void DrawItem(CDC* pDC, const CRect& rcItem, const DocInfoEx* pDoc, BOOL bSelected);
  // "12[KB]" from a size in bytes; empty for a size that is not a finite number.
  static CString FormatSizeText(const COleVariant& varSize);
  // The date as the class library formats it by default; its invalid-date text else.
  static CString FormatDateText(const COleVariant& varDate);

  CPelrImageList m_ImageList;    // icons of the documents' file types
  BOOL m_bThumbnailOnly = TRUE;  // 0: thumbnail and five detail lines
  BOOL m_bDrawDefault = FALSE;   // 1: the items are drawn the list's own way

 protected:
  // Opens the group's cabinet and puts the record's thumbnail into it; FALSE when the
  // cabinet cannot be opened or read.
  static BOOL FetchThumbnail(CWinsCmdGroup* pGroup, DocInfoEx& doc);
  void DrawThumbnail(CDC* pDC, const CRect& rc, const DocInfoEx* pDoc, BOOL bSelected);
  void DrawPanel(CDC* pDC, const CRect& rc, BOOL bSelected);

  afx_msg void OnDestroy();
  afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnGetInfoTip(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()
};
