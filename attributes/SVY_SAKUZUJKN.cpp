/*
 * Gathers the setting records of one drawing style and runs copying, comparison and archiving over
 * them in turn. Serialize puts a schema, name and figure kind first, then hands the archive to
 * each record in a fixed order. The figure kind is a single bit: CheckError tests that before
 * anything else, and only for 求積図 goes on to try the table format file. GetErrorString turns its
 * result into text, and GetZkSbtName names the kind from its bit position.
 */
#include "attributes/SVY_SAKUZUJKN.h"

#include <bit>

#include "attributes/ZskArchive.h"
#include "mfc/CArchive.h"
#include "suite/VHyoMaker.h"
#include "win32/Mbcs.h"

namespace {

// Bits 0 and 2, the same positions GetZkSbtName switches on.
constexpr SVY_ZKSBT_TYPE ZKSBT_KYUSEKI = SVY_ZKSBT_TYPE(1u << 0);  // 求積図
constexpr SVY_ZKSBT_TYPE ZKSBT_GAKUCHI = SVY_ZKSBT_TYPE(1u << 2);  // 画地結線

}  // namespace

SVY_SAKUZUJKN::SVY_SAKUZUJKN() { Init(); }

SVY_SAKUZUJKN::SVY_SAKUZUJKN(const SVY_SAKUZUJKN& other) : m_pGpsZsk(std::make_unique<CGpsZsk>()) {
  Init();
  Copy(other);
}

SVY_SAKUZUJKN::~SVY_SAKUZUJKN() = default;

SVY_SAKUZUJKN& SVY_SAKUZUJKN::operator=(const SVY_SAKUZUJKN& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SVY_SAKUZUJKN::Init() {
  std::memset(m_ZskName, 0, sizeof m_ZskName);
  m_ZkSbt = ZKSBT_KYUSEKI;
  m_PointZsk.Init();
  m_LineZsk.Init();
  m_FaceZsk.Init();
  m_TraversZsk.Init();
  m_SnkPntZsk.Init();
  m_SnkLnZsk.Init();
  m_SnkHyoZsk.Init();
  // The previous GNSS set is destroyed here, so a pointer or reference taken into it before Init
  // no longer holds.
  m_pGpsZsk = std::make_unique<CGpsZsk>();
  m_pGpsZsk->Init();
  m_CskZsk.Init();
  m_RoundJkn.Init();
  m_InAngZsk.Init();
  m_KjnMouzuZsk.Init();
  m_KjnTnknZsk.Init();
  m_wSchema = ZSK_SCHEMA;
}

void SVY_SAKUZUJKN::Copy(const SVY_SAKUZUJKN& o) {
  if (this == &o) return;
  zsk::CopyText(m_ZskName, sizeof m_ZskName, o.m_ZskName);
  m_ZkSbt = o.m_ZkSbt;
  m_PointZsk = o.m_PointZsk;
  m_LineZsk = o.m_LineZsk;
  m_FaceZsk = o.m_FaceZsk;
  m_TraversZsk = o.m_TraversZsk;
  m_SnkPntZsk = o.m_SnkPntZsk;
  m_SnkLnZsk = o.m_SnkLnZsk;
  m_SnkHyoZsk = o.m_SnkHyoZsk;
  m_CskZsk = o.m_CskZsk;
  m_TsiZsk = o.m_TsiZsk;
  m_RoundJkn = o.m_RoundJkn;
  m_InAngZsk = o.m_InAngZsk;
  m_KjnMouzuZsk = o.m_KjnMouzuZsk;
  m_KjnTnknZsk = o.m_KjnTnknZsk;
  m_wSchema = o.m_wSchema;
  // The set is copied by content, so two styles never share one. A source without a set puts this
  // one back to its defaults.
  if (!m_pGpsZsk) m_pGpsZsk = std::make_unique<CGpsZsk>();
  if (o.m_pGpsZsk) *m_pGpsZsk = *o.m_pGpsZsk;
  else m_pGpsZsk->Init();
}

BOOL SVY_SAKUZUJKN::operator==(const SVY_SAKUZUJKN& o) const {
  // The name is compared as text up to its terminator, so bytes left after it do not matter, and
  // the bound stops a name that fills the buffer.
  if (std::strncmp(m_ZskName, o.m_ZskName, sizeof m_ZskName) != 0) return FALSE;
  if (m_ZkSbt != o.m_ZkSbt) return FALSE;
  if (m_PointZsk != o.m_PointZsk || m_LineZsk != o.m_LineZsk || m_FaceZsk != o.m_FaceZsk ||
      m_SnkPntZsk != o.m_SnkPntZsk || m_SnkLnZsk != o.m_SnkLnZsk || m_SnkHyoZsk != o.m_SnkHyoZsk ||
      m_TraversZsk != o.m_TraversZsk || m_RoundJkn != o.m_RoundJkn || m_InAngZsk != o.m_InAngZsk ||
      m_KjnMouzuZsk != o.m_KjnMouzuZsk || m_KjnTnknZsk != o.m_KjnTnknZsk)
    return FALSE;
  if (m_CskZsk != o.m_CskZsk || m_TsiZsk != o.m_TsiZsk) return FALSE;
  if (m_pGpsZsk && o.m_pGpsZsk && *m_pGpsZsk != *o.m_pGpsZsk) return FALSE;
  return TRUE;
}

void SVY_SAKUZUJKN::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Paint items are kept only for 求積図 and 画地結線. For other kinds storing first puts a default
    // array in the face record, so saving can change the style in memory as well as the archive.
    if (m_ZkSbt != ZKSBT_KYUSEKI && m_ZkSbt != ZKSBT_GAKUCHI)
      m_FaceZsk.Get_pPaint()->SetPaintItemArray(SvyFcZsk_Paint::ItemArray());
    ar << ZSK_SCHEMA;
    ar.Write(m_ZskName, sizeof m_ZskName);
    ar << DWORD(m_ZkSbt);
  } else {
    ar >> m_wSchema;
    zsk::ReadBlock(ar, m_ZskName, sizeof m_ZskName);
    // The name is a raw block from the archive and may lack a terminator; ending it here keeps
    // later string calls inside the buffer.
    m_ZskName[sizeof m_ZskName - 1] = 0;
    m_ZkSbt = SVY_ZKSBT_TYPE(zsk::Load<DWORD>(ar));
  }
  // Sets without a word of their own load under the style's schema.
  const unsigned long schema = ar.IsStoring() ? ZSK_SCHEMA : m_wSchema;
  // The archive carries no tags between records, so this order is the format. Moving, adding or
  // dropping a call makes everything after it read from the wrong place.
  m_PointZsk.Serialize(ar);
  m_LineZsk.Serialize(ar);
  m_FaceZsk.Serialize(ar);
  m_TraversZsk.Serialize(ar);
  m_RoundJkn.Serialize(ar);
  m_InAngZsk.Serialize(ar, schema);
  m_KjnMouzuZsk.Serialize(ar);
  m_KjnTnknZsk.Serialize(ar);
  m_SnkPntZsk.Serialize(ar, schema);
  m_SnkLnZsk.Serialize(ar, schema);
  m_SnkHyoZsk.Serialize(ar, schema);
  if (m_pGpsZsk) m_pGpsZsk->Serialize(ar, schema);
  SerializeCsk(ar);
  m_TsiZsk.Serialize(ar, schema);
}

void SVY_SAKUZUJKN::SerializeCsk(CArchive& ar) { m_CskZsk.Serialize(ar, m_wSchema); }

int SVY_SAKUZUJKN::Read(const char* path) { return zsk::ReadFile(*this, path); }

int SVY_SAKUZUJKN::Write(const char* path) { return zsk::WriteFile(*this, path); }

// Zero and combined kinds both fail: 1 passes, while 5, which is bits 0 and 2 together, has two
// bits set and gives 0.
int SVY_SAKUZUJKN::IsSafe() const { return std::popcount(DWORD(m_ZkSbt)) == 1 ? 1 : 0; }

SVY_SAKUZUJKN::ZSK_ERR SVY_SAKUZUJKN::CheckError() const {
  if (!IsSafe()) return ZSK_ERR_ZKSBT;
  // Only 求積図 depends on a table format file, so other kinds pass without touching the disk.
  if (m_ZkSbt != ZKSBT_KYUSEKI) return ZSK_ERR_NONE;
  const SvyFcZsk_Qsk qsk = m_FaceZsk.Get_SvyFcZsk_Qsk();
  // The calculation setting picks the folder, any nonzero value counting as 1, and the format name
  // is appended to it.
  const CString path = GetSvyHyoFolderName(qsk.GetHowCalc() != 0 ? 1 : 0) + qsk.QskFmtNm();
  VHyoMaker maker;
  // The file is really loaded, not just looked for, so one that exists but cannot be opened is
  // reported too.
  return maker.Load(path) < 0 ? ZSK_ERR_QSKFMT : ZSK_ERR_NONE;
}

CString SVY_SAKUZUJKN::GetErrorString(ZSK_ERR err) const {
  switch (err) {
    case ZSK_ERR_NONE: return SJIS("問題ありません。");
    case ZSK_ERR_QSKFMT: {
      CString s;
      // GetString's pointer is used within the same full expression, so any temporaries behind it
      // are still alive when Format reads them. The name comes from the style as it is now, not as
      // it was when CheckError ran.
      s.Format(SJIS("求積表フォーマット[%s]が開けません。"), m_FaceZsk.Get_SvyFcZsk_Qsk().QskFmtNm().GetString());
      s += "\r\n";
      s += SJIS("・表作成ツールで編集中の場合、表作成ツールを終了してください。");
      s += "\r\n";
      s += SJIS("・表作成ツールにて上記ファイルが存在しているか確認してください。");
      return s;
    }
    case ZSK_ERR_ZKSBT: return SJIS("図形種別の値が不正です。");
  }
  // Reached only by a value outside the cases above, which gets an empty text.
  return CString();
}

CString SVY_SAKUZUJKN::GetZkSbtName(SVY_ZKSBT_TYPE type) {
  const DWORD v = DWORD(type);
  // The single-bit test must come first: 3 has its lowest bit at position 0 and would otherwise be
  // named 求積図.
  if (std::popcount(v) != 1) return CString();
  // The position of the one set bit selects the name: 2048 is bit 11, GNSS成果図. Positions without a
  // case, such as 20 to 22, give an empty string.
  switch (std::countr_zero(v)) {
    case 0: return SJIS("求積図");
    case 1: return SJIS("網図");
    case 2: return SJIS("画地結線");
    case 3: return SJIS("引照点結線");
    case 4: return SJIS("その他結線");
    case 5: return SJIS("プロット");
    case 6: return SJIS("基準点網図");
    case 7: return SJIS("基準点点検図");
    case 8: return SJIS("IP線");
    case 9: return SJIS("中心線");
    case 10: return SJIS("幅杭線");
    case 11: return SJIS("GNSS成果図");
    case 12: return SJIS("番号図");
    case 13: return SJIS("地籍図");
    case 14: return SJIS("三角図");
    case 15: return SJIS("細部図");
    case 16: return SJIS("集成図");
    case 17: return SJIS("明細図");
    case 18: return SJIS("一覧図");
    case 19: return SJIS("多角図");
    case 23: return SJIS("GNSS計画図");
    case 24: return SJIS("点検計算(付図)");
    case 25: return SJIS("水平変動図");
    case 26: return SJIS("標高変動図");
    case 27: return SJIS("水平変動図(基本測量)");
    case 28: return SJIS("標高変動図(基本測量)");
    default: return CString();
  }
}
