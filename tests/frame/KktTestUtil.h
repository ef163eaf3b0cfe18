// A binder with parcels, a traverse program and coordinate points, the module started (its
// templates and menus), and the parcel list in a window of its own that gets the list's
// commands and the binder's part-database events.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/TrelkSvySysData.h"
#include "documents/SvyModule.h"
#include "frame/CVSvyKktListCtrl.h"
#include "framelib/CVApp.h"
#include "framelib/CmdMessage.h"
#include "framelib/VCmdInf.h"
#include "framelib/VCmdManager.h"
#include "partdb/CPartList.h"
#include "partdb/CSvyKkDB.h"
#include "platform/framelib/FrameTestUtil.h"
#include "tests/frame/ModuleStart.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/ScriptedResponder.h"
#include "zadb/CSvyZaDB.h"

namespace kkttest {

constexpr WORD kTraverse = 201;

// The binder's survey data, handing every part-database event on to the list.
class EventSysData : public TrelkSvySysData {
 public:
  void OnPartDbEvent(tagPARTDB_EVT_TYPE type, tagPARTDB_EVT_MODE mode, unsigned long rec, PARTDB_BLKTYPE blk,
                     unsigned short n) override {
    TrelkSvySysData::OnPartDbEvent(type, mode, rec, blk, n);
    if (list) list->OnPartDbEvent(type, mode, rec, blk, n);
    if (hook) hook(type, rec);
  }
  CVSvyKktListCtrl* list = nullptr;
  std::function<void(int type, DWORD rec)> hook;  // another handler of the events
};

// The window the list lives in: it owns the list's context menu and sends it the commands.
class HostWnd : public CWnd {
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (list && list->OnCmdMsg(LOWORD(wParam), 0, nullptr, nullptr)) return TRUE;
    return CWnd::OnCommand(wParam, lParam);
  }
  CVSvyKktListCtrl* list = nullptr;
};

class KktBinder : public svytest::FrameFolders {
 protected:
  void SetUp() override {
    FrameFolders::SetUp();
    module = std::make_unique<svytest::ModuleStart>();
    ASSERT_TRUE(module->Attached());
    app = std::make_unique<CVApp>("kkttest");
    VCmdManager* cmds = app->GetCmdManager(3, true);
    cmds->AddPrgInf(new VCmdInf(0, SJIS("画地"), "", PARTDB_PRG_KAKUTI, SJIS("土地")));
    cmds->AddPrgInf(new VCmdInf(0, SJIS("多角"), "", kTraverse, SJIS("測量")));
    sys = new EventSysData;
    ASSERT_TRUE(app->OpenBinder(binder.c_str(), 3, sys));
    kk = std::make_unique<CSvyKkDB>(sys->GetPartDBHandle());
    ASSERT_TRUE(host.CreateEx(0, nullptr, "kkt", WS_POPUP | WS_VISIBLE, 0, 0, 700, 400, nullptr, nullptr));
    svy::ClearCmdMessages();
    svy::ClearShownLog();
  }
  void TearDown() override {
    DropList();
    if (host.GetSafeHwnd()) host.DestroyWindow();
    kk.reset();
    app.reset();
    module.reset();
    FrameFolders::TearDown();
  }
  // The list made, its window created in the host window and bound to the binder.
  CVSvyKktListCtrl& MakeList(bool bind = true) {
    list = std::make_unique<CVSvyKktListCtrl>();
    EXPECT_TRUE(list->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 400), &host, 100));
    host.list = list.get();
    sys->list = list.get();
    if (bind) list->SetPartSysData(sys);
    return *list;
  }
  // The list goes; the events go nowhere.
  void DropList() {
    sys->list = nullptr;
    host.list = nullptr;
    list.reset();
  }
  // Every parcel of the binder deleted.
  void ClearParcels() {
    std::vector<DWORD> all;
    for (DWORD r = kk->GetTopRecNo(); r != PARTDB_NOREC; r = kk->GetNextRecNo(r)) all.push_back(r);
    for (DWORD r : all) Parts().Remove(r);
  }
  CPartList& Parts() { return *sys->GetPartList(); }
  // A coordinate point at x, y; its address.
  DWORD Point(double x, double y) {
    CSvyZaDB za(sys->GetZaDBHandle());
    SvyZaRec rec;
    rec.No(++lastNo);
    rec.XY(x, y);
    return za.Append(rec);
  }
  DWORD Parcel(const char* utf8, DWORD no, std::vector<DWORD> boundary = {}, WORD tk = 0) {
    SvyKkData k;
    k.SetName(svy::Utf8ToCp932(utf8).c_str());
    k.SetCode(no);
    for (DWORD a : boundary) k.AppendKk(a);
    if (tk) k.Put_TK(SVY_KKDB_TK{tk});
    return kk->Append(k);
  }
  // A traverse, referring to a part when `uses` is given.
  DWORD Traverse(const char* utf8, DWORD uses = 0) {
    PartData d(kTraverse);
    d.SetName(svy::Utf8ToCp932(utf8).c_str());
    const PARTFIELDDEF f[] = {{PARTFC_PART(0, 1), PARTFK_DWORD, 4}};
    int r = d.AddRecType(PARTRT_FIX, f, 1);
    if (uses) d.SetFixFieldData(r, PARTFC_PART(0, 1), uses);
    CPartDB db(sys->GetPartDBHandle(), kTraverse);
    return db.Append(d);
  }
  // The parts the list shows, in row order.
  std::vector<DWORD> Rows() {
    std::vector<DWORD> r;
    for (int i = 0; i < list->GetItemCount(); ++i) r.push_back(list->GetItemPartNo(i));
    return r;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> r;
    for (int i = 0; i < list->GetItemCount(); ++i) r.push_back(svy::Cp932ToUtf8((LPCTSTR)list->GetPartString(i, 0)));
    return r;
  }
  void Select(std::vector<int> rows) {
    list->SelectAllRows(FALSE);
    for (int r : rows) list->SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
  }
  // Runs a command as the menu or a button gives it.
  void Command(UINT id) { host.SendMessage(WM_COMMAND, id); }
  SvyKkData Record(DWORD part) {
    SvyKkData d;
    EXPECT_TRUE(kk->Get(part, d, 0));
    return d;
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> r;
    for (const CMDMESSAGE& m : svy::CmdMessages())
      r.push_back(std::to_string(m.dwPart) + (m.nKind ? " E " : " M ") + svy::Cp932ToUtf8((LPCTSTR)m.strText));
    return r;
  }
  // The texts of the message boxes shown, in UTF-8.
  static std::vector<std::string> Boxes() {
    std::vector<std::string> r;
    for (const svy::UiShown& s : svy::ShownLog())
      if (s.kind == svy::UiShown::MessageBox) r.push_back(svy::Cp932ToUtf8(s.text));
    return r;
  }

  std::unique_ptr<svytest::ModuleStart> module;
  std::unique_ptr<CVApp> app;
  EventSysData* sys = nullptr;  // the application's
  std::unique_ptr<CSvyKkDB> kk;
  HostWnd host;
  std::unique_ptr<CVSvyKktListCtrl> list;
  DWORD lastNo = 0;
};

}  // namespace kkttest
