// What the part-drawing conditions ask of the rest of the system: the binder survey
// data of the host's current binder (its type test and its system conditions) and the
// layer divisions of a drawing model. The classes that answer live in other parts of the module and the suite;
// until they stand, the conditions reach them through this link, which their owner
// installs. Without a link the conditions work as for a host without a binder.
#pragma once
#include "mfc/CString.h"
#include "mfc/CStringArray.h"
#include "win32/WinTypes.h"

class DEM;
class SvyPzSysJkn;
class TrelkSysData;

class SvyPzHostLink {
 public:
  virtual ~SvyPzHostLink() = default;

  // Whether a part system data is the binder survey data.
  virtual BOOL IsSvySysData(TrelkSysData* pData) = 0;
  // The system conditions of the binder survey data; null without them.
  virtual SvyPzSysJkn* GetPzSysJkn(TrelkSysData* pData) = 0;
  // The names "%d@%s" of the live layer divisions of the model, each once, in the order
  // of its pages and divisions; FALSE when the model cannot be read.
  virtual BOOL GetDivisionNames(DEM* pDem, CStringArray& names) = 0;

  // The link in use (null: none) and its replacement; Install gives the previous one.
  static SvyPzHostLink* Get();
  static SvyPzHostLink* Install(SvyPzHostLink* pLink);

  // The part system data of the host's current binder; null without a host, a binder
  // or its data.
  static TrelkSysData* GetCurPartSysData();
  // The same when it is the binder survey data; null otherwise.
  static TrelkSysData* GetCurSvySysData();
};
