/*
 * Fills a survey CAD document with coded sample elements and prints the state of the frame's two
 * filter panes. The sample positions are given as fractions of the first page and taken back
 * through the inverse of the area's matrix, so the elements land on the paper whatever the area's
 * own coordinates are. After adding them the filter pane is unbound and bound again and the views
 * are updated. Printing only reads the panes and passes over those that are not there.
 */
#include "svyhost/HostFilters.h"

#include <functional>
#include <memory>

#include "dem/DEMDIVISION.h"
#include "dem/DEMELM.h"
#include "dem/DmExtElm.h"
#include "dem/DmFilterManager.h"
#include "documents/CVSvyCadDocument.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "frame/CVDmFilterBar.h"
#include "frame/CVDmFilterDlg.h"
#include "frame/CVSvyDrawSwBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "frame/PropDspTagDlg.h"
#include "frame/PropDspViewDlg.h"
#include "partdrawing/SvyPzDocJkn_Blk.h"
#include "geometry/MTRX.h"
#include "geometry/RECTX.h"
#include "svyhost/Host.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"

namespace svyhost {

namespace {

// Builds one element in the area, lets the caller shape it, appends it and then ties the code to
// it. The shape must be set before Append; false means that either the append or the code failed.
template <class E>
bool AddCoded(CVSvyCadDocument* cad, DEMDIVISION* area, WORD code, const std::function<void(E&)>& shape) {
  E e(cad->GetDem(), DEM_NONE, area->GetNo(), area);
  shape(e);
  if (!e.Append()) return false;
  CDMElementRec rec;
  // Only the code is set; the other fields keep what the record's constructor gave them.
  rec.wDmCode = code;
  return SetDM_ExtElm(&e, rec) != FALSE;
}

bool DmSample(Host& host, std::string& why) {
  auto* cad = dynamic_cast<CVSvyCadDocument*>(host.ActiveDocument());
  auto* sub = cad ? dynamic_cast<CVTamrelSubData*>(cad->GetSubData()) : nullptr;
  if (!sub) return why = "dm-sample: the active document is no survey CAD document", false;
  // The division belongs to this function and goes when it returns. The elements that take the
  // bare pointer are locals of AddCoded and are gone before that.
  std::unique_ptr<DEMDIVISION> area(sub->CreateAreaDivision(sub->GetActiveAreaNo()));
  RECTX page;
  MTRX up;
  if (!area || !GetDemFirstPageRect(cad->GetDem(), page) || !sub->GetUPMtrx(sub->GetActiveAreaNo(), up))
    return why = "dm-sample: the document has no area", false;
  // from the paper back into the area's own coordinates
  const MTRX back = ~up;
  // Takes fractions of the page from 0 to 1: on a page from 0 to 800 across, 0.1 means 80, and 0.5
  // up is the middle of the height.
  auto at = [&](double fx, double fy) {
    return back.XY(PT(page.x1 + (page.x2 - page.x1) * fx, page.y1 + (page.y2 - page.y1) * fy));
  };
  bool ok = true;
  // Lines run from 0.1 to 0.9 of the width at heights 0.1 to 0.9. The divisor is a double, as
  // whole numbers would give 0 each time. After the first failure no further element is tried.
  for (int i = 1; i <= 9; ++i)
    ok = ok && AddCoded<DELM_LN>(cad, area.get(), 1101,
                                 [&](DELM_LN& l) { l.SetLn(LN(at(0.1, i / 10.0), at(0.9, i / 10.0))); });
  // The points stand at 0.2, 0.4, 0.6 and 0.8 of the width at half height, so they lie on the
  // fifth line.
  for (int i = 1; i <= 4; ++i)
    ok = ok && AddCoded<DELM_PT>(cad, area.get(), 5101, [&](DELM_PT& p) { p.SetPt(at(i / 5.0, 0.5)); });
  if (!ok) return why = "dm-sample: the elements cannot be added", false;
  // bound again, so that the pane reads the records and the document's codes anew
  if (auto* frame = dynamic_cast<CVSvyFrameWnd*>(host.Frame()); frame && frame->PDmFilterBar())
    frame->PDmFilterBar()->SetDocument(nullptr);
  host.BindFilterPanes();
  cad->AllViewUpdate();
  return true;
}

void PrintFilters(Host& host, std::ostream& out) {
  auto* frame = dynamic_cast<CVSvyFrameWnd*>(host.Frame());
  if (!frame) return;
  if (CVDmFilterBar* dm = frame->PDmFilterBar(); dm && dm->GetDlg()) {
    CVDmFilterDlg& d = *dm->GetDlg();
    const DMFILTER_SETTING& s = d.GetSetting();
    out << "dm filter " << (dm->GetDocument() ? "bound" : "unbound") << (s.bUseCodeOnly ? " used-codes" : " expanded")
        << (d.IsDlgButtonChecked(CVDmFilterDlg::IDC_REALTIME) ? " refresh" : "") << (s.bPause ? " paused" : "") << "\n";
    DmFilterManager* m = d.GetManager();
    for (int i = 0; i < (int)d.GetCodeList().size(); ++i) {
      const DM_RECORD& r = d.GetCodeList()[i];
      // Without a manager the row is still printed, with the switches of a default-made setting.
      const DMFILTER_SW sw = m ? m->GetCodeSw(r.wCode, r.bSubNo, r.bTypeClass) : DMFILTER_SW{};
      out << "  " << i << " " << svy::Cp932ToUtf8(std::string(d.GetCodeRowText(i))) << " " << (sw.bDraw ? "D" : "-")
          << (sw.bSelect ? "S" : "-") << (sw.bExport ? "E" : "-") << "\n";
    }
  }
  if (CVSvyDrawSwBar* sw = frame->PDrawSwBar()) {
    static const char* kPlace[3] = {"top", "left", "right"};
    // The place is used directly as an index, so the tab position must be 0, 1 or 2.
    out << "display filter tabs " << kPlace[sw->GetTabPos()] << " tab " << sw->GetCurTab() << "\n";
    // the display settings' blocks below the roots, with their switches
    if (PropDspViewDlg* view = sw->GetViewDlg(); view && view->GetJkn()) {
      CVDocument* doc = host.ActiveDocument();
      out << "display settings of the "
          << (dynamic_cast<CVSvyPartDocument*>(doc)  ? "part"
              : dynamic_cast<CVSvyCadDocument*>(doc) ? "CAD"
                                                     : "other")
          << " document\n";
      CTreeCtrl& t = view->Tree();
      // Walks two levels of the tree: each root, then its direct children. A child's item data is
      // taken as a pointer to its block, and children without one are passed over; a line reads
      // root/child and the switch's number.
      for (HTREEITEM root = t.GetRootItem(); root; root = t.GetNextSiblingItem(root))
        for (HTREEITEM c = t.GetChildItem(root); c; c = t.GetNextSiblingItem(c))
          if (auto* b = reinterpret_cast<SvyPzDocJkn_Blk*>(t.GetItemData(c)))
            out << "  " << svy::Cp932ToUtf8(std::string(t.GetItemText(root))) << "/"
                << svy::Cp932ToUtf8(std::string(t.GetItemText(c))) << " " << (int)b->GetSw() << "\n";
    }
  }
}

}  // namespace

// DoFilterVerb takes any verb other than dm-sample for filters, so unknown verbs have to be sorted
// out here first.
bool IsFilterVerb(const std::string& verb) { return verb == "dm-sample" || verb == "filters"; }

bool DoFilterVerb(const std::string& verb, const std::vector<std::string>& args, Host& host, std::string& why,
                  std::ostream& out) {
  // Tested ahead of both verbs, so a surplus word stops dm-sample before it changes the document.
  if (!args.empty()) return why = verb + " takes no arguments", false;
  if (verb == "dm-sample") return DmSample(host, why);
  PrintFilters(host, out);
  return true;
}

}  // namespace svyhost
