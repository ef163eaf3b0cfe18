// The built-in content of the CAD palette: the page of survey CAD commands, each group a
// row of command numbers of the host (0 an empty slot), and the page of ten empty user
// groups.
#include <cstdio>

#include "launcher/CVSvyWinsCadDlg.h"
#include "win32/Mbcs.h"

namespace {

// Expands to two arguments, the array and its element count, so that a row can grow without a
// count to update. It needs a real array in scope: for a pointer the division would not give the
// length.
#define ROWS(table) (table), (int)(sizeof(table) / sizeof((table)[0]))

// The order here is the order of the records in the group. A 0 is passed on like any other number
// and becomes a record with no name, so the fifteenth place of this row stays an empty slot.
const DWORD kEnZukei[] = {22330, 22331, 22332, 22333, 22334, 22340, 22341, 22342, 22343, 22344, 22400,
                          22402, 22403, 22404, 0,     22410, 22411, 22412, 22413, 0,     22770, 22773};
const DWORD kSenZukei[] = {22310, 22311, 22312, 22313, 22314, 22320, 22350, 22301,
                           22360, 22416, 22370, 22700, 22703, 22704, 22415};
const DWORD kMarkKessen[] = {20041, 20111, 20246, 20091, 20048, 20181, 20191, 20201, 20291};
const DWORD kMojiFugo[] = {22380, 22390, 22401, 22966, 22960, 20001, 20011, 20021, 20121, 22480, 20081,
                           22417, 20071, 20031, 20051, 22708, 22711, 22714, 22715, 22716, 22717, 22718};
const DWORD kHojoZukei[] = {22801, 22802, 22803, 22800, 0,     22130, 22131, 22132, 22133, 22134, 22135, 22136,
                            22126, 22110, 22111, 22112, 22113, 22114, 22120, 22121, 22122, 22129, 22123};
const DWORD kHyoHenshu[] = {20221, 20211, 20251, 20151, 20261, 20101, 20271, 20272, 20161, 20321};
const DWORD kTokushuZukei[] = {20045, 22440, 22620, 22630, 22780, 20131, 20141, 20311, 22721,
                               22722, 22423, 22426, 22430, 22433, 22640, 22435, 20810, 22987,
                               22980, 22984, 20900, 22719, 22720, 22977, 22978};
// A command may stand in more than one group: 22440 and 22630 are also in kTokushuZukei. The 0 in
// the twenty-fifth place is an empty slot.
const DWORD kGenkyoZukei[] = {22440, 22450, 22460, 22470, 22630, 22760, 22634, 22635, 22632, 21330, 21350,
                              22631, 21370, 21380, 21400, 21410, 21430, 21440, 21460, 20880, 21311, 21312,
                              21480, 22750, 0,     20820, 20840, 20830, 21520, 20780, 20870, 20770, 20850,
                              22730, 22740, 20890, 20790, 20361, 20800, 20801, 20802, 20910, 20231, 20241};
const DWORD kHenkei[] = {22570, 22950, 22560, 22580, 22610, 22590, 22600};
const DWORD kZukeiHenshu[] = {22500, 22510, 22520, 22955, 22976, 22530, 22540, 22550, 22900, 22910,
                              22970, 22975, 22940, 22695, 0,     22660, 22670, 22690, 22650, 22680};

}  // namespace

// The calls fix the button order, because BuildPalette gives group i to button i: the first group
// lands on control 811 and the tenth on 820. Ten groups fill all kGroupButtons, so one more would
// have no button. A null page adds nothing, as AddDefaultCadGroup tests it.
void CVSvyWinsCadDlg::MakeSvyCadCmdGroups(VCmdManager* pMgr, CWinsCadCmdNote* pNote) {
  AddDefaultCadGroup(pMgr, pNote, SJIS("円図形"), "winscad001.bmp", ROWS(kEnZukei));
  AddDefaultCadGroup(pMgr, pNote, SJIS("線図形"), "winscad002.bmp", ROWS(kSenZukei));
  AddDefaultCadGroup(pMgr, pNote, SJIS("マーク結線"), "winscad003.bmp", ROWS(kMarkKessen));
  AddDefaultCadGroup(pMgr, pNote, SJIS("文字・符号・寸法"), "winscad004.bmp", ROWS(kMojiFugo));
  AddDefaultCadGroup(pMgr, pNote, SJIS("補助図形"), "winscad005.bmp", ROWS(kHojoZukei));
  AddDefaultCadGroup(pMgr, pNote, SJIS("表編集"), "winscad006.bmp", ROWS(kHyoHenshu));
  AddDefaultCadGroup(pMgr, pNote, SJIS("特殊図形"), "winscad007.bmp", ROWS(kTokushuZukei));
  AddDefaultCadGroup(pMgr, pNote, SJIS("現況図形"), "winscad008.bmp", ROWS(kGenkyoZukei));
  AddDefaultCadGroup(pMgr, pNote, SJIS("変形"), "winscad009.bmp", ROWS(kHenkei));
  AddDefaultCadGroup(pMgr, pNote, SJIS("図形編集"), "winscad010.bmp", ROWS(kZukeiHenshu));
}

// The page starts with ten named groups that hold no commands.
void CVSvyWinsCadDlg::MakeUserMenuGroups(VCmdManager* pMgr, CWinsCadCmdNote* pNote) {
  static const char* const kNames[] = {"グループ１", "グループ２", "グループ３", "グループ４", "グループ５",
                                       "グループ６", "グループ７", "グループ８", "グループ９", "グループ１０"};
  for (int i = 0; i < 10; ++i) {
    char bitmap[32];
    // The number counts from 1 and is padded to three digits: i = 0 gives "winsusr001.bmp" and i =
    // 9 gives "winsusr010.bmp", 14 characters and the end mark, well within the buffer.
    snprintf(bitmap, sizeof bitmap, "winsusr%03d.bmp", i + 1);
    // The converted name is a temporary that lives until this call returns, so its pointer must
    // not be kept beyond it. The null row with count 0 makes AddDefaultCadGroup stop once the
    // group is added.
    AddDefaultCadGroup(pMgr, pNote, svy::Utf8ToCp932(kNames[i]).c_str(), bitmap, nullptr, 0);
  }
}
