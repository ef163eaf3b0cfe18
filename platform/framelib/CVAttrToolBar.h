// The frame library's figure-attribute bar: the buttons of its resource and the lists
// of the attributes a new figure is drawn with (division, layer, colour, line style,
// line width, drawing order), each with its current choice. The frame fills the lists
// from the document's element model and selects the values in force; the bar shows the
// choices after its buttons.
#pragma once
#include <vector>

#include "framelib/CVStdToolBar.h"

class DEM;
class DEMPAGE;

class CVAttrToolBar : public CVStdToolBar {
  DECLARE_SERIAL(CVAttrToolBar)

 public:
  enum List { kDivision, kLayer, kColor, kLnStyle, kLnWidth, kOrder, kListCount };

  CVAttrToolBar() = default;
  ~CVAttrToolBar() override = default;

  // The lists of a model: the numbers its figures may take (the model keeps no tables of
  // names, so the numbers stand for themselves).
  virtual void SetupLayer(DEM* pDem);
  virtual void SetupColor(DEM* pDem);
  virtual void SetupLnStyle(DEM* pDem);
  virtual void SetupLnWidth(DEM* pDem);
  virtual void SetupOrder(DEM* pDem);
  // The divisions of a page, by number.
  virtual void SetupDivision(DEMPAGE* pPage);
  // The current choice; FALSE (the choice unchanged) for a value the list lacks.
  BOOL SelectLayer(int n) { return Select(kLayer, n); }
  BOOL SelectColor(int n) { return Select(kColor, n); }
  BOOL SelectLnStyle(int n) { return Select(kLnStyle, n); }
  BOOL SelectLnWidth(int n) { return Select(kLnWidth, n); }
  BOOL SelectOrder(int n) { return Select(kOrder, n); }
  BOOL SelectDivision(int n) { return Select(kDivision, n); }
  const std::vector<int>& GetList(List l) const { return m_lists[l]; }
  int GetSelected(List l) const { return m_selected[l]; }

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void DrawPane(CDC* pDC) override;

 protected:
  virtual BOOL Select(List l, int n);

 private:
  void Fill(List l, int first, int last);

  std::vector<int> m_lists[kListCount];
  int m_selected[kListCount] = {-1, -1, -1, -1, -1, -1};
};
