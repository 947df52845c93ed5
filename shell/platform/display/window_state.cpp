// The window system's state as JSON, for displays and tests.
#include "shell/platform/display/window_state.h"

#include "shell/platform/display/window_system.h"
#include "shell/platform/window/window_table.h"

namespace platform {

namespace {

// The parts that changed are made anew at publishes of a drag: their
// objects are filled member by member, which copies nothing, rather than
// from initializer lists, which copy every value once more.
nlohmann::json rect(const Window& w) {
  nlohmann::json r;
  r["x"] = w.x;
  r["y"] = w.y;
  r["w"] = w.w;
  r["h"] = w.h;
  return r;
}

// A dialog answers with the style words kept in its frame, and its style bits are not looked at;
// any other window has its bits turned into words in the order of the table.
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
  // Made as an array from the start, so that a window with none of these styles gives [] and not
  // null.
  nlohmann::json words = nlohmann::json::array();
  // The whole mask is compared because WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME: a window
  // with a border alone must not be called "caption".
  for (const auto& [bit, word] : bits)
    if ((w.style & bit) == bit) words.push_back(word);
  return words;
}

// Calls itself for each popup, so the JSON nests as deep as the menu does; a popup without entries
// gets an empty array.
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

// The window must have control data, which is dereferenced unchecked. "checked" and the scroll
// range are left out for kinds that have none, so a reader must not expect these keys.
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

nlohmann::json window_entry(const Window& w) {
  nlohmann::json j;
  j["handle"] = w.handle;
  j["class"] = w.class_name;
  j["title"] = w.title;
  j["style"] = style_words(w);
  j["visible"] = w.visible;
  j["enabled"] = w.enabled;
  j["owner"] = w.owner;
  j["rect"] = rect(w);
  return j;
}

}  // namespace

// Calls `build` only for a new handle or a changed stamp. With stamp 7 kept at publish 4, publish
// 5 with stamp 7 returns the same part and merely marks it 5. The reference points into the map
// and holds until the entry is erased.
template <class Build>
const StatePart& WindowStateParts::kept(std::map<HWND, Kept>& parts, HWND handle,
                                        unsigned long stamp, Build build) {
  Kept& k = parts[handle];
  if (!k.part || k.stamp != stamp) k = Kept{stamp, whole_part(build())};
  // Set after the assignment above, which replaces the whole entry, and also for a reused part:
  // the sweep at the end of make() drops whatever lacks the current number.
  k.made = makes_;
  return k.part;
}

// The members but the controls follow the dialog's stamp; the whole part is
// made again when a control's part changed.
StatePart WindowStateParts::dialog_part(HWND handle) {
  const Window& w = *find_window(handle);
  const DialogData& d = *w.dialog;
  // The handle is compared too, since another dialog may bear the same stamp. Focus is read only
  // here, so a change of focus shows only once the dialog's stamp changes.
  if (dialog_.handle != handle || dialog_.stamp != w.stamp || !dialog_.part) {
    const Window* focus = find_window(d.focus);
    nlohmann::json font;
    font["size"] = d.frame.font_size;
    font["face"] = d.frame.font_face;
    dialog_.head = {
        {"handle", whole_part(w.handle)},
        {"template", whole_part(d.template_name)},
        {"caption", whole_part(w.title)},
        {"owner", whole_part(w.owner)},
        {"rect", whole_part(rect(w))},
        {"font", whole_part(std::move(font))},
        {"close_box", whole_part(d.frame.has_style("sysmenu"))},
        {"focus", whole_part(focus ? nlohmann::json(focus->control->id) : nlohmann::json())},
    };
    dialog_.handle = handle;
    dialog_.stamp = w.stamp;
    // Forces the whole part to be put together again below, even when no control changed.
    dialog_.part.reset();
  }
  std::vector<StatePart> controls;
  controls.reserve(d.controls.size());
  for (HWND h : d.controls) {
    const Window& c = *find_window(h);
    controls.push_back(kept(controls_, h, c.stamp, [&] { return control_state(c); }));
  }
  // Reused parts compare equal, so a changed, added, removed or reordered control is noticed. If
  // one of three controls changed, one part is built, two are reused, and so is the head.
  if (!dialog_.part || controls != dialog_.controls) {
    // A copy, because the head must stay without "controls" for the next publish.
    Members members = dialog_.head;
    members.emplace_back("controls", array_part(controls));
    dialog_.controls = std::move(controls);
    dialog_.part = object_part(std::move(members));
  }
  return dialog_.part;
}

// The handle must be in the menu table, as at() throws otherwise; make() checks this first.
StatePart WindowStateParts::menu_part(HMENU handle) {
  const LoadedMenu& m = window_system().menus.at(handle);
  if (menu_.handle != handle || menu_.stamp != m.stamp || !menu_.part) {
    nlohmann::json j;
    j["handle"] = handle;
    j["entries"] = menu_entries(m.menu.entries);
    menu_ = {handle, m.stamp, whole_part(std::move(j))};
  }
  return menu_.part;
}

// windows: the top-level windows and dialogs in creation order; menu: the
// main window's; dialog: the innermost running one; message_box: the one
// showing. Absent parts are null.
StatePart WindowStateParts::make() {
  // Counted up before any part is asked for, so that kept() marks with this publish's number. When
  // a dialog closes, its controls are not visited, keep the older number and are swept out below.
  ++makes_;
  const WindowSystem& ws = window_system();
  std::vector<StatePart> windows;
  for (const auto& entry : ws.windows) {
    const Window& w = *entry.second;
    if (!w.control)
      windows.push_back(kept(windows_, w.handle, w.stamp, [&] { return window_entry(w); }));
  }
  StatePart menu, dialog;
  if (const Window* m = find_window(main_window()); m && ws.menus.count(m->menu))
    menu = menu_part(m->menu);
  else
    menu_ = {};
  if (find_window(active_dialog()))
    dialog = dialog_part(active_dialog());
  else
    dialog_ = {};
  // Stays null unless a message box is showing.
  nlohmann::json box;
  if (ws.message_box) {
    box["caption"] = ws.message_box->first;
    box["text"] = ws.message_box->second;
  }
  // What no window holds any more is let go.
  for (auto* parts : {&windows_, &controls_})
    std::erase_if(*parts, [&](const auto& p) { return p.second.made != makes_; });
  return object_part({
      {"windows", array_part(std::move(windows))},
      {"menu", menu ? menu : whole_part(nullptr)},
      {"dialog", dialog ? dialog : whole_part(nullptr)},
      {"message_box", whole_part(std::move(box))},
  });
}

unsigned long window_state_version() {
  return state_changes();
}

// One cache lives across calls, which is what lets unchanged parts be reused; calls must not
// overlap, as make() changes it without a lock.
StatePart window_state_parts() {
  static WindowStateParts parts;
  return parts.make();
}

nlohmann::json window_state() {
  return assemble(*window_state_parts());
}

}  // namespace platform
