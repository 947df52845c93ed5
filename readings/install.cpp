// The readings' hook: after each message a window procedure has handled, a
// message of one of the views' dialogs is read by that view's readings, and
// the readings are published.
#include <cstring>

#include "model/wellmodel.h"
#include "readings/fan_chart.h"
#include "readings/readings.h"
#include "readings/view_readings.h"
#include "shell/platform/readings.h"

namespace {

const ViewReadings* const kViews[] = {&kTryEnergyReadings, &kShowPsiReadings, &kShowBandsReadings};

HHOOK hook = 0;
const ViewReadings* current = nullptr;  // the view opened last
bool open = false;                      // and its dialog still exists
bool published = false;

const ViewReadings* view_of(HWND window) {
  char caption[64];
  GetWindowTextA(window, caption, sizeof caption);
  for (const ViewReadings* v : kViews)
    if (std::strcmp(caption, v->caption) == 0) return v;
  return nullptr;
}

// The units and the model's constants, the view's readings and the fan
// chart of its number of wells.
void publish() {
  Json doc = {
      {"units", {{"energy", "eV"}, {"length", "nm"}}},
      {"constants", {{"barrier_height", kBarrierV}, {"well_width", kWellWidth}, {"efac", wm.efac}}},
      {"view", nullptr},
      {"fan", nullptr}};
  if (current) {
    Json view = {{"kind", current->kind}, {"caption", current->caption}, {"open", open}};
    view.update(current->readings());
    const int itype = view["itype"];
    if (itype >= 0) doc["fan"] = fan_chart(itype);
    doc["view"] = std::move(view);
  }
  PublishReadings(doc.dump().c_str());
  published = true;
}

void observe(const CWPRETSTRUCT& m) {
  const ViewReadings* v = view_of(m.hwnd);
  if (m.message == WM_INITDIALOG && v) {
    current = v;
    open = true;
  }
  if (v && v == current) {
    if (m.message == WM_DESTROY)
      open = false;
    else
      v->after(m.hwnd, m);
    publish();
  } else if (!published) {
    publish();  // the first message comes once the run file is read
  }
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
  if (!current || !current->command || !current->command(command)) return 0;
  publish();
  return 1;
}

}  // namespace

void readings_install() {
  hook = SetWindowsHookExA(WH_CALLWNDPROCRET, after_message, 0, 0);
  SetReadingsProc(take_command);
}
