// The frame library's link bar: the commands of the group that its category bar has
// selected, each a button with its text beside its image; a sub-group is a drop-down of
// its commands.
#pragma once
#include "framelib/CVMenuToolBar.h"

class CVMenuObj;

class CVLinkMenuToolBar : public CVMenuToolBar {
  DECLARE_SERIAL(CVLinkMenuToolBar)

 public:
  CVLinkMenuToolBar() = default;
  ~CVLinkMenuToolBar() override = default;

  // The buttons of a group of a command menu (null: none); the right-hand buttons stay.
  virtual void SetupGroup(const CVMenuObj* pGroup);
};
