/*
 * Queues prepared answers in a deque and uses them up strictly from the front as windows appear. A
 * scripting call appends one answer; the On... methods let Front check that the oldest answer fits
 * what is shown, then take it off. Where it does not fit, it stays queued, a line goes into
 * problems_ and the window gets its default button, a dismissal or a cancel. Dialog turns hold
 * deferred actions, run one by one against the live dialog through the UserHand.
 */
#include "win32/ScriptedResponder.h"

#include <algorithm>

#include "win32/Mbcs.h"

namespace svy {

namespace {
// Indexed by Answer::Kind, so the texts must keep the enum's order: DialogTurn is 0, FileDlg is 4.
const char* KindName(int k) {
  static const char* kNames[] = {"a dialog", "a message box", "a popup menu", "a colour dialog", "a file dialog"};
  return kNames[k];
}
}  // namespace

using Turn = ScriptedResponder::Turn;

ScriptedResponder::Answer ScriptedResponder::Make(Answer::Kind kind) {
  Answer a;
  a.kind = kind;
  return a;
}

// names_ and actions_ grow in step: OnDialog uses one index for both, so a builder must push to
// the two. The lambda copies id and text and does not hold the Turn, so the caller's string may go
// and the Turn may be moved before the action runs.
Turn& Turn::SetText(int id, const std::string& text) {
  names_.push_back("set text of " + std::to_string(id));
  actions_.push_back([=](UserHand& h, const UiDialog&) { return h.SetText(id, text); });
  return *this;
}
Turn& Turn::Type(int id, const std::string& text) {
  names_.push_back("type into " + std::to_string(id));
  actions_.push_back([=](UserHand& h, const UiDialog&) { return h.Type(id, text); });
  return *this;
}
Turn& Turn::Click(int id) {
  names_.push_back("click " + std::to_string(id));
  actions_.push_back([=](UserHand& h, const UiDialog&) { return h.Click(id); });
  return *this;
}
Turn& Turn::Check(int id, bool checked) {
  names_.push_back((checked ? "check " : "uncheck ") + std::to_string(id));
  actions_.push_back([=](UserHand& h, const UiDialog&) { return h.Check(id, checked); });
  return *this;
}
Turn& Turn::Select(int id, int index) {
  names_.push_back("select item " + std::to_string(index) + " of " + std::to_string(id));
  actions_.push_back([=](UserHand& h, const UiDialog&) { return h.Select(id, index); });
  return *this;
}
Turn& Turn::Select(int id, const std::string& itemText) {
  names_.push_back("select \"" + Cp932ToUtf8(itemText) + "\" of " + std::to_string(id));
  actions_.push_back([=](UserHand& h, const UiDialog&) { return h.Select(id, itemText); });
  return *this;
}
Turn& Turn::DoubleClick(int id, int index) {
  names_.push_back("double-click item " + std::to_string(index) + " of " + std::to_string(id));
  actions_.push_back([=](UserHand& h, const UiDialog&) { return h.DoubleClick(id, index); });
  return *this;
}
Turn& Turn::Key(int vk, bool shift, bool ctrl) {
  names_.push_back("key " + std::to_string(vk));
  actions_.push_back([=](UserHand& h, const UiDialog&) { return h.Key(vk, shift, ctrl); });
  return *this;
}
Turn& Turn::Focus(int id) {
  names_.push_back("focus " + std::to_string(id));
  actions_.push_back([=](UserHand& h, const UiDialog&) { return h.Focus(id); });
  return *this;
}
Turn& Turn::Close() {
  names_.push_back("close");
  actions_.push_back([](UserHand& h, const UiDialog&) { return h.Close(); });
  return *this;
}
Turn& Turn::Wait(DWORD ms) {
  names_.push_back("wait " + std::to_string(ms));
  actions_.push_back([=](UserHand& h, const UiDialog&) {
    h.Wait(ms);
    return true;
  });
  return *this;
}
Turn& Turn::Do(std::function<bool(UserHand&, const UiDialog&)> action, const std::string& name) {
  names_.push_back(name);
  actions_.push_back(std::move(action));
  return *this;
}

// The reference points into the deque's last answer. Appending further answers leaves it valid; it
// ends when OnDialog takes the turn.
Turn& ScriptedResponder::Dialog(UINT templateId) {
  answers_.push_back(Make(Answer::DialogTurn));
  answers_.back().templateId = templateId;
  return answers_.back().turn;
}
Turn& ScriptedResponder::DialogWithCaption(const std::string& caption) {
  answers_.push_back(Make(Answer::DialogTurn));
  answers_.back().caption = caption;
  return answers_.back().turn;
}
void ScriptedResponder::Button(int id) {
  answers_.push_back(Make(Answer::Box));
  answers_.back().value = id;
}
void ScriptedResponder::Menu(UINT command) {
  answers_.push_back(Make(Answer::PopupMenu));
  answers_.back().value = (int)command;
}
void ScriptedResponder::Color(COLORREF color) {
  answers_.push_back(Make(Answer::ColorDlg));
  answers_.back().value = (int)color;
}
void ScriptedResponder::File(const std::string& fileName) {
  answers_.push_back(Make(Answer::FileDlg));
  answers_.back().text = fileName;
}
void ScriptedResponder::CancelCommonDialog() {
  answers_.push_back(Make(Answer::ColorDlg));
  answers_.back().ok = false;
}

bool ScriptedResponder::Front(Answer::Kind kind, const char* what) {
  if (answers_.empty()) {
    problems_.push_back(std::string(what) + " was shown with no answer left");
    return false;
  }
  Answer::Kind k = answers_.front().kind;
  // A cancel is stored as a colour answer with ok false but serves file dialogs too: k is then
  // ColorDlg and kind FileDlg, yet it passes. A Color answer has ok true and is reported there.
  bool commonCancel = !answers_.front().ok && (kind == Answer::ColorDlg || kind == Answer::FileDlg);
  if (k != kind && !(commonCancel && k == Answer::ColorDlg)) {
    problems_.push_back(std::string(what) + " was shown where " + KindName(k) + " was expected");
    return false;
  }
  return true;
}

bool ScriptedResponder::OnDialog(const UiDialog& dialog, UserHand& hand) {
  if (!Front(Answer::DialogTurn, "a dialog")) return false;
  const Answer& a = answers_.front();
  // Both tests skip an unset value, so Dialog() with 0 takes whatever dialog comes. A mismatch
  // leaves the turn queued.
  if ((a.templateId && a.templateId != dialog.templateId) || (!a.caption.empty() && a.caption != dialog.caption)) {
    problems_.push_back("dialog " + std::to_string(dialog.templateId) + " \"" + Cp932ToUtf8(dialog.caption) +
                        "\" was shown where dialog " + std::to_string(a.templateId) + " was expected");
    return false;
  }
  // The turn leaves the queue before its actions run, because an action can itself open a window:
  // a Click(IDOK) that raises a message box comes back into OnMessageBox during the click and must
  // find the next answer in front. The reference a is dead after pop_front.
  Turn turn = std::move(answers_.front().turn);
  answers_.pop_front();
  // A refused action is noted and the rest still run; a closed dialog ends the turn with one
  // problem, for the first action left undone. Look is taken anew each time, since the action
  // before may have changed the controls.
  for (size_t i = 0; i < turn.actions_.size(); ++i) {
    if (!hand.IsOpen()) {
      problems_.push_back("the dialog closed before: " + turn.names_[i]);
      break;
    }
    if (!turn.actions_[i](hand, hand.Look())) problems_.push_back("refused: " + turn.names_[i]);
  }
  return true;
}

int ScriptedResponder::OnMessageBox(const UiMessageBox& box) {
  if (!Front(Answer::Box, ("the message box \"" + Cp932ToUtf8(box.text) + "\"").c_str())) return box.defaultButton;
  int b = answers_.front().value;
  answers_.pop_front();
  // A button the box lacks is reported, but the answer is still used up and returned; by the rule
  // of Responder::OnMessageBox it presses the default.
  if (std::find(box.buttons.begin(), box.buttons.end(), b) == box.buttons.end())
    problems_.push_back("the message box has no button " + std::to_string(b));
  return b;
}

UINT ScriptedResponder::OnPopupMenu(const UiPopupMenu&) {
  if (!Front(Answer::PopupMenu, "a popup menu")) return 0;
  UINT c = (UINT)answers_.front().value;
  answers_.pop_front();
  return c;
}

bool ScriptedResponder::OnColorDialog(UiColorDialog& d) {
  if (!Front(Answer::ColorDlg, "a colour dialog")) return false;
  Answer a = answers_.front();
  answers_.pop_front();
  // On a cancel d keeps the colour it came with.
  if (a.ok) d.color = (COLORREF)a.value;
  return a.ok;
}

bool ScriptedResponder::OnFileDialog(UiFileDialog& d) {
  if (!Front(Answer::FileDlg, "a file dialog")) return false;
  Answer a = answers_.front();
  answers_.pop_front();
  if (a.ok) d.fileName = a.text;
  return a.ok;
}

}  // namespace svy
