// The window system's state as JSON, for displays and tests.
#include "shell/platform/display/window_state.h"

#include "shell/platform/display/window_system.h"
#include "shell/platform/window/window_table.h"

namespace platform {

namespace {

nlohmann::json rect(const Window& w) {
  return {{"x", w.x}, {"y", w.y}, {"w", w.w}, {"h", w.h}};
}

nlohmann::json style_words(const Window& w) {
  if (w.dialog) return w.dialog->frame.styles;
  static const std::pair<DWORD, const char*> bits[] = {
      {WS_POPUP, "popup"},
      {WS_VISIBLE, "visible"},
      {WS_CAPTION, "caption"},
      {WS_SYSMENU, "sysmenu"},
      {WS_THICKFRAME, "thickframe"},
      {WS_MINIMIZEBOX, "minimizebox"},
      {WS_MAXIMIZEBOX, "maximizebox"},
      {WS_HSCROLL, "hscroll"},
  };
  nlohmann::json words = nlohmann::json::array();
  for (const auto& [bit, word] : bits)
    if ((w.style & bit) == bit) words.push_back(word);
  return words;
}

nlohmann::json menu_entries(const std::vector<MenuEntry>& entries) {
  nlohmann::json out = nlohmann::json::array();
  for (const MenuEntry& e : entries) {
    if (e.kind == MenuEntry::Kind::command)
      out.push_back({{"kind", "command"}, {"text", e.text}, {"id", e.id}});
    else if (e.kind == MenuEntry::Kind::separator)
      out.push_back({{"kind", "separator"}});
    else
      out.push_back({{"kind", "popup"}, {"text", e.text}, {"entries", menu_entries(e.children)}});
  }
  return out;
}

nlohmann::json control_state(const Window& w) {
  const ControlData& c = *w.control;
  nlohmann::json j = {{"handle", w.handle}, {"kind", control_kind_name(c.kind)},
                      {"id", c.id},         {"text", w.title},
                      {"rect", rect(w)},    {"enabled", w.enabled},
                      {"group", c.group}};
  if (c.kind == ControlKind::autoradiobutton || c.kind == ControlKind::autocheckbox)
    j["checked"] = c.checked;
  if (c.kind == ControlKind::hscrollbar) {
    j["min"] = c.min;
    j["max"] = c.max;
    j["pos"] = c.pos;
  }
  return j;
}

nlohmann::json dialog_state(const Window& w) {
  const DialogData& d = *w.dialog;
  nlohmann::json controls = nlohmann::json::array();
  for (HWND h : d.controls) controls.push_back(control_state(*find_window(h)));
  const Window* focus = find_window(d.focus);
  return {{"handle", w.handle},
          {"template", d.template_name},
          {"caption", w.title},
          {"owner", w.owner},
          {"rect", rect(w)},
          {"font", {{"size", d.frame.font_size}, {"face", d.frame.font_face}}},
          {"close_box", d.frame.has_style("sysmenu")},
          {"focus", focus ? nlohmann::json(focus->control->id) : nlohmann::json()},
          {"controls", controls}};
}

}  // namespace

unsigned long window_state_version() {
  return state_changes();
}

// windows: the top-level windows and dialogs in creation order; menu: the
// main window's; dialog: the innermost running one; message_box: the one
// showing. Absent parts are null.
nlohmann::json window_state() {
  const WindowSystem& ws = window_system();
  nlohmann::json windows = nlohmann::json::array();
  for (const auto& [handle, w] : ws.windows) {
    if (w->control) continue;
    windows.push_back({{"handle", handle},
                       {"class", w->class_name},
                       {"title", w->title},
                       {"style", style_words(*w)},
                       {"visible", w->visible},
                       {"enabled", w->enabled},
                       {"owner", w->owner},
                       {"rect", rect(*w)}});
  }
  nlohmann::json state = {
      {"windows", windows}, {"menu", nullptr}, {"dialog", nullptr}, {"message_box", nullptr}};
  if (const Window* m = find_window(main_window()); m && ws.menus.count(m->menu))
    state["menu"] = {{"handle", m->menu}, {"entries", menu_entries(ws.menus.at(m->menu).entries)}};
  if (const Window* d = find_window(active_dialog())) state["dialog"] = dialog_state(*d);
  if (ws.message_box)
    state["message_box"] = {{"caption", ws.message_box->first}, {"text", ws.message_box->second}};
  return state;
}

}  // namespace platform
