// What the part-drawing conditions ask of the binder survey data of the host's current
// binder: its type test and its system conditions. The binder survey data is another
// part of the module; until it stands, the conditions reach it through this link, which
// it installs. Without a link the conditions work as for a host without a binder.
#pragma once
#include "win32/WinTypes.h"

class SvyPzSysJkn;
class TrelkSysData;

class SvyPzHostLink {
 public:
  virtual ~SvyPzHostLink() = default;

  // Whether a part system data is the binder survey data.
  virtual BOOL IsSvySysData(TrelkSysData* pData) = 0;
  // The system conditions of the binder survey data; null without them.
  virtual SvyPzSysJkn* GetPzSysJkn(TrelkSysData* pData) = 0;

  // The link in use (null: none) and its replacement; Install gives the previous one.
  static SvyPzHostLink* Get();
  static SvyPzHostLink* Install(SvyPzHostLink* pLink);

  // The part system data of the host's current binder; null without a host, a binder
  // or its data.
  static TrelkSysData* GetCurPartSysData();
  // The same when it is the binder survey data; null otherwise.
  static TrelkSysData* GetCurSvySysData();
};
