// The readings' hook: after each message a window procedure has handled, a
// message of one of the views' dialogs is read by that view's readings. The
// readings are published when a display is about to show them, if anything
// was read or done since they last were: once for what the user sees, not
// once for each of the messages that led there.
#include <cstring>

#include "model/wellmodel.h"
#include "readings/explorations.h"
#include "readings/fan_chart.h"
#include "readings/readings.h"
#include "readings/view_readings.h"
#include "shell/platform/readings.h"

namespace {

const ViewReadings* const kViews[] = {&kTryEnergyReadings, &kShowPsiReadings, &kShowBandsReadings};

HHOOK hook = 0;
const ViewReadings* current = nullptr;  // the view opened last
bool open = false;                      // and its dialog still exists
bool observed = false;                  // any message yet
bool changed = false;                   // since the readings were last published
bool tracking = false;                  // a bar's thumb is being dragged in the view

char caption[64];  // the caption of its dialog, as it was opened

const ViewReadings* view_of(HWND window) {
  const char* dialog = GetDialogTemplateName(window);
  for (const ViewReadings* v : kViews)
    if (std::strcmp(dialog, v->dialog) == 0) return v;
  return nullptr;
}

// The units and the model's constants, the view's readings and the fan
// chart of its number of wells, then the explorations (held while a thumb
// is dragged); the channel keeps the parts that stay.
void publish() {
  if (!changed) return;
  changed = false;
  static const std::string units = Json{{"energy", "eV"}, {"length", "nm"}}.dump();
  PublishReadings("units", units.c_str());
  const Json constants = {
      {"barrier_height", kBarrierV}, {"well_width", kWellWidth}, {"efac", wm.efac}};
  PublishReadings("constants", constants.dump().c_str());
  if (!current) {
    PublishReadings("view", "null");
    PublishReadings("fan", "null");
    publish_explorations(nullptr, false);
    return;
  }
  Json view;
  view["kind"] = current->kind;
  view["caption"] = caption;
  view["open"] = open;
  Json members = current->readings();
  for (auto& [key, value] : members.items()) view[key] = std::move(value);
  const int itype = view["itype"];
  PublishReadings("view", view.dump().c_str());
  PublishReadings("fan", itype >= 0 ? fan_chart(itype).c_str() : "null");
  publish_explorations(view, tracking);
}

void observe(const CWPRETSTRUCT& m) {
  const ViewReadings* v = view_of(m.hwnd);
  if (m.message == WM_INITDIALOG && v) {
    current = v;
    open = true;
    GetWindowTextA(m.hwnd, caption, sizeof caption);
  }
  if (v && v == current) {
    if (m.message == WM_DESTROY)
      open = false;
    else
      v->after(m.hwnd, m);
    if (m.message == WM_HSCROLL || m.message == WM_COMMAND || m.message == WM_INITDIALOG)
      tracking = m.message == WM_HSCROLL && LOWORD(m.wParam) == SB_THUMBTRACK;
    changed = true;
  } else if (!observed) {
    changed = true;  // the first message comes once the run file is read
  }
  observed = true;
}

// The readings' own calls (a control's check state) are not observed.
LRESULT after_message(int code, WPARAM wparam, LPARAM lparam) {
  static bool busy = false;
  if (code == HC_ACTION && !busy) {
    busy = true;
    observe(*reinterpret_cast<const CWPRETSTRUCT*>(lparam));
    busy = false;
  }
  return CallNextHookEx(hook, code, wparam, lparam);
}

int take_command(const char* command) {
  if (!current) return 0;
  if (!(current->command && current->command(command)) &&
      !explorations_command(current->kind, command))
    return 0;
  changed = true;
  return 1;
}

}  // namespace

void readings_install() {
  hook = SetWindowsHookExA(WH_CALLWNDPROCRET, after_message, 0, 0);
  SetReadingsPublisher(publish);
  SetReadingsProc(take_command);
}
