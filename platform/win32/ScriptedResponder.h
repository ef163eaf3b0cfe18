// A responder that plays a prepared list of answers in order: one per message box, popup
// menu, common dialog or dialog turn. Tests and the host's scripts use it.
//
//   svy::ScriptedResponder user;
//   user.Dialog(10074).SetText(9002, SJIS("点1")).Check(9100, true).Click(IDOK);
//   user.Button(IDOK);            // the message box that follows
//   svy::ResponderScope scope(&user);
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "win32/Responder.h"

namespace svy {

class ScriptedResponder : public Responder {
 public:
  // One turn at a dialog: the actions are done in order. A template id (or caption) other
  // than 0 (or empty) must match the dialog shown, or the turn is not taken.
  class Turn {
   public:
    Turn& SetText(int id, const std::string& text);
    Turn& Type(int id, const std::string& text);
    Turn& Click(int id);
    Turn& Check(int id, bool checked = true);
    Turn& Select(int id, int index);
    Turn& Select(int id, const std::string& itemText);
    Turn& DoubleClick(int id, int index);
    Turn& Key(int vk, bool shift = false, bool ctrl = false);
    Turn& Focus(int id);
    Turn& Close();
    Turn& Wait(DWORD hostMilliseconds);
    Turn& Do(std::function<bool(UserHand&, const UiDialog&)> action, const std::string& name = "custom action");

   private:
    friend class ScriptedResponder;
    std::vector<std::function<bool(UserHand&, const UiDialog&)>> actions_;
    std::vector<std::string> names_;
  };

  Turn& Dialog(UINT templateId = 0);
  Turn& DialogWithCaption(const std::string& caption);
  void Button(int id);                     // the next message box: press this button
  void Menu(UINT command);                 // the next popup menu: choose this command (0 dismisses)
  void Color(COLORREF color);              // the next colour dialog: OK with this colour
  void File(const std::string& fileName);  // the next file dialog: OK with this name
  void CancelCommonDialog();               // the next colour or file dialog: Cancel

  bool OnDialog(const UiDialog& dialog, UserHand& hand) override;
  int OnMessageBox(const UiMessageBox& box) override;
  UINT OnPopupMenu(const UiPopupMenu& menu) override;
  bool OnColorDialog(UiColorDialog& dialog) override;
  bool OnFileDialog(UiFileDialog& dialog) override;

  size_t Remaining() const { return answers_.size(); }
  // What did not go as prepared: a box where a dialog was expected, an action refused
  // (a control missing, hidden or disabled), a button the box does not have.
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  struct Answer {
    enum Kind { DialogTurn, Box, PopupMenu, ColorDlg, FileDlg } kind = DialogTurn;
    UINT templateId = 0;
    std::string caption;
    Turn turn;
    int value = 0;
    std::string text;
    bool ok = true;
  };
  static Answer Make(Answer::Kind kind);
  bool Front(Answer::Kind kind, const char* what);
  std::deque<Answer> answers_;
  std::vector<std::string> problems_;
};

}  // namespace svy
