// The host's script runner: user actions, one a line, against the windows the host shows.
#include "svyhost/Script.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "framelib/Tlk.h"
#include "mfc/AfxWin.h"
#include "mfc/CColorDialog.h"
#include "mfc/CFileDialog.h"
#include "win32/Clipboard.h"
#include "win32/CommCtrl.h"
#include "win32/Controls.h"
#include "win32/Dialogs.h"
#include "win32/HostClock.h"
#include "win32/InputState.h"
#include "win32/Mbcs.h"
#include "win32/Resources.h"
#include "win32/ScriptedResponder.h"
#include "win32/WindowObject.h"
#include "svyhost/Host.h"
#include "svyhost/HostScript.h"
#include "svyhost/ScriptClickAt.h"
#include "svyhost/ScriptDragAt.h"
#include "svyhost/ScriptGrid.h"
#include "suite/CVfxDialog.h"

namespace svyhost {
namespace {

// Texts read from windows are in code page 932 while the report is UTF-8. Script text goes the
// other way, through svy::Utf8ToCp932, before it is sent to a control or compared, so comparisons
// are made in code page 932.
std::string U(const std::string& cp932) { return svy::Cp932ToUtf8(cp932); }

// The host's main window: commands nobody handles are reported, as the host would
// leave them unanswered.
// Its context menu is the host's main menu; opening a file and choosing the background
// colour ask the user through the common dialogs.
class CHostFrame : public CWnd {
 public:
  // Runner::Run sets this before the window is created. OnCommand writes through it without a null
  // test, so it has to be set before the first command arrives.
  std::ostream* out = nullptr;
  static constexpr UINT kFileOpen = 57601;   // "開く(&O)..." of the host's menu
  static constexpr UINT kBackColor = 40101;  // "背景色(&B)..." of the host's menu
  // The base class goes first, so a handler found by the normal routing wins over the two commands
  // answered here. TRUE comes back on each path, which ends the command here even when it was
  // merely reported. LOWORD drops the notification code and leaves the ID.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (CWnd::OnCommand(wParam, lParam)) return TRUE;
    UINT id = LOWORD(wParam);
    if (id == kFileOpen) {
      CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, SJIS("すべてのファイル (*.*)|*.*|"), this);
      if (dlg.DoModal() == IDOK) *out << "file chosen: " << U((LPCTSTR)dlg.GetPathName()) << "\n";
      return TRUE;
    }
    if (id == kBackColor) {
      // CC_RGBINIT opens the dialog at m_back, so a second choice starts from the last accepted
      // colour; a cancelled dialog leaves m_back as it was.
      CColorDialog dlg(m_back, CC_RGBINIT | CC_FULLOPEN, this);
      if (dlg.DoModal() == IDOK) {
        m_back = dlg.GetColor();
        // A COLORREF has red in its lowest byte, so RGB(255, 0, 0) prints as 0x0000FF, the same
        // order the script's color line takes.
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%06X", (unsigned)m_back);
        *out << "background colour: " << hex << "\n";
      }
      return TRUE;
    }
    *out << "command " << id << ": no handler\n";
    return TRUE;
  }
  afx_msg void OnContextMenu(CWnd*, CPoint pos) {
    // The menu is loaded anew for each request and destroyed after tracking. The position is
    // already in screen coordinates, as WM_CONTEXTMENU delivers it and TrackPopupMenu wants it.
    // Without TPM_RETURNCMD the choice comes back as a WM_COMMAND to this window and so ends in
    // OnCommand.
    HMENU bar = ::LoadMenu(TlkInstanceHandle(), MAKEINTRESOURCE(128));
    if (!bar) return;
    ::TrackPopupMenu(bar, TPM_RIGHTBUTTON, pos.x, pos.y, 0, m_hWnd, nullptr);
    ::DestroyMenu(bar);
  }
  DECLARE_MESSAGE_MAP()

 private:
  COLORREF m_back = RGB(255, 255, 255);
};
BEGIN_MESSAGE_MAP(CHostFrame, CWnd)
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

// A dialog of a template, run as it stands: its controls as the user left them are kept
// when OK ends it.
class CScriptDialog : public CVfxDialog {
 public:
  explicit CScriptDialog(UINT id, CWnd* parent) : CVfxDialog(id, parent) {}
  svy::UiDialog last;
  // The controls are copied before the base class ends the dialog, because Modal reads them after
  // DoModal has returned and the window is gone. A dialog that is cancelled without an OK before
  // leaves last empty, and Modal then lists no controls.
  void OnOK() override {
    last = svy::LookAtDialog(m_hWnd);
    CVfxDialog::OnOK();
  }
};

// Base 0 lets the prefix choose the radix: "16" and "0x10" both give 16, "010" gives 8. The whole
// text must be used up, so "12a" fails. On failure *out keeps its value, which callers with a
// default rely on.
bool ParseNumber(const std::string& s, long* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 0);
  if (*end) return false;
  *out = v;
  return true;
}

// Names are looked up first and in exact case; the rest must be a number from 0 to 0xFFFF, the
// range that fits the low word of a WM_COMMAND. "IDOK", "OK" and "1" all give 1, while "cancel" is
// neither a listed name nor a number and fails.
bool ParseId(const std::string& s, int* id) {
  static const std::map<std::string, int> kNames = {{"IDOK", IDOK},
                                                    {"IDCANCEL", IDCANCEL},
                                                    {"IDABORT", IDABORT},
                                                    {"IDRETRY", IDRETRY},
                                                    {"IDIGNORE", IDIGNORE},
                                                    {"IDYES", IDYES},
                                                    {"IDNO", IDNO},
                                                    {"IDCLOSE", IDCLOSE},
                                                    {"IDHELP", IDHELP},
                                                    {"IDTRYAGAIN", IDTRYAGAIN},
                                                    {"IDCONTINUE", IDCONTINUE},
                                                    {"OK", IDOK},
                                                    {"CANCEL", IDCANCEL},
                                                    {"YES", IDYES},
                                                    {"NO", IDNO}};
  auto it = kNames.find(s);
  if (it != kNames.end()) {
    *id = it->second;
    return true;
  }
  long v;
  if (!ParseNumber(s, &v) || v < 0 || v > 0xFFFF) return false;
  *id = (int)v;
  return true;
}

// Valid only when ParseKey returned true: the shift and ctrl flags are set while the prefixes are
// read, before the key's name is known to be good.
struct Key {
  int vk = 0;
  bool shift = false, ctrl = false;
};
// Prefixes are taken off the front one at a time, so their order is free: "ctrl+shift+F5" sets
// both flags and leaves "F5", which becomes VK_F1 + 4. "SHIFT+" in capitals is not a known prefix,
// and such a key is refused.
bool ParseKey(std::string s, Key* k) {
  for (;;) {
    if (s.rfind("shift+", 0) == 0 || s.rfind("Shift+", 0) == 0) {
      k->shift = true;
      s = s.substr(6);
    } else if (s.rfind("ctrl+", 0) == 0 || s.rfind("Ctrl+", 0) == 0) {
      k->ctrl = true;
      s = s.substr(5);
    } else {
      break;
    }
  }
  static const std::map<std::string, int> kKeys = {
      {"RETURN", VK_RETURN}, {"ENTER", VK_RETURN}, {"ESCAPE", VK_ESCAPE}, {"ESC", VK_ESCAPE}, {"TAB", VK_TAB},
      {"SPACE", VK_SPACE},   {"BACK", VK_BACK},    {"DELETE", VK_DELETE}, {"UP", VK_UP},      {"DOWN", VK_DOWN},
      {"LEFT", VK_LEFT},     {"RIGHT", VK_RIGHT},  {"HOME", VK_HOME},     {"END", VK_END},    {"PRIOR", VK_PRIOR},
      {"NEXT", VK_NEXT},     {"INSERT", VK_INSERT}};
  auto it = kKeys.find(s);
  if (it != kKeys.end()) {
    k->vk = it->second;
    return true;
  }
  // The length test leaves a single "F" to the letter case below; "F13" passes it but fails the
  // range and ends as an unknown key.
  if (s.size() >= 2 && s.size() <= 3 && (s[0] == 'F' || s[0] == 'f')) {
    long n;
    if (ParseNumber(s.substr(1), &n) && n >= 1 && n <= 12) {
      k->vk = VK_F1 + (int)n - 1;
      return true;
    }
  }
  // The virtual key codes of letters and digits equal their upper case ASCII codes, so "a" becomes
  // 0x41 and "7" becomes 0x37.
  if (s.size() == 1 && std::isalnum((unsigned char)s[0])) {
    k->vk = std::toupper((unsigned char)s[0]);
    return true;
  }
  return false;
}

// "a text", or the rest of the line as it stands.
std::string TextArg(const std::string& rest) {
  // The length test keeps a lone quote from being taken as both the opening and the closing one.
  // Quotes inside are left as they are, with no escapes. Quoting is the way to give a text blanks
  // at its ends, since Do trims the unquoted line.
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') return rest.substr(1, rest.size() - 2);
  return rest;
}

const char* KindName(svy::UiShown::Kind k) {
  switch (k) {
    case svy::UiShown::MessageBox: return "message box";
    case svy::UiShown::Dialog: return "dialog";
    case svy::UiShown::PopupMenu: return "popup menu";
    case svy::UiShown::ColorDialog: return "colour dialog";
    case svy::UiShown::FileDialog: return "file dialog";
    case svy::UiShown::Help: return "help";
  }
  return "?";
}

// Runs one script, line by line. Outside a dialog block a line is done at once; between dialog and
// end the lines are queued in user_ as steps for a dialog that opens later. A modal dialog holds
// up the reading of further lines until it ends, so its block or answer has to stand before the
// line that opens it.
class Runner {
 public:
  Runner(std::ostream& out, std::string name) : out_(out), name_(std::move(name)) {}

  // Returns 0 when the script went through, 1 when a line, a queued step or an unused answer
  // failed it, and 2 when the frame window could not be made and no line was run.
  int Run(const std::string& text) {
    std::unique_ptr<CWinApp> ownApp;
    // Made when the process has no application object yet, and kept until Run returns, so the
    // AfxGetApp() calls that set and restore the main window have an object to work on.
    if (!AfxGetApp()) ownApp = std::make_unique<CWinApp>("svyhost");
    frame_.out = &out_;
    if (!frame_.CreateEx(0, nullptr, "svyhost", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr)) {
      out_ << name_ << ": the host's window cannot be made\n";
      return 2;
    }
    // The frame stands in as main window for the length of the run. The old pointer is put back
    // before the frame is destroyed, so the application is not left pointing at a window that is
    // gone.
    CWnd* oldMain = AfxGetApp()->m_pMainWnd;
    AfxGetApp()->m_pMainWnd = &frame_;
    svy::ResponderScope scope(&user_);
    // the module's dialogs, strings and menus come with its start, as in the host
    const bool started = StartModule(SVYHOST_MODULE_LIBRARY);
    Pump();
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      // Counted before Do skips blank lines and comments, so the number in a message is the line's
      // place in the script.
      ++line_;
      // RunScript reads the file in binary mode, so a file with CRLF line ends leaves a '\r' here
      // that would otherwise stick to the last word.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      Do(line);
    }
    if (turn_) Fail("a dialog block is not closed with end");
    // Queued steps run later than their own lines, so their failures are gathered by the responder
    // and reported here. An answer left over means that a dialog the script expected never came,
    // and that fails the run too.
    for (const auto& p : user_.Problems()) {
      out_ << name_ << ": " << p << "\n";
      failed_ = true;
    }
    if (user_.Remaining()) {
      out_ << name_ << ": " << user_.Remaining() << " answer(s) were not used\n";
      failed_ = true;
    }
    // The order matters: dialogs go before the frame that is their parent, the host stops while
    // the frame still exists, and the module is stopped last, after the final pump, when the
    // windows that used its templates and menus are gone.
    for (auto& d : modeless_)
      if (d->m_hWnd) d->DestroyWindow();
    host_.Stop();
    if (AfxGetApp()) AfxGetApp()->m_pMainWnd = oldMain;
    if (frame_.m_hWnd) frame_.DestroyWindow();
    Pump();
    if (started) StopModule(SVYHOST_MODULE_LIBRARY);
    return failed_ ? 1 : 0;
  }

 private:
  void Pump() { AfxPumpWaitingMessages(); }

  // Notes the failure and lets the script go on with the next line; failed_ turns into the exit
  // code at the end. The false it returns is for tests; void methods drop it with a cast so that
  // they can report and return in one statement.
  bool Fail(const std::string& why) {
    out_ << name_ << ":" << line_ << ": " << why << "\n";
    failed_ = true;
    return false;
  }

  HWND Active() {
    HWND a = ::GetActiveWindow();
    if (a) return a;
    // none active (a drop-down that had it is gone): the host's main window, else ours
    return host_.MainWnd() ? host_.MainWnd() : frame_.m_hWnd;
  }

  // Splits a line into verb, rest and args. For type 1001 "a b" the verb is type, rest is 1001 "a
  // b", and args holds three words: 1001, "a and b". Texts are therefore taken from rest, where
  // the blanks survive, and numbers from args. A line starting with # or ; is a comment.
  void Do(const std::string& raw) {
    size_t b = raw.find_first_not_of(" \t");
    if (b == std::string::npos || raw[b] == '#' || raw[b] == ';') return;
    std::string line = raw.substr(b);
    size_t sp = line.find_first_of(" \t");
    std::string verb = line.substr(0, sp);
    std::string rest = sp == std::string::npos ? "" : line.substr(line.find_first_not_of(" \t", sp));
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
    std::vector<std::string> args;
    {
      std::istringstream a(rest);
      for (std::string w; a >> w;) args.push_back(w);
    }

    // While a block is open, each line but end goes straight to Action. Verbs handled further
    // down, such as command, modal or a second dialog, are not reached there, so blocks do not
    // nest.
    if (turn_) {
      if (verb == "end") {
        turn_ = nullptr;
        return;
      }
      Action(verb, args, rest, true);
      return;
    }
    if (verb == "resources") return Resources(rest);
    if (verb == "command") {
      int id;
      if (args.size() != 1 || !ParseId(args[0], &id)) return (void)Fail("command ID");
      // while the host runs the module's documents, its main window takes the commands
      ::PostMessage(host_.MainWnd() ? host_.MainWnd() : frame_.m_hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
      // The command was posted, so it is carried out in here. A modal dialog it opens runs inside
      // this call and is answered from what earlier lines queued.
      Pump();
      return;
    }
    if (verb == "modal") return Modal(args);
    if (verb == "modeless") return Modeless(args);
    if (verb == "dialog") {
      int id = 0;
      if (args.size() > 1 || (args.size() == 1 && !ParseId(args[0], &id))) return (void)Fail("dialog [ID]");
      // Points at the turn held by user_; the lines up to end add their steps to it. A missing ID
      // is passed on as 0.
      turn_ = &user_.Dialog((UINT)id);
      return;
    }
    if (verb == "answer") {
      int id;
      if (args.size() != 1 || !ParseId(args[0], &id)) return (void)Fail("answer BUTTON");
      user_.Button(id);
      return;
    }
    if (verb == "menu") {
      int id;
      if (args.size() != 1 || !ParseId(args[0], &id)) return (void)Fail("menu COMMAND");
      user_.Menu((UINT)id);
      return;
    }
    if (verb == "color") {
      long c;
      // The limit is 24 bits, with red in the lowest byte: 0xFF is pure red and 0xFF0000 pure
      // blue.
      if (args.size() != 1 || !ParseNumber(args[0], &c) || c < 0 || c > 0xFFFFFF) return (void)Fail("color 0xBBGGRR");
      user_.Color((COLORREF)c);
      return;
    }
    if (verb == "file") {
      if (rest.empty()) return (void)Fail("file NAME");
      user_.File(svy::Utf8ToCp932(TextArg(rest)));
      return;
    }
    if (verb == "cancel-dialog") {
      if (!args.empty()) return (void)Fail("cancel-dialog");
      user_.CancelCommonDialog();
      return;
    }
    if (verb == "clipboard") {
      std::string text;
      if (!svy::ClipboardText(&text)) {
        out_ << "clipboard: no text\n";
        return;
      }
      out_ << "clipboard: \"" << U(text) << "\"\n";
      return;
    }
    if (verb == "set-clipboard") {
      if (!svy::SetClipboardText(svy::Utf8ToCp932(TextArg(rest)))) Fail("the clipboard cannot be set");
      return;
    }
    if (verb == "show") {
      Show();
      // the controls of the window the user works in (a modeless dialog)
      if (HWND a = Active(); a != frame_.m_hWnd) ShowControls(svy::LookAtDialog(a));
      return;
    }
    if (verb == "help-text") {
      // the next modal dialog's context help for a control
      int id;
      size_t p = rest.find_first_of(" \t");
      if (args.size() < 2 || !ParseId(args[0], &id) || p == std::string::npos) return (void)Fail("help-text ID TEXT");
      // The text begins after the ID and the blanks behind it and runs to the end of the line, so
      // it may hold blanks without quotes. Several help-text lines add up until the next modal
      // line takes them.
      helpTexts_.emplace_back(id, svy::Utf8ToCp932(TextArg(rest.substr(rest.find_first_not_of(" \t", p)))));
      return;
    }
    if (verb == "expect-help") {
      std::string want = svy::Utf8ToCp932(TextArg(rest));
      // The log is searched from its end, and the newest help entry decides: earlier ones are not
      // compared, and other kinds of entry in between are passed over.
      auto log = svy::ShownLog();
      for (auto it = log.rbegin(); it != log.rend(); ++it)
        if (it->kind == svy::UiShown::Help) {
          if (it->text != want) Fail("the last help read \"" + U(it->text) + "\"");
          return;
        }
      Fail("no help was shown");
      return;
    }
    if (verb == "windows") return Windows();
    if (verb == "expect-box") {
      std::string want = svy::Utf8ToCp932(TextArg(rest));
      auto log = svy::ShownLog();
      for (auto it = log.rbegin(); it != log.rend(); ++it)
        if (it->kind == svy::UiShown::MessageBox) {
          if (it->text != want) Fail("the last message box read \"" + U(it->text) + "\"");
          return;
        }
      Fail("no message box was shown");
      return;
    }
    // Asked after the runner's own verbs and before the user actions, so outside a block a verb
    // the host script handles hides an action of the same name.
    if (host_.Handles(verb)) {
      std::string why;
      if (!host_.Do(verb, args, why, out_)) Fail(why);
      return;
    }
    Action(verb, args, rest, false);
  }

  // An action of the user's hand: in a dialog block it is kept for the dialog's turn,
  // outside one it is done at once in the active window.
  void Action(const std::string& verb, const std::vector<std::string>& args, const std::string& rest, bool inBlock) {
    int id = 0;
    // Has a side effect: the parsed ID goes into id, which the actions below copy. It must
    // therefore be called before the action is built, and id also picks the window at the end of
    // this method.
    auto needId = [&](size_t n) { return args.size() >= n && ParseId(args[0], &id); };
    auto textAfterId = [&]() {
      // Takes what follows the ID from rest, so that blanks in it are kept. With an ID alone it
      // gives an empty text, so a set line without a text sets the control to an empty one.
      size_t p = rest.find_first_of(" \t");
      return p == std::string::npos ? std::string()
                                    : svy::Utf8ToCp932(TextArg(rest.substr(rest.find_first_not_of(" \t", p))));
    };
    // The action is built now but may run much later, when the dialog's turn comes and this call
    // has long returned. That is why the lambdas capture arguments by value.
    std::function<bool(svy::UserHand&)> act;
    std::string what = verb;
    if (verb == "type" || verb == "set") {
      if (!needId(1)) return (void)Fail(verb + " ID TEXT");
      std::string t = textAfterId();
      // The two lambdas have different types, so one is turned into a std::function by name to
      // give the conditional a common type.
      act = verb == "set" ? std::function<bool(svy::UserHand&)>([=](svy::UserHand& h) { return h.SetText(id, t); })
                          : [=](svy::UserHand& h) { return h.Type(id, t); };
    } else if (verb == "click") {
      if (!needId(1)) return (void)Fail("click ID");
      act = [=](svy::UserHand& h) { return h.Click(id); };
    } else if (verb == "check" || verb == "uncheck") {
      if (!needId(1)) return (void)Fail(verb + " ID");
      bool on = verb == "check";
      act = [=](svy::UserHand& h) { return h.Check(id, on); };
    } else if (verb == "select" || verb == "dblclick") {
      long idx;
      if (!needId(2)) return (void)Fail(verb + " ID INDEX|TEXT");
      std::string t = textAfterId();
      bool dbl = verb == "dblclick";
      // A single number is an index, the rest is a text: 3 selects by index 3, while "3" in
      // quotes, or 3 rows, is looked up as text. A double click takes an index and nothing else.
      if (ParseNumber(args[1], &idx) && args.size() == 2)
        act = [=](svy::UserHand& h) { return dbl ? h.DoubleClick(id, (int)idx) : h.Select(id, (int)idx); };
      else if (!dbl) act = [=](svy::UserHand& h) { return h.Select(id, t); };
      else return (void)Fail("dblclick ID INDEX");
    } else if (verb == "rclick") {
      long x = 0, y = 0;
      bool at = args.size() == 3;
      if (!needId(1) || (args.size() != 1 && !at) || (at && (!ParseNumber(args[1], &x) || !ParseNumber(args[2], &y))))
        return (void)Fail("rclick ID [X Y]");
      POINT p{(int)x, (int)y};
      // &p is the address of the lambda's own copy of the point, so it is still valid when a
      // queued step runs. Without X and Y a null pointer leaves the spot to the hand.
      act = [=](svy::UserHand& h) { return h.RightClick(id, at ? &p : nullptr); };
    } else if (verb == "item") {
      // item ID ROW [COL] [ctrl|shift|double|right]
      long row = 0, col = 0;
      if (!needId(2) || !ParseNumber(args[1], &row)) return (void)Fail("item ID ROW [COL] [ctrl|shift|double|right]");
      UINT keys = 0;
      svy::ListClick how = svy::ListClick::Single;
      for (size_t k = 2; k < args.size(); ++k) {
        // Only the word right after ROW can be the column. "item 1200 4 2 ctrl" gives row 4,
        // column 2 with Ctrl; "item 1200 4 ctrl" leaves column 0 and reads ctrl as a modifier. A
        // number further on is refused. ctrl and shift add up, while of double and right the last
        // one wins.
        if (k == 2 && ParseNumber(args[k], &col)) continue;
        if (args[k] == "ctrl") keys |= MK_CONTROL;
        else if (args[k] == "shift") keys |= MK_SHIFT;
        else if (args[k] == "double") how = svy::ListClick::Double;
        else if (args[k] == "right") how = svy::ListClick::Right;
        else return (void)Fail("item ID ROW [COL] [ctrl|shift|double|right]");
      }
      act = [=](svy::UserHand& h) { return h.ClickCell(id, (int)row, (int)col, keys, how); };
    } else if (verb == "header" || verb == "tab") {
      long n;
      if (!needId(2) || args.size() != 2 || !ParseNumber(args[1], &n)) return (void)Fail(verb + " ID INDEX");
      bool header = verb == "header";
      act = [=](svy::UserHand& h) { return header ? h.ClickHeader(id, (int)n) : h.ClickTab(id, (int)n); };
    } else if (verb == "tree") {
      // tree ID PATH [state|button|label|double|right]
      if (!needId(2) || args.size() > 3) return (void)Fail("tree ID PATH [state|button|label|double|right]");
      // PATH is one word split at blanks like the other arguments, not a text taken from the rest
      // of the line.
      std::string path = svy::Utf8ToCp932(args[1]);
      svy::TreeSpot spot = svy::TreeSpot::Label;
      svy::ListClick how = svy::ListClick::Single;
      if (args.size() == 3) {
        const std::string& m = args[2];
        // state and button choose where a single click lands; double and right choose the kind of
        // click and stay on the label. One line cannot combine the two.
        if (m == "state") spot = svy::TreeSpot::StateIcon;
        else if (m == "button") spot = svy::TreeSpot::Button;
        else if (m == "double") how = svy::ListClick::Double;
        else if (m == "right") how = svy::ListClick::Right;
        else if (m != "label") return (void)Fail("tree ID PATH [state|button|label|double|right]");
      }
      act = [=](svy::UserHand& h) { return h.ClickTreeItem(id, path, spot, how); };
    } else if (verb == "spin") {
      // spin ID up|down [N]
      long n = 1;
      if (!needId(2) || (args[1] != "up" && args[1] != "down") || args.size() > 3 ||
          (args.size() == 3 && (!ParseNumber(args[2], &n) || n < 1)))
        return (void)Fail("spin ID up|down [N]");
      bool up = args[1] == "up";
      act = [=](svy::UserHand& h) { return h.Spin(id, up, (int)n); };
    } else if (verb == "slide") {
      long pos;
      if (!needId(2) || args.size() != 2 || !ParseNumber(args[1], &pos)) return (void)Fail("slide ID POS");
      act = [=](svy::UserHand& h) { return h.Slide(id, (int)pos); };
    } else if (verb == "scroll") {
      // scroll ID CODE [POS]: the SB_* code by its name or number
      static const std::map<std::string, UINT> kCodes = {
          {"lineup", SB_LINEUP},    {"linedown", SB_LINEDOWN}, {"pageup", SB_PAGEUP}, {"pagedown", SB_PAGEDOWN},
          {"thumb", SB_THUMBTRACK}, {"top", SB_TOP},           {"bottom", SB_BOTTOM}, {"end", SB_ENDSCROLL}};
      long code = -1, pos = 0;
      // code stays -1 when the ID is bad or the word is neither a name nor a number, so the range
      // test below catches both. SB_ENDSCROLL is the highest scroll code.
      if (needId(2) && !kCodes.count(args[1])) ParseNumber(args[1], &code);
      else if (needId(2)) code = kCodes.at(args[1]);
      if (code < 0 || code > SB_ENDSCROLL || args.size() > 3 || (args.size() == 3 && !ParseNumber(args[2], &pos)))
        return (void)Fail("scroll ID CODE [POS]");
      act = [=](svy::UserHand& h) { return h.Scroll(id, (UINT)code, (int)pos); };
    } else if (verb == "date") {
      // date ID YYYY-MM-DD[Thh:mm:ss]
      SYSTEMTIME t{};
      unsigned y = 0, mo = 0, d = 0, hh = 0, mi = 0, ss = 0;
      char tail = 0;
      bool ok = needId(2) && args.size() == 2;
      if (ok) {
        // The final %c catches leftover characters. A day alone gives 3 fields and must be 10
        // characters long, which refuses months or days written with one digit; a full time gives
        // 6. Without seconds n is 5, and with something after the seconds it is 7, and both are
        // refused.
        int n = std::sscanf(args[1].c_str(), "%4u-%2u-%2uT%2u:%2u:%2u%c", &y, &mo, &d, &hh, &mi, &ss, &tail);
        ok = (n == 3 && args[1].size() == 10) || n == 6;
      }
      if (!ok) return (void)Fail("date ID YYYY-MM-DD[Thh:mm:ss]");
      t.wYear = (WORD)y, t.wMonth = (WORD)mo, t.wDay = (WORD)d, t.wHour = (WORD)hh, t.wMinute = (WORD)mi,
      t.wSecond = (WORD)ss;
      bool dayOnly = args[1].size() == 10;
      act = [=](svy::UserHand& h) { return h.SetDate(id, t, dayOnly); };
    } else if (verb == "hover") {
      long x = 0, y = 0;
      bool at = args.size() == 3;
      if (!needId(1) || (args.size() != 1 && !at) || (at && (!ParseNumber(args[1], &x) || !ParseNumber(args[2], &y))))
        return (void)Fail("hover ID [X Y]");
      POINT p{(int)x, (int)y};
      act = [=](svy::UserHand& h) { return h.Hover(id, at ? &p : nullptr); };
    } else if (verb == "click-at") {
      // click-at ID X Y [double]: a window (0: the active one) clicked at a client point
      long x = 0, y = 0;
      if (!needId(3) || args.size() > 4 || !ParseNumber(args[1], &x) || !ParseNumber(args[2], &y) ||
          (args.size() == 4 && args[3] != "double"))
        return (void)Fail("click-at ID X Y [double]");
      bool twice = args.size() == 4;
      POINT p{(int)x, (int)y};
      act = [=, this](svy::UserHand& h) {
        // The window is looked up when the step runs, since a queued step's dialog does not exist
        // yet while the script line is read. No window found makes the action count as refused.
        HWND target = svyhost::WindowForClickAt(h.Dialog(), id);
        return target && svyhost::ClickAt(target, p, twice, [this] { Pump(); });
      };
      // The lambda already holds its own copy of the ID. Zero here makes the end of Action skip
      // its search for the control's parent, so the hand stays on the active window from which
      // click-at searches.
      id = 0;  // found by click-at itself
    } else if (verb == "drag-at") {
      // drag-at ID X Y DX DY: pressed at a client point (a window found as click-at finds
      // it), moved by the offset, released
      long x = 0, y = 0, dx = 0, dy = 0;
      if (!needId(5) || args.size() != 5 || !ParseNumber(args[1], &x) || !ParseNumber(args[2], &y) ||
          !ParseNumber(args[3], &dx) || !ParseNumber(args[4], &dy))
        return (void)Fail("drag-at ID X Y DX DY");
      POINT p{(int)x, (int)y};
      act = [=, this](svy::UserHand& h) {
        HWND target = svyhost::WindowForClickAt(h.Dialog(), id);
        return target && svyhost::DragAt(target, p, (int)dx, (int)dy, [this] { Pump(); });
      };
      id = 0;  // found by drag-at itself
    } else if (verb == "toolbar-click") {
      long cmd;
      if (!needId(2) || args.size() != 2 || !ParseNumber(args[1], &cmd) || cmd <= 0 || cmd > 0xFFFF)
        return (void)Fail("toolbar-click ID CMD");
      act = [=](svy::UserHand& h) { return h.ClickToolBar(id, (UINT)cmd); };
    } else if (verb == "expect-tip") {
      std::string want = svy::Utf8ToCp932(TextArg(rest));
      // Taken now because line_ will have moved on by the time a queued step runs. The tip
      // actually shown is reported here, as the general refusal message does not tell it.
      std::string where = name_ + ":" + std::to_string(line_);
      act = [=, this](svy::UserHand&) {
        std::string shown = svy::ShownToolTip();
        if (shown != want) out_ << where << ": the tip shown reads \"" << U(shown) << "\"\n";
        return shown == want;
      };
    } else if (verb == "show") {
      act = [this](svy::UserHand& h) {
        ShowControls(h.Look());
        return true;
      };
    } else if (verb == "key") {
      Key k;
      if (args.size() != 1 || !ParseKey(args[0], &k)) return (void)Fail("key NAME");
      act = [=](svy::UserHand& h) { return h.Key(k.vk, k.shift, k.ctrl); };
    } else if (verb == "focus") {
      if (!needId(1)) return (void)Fail("focus ID");
      act = [=](svy::UserHand& h) { return h.Focus(id); };
    } else if (verb == "close") {
      act = [](svy::UserHand& h) { return h.Close(); };
    } else if (verb == "wait") {
      long ms;
      if (args.size() != 1 || !ParseNumber(args[0], &ms) || ms < 0) return (void)Fail("wait MILLISECONDS");
      act = [=](svy::UserHand& h) {
        h.Wait((DWORD)ms);
        return true;
      };
    } else if (verb == "paste") {
      // the text put on the clipboard and pasted into the control with Ctrl+V
      if (!needId(1)) return (void)Fail("paste ID TEXT");
      std::string t = textAfterId();
      // The clipboard is filled when the step runs, not when the line is read, so several paste
      // lines in one block each paste their own text. A step that fails ends the chain, and the
      // text stays on the clipboard afterwards.
      act = [=](svy::UserHand& h) { return svy::SetClipboardText(t) && h.Focus(id) && h.Key('V', false, true); };
    } else if (verb == "wait-search") {
      // the point selection dialog's search has ended when its pause button is disabled
      long ms = 10000;
      if (args.size() > 1 || (args.size() == 1 && (!ParseNumber(args[0], &ms) || ms < 0)))
        return (void)Fail("wait-search [MILLISECONDS]");
      act = [=](svy::UserHand& h) {
        return h.WaitUntil(
            [&h] {
              const svy::UiDialog d = h.Look();
              // A missing control counts as a search still running, so the wait goes on until the
              // button is there and disabled or the time is up.
              const svy::UiControl* c = d.Find(10096);
              return c && !c->enabled;
            },
            (DWORD)ms);
      };
    } else if (svyhost::IsGridVerb(verb)) {
      std::vector<std::string> cp;
      for (const auto& a : args) cp.push_back(svy::Utf8ToCp932(a));
      std::string usage;
      // Gets the words both as written and in code page 932. An empty function means the arguments
      // do not fit, and usage then holds the message to report.
      act = svyhost::GridAction(verb, args, cp, &usage);
      if (!act) return (void)Fail(usage);
    } else {
      Fail("unknown action '" + verb + "'");
      return;
    }
    if (inBlock) {
      // told at the end with the script's other problems, by its line
      turn_->Do([act](svy::UserHand& h, const svy::UiDialog&) { return act(h); },
                name_ + ":" + std::to_string(line_) + ": " + verb + (rest.empty() ? "" : " " + rest));
      return;
    }
    // a control of a pane's dialog lies deep in the frame: the hand works in its parent
    HWND where = Active();
    // GetDlgItem finds direct children only, so a control nested deeper needs the search for its
    // parent. When that finds nothing, the active window stays and the action is left to be
    // refused there.
    if (id && !::GetDlgItem(where, id))
      if (HWND parent = svyhost::ParentOfControl(where, id)) where = parent;
    svy::UserHand hand(where, [this] { Pump(); });
    if (!act(hand)) Fail(what + " was refused (no such control, or hidden or disabled)");
    else if (verb == "close") CleanModeless();
  }

  void Resources(const std::string& rest) {
    std::string folder = rest.empty() ? svy::DefaultResourceFolder() : TextArg(rest);
    std::string err;
    // read again into the module's own handle, which the chain already has
    HINSTANCE h = svy::LoadResourceModule(SVYHOST_MODULE_LIBRARY, folder, &err);
    if (!h) return (void)Fail(err);
    svy::ResourceSet* rs = svy::ModuleResources(h);
    out_ << "resources: " << rs->dialogs.size() << " dialogs, " << rs->strings.size() << " strings, "
         << rs->menus.size() << " menus, " << rs->toolBars.size() << " tool bars\n";
  }

  void Modal(const std::vector<std::string>& args) {
    int id;
    if (args.size() != 1 || !ParseId(args[0], &id)) return (void)Fail("modal ID");
    CScriptDialog dlg((UINT)id, &frame_);
    for (const auto& [ctl, text] : helpTexts_) dlg.AddCtxHelp((UINT)ctl, text.c_str());
    // The help texts serve one dialog: they are added before DoModal, while it can still use them,
    // and cleared so that the next modal line starts with none.
    helpTexts_.clear();
    INT_PTR r = dlg.DoModal();
    Pump();
    out_ << "dialog " << id << ": " << (r == IDOK ? "IDOK" : r == IDCANCEL ? "IDCANCEL" : std::to_string(r)) << "\n";
    // DoModal gives -1 when the dialog could not be created. Any other result, IDCANCEL included,
    // is a normal end and does not fail the script.
    if (r == -1) {
      Fail("dialog " + std::to_string(id) + " could not be made");
      return;
    }
    // Works from the copy taken in OnOK, as the window no longer exists.
    for (const svy::UiControl& c : dlg.last.controls) {
      switch (c.kind) {
        case svy::ControlKind::Edit: out_ << "  " << c.id << " \"" << U(c.text) << "\"\n"; break;
        case svy::ControlKind::CheckBox:
        case svy::ControlKind::RadioButton:
          out_ << "  " << c.id << " " << (c.check ? "checked" : "unchecked") << "\n";
          break;
        case svy::ControlKind::ComboBox:
        case svy::ControlKind::ListBox:
          // curSel is negative when nothing is selected; the item's text is then left out rather
          // than looked up.
          out_ << "  " << c.id << " item " << c.curSel << (c.curSel >= 0 ? " \"" + U(c.items[c.curSel]) + "\"" : "")
               << "\n";
          break;
        case svy::ControlKind::ListView:
          out_ << "  " << c.id << " rows " << c.rows.size() << " selected " << c.curSel << "\n";
          for (const auto& row : c.rows) {
            out_ << "   ";
            for (const auto& cell : row) out_ << " \"" << U(cell) << "\"";
            out_ << "\n";
          }
          break;
        default:
          // Kinds without a case of their own show up only if they carry rows, a state or lines; a
          // plain label or button adds nothing to the report.
          if (!c.rows.empty() || !c.state.empty()) out_ << svyhost::PrintRows(c, &U);
          for (const auto& l : c.lines) out_ << "  " << c.id << " " << U(l) << "\n";
          break;
      }
    }
  }

  // The controls of a dialog that show more than a text: trees, tabs, bars, positions.
  void ShowControls(const svy::UiDialog& d) {
    for (const svy::UiControl& c : d.controls) {
      if (c.kind == svy::ControlKind::ListView) {
        out_ << "  " << c.id << " rows " << c.rows.size() << " selected " << c.curSel << "\n";
        for (const auto& row : c.rows) {
          out_ << "   ";
          for (const auto& cell : row) out_ << " \"" << U(cell) << "\"";
          out_ << "\n";
        }
      }
      for (const auto& l : c.lines) out_ << "  " << c.id << " " << U(l) << "\n";
    }
    // The tip is not one of the dialog's controls, so it is asked for separately; nothing is
    // printed when its text is empty.
    std::string tip = svy::ShownToolTip();
    if (!tip.empty()) out_ << "  tip \"" << U(tip) << "\"\n";
  }

  void Modeless(const std::vector<std::string>& args) {
    int id;
    if (args.size() != 1 || !ParseId(args[0], &id)) return (void)Fail("modeless ID");
    auto d = std::make_unique<CDialog>();
    if (!d->Create((UINT)id, &frame_)) return (void)Fail("dialog " + std::to_string(id) + " could not be made");
    d->ShowWindow(SW_SHOW);
    Pump();
    // The C++ object has to outlive this call, because the open window keeps working through it.
    // When Create fails, the object is freed on return instead and never gets into the list.
    modeless_.push_back(std::move(d));
  }

  // CDialog's own handling of close ends a modeless dialog by hiding its window, so hidden ones
  // are destroyed here. The pump comes first so that a close still in the queue has taken effect.
  // The objects stay in modeless_ and are passed over once m_hWnd is null.
  void CleanModeless() {
    Pump();
    for (auto& d : modeless_)
      if (d->m_hWnd && !d->IsWindowVisible()) d->DestroyWindow();
  }

  void Show() {
    auto log = svy::ShownLog();
    // shown_ lives as long as the runner, so an entry is printed once: if the first show prints
    // three entries, the next one starts at the fourth.
    for (; shown_ < log.size(); ++shown_) {
      const svy::UiShown& s = log[shown_];
      out_ << KindName(s.kind);
      if (s.kind == svy::UiShown::Dialog) out_ << " " << s.type;
      // For a colour dialog, type is printed as a colour in 0xBBGGRR form, whereas for a dialog it
      // is printed as a plain number.
      if (s.kind == svy::UiShown::ColorDialog) {
        char hex[16];
        std::snprintf(hex, sizeof hex, " 0x%06X", (unsigned)s.type);
        out_ << hex;
      }
      if (s.kind == svy::UiShown::PopupMenu) {
        // A menu's result comes before its items, and the caption, text and button output below is
        // skipped.
        out_ << " -> " << s.result << "\n";
        MenuTree(s.menu, 1);
        continue;
      }
      if (!s.caption.empty()) out_ << " [" << U(s.caption) << "]";
      if (!s.text.empty()) out_ << " \"" << U(s.text) << "\"";
      if (!s.buttons.empty()) {
        out_ << " (";
        for (size_t i = 0; i < s.buttons.size(); ++i) out_ << (i ? " | " : "") << U(s.buttons[i]);
        out_ << ")";
      }
      out_ << " -> " << s.result << "\n";
    }
  }

  // A menu's items, a sub-menu's under its item; "-" a separator, then the marks.
  void MenuTree(const std::vector<svy::UiMenuItem>& items, int depth) {
    for (const auto& it : items) {
      out_ << std::string(depth * 2, ' ');
      if (it.separator) {
        out_ << "-\n";
        continue;
      }
      // An item that opens a sub-menu is printed without an ID; its children follow two blanks
      // deeper. For an item without children the recursive call gets an empty list and prints
      // nothing, which ends the recursion.
      if (it.children.empty()) out_ << it.id << " ";
      out_ << "\"" << U(it.text) << "\"" << (it.checked ? " checked" : "") << (it.grayed ? " grey" : "") << "\n";
      MenuTree(it.children, depth + 1);
    }
  }

  // Prints a window and then its children, two blanks deeper per level. Hidden and disabled
  // windows are listed too, with a mark, so a control that refuses an action can be found here.
  void WindowTree(HWND h, int depth) {
    svy::UiControl c = svy::LookAtControl(h);
    out_ << std::string(depth * 2, ' ') << c.className << " " << c.id << " \"" << U(c.text) << "\""
         << (c.visible ? "" : " hidden") << (c.enabled ? "" : " disabled") << "\n";
    for (HWND ch : svy::ChildrenOf(h)) WindowTree(ch, depth + 1);
  }
  void Windows() {
    for (HWND t : svy::TopLevelWindows()) WindowTree(t, 0);
  }

  std::ostream& out_;
  std::string name_;
  // Number of the line being done, counted from 1; 0 until the first line is read.
  int line_ = 0;
  bool failed_ = false;
  CHostFrame frame_;
  HostScript host_;
  svy::ScriptedResponder user_;
  // Null outside a dialog block. It refers to a turn inside user_ and is not owned here.
  svy::ScriptedResponder::Turn* turn_ = nullptr;
  std::vector<std::unique_ptr<CDialog>> modeless_;
  std::vector<std::pair<int, std::string>> helpTexts_;  // for the next modal dialog
  size_t shown_ = 0;
};

}  // namespace

// name is just the prefix of messages, so a script held in memory can be run under any label; the
// result is that of Run.
int RunScriptText(const std::string& text, const std::string& name, std::ostream& out) {
  Runner r(out, name);
  return r.Run(text);
}

// Reads the whole file before the first line runs and uses the path as the name in messages. An
// unreadable file gives 2, the same code as a frame window that cannot be made. An empty file is a
// script without lines and gives 0.
int RunScript(const std::string& path, std::ostream& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    out << path << ": cannot be read\n";
    return 2;
  }
  std::ostringstream ss;
  ss << f.rdbuf();
  return RunScriptText(ss.str(), path, out);
}

}  // namespace svyhost
