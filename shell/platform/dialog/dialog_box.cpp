// Modal dialogs built from their templates: a nested message loop that runs
// until EndDialog, with the owner disabled meanwhile.
#include <cstdio>

#include "shell/platform/dialog/control_group.h"
#include "shell/platform/resource/resources.h"
#include "shell/platform/window/window_table.h"

namespace platform {

namespace {

// Places a window at a rectangle given in dialog units, converted to pixels
// with the dialog font's base units, 6 x 14 pixels.
void place(Window& w, int x, int y, int width, int height) {
  w.x = x * 6 / 4;
  w.y = y * 14 / 8;
  w.w = width * 6 / 4;
  w.h = height * 14 / 8;
}

const char* control_class(ControlKind kind) {
  if (is_button(kind) || kind == ControlKind::groupbox) return "button";
  return kind == ControlKind::hscrollbar ? "scrollbar" : "static";
}

bool can_take_focus(const Window& c) {
  return c.enabled && (is_button(c.control->kind) || c.control->kind == ControlKind::hscrollbar);
}

HWND create_dialog(const std::string& name, DialogTemplate frame, HWND owner, DLGPROC proc) {
  Window d;
  d.class_name = "dialog";
  d.title = frame.caption;
  if (frame.has_style("popup")) d.style |= WS_POPUP;
  if (frame.has_style("caption")) d.style |= WS_CAPTION;
  if (frame.has_style("sysmenu")) d.style |= WS_SYSMENU;
  d.visible = true;
  place(d, frame.x, frame.y, frame.w, frame.h);
  d.owner = owner;
  d.proc = dialog_window_proc;
  d.dialog.emplace();
  d.dialog->template_name = name;
  d.dialog->proc = proc;
  std::vector<ControlTemplate> controls = std::move(frame.controls);
  frame.controls.clear();
  d.dialog->frame = std::move(frame);
  HWND dialog = add_window(std::move(d)).handle;

  std::vector<HWND> handles;
  for (const ControlTemplate& t : controls) {
    Window c;
    c.class_name = control_class(t.kind);
    c.title = t.text;
    c.visible = true;
    c.enabled = !t.disabled;
    place(c, t.x, t.y, t.w, t.h);
    c.owner = dialog;
    c.proc = control_window_proc;
    c.control = ControlData{t.kind, t.id, t.group};
    handles.push_back(add_window(std::move(c)).handle);
  }
  Window& made = *find_window(dialog);
  note_window_change(made);
  DialogData& data = *made.dialog;
  data.controls = std::move(handles);
  for (HWND h : data.controls)
    if (can_take_focus(*find_window(h))) {
      data.focus = h;
      break;
    }
  return dialog;
}

void send_command(HWND dialog, int id) {
  Window* c = find_control(dialog, id);
  send_message(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), c ? c->handle : 0);
}

// Tab moves the focus to the next control that takes it, in template order,
// Shift+Tab to the one before.
void focus_next(HWND dialog, bool backwards) {
  Window& w = *find_window(dialog);
  DialogData& d = *w.dialog;
  const auto& cs = d.controls;
  const std::size_t n = cs.size();
  std::size_t start = backwards ? n - 1 : 0;  // beside the focused control, or from an end
  for (std::size_t i = 0; i < n; ++i)
    if (cs[i] == d.focus) start = backwards ? i + n - 1 : i + 1;
  for (std::size_t step = 0; step < n; ++step) {
    HWND h = cs[(backwards ? start + n - step : start + step) % n];
    if (can_take_focus(*find_window(h))) {
      d.focus = h;
      note_window_change(w);
      return;
    }
  }
}

// The arrows move the focus to the next (right, down) or the previous (left,
// up) control of the focused one's group that takes it, wrapping within the
// group; an automatic radio button that gets the focus so is clicked, which
// checks it. A scroll bar takes the arrows as its own keys: a display sends
// them as scroll notifications.
void move_in_group(HWND dialog, bool backwards) {
  Window& w = *find_window(dialog);
  DialogData& d = *w.dialog;
  Window* focused = find_window(d.focus);
  if (!focused || focused->control->kind == ControlKind::hscrollbar) return;
  const ControlGroup g = group_of(d, d.focus);
  const std::size_t n = g.end - g.first;
  std::size_t at = g.first;
  while (d.controls[at] != d.focus) ++at;
  for (std::size_t step = 1; step < n; ++step) {
    const std::size_t offset = at - g.first + (backwards ? n - step : step);
    Window& c = *find_window(d.controls[g.first + offset % n]);
    if (!can_take_focus(c)) continue;
    d.focus = c.handle;
    note_window_change(w);
    if (c.control->kind == ControlKind::autoradiobutton) send_message(c.handle, BM_CLICK, 0, 0);
    return;
  }
}

bool is_push_button(ControlKind k) {
  return k == ControlKind::pushbutton || k == ControlKind::defpushbutton;
}

// Enter presses the focused push button, which is the default while it has
// the focus; otherwise the default push button (or sends OK when the
// template has none). Escape sends cancel, Tab moves the focus, the arrows
// move it within a group. True when the message was such a key for this
// dialog or one of its controls.
bool dialog_key(HWND dialog, const MSG& m) {
  if (m.message != WM_KEYDOWN) return false;
  Window* target = find_window(m.hwnd);
  if (!target || (m.hwnd != dialog && target->owner != dialog)) return false;
  const DialogData& d = *find_window(dialog)->dialog;
  if (m.wParam == VK_RETURN) {
    const Window* focused = find_window(d.focus);
    if (focused && is_push_button(focused->control->kind)) {
      if (focused->enabled) send_command(dialog, focused->control->id);
      return true;
    }
    for (HWND h : d.controls) {
      Window* c = find_window(h);
      if (c->control->kind == ControlKind::defpushbutton) {
        if (c->enabled) send_command(dialog, c->control->id);
        return true;
      }
    }
    send_command(dialog, IDOK);
  } else if (m.wParam == VK_ESCAPE) {
    send_command(dialog, IDCANCEL);
  } else if (m.wParam == VK_TAB) {
    focus_next(dialog, m.lParam & kShiftHeld);
  } else if (m.wParam == VK_LEFT || m.wParam == VK_UP || m.wParam == VK_RIGHT ||
             m.wParam == VK_DOWN) {
    move_in_group(dialog, m.wParam == VK_LEFT || m.wParam == VK_UP);
  } else {
    return false;
  }
  return true;
}

bool running(HWND dialog) {
  Window* d = find_window(dialog);
  return d && !d->dialog->ended;
}

}  // namespace

// The dialog procedure first; what it leaves (FALSE) gets the default dialog
// handling: closing sends cancel.
LRESULT dialog_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = find_window(window);
  if (!w || !w->dialog) return FALSE;
  DLGPROC proc = w->dialog->proc;
  if (proc && proc(window, message, wparam, lparam)) return TRUE;
  if (message == WM_CLOSE) send_command(window, IDCANCEL);
  return FALSE;
}

}  // namespace platform

using namespace platform;

// -1 when the template is missing or broken (what is wrong goes to standard
// error) or the owner does not exist. A quit request that arrives while the
// dialog runs ends it with 0 and is passed on to the enclosing loop.
INT_PTR DialogBoxParamA(HINSTANCE, const char* template_name, HWND owner, DLGPROC procedure,
                        LPARAM init_param) {
  if (!is_resource_name(template_name)) return -1;
  const std::string* text = find_resource(template_name);
  if (!text || (owner != 0 && !find_window(owner))) return -1;
  auto frame = parse_dialog(*text);
  if (!frame.value) {
    std::fprintf(stderr, "dialog %s: %s\n", template_name, frame.error.c_str());
    return -1;
  }
  HWND dialog = create_dialog(template_name, std::move(*frame.value), owner, procedure);
  window_system().dialogs.push_back(dialog);
  Window* o = find_window(owner);
  const bool owner_was_enabled = o && o->enabled;
  if (owner_was_enabled) {
    o->enabled = false;
    note_window_change(*o);
  }

  send_message(dialog, WM_INITDIALOG, static_cast<WPARAM>(find_window(dialog)->dialog->focus),
               init_param);
  while (running(dialog)) {
    MSG m;
    if (!GetMessageA(&m, 0, 0, 0)) {
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (!dialog_key(dialog, m)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }

  Window* d = find_window(dialog);
  INT_PTR result = d && d->dialog->ended ? d->dialog->result : 0;
  if (owner_was_enabled && (o = find_window(owner))) {
    o->enabled = true;
    note_window_change(*o);
  }
  DestroyWindow(dialog);
  return result;
}

// The dialog ends after the message being handled; it is hidden at once.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  Window* d = find_window(dialog);
  if (!d || !d->dialog || d->dialog->ended) return FALSE;
  d->dialog->ended = true;
  d->dialog->result = result;
  d->visible = false;
  note_window_change(*d);
  return TRUE;
}
