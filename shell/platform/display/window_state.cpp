// The window system's state as JSON, for displays and tests.
#include "shell/platform/display/window_state.h"

#include "shell/platform/display/window_system.h"
#include "shell/platform/window/window_table.h"

namespace platform {

namespace {

// The state is made anew at every publish of a drag: its objects are
// filled member by member, which copies nothing, rather than from
// initializer lists, which copy every value once more.
nlohmann::json rect(const Window& w) {
  nlohmann::json r;
  r["x"] = w.x;
  r["y"] = w.y;
  r["w"] = w.w;
  r["h"] = w.h;
  return r;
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
  nlohmann::json j;
  j["handle"] = w.handle;
  j["kind"] = control_kind_name(c.kind);
  j["id"] = c.id;
  j["text"] = w.title;
  j["rect"] = rect(w);
  j["enabled"] = w.enabled;
  j["group"] = c.group;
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
  nlohmann::json j;
  j["handle"] = w.handle;
  j["template"] = d.template_name;
  j["caption"] = w.title;
  j["owner"] = w.owner;
  j["rect"] = rect(w);
  j["font"]["size"] = d.frame.font_size;
  j["font"]["face"] = d.frame.font_face;
  j["close_box"] = d.frame.has_style("sysmenu");
  j["focus"] = focus ? nlohmann::json(focus->control->id) : nlohmann::json();
  j["controls"] = std::move(controls);
  return j;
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
    nlohmann::json& j = windows.emplace_back();
    j["handle"] = handle;
    j["class"] = w->class_name;
    j["title"] = w->title;
    j["style"] = style_words(*w);
    j["visible"] = w->visible;
    j["enabled"] = w->enabled;
    j["owner"] = w->owner;
    j["rect"] = rect(*w);
  }
  nlohmann::json state;
  state["windows"] = std::move(windows);
  state["menu"] = nullptr;
  state["dialog"] = nullptr;
  state["message_box"] = nullptr;
  if (const Window* m = find_window(main_window()); m && ws.menus.count(m->menu))
    state["menu"] = {{"handle", m->menu}, {"entries", menu_entries(ws.menus.at(m->menu).entries)}};
  if (const Window* d = find_window(active_dialog())) state["dialog"] = dialog_state(*d);
  if (ws.message_box)
    state["message_box"] = {{"caption", ws.message_box->first}, {"text", ws.message_box->second}};
  return state;
}

}  // namespace platform
