// The base state of a tool bar: its buttons as the user left them (platform/framelib/
// README.md, "A tool bar's buttons"). Decoding takes a block whole or not at all; a
// record that cannot stand on a bar is dropped and the others kept.
#pragma once
#include <string>
#include <vector>

#include "win32/WinTypes.h"

struct ToolBarButtonRec {
  UINT nID = 0;
  UINT nStyle = 0;
  int iImage = -1;
  UINT nFlags = 0;        // TBREC_*
  std::string text;       // CP932
  std::string className;  // the button's run-time class (empty: a plain button)
  struct Item {
    UINT nID = 0;
    UINT nFlags = 0;  // the menu flags; TBREC_ITEM_SEPARATOR for a separator
    std::string text;
    bool operator==(const Item&) const = default;
  };
  std::vector<Item> items;  // the list of a menu button
  bool operator==(const ToolBarButtonRec&) const = default;
};

#define TBREC_VISIBLE 0x1
#define TBREC_TEXT 0x2
#define TBREC_IMAGE 0x4
#define TBREC_USER 0x8
#define TBREC_DROPDOWN 0x10
#define TBREC_ITEM_SEPARATOR 0x80000000u

// Limits of a block: buttons, bytes of a text, bytes of a class name, items of a list.
inline constexpr UINT kToolBarMaxButtons = 1024;
inline constexpr UINT kToolBarMaxText = 1024;
inline constexpr UINT kToolBarMaxClass = 64;
inline constexpr UINT kToolBarMaxItems = 256;

std::string EncodeToolBarButtons(const std::vector<ToolBarButtonRec>& buttons);
// FALSE (out untouched) for a block that is cut short, has a wrong tag, counts beyond
// the limits or bytes left over.
BOOL DecodeToolBarButtons(const std::string& bytes, std::vector<ToolBarButtonRec>& out);
