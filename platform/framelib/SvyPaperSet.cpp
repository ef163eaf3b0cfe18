/*
 * Provides the paper-setting entry points that callers find by name, registered as a library
 * inside the process. The dialog entries share one pattern: copy the caller's values into locals,
 * bind those to control ids in a PaperSetDlg, run it, and copy back only after OK, so a cancelled
 * or refused dialog changes nothing. The dialog templates are parsed from text on first use. The
 * other entries change a layer division directly or record the request in a list.
 */
#include "framelib/SvyPaperSet.h"

#include <cstdlib>
#include <memory>

#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "framelib/CVDocument.h"
#include "mfc/CDialog.h"
#include "mfc/CString.h"
#include "win32/Module.h"
#include "win32/Resources.h"

namespace {

// The library's own templates, in the resource form of the module's files.
const char kTemplates[] =
    "DIALOG 9101, 0, 0, 200, 80\r\n"
    "CAPTION \"Paper placement\"\r\n"
    "BEGIN\r\n"
    "  EDITTEXT 1001, 60, 8, 60, 12\r\n"
    "  EDITTEXT 1002, 60, 24, 60, 12\r\n"
    "  AUTOCHECKBOX \"Make drawing\", 1003, 8, 40, 120, 10\r\n"
    "  DEFPUSHBUTTON \"OK\", IDOK, 88, 60, 50, 14\r\n"
    "  PUSHBUTTON \"Cancel\", IDCANCEL, 142, 60, 50, 14\r\n"
    "END\r\n"
    "DIALOG 9102, 0, 0, 200, 120\r\n"
    "CAPTION \"Paper scale\"\r\n"
    "BEGIN\r\n"
    "  EDITTEXT 1001, 60, 8, 60, 12\r\n"
    "  EDITTEXT 1002, 60, 24, 60, 12\r\n"
    "  EDITTEXT 1004, 60, 40, 60, 12\r\n"
    "  AUTOCHECKBOX \"Move\", 1005, 8, 56, 120, 10\r\n"
    "  EDITTEXT 1006, 60, 70, 60, 12\r\n"
    "  EDITTEXT 1007, 60, 86, 60, 12\r\n"
    "  DEFPUSHBUTTON \"OK\", IDOK, 88, 102, 50, 14\r\n"
    "  PUSHBUTTON \"Cancel\", IDCANCEL, 142, 102, 50, 14\r\n"
    "END\r\n"
    "DIALOG 9103, 0, 0, 200, 100\r\n"
    "CAPTION \"Background drawing\"\r\n"
    "BEGIN\r\n"
    "  AUTOCHECKBOX \"Scale fix\", 1011, 8, 8, 120, 10\r\n"
    "  AUTOCHECKBOX \"Angle fix\", 1012, 8, 20, 120, 10\r\n"
    "  AUTOCHECKBOX \"Paper move\", 1013, 8, 32, 120, 10\r\n"
    "  AUTOCHECKBOX \"Key attributes\", 1014, 8, 44, 120, 10\r\n"
    "  AUTOCHECKBOX \"Cut and copy\", 1015, 8, 56, 120, 10\r\n"
    "  DEFPUSHBUTTON \"OK\", IDOK, 88, 80, 50, 14\r\n"
    "  PUSHBUTTON \"Cancel\", IDCANCEL, 142, 80, 50, 14\r\n"
    "END\r\n"
    "DIALOG 9104, 0, 0, 200, 70\r\n"
    "CAPTION \"Part print conditions\"\r\n"
    "BEGIN\r\n"
    "  AUTOCHECKBOX \"Points\", 1021, 8, 8, 120, 10\r\n"
    "  AUTOCHECKBOX \"Lines\", 1022, 8, 20, 120, 10\r\n"
    "  AUTOCHECKBOX \"Texts\", 1023, 8, 32, 120, 10\r\n"
    "  DEFPUSHBUTTON \"OK\", IDOK, 88, 50, 50, 14\r\n"
    "  PUSHBUTTON \"Cancel\", IDCANCEL, 142, 50, 50, 14\r\n"
    "END\r\n";

// The set is parsed on the first call and kept until the process ends, so the returned pointers
// stay valid for the dialogs that use them.
const svy::DialogTemplate* Template(UINT id) {
  static const std::unique_ptr<svy::ResourceSet> set = [] {
    auto s = std::make_unique<svy::ResourceSet>();
    std::string err;
    s->Parse(kTemplates, SVYPAPERSET_LIBNAME, &err);
    return s;
  }();
  return set->FindDialog(id);
}

// A dialog of the library: the fields are put in on opening and taken back on OK.
class PaperSetDlg : public CDialog {
 public:
  // Binds one control to one variable. A check box needs `i`; an edit uses `d` when it is set and
  // `i` otherwise. The variables must outlive the dialog, because OnOK writes through these
  // pointers.
  struct Field {
    int id;
    double* d;  // an edit of a number
    int* i;     // an edit of an integer, or a check box with `check`
    bool check;
  };
  PaperSetDlg(UINT id, CWnd* parent, std::vector<Field> fields) : m_fields(std::move(fields)) {
    InitModalIndirect(Template(id), parent);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    for (const Field& f : m_fields) {
      if (f.check) {
        CheckDlgButton(f.id, *f.i ? BST_CHECKED : BST_UNCHECKED);
      } else {
        CString s;
        // %g drops trailing zeros, so a width of 420.0 appears as 420.
        if (f.d) s.Format("%g", *f.d);
        else s.Format("%d", *f.i);
        SetDlgItemText(f.id, s);
      }
    }
    return TRUE;
  }
  // Writes straight into the bound variables without checking ranges; the entry functions test the
  // sizes after DoModal and before they touch the caller's data.
  void OnOK() override {
    for (const Field& f : m_fields) {
      if (f.check) {
        *f.i = IsDlgButtonChecked(f.id) == BST_CHECKED ? 1 : 0;
        continue;
      }
      CString s;
      GetDlgItemText(f.id, s);
      char* end = nullptr;
      // strtod leaves `end` at the start when it reads nothing and at the first unread character
      // otherwise. The test below therefore refuses an empty field and also "12a", where the 12
      // was read but the "a" is left.
      const double v = std::strtod(s, &end);
      // a field that is no number keeps the value it had
      if (end == (const char*)s || *end) continue;
      // An integer field is parsed as a double too and loses its fraction, so "2.9" gives 2.
      if (f.d) *f.d = v;
      else *f.i = (int)v;
    }
    CDialog::OnOK();
  }

 private:
  std::vector<Field> m_fields;
};

// A scale given makes the transformation that many paper millimetres per kilometre.
void ZoomToScale(MTRX& m, int scale) {
  // Zero or less means no scale was given and keeps the matrix. Otherwise the matrix is replaced,
  // not multiplied, so repeated calls don't add up: a scale of 500 always gives a zoom of 1000 /
  // 500 = 2.
  if (scale <= 0) return;
  MTRX n;
  n.Axis();
  n.Zoom(1000.0 / scale);
  m = n;
}

// The presence of `makezu` selects the dialog: with it the placement dialog runs and the matrix is
// untouched, without it the scale dialog runs and may replace the matrix.
int PaperSetDlgEntry(CWnd* pMain, CVDocument*, MTRX& m, double* w, double* h, int* makezu, int, int) {
  if (!w || !h) return 0;
  if (!makezu) {
    // without the make-drawing switch the dialog asks the paper and the scale of a part page
    double nw = *w, nh = *h;
    // Starting from 0 lets a user who leaves the scale field alone keep the present
    // transformation.
    int scale = 0;
    PaperSetDlg dlg(SVYPAPERSET_IDD_SCALE, pMain,
                    {{1001, &nw, nullptr, false}, {1002, &nh, nullptr, false}, {1004, nullptr, &scale, false}});
    // Written as !(x > 0) so that a NaN, which strtod accepts as text, is refused along with zero
    // and negative sizes.
    if (dlg.DoModal() != IDOK || !(nw > 0) || !(nh > 0)) return 0;
    ZoomToScale(m, scale);
    *w = nw;
    *h = nh;
    return 1;
  }
  double nw = *w, nh = *h;
  int mk = *makezu;
  PaperSetDlg dlg(SVYPAPERSET_IDD_PLACE, pMain,
                  {{1001, &nw, nullptr, false}, {1002, &nh, nullptr, false}, {1003, nullptr, &mk, true}});
  if (dlg.DoModal() != IDOK || !(nw > 0) || !(nh > 0)) return 0;
  *w = nw;
  *h = nh;
  *makezu = mk;
  return 1;
}

// Uses the same template as the part-page case above, but binds all of its fields. The matrix is
// changed only after the sizes have passed, so a refused paper size can't leave a new scale
// behind.
int PaperSetCadDlgEntry(CWnd* pMain, CVDocument*, MTRX& m, double* w, double* h, int* move, int* scl, int* ang) {
  if (!w || !h || !move || !scl || !ang) return 0;
  double nw = *w, nh = *h;
  int mv = *move, s = *scl, a = *ang;
  int scale = 0;
  PaperSetDlg dlg(SVYPAPERSET_IDD_SCALE, pMain,
                  {{1001, &nw, nullptr, false},
                   {1002, &nh, nullptr, false},
                   {1004, nullptr, &scale, false},
                   {1005, nullptr, &mv, true},
                   {1006, nullptr, &s, false},
                   {1007, nullptr, &a, false}});
  if (dlg.DoModal() != IDOK || !(nw > 0) || !(nh > 0)) return 0;
  ZoomToScale(m, scale);
  *w = nw;
  *h = nh;
  *move = mv;
  *scl = s;
  *ang = a;
  return 1;
}

int PartDocDemDoMove(CVDocument* pDoc, ULONG ulDivNo, const MTRX& m, int, int, int) {
  DEM* dem = pDoc ? pDoc->GetDem() : nullptr;
  if (!dem) return 0;
  // Opens the division by its number in the document's model; one that can't be opened or is
  // deleted is refused before anything is set.
  DEMDIVISION div(dem, ulDivNo);
  if (div.IsError() || div.IsDelete()) return 0;
  div.SetUPMtrx(m);
  // The new matrix is set on the division object first, and the answer is 1 only if Flush then
  // succeeds.
  return div.Flush() ? 1 : 0;
}

int SetBackZu(CVDocument*, int, int* a, int* b, int* c, int* d, int* e) {
  if (!a || !b || !c || !d || !e) return 0;
  // The array gives the check boxes five local targets, so the caller's options stay unchanged
  // unless OK is pressed. A non-zero option shows as checked and comes back as exactly 1.
  int v[5] = {*a, *b, *c, *d, *e};
  PaperSetDlg dlg(SVYPAPERSET_IDD_BACK, nullptr,
                  {{1011, nullptr, &v[0], true},
                   {1012, nullptr, &v[1], true},
                   {1013, nullptr, &v[2], true},
                   {1014, nullptr, &v[3], true},
                   {1015, nullptr, &v[4], true}});
  if (dlg.DoModal() != IDOK) return 0;
  *a = v[0];
  *b = v[1];
  *c = v[2];
  *d = v[3];
  *e = v[4];
  return 1;
}

int PartPrintJkn(CWnd* pParent, CVDocument*, int) {
  int v[3] = {1, 1, 1};
  PaperSetDlg dlg(SVYPAPERSET_IDD_PRINTJKN, pParent,
                  {{1021, nullptr, &v[0], true}, {1022, nullptr, &v[1], true}, {1023, nullptr, &v[2], true}});
  return dlg.DoModal() == IDOK ? 1 : 0;
}

// Makes no drawing itself: it appends the document and area to the call list. The document pointer
// is stored as it is, so the record doesn't keep the document alive.
int CreateSimplyEntry(CVDocument* pDoc, WORD wArea) {
  svy::SvyCreateSimplyCalls().push_back({pDoc, wArea});
  return 1;
}

// Callers look these names up and cast the result to the matching PFN_ type, so a changed
// signature here must be changed in the header too; the compiler can't catch a mismatch through
// that cast.
bool Register() {
  return svy::RegisterNamedLibrary(SVYPAPERSET_LIBNAME, {{"SvyCreateSimplyEntry", &CreateSimplyEntry},
                                                         {"SvyPaperSetDlgEntry", &PaperSetDlgEntry},
                                                         {"SvyPaperSetCadDlgEntry", &PaperSetCadDlgEntry},
                                                         {"SvyPartDocDemDoMove", &PartDocDemDoMove},
                                                         {"SvySetBackZu", &SetBackZu},
                                                         {"SvyPartPrintJkn", &PartPrintJkn}});
}

// The initializer runs during static initialization, so the library can be found by name without
// an explicit call.
const bool s_registered = Register();

}  // namespace

namespace svy {

void RegisterSvyPaperSetLibrary() {
  (void)s_registered;
  // Runs the registration again even when the static initializer has already done it.
  Register();
}

std::vector<SvyCreateSimplyCall>& SvyCreateSimplyCalls() {
  // A local static is built on first use, so the list exists whenever an entry is called, even
  // during static initialization. Callers get the live list and can clear it.
  static std::vector<SvyCreateSimplyCall> calls;
  return calls;
}

}  // namespace svy
