/*
 * Limits the survey drawing to chosen parts, hides chosen parts, or shows all again. The public
 * functions ask the user where parts were given, collect a switch for the parts in the databases,
 * and store the switches through Apply. They then set the display selection of the blocks, and
 * last UpdatePointSw works out the points from the part switches just stored, so it has to run
 * after Apply.
 */
#include "documents/TamrelExtract.h"

#include <algorithm>

#include "datamodel/CVSvyObjMap.h"
#include "datamodel/TrelkSvySysData.h"
#include "documents/CVTamrelSubData.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "mfc/CWaitCursor.h"
#include "mfc/CWnd.h"
#include "partdb/CPartDB.h"
#include "partdb/CPartList.h"
#include "partdb/PartData.h"
#include "partdb/PartDbMng.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "win32/Mbcs.h"
#include "zadb/CSvyZaDB.h"
#include "zadb/SvyZaDbDef.h"

// A point shared by several parts is on as soon as one of them is: 0, then 1, then 0 leaves 1. The
// first non-zero switch is kept.
void TamrelPointSwMap::MergeOr(DWORD addr, DWORD s) {
  auto [it, added] = m_map.emplace(addr, s);
  if (!added && it->second == 0) it->second = s;
}

// Meant to follow the MergeOr calls: a point already known stays on only if s is on too, and a
// known 0 stays 0. A point that no part uses is added with s itself.
void TamrelPointSwMap::MergeAnd(DWORD addr, DWORD s) {
  auto [it, added] = m_map.emplace(addr, s);
  if (!added) it->second = it->second && s ? s : 0;
}

namespace {

// What every extraction works on.
struct Extract {
  TrelkSvySysData* sys = nullptr;
  SvyPzDocJkn* jkn = nullptr;
  SvyPzSysJkn* sysJkn = nullptr;
};

bool Prepare(Extract& x) {
  CVApp* app = TlkGetApp();
  // The part system comes from the application's current number, while the conditions come from
  // the active document.
  TrelkSysData* sys = app ? app->GetPartSysData(app->GetPartSysNo()) : nullptr;
  CVDocument* doc = TlkGetActiveDocument();
  CVDocSubData* sub = doc ? doc->GetSubData() : nullptr;
  if (!sys || !sys->IsKindOf(RUNTIME_CLASS(TrelkSvySysData)) || !sub || !sub->IsKindOf(RUNTIME_CLASS(CVTamrelSubData)))
    return false;
  x.sys = static_cast<TrelkSvySysData*>(sys);
  x.jkn = &static_cast<CVTamrelSubData*>(sub)->PzDocJkn();
  x.sysJkn = x.jkn->GetSysJkn();
  return x.sysJkn != nullptr;
}

// False for an empty list. The search is linear and is run for each collected record, so the cost
// grows with parts times records.
bool Holds(const CDWordArray& parts, DWORD rec) {
  for (INT_PTR i = 0; i < parts.GetSize(); ++i)
    if (parts[i] == rec) return true;
  return false;
}

// Every record of every part database of the binder, with `sw`(program, record) as switch.
template <class F>
void Collect(TrelkSvySysData* sys, OBJSET_ARRAY& out, F sw) {
  // Emptied before the first test, so a missing part list gives an empty result and not the
  // caller's old entries.
  out.RemoveAll();
  CPartList* list = sys->GetPartList();
  if (!list) return;
  const int n = sys->GetDBCnt();
  for (int i = 0; i < n; ++i) {
    CString group, name;
    WORD prg = 0;
    if (!sys->EnumDBNoName(i, group, prg, name)) continue;
    CPartDB db(sys->GetPartDBHandle(), prg);
    for (DWORD rec = db.GetTopRecNo(); rec != PARTDB_NOREC; rec = db.GetNextRecNo(rec)) {
      OBJSET_DATA d{prg, rec, sw(prg, rec)};
      out.Add(d);
    }
  }
}

void CollectKannizu(TrelkSvySysData* sys, OBJSET_ARRAY& out) {
  CPartList* list = sys->GetPartList();
  // Collect returns before it calls the switch function when there is no part list, so list is not
  // null in here.
  Collect(sys, out, [&](WORD, DWORD rec) { return (DWORD)list->GetKannizuSw(rec); });
}

void Apply(TrelkSvySysData* sys, const OBJSET_ARRAY& sets, int bOff) {
  CPartList* list = sys->GetPartList();
  CVSvyObjMap* pmap = sys->GetPMap();
  if (!list || !pmap) return;
  for (INT_PTR i = 0; i < sets.GetSize(); ++i) {
    const OBJSET_DATA& d = sets[i];
    // Showing all touches only the object map and ignores dwSw; the parts' stored switches stay as
    // they were. Otherwise both are set, to keep the map in step with the part list.
    if (bOff) {
      pmap->SetDrawSw(d.dwRecNo, 1, 0);
    } else {
      list->SetKannizuSw(d.dwRecNo, (int)d.dwSw);
      pmap->SetDrawSw(d.dwRecNo, (int)d.dwSw, 0);
    }
  }
  sys->SavePzSysJkn();
}

// The points of the parts drawn (all of them with bAllOn), under the points' own switches.
void UpdatePointSw(const Extract& x, int bAllOn) {
  TamrelPointSwMap map;
  OBJSET_ARRAY sets;
  // Read back from the part list, so the switches must have been stored before.
  CollectKannizu(x.sys, sets);
  if (CPartList* list = x.sys->GetPartList()) {
    for (INT_PTR i = 0; i < sets.GetSize(); ++i) {
      const DWORD s = bAllOn ? 1 : sets[i].dwSw;
      PartData part;
      if (!list->GetPartData(sets[i].dwRecNo, part)) continue;
      auto merge = [&](DWORD v) {
        // 0 and 0xFFFFFFFF are not taken as point addresses.
        if (v >= 1 && v <= 0xFFFFFFFE) map.MergeOr(v, s);
      };
      for (int r = 0; r < part.GetRecTypeNum(); ++r)
        for (int f = 0; f < part.GetFieldNum(r); ++f) {
          const DWORD code = part.GetFieldCode(r, f);
          if (!TrelkSvySysData::IsSvyZaCode(code)) continue;
          DWORD v = 0;
          // Record type 1 holds one value for the field; the other types hold one for each
          // repetition, and all of those are merged.
          if (part.GetRecType(r) == 1) {
            if (part.GetFixFieldData(r, code, v)) merge(v);
          } else {
            for (int k = 0; k < part.GetRepCnt(r); ++k)
              if (part.GetRepFieldData(r, k, code, v)) merge(v);
          }
        }
    }
  }
  if (void* za = x.sys->GetZaDBHandle()) {
    CSvyZaDB db(za);
    SVYZAFFBLK blk;
    // If the conditions select points by the user's own switches, a point of a drawn part is still
    // off when its switch is off. Otherwise 1 is merged, which leaves the parts' result alone and
    // turns on points that no part uses.
    const bool userSw = x.sysJkn->GetZahyouSel() != 0;
    while (db.FindNext(blk)) map.MergeAnd(blk.dwAddr, userSw ? (db.IsUserKannizu(blk.dwAddr) ? 1 : 0) : 1);
  }
  if (CVSvyObjMap* zmap = x.sys->GetZMap())
    for (const auto& [addr, sw] : map.Entries()) zmap->SetDrawSw(addr, (int)sw, 0);
}

// The question of an extraction that is given parts; TRUE for Yes.
bool Confirm(const CDWordArray& parts, const char* text) {
  // Nothing is asked for an empty list, and the extraction goes on.
  if (parts.GetSize() == 0) return true;
  // No is the default button, so pressing Enter changes nothing.
  return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

int ExtractOnOff(const CDWordArray& parts, int bOff) {
  CWaitCursor wait;
  Extract x;
  if (!Prepare(x)) return 0;
  OBJSET_ARRAY sets;
  CollectKannizu(x.sys, sets);
  if (!bOff)
    for (INT_PTR i = 0; i < sets.GetSize(); ++i) sets[i].dwSw = Holds(parts, sets[i].dwRecNo) ? 1 : 0;
  Apply(x.sys, sets, bOff);
  // A display selection of 0 leaves the choice to the single part switches, and 1 takes all parts
  // of the block; bOff happens to be just that value.
  for (SvyPzDocJkn_Blk* b = x.jkn->GetSvyTopBlk().GetChild(); b; b = b->GetNext())
    x.sysJkn->SetDispSelSw(b->GetDataName(), bOff);
  UpdatePointSw(x, bOff);
  return 1;
}

}  // namespace

int Tamrel_PartExtractOn(const CDWordArray& parts) {
  if (!Confirm(parts, SJIS("指定されたパートのみ描画されるように、パート図設定（対象選択）の内容を変更します。\n"
                           "変更を実行してよろしいですか？")))
    return 0;
  return ExtractOnOff(parts, 0);
}

// The empty list is not looked at, because bOff skips the step that compares the parts.
int Tamrel_PartExtractOff() { return ExtractOnOff(CDWordArray(), 1); }

int Tamrel_PartExtractNonDraw(const CDWordArray& parts) {
  if (!Confirm(parts, SJIS("指定されたパートを非表示になるように、パート図設定（対象選択）の内容を変更します。\n"
                           "変更を実行してよろしいですか？")))
    return 0;
  CWaitCursor wait;
  Extract x;
  if (!Prepare(x) || !x.sys->GetPartDBHandle()) return 0;
  SvyPzDocJkn_Blk& top = x.jkn->GetSvyTopBlk();
  // the display selection of the first block that lists the program
  auto dispSel = [&](WORD prg) {
    for (SvyPzDocJkn_Blk* b = top.GetChild(); b; b = b->GetNext())
      if (b->PrgNos().GetSize() && b->CheckPrgNo(prg)) return x.sysJkn->GetDispSelSw(b->GetDataName());
    return 0;
  };
  CPartList* list = x.sys->GetPartList();
  OBJSET_ARRAY sets;
  // In a block with display selection on, parts show whatever their own switch says, so they count
  // as 1. That state has to move into the single switches because the selection is cleared below:
  // with A at 0 and B at 1 in such a block, hiding B stores A as 1 and B as 0, and A stays
  // visible.
  Collect(x.sys, sets, [&](WORD prg, DWORD rec) { return dispSel(prg) ? 1 : (DWORD)list->GetKannizuSw(rec); });
  for (INT_PTR i = 0; i < sets.GetSize(); ++i)
    if (Holds(parts, sets[i].dwRecNo)) sets[i].dwSw = 0;
  Apply(x.sys, sets, 0);
  for (SvyPzDocJkn_Blk* b = top.GetChild(); b; b = b->GetNext()) {
    // A block without a program list was not used by dispSel either, so its selection is left
    // alone.
    if (!b->PrgNos().GetSize()) continue;
    for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
      const WORD prg = x.sys->ToPrgNo(parts[i]);
      if (prg && PartDB_IsActive(x.sys->GetPartDBHandle(), parts[i]) == 0 && b->CheckPrgNo(prg)) {
        // Cleared only for a block that lists the program of a hidden part, as the selection would
        // bring the part back. One such part is enough, hence the break.
        x.sysJkn->SetDispSelSw(b->GetDataName(), 0);
        break;
      }
    }
  }
  // With 0 the points follow the part switches stored above, so a point used only by hidden parts
  // goes off.
  UpdatePointSw(x, 0);
  return 1;
}
