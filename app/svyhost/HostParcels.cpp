/*
 * Keeps one parcel list window for the host and prints parcels straight from the binder's part
 * database. The verb parcel-list makes the pane, which then lives in a function-local static that
 * the data class also reaches: its events are passed on to the list, and its destructor unbinds
 * the list from data about to vanish. CloseParcelPane destroys the window and the object. The
 * verbs parcels and messages need no pane.
 */
#include "svyhost/HostParcels.h"

#include <cstdio>
#include <memory>

#include "frame/CVSvyKktListCtrl.h"
#include "framelib/CVApp.h"
#include "framelib/CVFrameWnd.h"
#include "framelib/CmdMessage.h"
#include "partdb/CPartList.h"
#include "partdb/CSvyKkDB.h"
#include "svyhost/Host.h"
#include "win32/Mbcs.h"
#include "zadb/CSvyZaDB.h"

namespace svyhost {

namespace {

// The pane: a tool window owned by the main frame, the list filling it; it owns the
// list's context menu and hands the list its commands.
class ParcelPane : public CWnd {
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // The list is offered the command first, by its id alone; what it does not take goes on to the
    // base class.
    if (list.GetSafeHwnd() && list.OnCmdMsg(LOWORD(wParam), 0, nullptr, nullptr)) return TRUE;
    return CWnd::OnCommand(wParam, lParam);
  }
  CVSvyKktListCtrl list;
};

std::unique_ptr<ParcelPane>& Pane() {
  static std::unique_ptr<ParcelPane> s_pane;
  return s_pane;
}

ParcelPane* ShowPane(Host& host) {
  auto& pane = Pane();
  // Windows destroys an owned window with its owner, but the C++ object stays behind in the
  // static; its null handle shows that it must be made again.
  if (pane && !pane->GetSafeHwnd()) pane.reset();  // gone with a main frame made anew
  if (!pane) {
    CWnd* frame = host.Frame();
    // Held locally until both windows stand, so a failure returns null and leaves the static empty
    // for another try.
    auto p = std::make_unique<ParcelPane>();
    if (!p->CreateEx(WS_EX_TOOLWINDOW, nullptr, SJIS("画地一覧"), WS_POPUP | WS_CAPTION | WS_VISIBLE, 40, 40, 760, 300,
                     frame ? frame->GetSafeHwnd() : nullptr, nullptr))
      return nullptr;
    CRect client;
    p->GetClientRect(&client);
    if (!p->list.Create(WS_CHILD | WS_VISIBLE, client, p.get(), kParcelListId)) return nullptr;
    p->list.SetPartSysData(host.GetPartSysData());
    pane = std::move(p);
  }
  pane->ShowWindow(SW_SHOW);
  ::SetActiveWindow(pane->GetSafeHwnd());
  return pane.get();
}

std::string U(const CString& s) { return svy::Cp932ToUtf8((LPCTSTR)s); }

void PrintRows(CVSvyKktListCtrl& list, std::ostream& out) {
  int n = list.GetItemCount();
  out << "parcel-list: " << n << " rows" << (list.IsExtract() ? ", extracted" : "") << "\n";
  for (int i = 0; i < n; ++i) {
    UINT st = list.GetItemState(i, LVIS_SELECTED | LVIS_FOCUSED);
    // The marks keep their columns: "2*>" is row 2 selected and focused, and blanks stand for a
    // state not set.
    out << "  " << i << ((st & LVIS_SELECTED) ? "*" : " ") << ((st & LVIS_FOCUSED) ? ">" : " ");
    for (int c = 0; c < 9; ++c) out << (c ? " | " : " ") << U(list.GetPartString(i, c));
    out << "\n";
  }
}

void PrintParcels(Host& host, std::ostream& out) {
  TrelkSysData* data = host.GetPartSysData();
  CPartList* parts = data ? data->GetPartList() : nullptr;
  if (!parts) return;
  CSvyKkDB kk(data->GetPartDBHandle());
  auto* svy = dynamic_cast<TrelkSvySysData*>(data);
  CSvyZaDB za(svy ? svy->GetZaDBHandle() : nullptr);
  WORD blk = parts->SrchBlk(PARTDB_BLK_GROUP, parts->GetPrgName(PARTDB_PRG_KAKUTI));
  // The enumeration opened here is closed by EnumDataEnd after the loop. Skipped parcels use
  // continue, so they do not bypass that call; an early return inside the loop would.
  int n = parts->EnumDataStat(PARTDB_BLK_GROUP, blk);
  for (int i = 0; i < n; ++i) {
    DWORD p = parts->EnumData(PARTDB_BLK_GROUP, blk, i);
    SvyKkData d;
    if (!parts->IsActive(p) || !kk.Get(p, d, 0)) continue;
    SVY_KKDB_TK tk{0};
    d.Get_TK(tk);
    out << d.GetCode() << " \"" << U(d.GetName()) << "\" sw " << d.GetEditSw() << d.GetCalcSw() << d.GetPrintSw()
        << " tk " << tk.wCode << " kk";
    // Arcs are collected apart while the points print, so that one pass over the sides gives all
    // points first and then all arcs. Side 2 with radius 15 and direction 1 adds " 2/15.000/1".
    std::string arcs;
    for (int k = 0; k < d.GetKkCnt(); ++k) {
      DWORD a = 0;
      CString name;
      d.GetKk(k, a);
      // A point whose name is not found is printed as # and its address in decimal.
      out << " " << (za.GetName(a, name) ? U(name) : "#" + std::to_string(a));
      CSvyKkArc arc;
      int idx = d.FindKkArc(k);
      if (idx != -1 && d.GetKkArc(idx, arc)) {
        char b[64];
        std::snprintf(b, sizeof b, " %d/%.3f/%u", k, arc.m_r, (unsigned)arc.m_dir);
        arcs += b;
      }
    }
    if (!arcs.empty()) out << " arcs" << arcs;
    out << " t3 " << d.GetT3Cnt() << " l3 " << d.GetL3Cnt() << " bh " << d.GetBHCnt() << "\n";
  }
  parts->EnumDataEnd(PARTDB_BLK_GROUP, blk);
}

}  // namespace

HostSvySysData::~HostSvySysData() {
  // Unbinds only when the list still shows this object's parts, so destroying one binder's data
  // leaves a list bound to another alone. The base class is still whole here, so GetPartList can
  // be called.
  if (auto& pane = Pane(); pane && pane->list.GetPartList() == GetPartList()) pane->list.SetPartSysData(nullptr);
}

void HostSvySysData::OnPartDbEvent(tagPARTDB_EVT_TYPE type, tagPARTDB_EVT_MODE mode, unsigned long ulRecNo,
                                   PARTDB_BLKTYPE block, unsigned short wN) {
  // The base class handles the event before the list hears of it.
  TrelkSvySysData::OnPartDbEvent(type, mode, ulRecNo, block, wN);
  if (auto& pane = Pane()) pane->list.OnPartDbEvent(type, mode, ulRecNo, block, wN);
}

bool IsParcelVerb(const std::string& verb) { return verb == "parcel-list" || verb == "parcels" || verb == "messages"; }

bool DoParcelVerb(const std::string& verb, const std::vector<std::string>& args, Host& host, std::string& why,
                  std::ostream& out) {
  if (!args.empty()) {
    why = verb + " takes no arguments";
    return false;
  }
  if (verb == "parcel-list") {
    ParcelPane* pane = ShowPane(host);
    if (!pane) {
      why = "parcel-list: the pane cannot be made";
      return false;
    }
    PrintRows(pane->list, out);
    return true;
  }
  if (verb == "parcels") {
    PrintParcels(host, out);
    return true;
  }
  // Any verb other than the two above ends here, so callers ask IsParcelVerb first. The messages
  // are cleared after printing, and the next call starts from an empty list.
  for (const CMDMESSAGE& m : svy::CmdMessages())
    out << "message " << m.dwPart << (m.nKind ? " E " : " M ") << U(m.strText) << "\n";
  svy::ClearCmdMessages();
  return true;
}

void CloseParcelPane() {
  if (auto& pane = Pane()) {
    // The window may already have gone with its frame; the object is dropped either way.
    if (pane->GetSafeHwnd()) pane->DestroyWindow();
    pane.reset();
  }
}

}  // namespace svyhost
