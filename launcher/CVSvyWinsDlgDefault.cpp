// The built-in content of the launcher: three pages of groups, each group a table of rows.
// One row table may serve several groups.
#include "launcher/CVSvyWinsDlg.h"
#include "win32/Mbcs.h"

namespace {

// The tables hold the launcher's starting content as constant rows, and the three Make functions
// at the end hand them over. Each call there passes one group's name, colour, a small number and a
// table to AddDefaultGroup, so a page is built group by group in call order. A row is a number, a
// 1 or 0, and an optional text. ROWS expands to two arguments, the table and its row count, so it
// needs a real array, since a pointer would give a wrong count. For kTochiJoken it passes 25.
#define ROWS(table) (table), (int)(sizeof(table) / sizeof((table)[0]))

// In this table, as in the others, the rows holding 1 come first and those holding 0 follow: here
// 12 and then 13. A row numbered 0 has no text either, but ROWS still counts it, so it keeps the
// rows after it at their places. Taking one out moves everything below it up by one.
const WINSDEFCMD kTochiJoken[] = {
    {33799, 1, nullptr},
    {33148, 1, nullptr},
    {0, 1, nullptr},
    {33800, 1, nullptr},
    {33801, 1, nullptr},
    {33802, 1, nullptr},
    {33810, 1, nullptr},
    {33834, 1, nullptr},
    {33595, 1, "バインダー合成"},
    {0, 1, nullptr},
    {33558, 1, "付箋(システム共通)の作成"},
    {33594, 1, "付箋(バインダ単位)の作成"},
    {33546, 0, nullptr},
    {33271, 0, nullptr},
    {0, 0, nullptr},
    {21810, 0, nullptr},
    {22987, 0, nullptr},
    {33264, 0, nullptr},
    {0, 0, nullptr},
    {33600, 0, "地図データ条件"},
    {33665, 0, "地理院地図の設定"},
    {33915, 0, "数値地図1/25000の登録"},
    {33598, 0, "数値地図1/25000の設定"},
    {33633, 0, "地図画像の登録"},
    {33632, 0, "地図画像の設定"},
};
// The two halves are matched by position. Entries 4 to 8 of the first half are 20406, 20402,
// 20400, 20404 and 20408, and entries 4 to 8 of the second half are the same numbers plus one. The
// two zero rows after 20408 keep 20531 and 20414 at entries 11 and 12, level with 20532 and 20415.
// An insertion in one half needs a matching one in the other to keep the pairs level.
const WINSDEFCMD kTochiZahyo[] = {
    {33542, 1, nullptr},
    {20412, 1, nullptr},
    {0, 1, nullptr},
    {20406, 1, nullptr},
    {20402, 1, nullptr},
    {20400, 1, nullptr},
    {20404, 1, nullptr},
    {20408, 1, nullptr},
    {0, 1, nullptr},
    {0, 1, nullptr},
    {20531, 1, nullptr},
    {20414, 1, nullptr},
    {0, 1, nullptr},
    {20419, 1, nullptr},
    {172, 1, nullptr},
    {20420, 1, nullptr},
    {33961, 1, "Google Earth(KMZ/KML出力)"},
    {33977, 1, "Google Earthで表示"},
    {33216, 0, nullptr},
    {33217, 0, nullptr},
    {0, 0, nullptr},
    {20407, 0, nullptr},
    {20403, 0, nullptr},
    {20401, 0, nullptr},
    {20405, 0, nullptr},
    {20409, 0, nullptr},
    {33938, 0, "地図XML入力"},
    {20410, 0, nullptr},
    {20532, 0, nullptr},
    {20415, 0, nullptr},
    {20417, 0, nullptr},
    {20418, 0, nullptr},
    {33913, 0, "Quorvelお気に入り情報入力"},
    {33919, 0, "測点撮影情報入力"},
    {33912, 0, "Google Earth(KMZ/KML入力)"},
};
// The order of the rows is free of their numbers: 601 stands after 604 here, so sorting the table
// would change what it says.
const WINSDEFCMD kTochiToki[] = {
    {602, 1, nullptr},   {603, 1, nullptr},   {604, 1, nullptr},   {601, 1, nullptr},
    {33220, 0, nullptr}, {33228, 0, nullptr}, {33229, 0, nullptr}, {33230, 0, nullptr},
    {33221, 0, nullptr}, {33225, 0, nullptr}, {33226, 0, nullptr},
};
// The second half opens with two zero rows, which puts 102 at its third place, level with 101 in
// the first half. The numbers 22251 and 22260 also stand in kTochiUtl, so a change to either
// belongs in both tables.
const WINSDEFCMD kTochiKakuti[] = {
    {33545, 1, nullptr}, {0, 1, nullptr},     {101, 1, nullptr}, {0, 1, nullptr},
    {22251, 1, nullptr}, {22260, 1, nullptr}, {0, 0, nullptr},   {0, 0, nullptr},
    {102, 0, nullptr},   {103, 0, nullptr},   {104, 0, nullptr}, {105, 0, nullptr},
};
// As in kTochiKakuti, two zero rows lead the second half, so that 223 is its third entry, level
// with 220.
const WINSDEFCMD kTochiKeisoku[] = {
    {33543, 1, nullptr}, {0, 1, nullptr},   {220, 1, nullptr}, {253, 1, nullptr}, {0, 0, nullptr},   {0, 0, nullptr},
    {223, 0, nullptr},   {242, 0, nullptr}, {241, 0, nullptr}, {0, 0, nullptr},   {335, 0, nullptr}, {334, 0, nullptr},
};
// The halves hold 20 and 17 rows. They need not be equally long, and the shorter one is not filled
// up with zero rows.
const WINSDEFCMD kTochiKijunten[] = {
    {300, 1, nullptr},   {262, 1, nullptr}, {286, 1, nullptr}, {264, 1, nullptr}, {336, 1, nullptr}, {295, 1, nullptr},
    {266, 1, nullptr},   {290, 1, nullptr}, {267, 1, nullptr}, {269, 1, nullptr}, {270, 1, nullptr}, {271, 1, nullptr},
    {272, 1, nullptr},   {268, 1, nullptr}, {282, 1, nullptr}, {283, 1, nullptr}, {284, 1, nullptr}, {285, 1, nullptr},
    {280, 1, nullptr},   {281, 1, nullptr}, {0, 0, nullptr},   {263, 0, nullptr}, {274, 0, nullptr}, {293, 0, nullptr},
    {276, 0, nullptr},   {277, 0, nullptr}, {278, 0, nullptr}, {273, 0, nullptr}, {294, 0, nullptr}, {275, 0, nullptr},
    {301, 0, nullptr},   {292, 0, nullptr}, {299, 0, nullptr}, {298, 0, nullptr}, {0, 0, nullptr},   {179, 0, nullptr},
    {20171, 0, nullptr},
};
// Both halves have their zero row at the fifth place, so the gap falls level.
const WINSDEFCMD kTochiTakaku[] = {
    {107, 1, nullptr}, {109, 1, nullptr},   {111, 1, nullptr},   {113, 1, nullptr},   {0, 1, nullptr},
    {255, 1, nullptr}, {21009, 1, nullptr}, {190, 0, nullptr},   {191, 0, nullptr},   {192, 0, nullptr},
    {193, 0, nullptr}, {0, 0, nullptr},     {33218, 0, nullptr}, {33219, 0, nullptr}, {33227, 0, nullptr},
};
// Here the second half is the longer one, 21 rows against 19, with single zero rows setting 252
// apart from its neighbours.
const WINSDEFCMD kTochiZahyoKeisan[] = {
    {22271, 1, nullptr}, {229, 1, nullptr}, {116, 1, nullptr}, {177, 1, nullptr}, {178, 1, nullptr}, {119, 1, nullptr},
    {120, 1, nullptr},   {122, 1, nullptr}, {123, 1, nullptr}, {124, 1, nullptr}, {115, 1, nullptr}, {117, 1, nullptr},
    {118, 1, nullptr},   {231, 1, nullptr}, {232, 1, nullptr}, {0, 1, nullptr},   {233, 1, nullptr}, {154, 1, nullptr},
    {327, 1, nullptr},   {0, 0, nullptr},   {125, 0, nullptr}, {126, 0, nullptr}, {127, 0, nullptr}, {128, 0, nullptr},
    {129, 0, nullptr},   {130, 0, nullptr}, {131, 0, nullptr}, {132, 0, nullptr}, {133, 0, nullptr}, {331, 0, nullptr},
    {332, 0, nullptr},   {333, 0, nullptr}, {234, 0, nullptr}, {235, 0, nullptr}, {0, 0, nullptr},   {252, 0, nullptr},
    {0, 0, nullptr},     {134, 0, nullptr}, {135, 0, nullptr}, {326, 0, nullptr},
};
const WINSDEFCMD kTochiMenseki[] = {
    {136, 1, nullptr}, {137, 1, nullptr}, {139, 1, nullptr}, {140, 1, nullptr}, {138, 1, nullptr},
    {239, 0, nullptr}, {148, 0, nullptr}, {0, 0, nullptr},   {150, 0, nullptr},
};
// The closing zero row is counted like the others, so this table passes 12 rows although only 9
// have a number.
const WINSDEFCMD kTochiGyakusan[] = {
    {141, 1, nullptr}, {142, 1, nullptr}, {143, 1, nullptr}, {144, 1, nullptr}, {145, 0, nullptr}, {324, 0, nullptr},
    {325, 0, nullptr}, {0, 0, nullptr},   {0, 0, nullptr},   {146, 0, nullptr}, {195, 0, nullptr}, {0, 0, nullptr},
};
const WINSDEFCMD kTochiSenkei[] = {
    {322, 1, nullptr}, {243, 1, nullptr}, {244, 1, nullptr}, {0, 1, nullptr},   {257, 1, nullptr},
    {258, 1, nullptr}, {166, 1, nullptr}, {211, 0, nullptr}, {212, 0, nullptr}, {213, 0, nullptr},
    {245, 0, nullptr}, {0, 0, nullptr},   {260, 0, nullptr}, {259, 0, nullptr}, {321, 0, nullptr},
};
// This is the longest table, with 21 rows holding 1 and 18 holding 0. It repeats 22251 and 22260
// from kTochiKakuti, so the same number can be reached from two groups of one page.
const WINSDEFCMD kTochiUtl[] = {
    {21202, 1, nullptr}, {21203, 1, nullptr}, {0, 1, nullptr},     {22242, 1, nullptr}, {22243, 1, nullptr},
    {21204, 1, nullptr}, {22246, 1, nullptr}, {22250, 1, nullptr}, {22251, 1, nullptr}, {22260, 1, nullptr},
    {20380, 1, nullptr}, {20390, 1, nullptr}, {20385, 1, nullptr}, {0, 1, nullptr},     {174, 1, nullptr},
    {175, 1, nullptr},   {176, 1, nullptr},   {2720, 1, nullptr},  {0, 1, nullptr},     {20311, 1, nullptr},
    {20321, 1, nullptr}, {22241, 0, nullptr}, {21021, 0, nullptr}, {0, 0, nullptr},     {22247, 0, nullptr},
    {22244, 0, nullptr}, {22248, 0, nullptr}, {22245, 0, nullptr}, {21205, 0, nullptr}, {22249, 0, nullptr},
    {0, 0, nullptr},     {320, 0, nullptr},   {311, 0, nullptr},   {312, 0, nullptr},   {313, 0, nullptr},
    {314, 0, nullptr},   {315, 0, nullptr},   {316, 0, nullptr},   {317, 0, nullptr},
};
// The zero row closing the first half is its tenth entry. Number 170 appears here with 0 and again
// in kTochiKeisansho with 1.
const WINSDEFCMD kTochiSokuryozu[] = {
    {152, 1, nullptr}, {256, 1, nullptr}, {254, 1, nullptr}, {0, 1, nullptr},   {171, 1, nullptr},
    {173, 1, nullptr}, {0, 1, nullptr},   {249, 1, nullptr}, {251, 1, nullptr}, {0, 1, nullptr},
    {153, 0, nullptr}, {162, 0, nullptr}, {0, 0, nullptr},   {170, 0, nullptr},
};
// Neither row has a number. C++ has no arrays of length zero, so a group without entries still
// needs at least one row for ROWS to work on.
const WINSDEFCMD kSogoKizon[] = {
    {0, 1, nullptr},
    {0, 1, nullptr},
};
// All three pages use this table, so an edit here changes each of them.
const WINSDEFCMD kSeikaZumen[] = {
    {32773, 1, nullptr},
    {0, 1, nullptr},
};
const WINSDEFCMD kTochiShinsei[] = {
    {21250, 1, nullptr}, {21251, 1, nullptr}, {0, 1, nullptr},     {21267, 1, nullptr}, {21268, 1, nullptr},
    {0, 1, nullptr},     {21231, 1, nullptr}, {21252, 0, nullptr}, {21253, 0, nullptr}, {21254, 0, nullptr},
    {21255, 0, nullptr}, {21256, 0, nullptr}, {21257, 0, nullptr}, {21258, 0, nullptr},
};
const WINSDEFCMD kTochiKeisansho[] = {
    {170, 1, nullptr},
    {0, 1, nullptr},
};
// Shared by all three pages, like kSeikaZumen.
const WINSDEFCMD kFile[] = {
    {33932, 1, "イメージファイルの登録"},
    {0, 1, nullptr},
};
// Used by the two building pages only; the land page has no group for it.
const WINSDEFCMD kTatemonoGenba[] = {
    {500, 1, nullptr},
    {21210, 1, nullptr},
};
// This is kTochiJoken with 33800, 33801 and 33810 replaced by zero rows. Both tables therefore
// have 25 rows, and 33802, for example, is the sixth in each. An entry added to one usually has to
// be weighed for the other, at the same place.
const WINSDEFCMD kTatemonoJoken[] = {
    {33799, 1, nullptr},
    {33148, 1, nullptr},
    {0, 1, nullptr},
    {0, 1, nullptr},
    {0, 1, nullptr},
    {33802, 1, nullptr},
    {0, 1, nullptr},
    {33834, 1, nullptr},
    {33595, 1, "バインダー合成"},
    {0, 1, nullptr},
    {33558, 1, "付箋(システム共通)の作成"},
    {33594, 1, "付箋(バインダ単位)の作成"},
    {33546, 0, nullptr},
    {33271, 0, nullptr},
    {0, 0, nullptr},
    {21810, 0, nullptr},
    {22987, 0, nullptr},
    {33264, 0, nullptr},
    {0, 0, nullptr},
    {33600, 0, "地図データ条件"},
    {33665, 0, "地理院地図の設定"},
    {33915, 0, "数値地図1/25000の登録"},
    {33598, 0, "数値地図1/25000の設定"},
    {33633, 0, "地図画像の登録"},
    {33632, 0, "地図画像の設定"},
};
const WINSDEFCMD kFutsuToki[] = {
    {631, 1, nullptr},
};
// Both building pages use this table. Three zero rows lead the second half, which puts 504 and 505
// level with 21211 and 21219.
const WINSDEFCMD kTatemonoShikichi[] = {
    {501, 1, nullptr},   {502, 1, nullptr}, {0, 1, nullptr},     {21211, 1, nullptr},
    {21219, 1, nullptr}, {0, 1, nullptr},   {21220, 1, nullptr}, {0, 0, nullptr},
    {0, 0, nullptr},     {0, 0, nullptr},   {504, 0, nullptr},   {505, 0, nullptr},
};
const WINSDEFCMD kFutsuTatemono[] = {
    {506, 1, nullptr},
    {507, 1, nullptr},
    {0, 1, nullptr},
    {508, 1, nullptr},
};
const WINSDEFCMD kFutsuZumen[] = {
    {509, 1, nullptr},
};
// The four rows holding 0, 21263 to 21266, are the same as those in kKubunShinsei; only the rows
// holding 1 differ between the two.
const WINSDEFCMD kFutsuShinsei[] = {
    {21259, 1, nullptr}, {21263, 0, nullptr}, {21264, 0, nullptr}, {21265, 0, nullptr}, {21266, 0, nullptr},
};
const WINSDEFCMD kKubunToki[] = {
    {632, 1, nullptr},
    {633, 1, nullptr},
    {635, 1, nullptr},
};
const WINSDEFCMD kKubunTou[] = {
    {521, 1, nullptr},
    {0, 1, nullptr},
    {525, 1, nullptr},
};
const WINSDEFCMD kKubunType[] = {
    {522, 1, nullptr},
};
const WINSDEFCMD kKubunSenyu[] = {
    {523, 1, nullptr}, {524, 1, nullptr}, {0, 1, nullptr}, {21222, 1, nullptr}, {21223, 1, nullptr},
};
const WINSDEFCMD kKubunZumen[] = {
    {531, 1, nullptr},
    {532, 0, nullptr},
    {533, 0, nullptr},
};
const WINSDEFCMD kKubunShinsei[] = {
    {21260, 1, nullptr}, {21261, 1, nullptr}, {21262, 1, nullptr}, {21263, 0, nullptr},
    {21264, 0, nullptr}, {21265, 0, nullptr}, {21266, 0, nullptr},
};

}  // namespace

// Builds 18 groups. The rest of the dialog finds a group by its index in the note, so adding or
// moving a call can shift the groups behind it to other buttons. The tables are constants that
// live as long as the program, so a pointer to one stays valid after the call.
void CVSvyWinsDlg::MakeTochiTokiGroups(VCmdManager* pMgr, CWinsCmdNote* pNote) {
  // Read as a COLORREF, whose low byte is red, 0x80FFFF is red 255, green 255, blue 128, a light
  // yellow. Written the way web colours are, it would come out light cyan.
  AddDefaultGroup(pMgr, pNote, SJIS("条件設定"), 0x80FFFF, 1, ROWS(kTochiJoken));
  AddDefaultGroup(pMgr, pNote, SJIS("座標外部"), 0x80FFFF, 1, ROWS(kTochiZahyo));
  AddDefaultGroup(pMgr, pNote, SJIS("登記申請"), 0x8CFF8C, 0, ROWS(kTochiToki));
  AddDefaultGroup(pMgr, pNote, SJIS("画地"), 0xFFFF8C, 0, ROWS(kTochiKakuti));
  AddDefaultGroup(pMgr, pNote, SJIS("計測値"), 0xFFFF8C, 0, ROWS(kTochiKeisoku));
  AddDefaultGroup(pMgr, pNote, SJIS("基準点"), 0xFFFF8C, 0, ROWS(kTochiKijunten));
  AddDefaultGroup(pMgr, pNote, SJIS("多角測量"), 0xFFFF8C, 0, ROWS(kTochiTakaku));
  AddDefaultGroup(pMgr, pNote, SJIS("座標計算"), 0xFFFF8C, 0, ROWS(kTochiZahyoKeisan));
  AddDefaultGroup(pMgr, pNote, SJIS("面積計算"), 0xFFFF8C, 0, ROWS(kTochiMenseki));
  AddDefaultGroup(pMgr, pNote, SJIS("逆算計算"), 0xFFFF8C, 0, ROWS(kTochiGyakusan));
  AddDefaultGroup(pMgr, pNote, SJIS("線形"), 0xFFFF8C, 0, ROWS(kTochiSenkei));
  AddDefaultGroup(pMgr, pNote, SJIS("UTL･特殊"), 0xFFFF8C, 0, ROWS(kTochiUtl));
  AddDefaultGroup(pMgr, pNote, SJIS("測量図"), 0xFFFF8C, 0, ROWS(kTochiSokuryozu));
  // No other group here is given the number 2, and it is the one whose table has no numbered row.
  AddDefaultGroup(pMgr, pNote, SJIS("総合既存"), 0xFF8CFF, 2, ROWS(kSogoKizon));
  // The numbers 3, 4, 8 and 9 in this and the following calls are among the group kinds that
  // IsDocKind accepts on the pages side, where the menu and the preview also tell them apart.
  AddDefaultGroup(pMgr, pNote, SJIS("成果図面"), 0x8C8CFF, 3, ROWS(kSeikaZumen));
  AddDefaultGroup(pMgr, pNote, SJIS("申請書"), 0x8CFF8C, 4, ROWS(kTochiShinsei));
  AddDefaultGroup(pMgr, pNote, SJIS("計算書"), 0xEAD999, 8, ROWS(kTochiKeisansho));
  AddDefaultGroup(pMgr, pNote, SJIS("ファイル"), 0xEAD999, 9, ROWS(kFile));
}

// Builds 9 groups. Five of the tables also serve MakeKubunTatemonoGroups, so an edit to one of
// them shows on that page as well.
void CVSvyWinsDlg::MakeFutsuTatemonoGroups(VCmdManager* pMgr, CWinsCmdNote* pNote) {
  AddDefaultGroup(pMgr, pNote, SJIS("現場属性"), 0xFFB4B4, 1, ROWS(kTatemonoGenba));
  AddDefaultGroup(pMgr, pNote, SJIS("条件設定"), 0x80FFFF, 1, ROWS(kTatemonoJoken));
  AddDefaultGroup(pMgr, pNote, SJIS("登記申請"), 0x8CFF8C, 0, ROWS(kFutsuToki));
  AddDefaultGroup(pMgr, pNote, SJIS("敷地"), 0xFFFF8C, 0, ROWS(kTatemonoShikichi));
  AddDefaultGroup(pMgr, pNote, SJIS("普通建物"), 0xFFFF8C, 0, ROWS(kFutsuTatemono));
  AddDefaultGroup(pMgr, pNote, SJIS("図面作成"), 0xFFFF8C, 0, ROWS(kFutsuZumen));
  AddDefaultGroup(pMgr, pNote, SJIS("成果図面"), 0x8C8CFF, 3, ROWS(kSeikaZumen));
  // The group has the same name, colour and number on each page, but a table of its own on each.
  AddDefaultGroup(pMgr, pNote, SJIS("申請書"), 0x8CFF8C, 4, ROWS(kFutsuShinsei));
  AddDefaultGroup(pMgr, pNote, SJIS("ファイル"), 0xEAD999, 9, ROWS(kFile));
}

// Builds 11 groups: the same frame as MakeFutsuTatemonoGroups, with three groups in place of the
// single one after the site group, and with its own tables for registration, drawings and
// applications.
void CVSvyWinsDlg::MakeKubunTatemonoGroups(VCmdManager* pMgr, CWinsCmdNote* pNote) {
  AddDefaultGroup(pMgr, pNote, SJIS("現場属性"), 0xFFB4B4, 1, ROWS(kTatemonoGenba));
  AddDefaultGroup(pMgr, pNote, SJIS("条件設定"), 0x80FFFF, 1, ROWS(kTatemonoJoken));
  AddDefaultGroup(pMgr, pNote, SJIS("登記申請"), 0x8CFF8C, 0, ROWS(kKubunToki));
  AddDefaultGroup(pMgr, pNote, SJIS("敷地"), 0xFFFF8C, 0, ROWS(kTatemonoShikichi));
  AddDefaultGroup(pMgr, pNote, SJIS("棟"), 0xFFFF8C, 0, ROWS(kKubunTou));
  AddDefaultGroup(pMgr, pNote, SJIS("タイプ"), 0xFFFF8C, 0, ROWS(kKubunType));
  AddDefaultGroup(pMgr, pNote, SJIS("専有部分"), 0xFFFF8C, 0, ROWS(kKubunSenyu));
  AddDefaultGroup(pMgr, pNote, SJIS("図面作成"), 0xFFFF8C, 0, ROWS(kKubunZumen));
  AddDefaultGroup(pMgr, pNote, SJIS("成果図面"), 0x8C8CFF, 3, ROWS(kSeikaZumen));
  AddDefaultGroup(pMgr, pNote, SJIS("申請書"), 0x8CFF8C, 4, ROWS(kKubunShinsei));
  AddDefaultGroup(pMgr, pNote, SJIS("ファイル"), 0xEAD999, 9, ROWS(kFile));
}
