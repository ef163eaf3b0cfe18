// The script verbs of the main frame's tool bars:
//   toolbars               every tool bar with its buttons: command, text, image and
//                          hidden / disabled / checked / menu marks
//   toolbar-click BAR CMD  click the button of a command (a drop-down opens its list,
//                          answered like any popup menu by `menu COMMAND`)
//   toolbar-menu BAR CMD   open a menu button's list (its arrow)
//   toolbar-reset BAR      put the bar's resource buttons back
//   toolbar-rclick BAR     right-click the bar: its own menu, else the frame's menu of the
//                          bars and panes (answered by `menu COMMAND`)
//   hover-button BAR CMD   rest the pointer on a button: its tip and description
//   expect-tip TEXT        the last tip shown was TEXT
//   customize              what the customisation lists: bars and their buttons
// What the frame got from a click, `commands` prints (svyhost/HostLauncher.h).
#pragma once
#include <ostream>
#include <string>
#include <vector>

class CVFrameWnd;

namespace svyhost {

bool IsToolBarVerb(const std::string& verb);
bool DoToolBarVerb(const std::string& verb, const std::vector<std::string>& args, CVFrameWnd* frame, std::string& why,
                   std::ostream& out);

}  // namespace svyhost
