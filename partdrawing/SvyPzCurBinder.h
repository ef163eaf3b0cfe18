// The binder data of the host's current binder, as the part-drawing conditions ask for
// it anew at every call: the application's part system data of its current binder, and
// the same when it is the binder survey data.
#pragma once

class TrelkSvySysData;
class TrelkSysData;

class SvyPzCurBinder {
 public:
  // Null without a host, a current binder or its part system data.
  static TrelkSysData* GetPartSysData();
  // Null when that data is not the binder survey data.
  static TrelkSvySysData* GetSvySysData();
};
