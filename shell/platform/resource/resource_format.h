// Menus and dialog templates, kept as plain text resources.
//
// Each resource is one file under resources/, named NAME.menu or NAME.dialog;
// NAME is what LoadMenuA and DialogBoxParamA load it by. Every file of those
// two kinds is embedded into the program at build time. Line by line: "#"
// starts a comment that runs to the end of the line, blank lines are skipped,
// words are separated by blanks, texts stand in double quotes (inside them,
// write \" for a quote and \\ for a backslash).
//
// A menu bar lists its entries in order, one a line:
//
//   item "TryE" 141            a command and its id (0 to 65535)
//   separator                  a dividing line (inside a pop-up)
//   popup "&Help"              a pop-up: its entries follow, up to the
//     item "Contents" 162      matching "end"; pop-ups may nest
//   end
//
// A dialog template gives its frame, then one line per control in template
// order. Positions and sizes are in dialog units; the position is relative to
// the owner's client area, the size is that of the dialog's client area.
//
//   caption "Try Energy"
//   at 310,90
//   size 190x112
//   font 8 "Greek Arial"       point size and face (optional)
//   style popup caption sysmenu modalframe
//   # kind            id   text               at       size     flags
//   groupbox          -1   "Energy Settings"  7,3      180x56
//   rtext             80   "0"                46,16    32x8
//   hscrollbar        70                      82,16    97x10
//   groupbox          -1   "Wells Selection"  7,85     114x23   group
//   autoradiobutton   411  "1"                11,94    20x10
//   defpushbutton     700  "Finish"           139,92   35x14
//
// "at" and "size" are required, the other frame lines optional, each at most
// once, before the first control. Style words: popup, caption, sysmenu (the
// dialog has a close box), modalframe. Control kinds: pushbutton,
// defpushbutton (the button that Enter presses; at most one), autoradiobutton,
// autocheckbox, groupbox, ltext, rtext, ctext (static texts aligned left,
// right, centred) and hscrollbar. Id -1 means none; the text may be left out
// (an empty text). Flags after the size: group (the control starts a group,
// which runs to the control before the next one flagged so; automatic radio
// buttons clear the others of their group) and disabled.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The result of a parse: the value, or an error naming the line ("line 3: ...").
template <class T>
struct Parsed {
  std::optional<T> value;
  std::string error;
};

struct MenuEntry {
  enum class Kind { command, separator, popup };
  Kind kind = Kind::command;
  std::string text;
  int id = 0;                       // commands only
  std::vector<MenuEntry> children;  // pop-ups only
};

struct MenuTemplate {
  std::vector<MenuEntry> entries;
};

enum class ControlKind {
  pushbutton,
  defpushbutton,
  autoradiobutton,
  autocheckbox,
  groupbox,
  ltext,
  rtext,
  ctext,
  hscrollbar,
};

// The word that names the kind in a template (and in the window state).
const char* control_kind_name(ControlKind kind);

struct ControlTemplate {
  ControlKind kind = ControlKind::ltext;
  int id = -1;
  std::string text;
  int x = 0, y = 0, w = 0, h = 0;  // dialog units
  bool group = false;
  bool disabled = false;
};

struct DialogTemplate {
  std::string caption;
  int x = 0, y = 0, w = 0, h = 0;  // dialog units
  int font_size = 8;
  std::string font_face;            // empty: the platform's own dialog font
  std::vector<std::string> styles;  // in the order written
  std::vector<ControlTemplate> controls;
  bool has_style(const std::string& word) const;
};

Parsed<MenuTemplate> parse_menu(const std::string& text);
Parsed<DialogTemplate> parse_dialog(const std::string& text);

}  // namespace platform
