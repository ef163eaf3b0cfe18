// The entry of a new coordinate point, or the editing of one, in the binder's coordinate
// database: name, number, plane coordinates, height, geoid height, point and stake class.
// Which rows are entered, only shown or hidden is the installation's setting
// (ZaEditDlg.ini), changed in CZDlgJknDlg. IDOK means the point was stored and the
// caller's address holds it.
#pragma once
#include <utility>
#include <vector>

#include "frame/CVZEdit.h"
#include "mfc/CComboBox.h"
#include "mfc/AtlTypes.h"
#include "mfc/CString.h"
#include "suite/CVfxDWordEdit.h"
#include "suite/CVfxDialog.h"
#include "zadb/SvyZaRec.h"

class CSvyZaDB;
class TrelkSvySysData;

class CZaEditDlg : public CVfxDialog {
  DECLARE_DYNAMIC(CZaEditDlg)
 public:
  enum { IDD = 10074 };
  // Indexes of the row settings.
  enum { NOPOS, NAMEPOS, XYPOS, ZPOS, TENPOS, GENPOS, NPOS, SETTING_COUNT };
  // Options: the input focus starts after the name and number rows.
  static constexpr DWORD OPT_FOCUS_AFTER_ID = 0x1;

  // pRec: the record to start from (null: an empty one); pAddr: in the point's address
  // (0 or 0xFFFFFFFF: a new point), out the address stored.
  CZaEditDlg(CWnd* pParent, TrelkSvySysData* pSysData, CSvyZaDB* pZaDB, const SvyZaRec* pRec, DWORD calcPt,
             DWORD* pAddr, DWORD options = 0);

  // The settings file: <condition folder>\SysJkn\ZaEditDlg.ini.
  static CString SettingsPath();
  // Reads the seven settings (a missing key or a value other than 0, 1, 2 gives 2).
  static void ReadSettings(unsigned char* settings);
  static BOOL WriteSettings(const unsigned char* settings);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnSettings();
  DECLARE_MESSAGE_MAP()

 private:
  void FillClassBox(CComboBox& box, class SysDBBase* pTable, WORD code);
  void LayoutRows();
  void Refuse(LPCTSTR text);

  TrelkSvySysData* m_pSysData;
  CSvyZaDB* m_pZaDB;
  DWORD* m_pAddr;
  SvyZaRec m_rec;
  CString m_name;
  DWORD m_calcPt;
  DWORD m_no = 0;
  double m_x = 0.0, m_y = 0.0;
  double m_z = 0.0;
  double m_n = 0.0;
  CEdit* m_pNameEdit = nullptr;
  CVfxDWordEdit* m_pNoEdit = nullptr;
  CVZEdit* m_pXEdit = nullptr;
  CVZEdit* m_pYEdit = nullptr;
  CVZEdit* m_pZEdit = nullptr;
  CVZEdit* m_pNEdit = nullptr;
  unsigned char m_settings[SETTING_COUNT];
  WORD m_idMode;
  DWORD m_options;
  CComboBox m_tenBox;
  CComboBox m_genBox;

  DWORD m_addrIn;  // 0xFFFFFFFF for a new point
  CEdit m_nameEdit;
  CVfxDWordEdit m_noEdit;
  CVZEdit m_xEdit, m_yEdit, m_zEdit, m_nEdit;
  CRect m_rcWindow;                                  // the window as it opened
  std::vector<std::pair<UINT, CRect>> m_rcControls;  // every control's place as it opened
};
