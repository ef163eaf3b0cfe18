/*
 * Lets the user pick one of nineteen coordinate systems and writes the choice through the caller's
 * pointers. Both buttons end in Apply, which asks first and differs only in the question and the
 * default switch. List index and system number differ by one throughout, so the list must keep the
 * order in which it is filled.
 */
#include "frame/CZKeiDlg.h"

#include "mfc/CDataExchange.h"
#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CZKeiDlg, CVfxDialog)

BEGIN_MESSAGE_MAP(CZKeiDlg, CVfxDialog)
ON_BN_CLICKED(10066, &CZKeiDlg::OnSystem)
END_MESSAGE_MAP()

const char* CZKeiDlg::SystemText(int number) {
  switch (number) {
    case 1: return SJIS("第 1系：長崎.鹿児島");
    case 2: return SJIS("第 2系：福岡.佐賀.熊本.大分.宮崎.鹿児島");
    case 3: return SJIS("第 3系：山口.島根.広島");
    case 4: return SJIS("第 4系：香川.愛媛.徳島.高知");
    case 5: return SJIS("第 5系：兵庫.鳥取.岡山");
    case 6: return SJIS("第 6系：京都.大阪.福井.滋賀.三重.奈良.和歌山");
    case 7: return SJIS("第 7系：石川.富山.岐阜.愛知");
    case 8: return SJIS("第 8系：新潟.長野.山梨.静岡");
    case 9: return SJIS("第 9系：東京.福島.栃木.茨城.埼玉.千葉.群馬.神奈川");
    case 10: return SJIS("第10系：青森.秋田.山形.岩手.宮城");
    case 11: return SJIS("第11系：北海道(1)");
    case 12: return SJIS("第12系：北海道(2)");
    case 13: return SJIS("第13系：北海道(3)");
    case 14: return SJIS("第14系：東京都(諸島)");
    case 15: return SJIS("第15系：沖縄(1)");
    case 16: return SJIS("第16系：沖縄(2)");
    case 17: return SJIS("第17系：沖縄(3)");
    case 18: return SJIS("第18系：東京都(沖ノ島)");
    case 19: return SJIS("第19系：東京都(南鳥島)");
    // Numbers outside 1 to 19 give an empty text, never null.
    default: return "";
  }
}

CZKeiDlg::CZKeiDlg(unsigned char* pNumber, int* pDefault, CWnd* pParent)
    : CVfxDialog(IDD, pParent), m_pNumber(pNumber), m_pDefault(pDefault) {
  AddCtxHelp(10066, SJIS("設定内容を適用して、新規ドキュメント作成時のデフォルトにします"));
  AddCtxHelp(IDOK, SJIS("設定内容を適用します"));
  AddCtxHelp(IDCANCEL, SJIS("設定内容を破棄します。（適用された内容は破棄されません。）"));
  AddCtxHelp(10065, SJIS("平面直角座標系を選択します。"));
}

void CZKeiDlg::DoDataExchange(CDataExchange* pDX) {
  CVfxDialog::DoDataExchange(pDX);
  DDX_Control(pDX, 10065, m_list);
}

BOOL CZKeiDlg::OnInitDialog() {
  // The base call comes first because its data exchange attaches m_list to the combo box, which
  // the lines below fill.
  CVfxDialog::OnInitDialog();
  m_list.ResetContent();
  for (int n = 1; n <= 19; ++n) m_list.AddString(SystemText(n));
  // none, or a number the settings file should not hold: the first system
  const int n = m_pNumber ? *m_pNumber : 0;
  // System 9 selects index 8.
  m_list.SetCurSel(n >= 1 && n <= 19 ? n - 1 : 0);
  return TRUE;
}

void CZKeiDlg::Apply(const char* question, int bDefault) {
  // Declining the question leaves the dialog open and both targets unchanged.
  if (MessageBox(question, nullptr, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  const int sel = m_list.GetCurSel();
  // Index 8 is stored as 9; with nothing selected the index is -1 and system 1 is stored.
  if (m_pNumber) *m_pNumber = (unsigned char)((sel >= 0 ? sel : 0) + 1);
  // Written on both paths, so plain OK also resets a 1 left there by the caller.
  if (m_pDefault) *m_pDefault = bDefault;
  EndDialog(IDOK);
}

void CZKeiDlg::OnOK() { Apply(SJIS("設定された内容を適用します。\nよろしいですか？"), 0); }

void CZKeiDlg::OnSystem() {
  Apply(SJIS("設定された内容を適用し、新規バインダー作成時のデフォルトとします。\nよろしいですか？"), 1);
}
