// Start-up: the trace log, the run file, the window class, the main window
// and the message loop.
#include <string>

#include "graph/grpwindow.h"
#include "runfile/runfile.h"
#include "shell/shell.h"
#include "shell/tell_fault.h"
#include "shell/tracelog.h"

HWND hwnd = 0;
HINSTANCE hinst = 0;
HMENU hmenum = 0;

namespace {

// Tells on standard error why the load failed, at once, before the message
// box waits for its OK: the run file's path and the load's last trace line,
// which is the reader's trouble line, without its line feed.
void vekmnwhy() {
  std::string why = tkept();
  if (!why.empty() && why.back() == '\n') why.pop_back();
  tell_fault(kRunFile, why.c_str());
}

}  // namespace

int vekmn(HINSTANCE instance, HINSTANCE previous, char* /*command_line*/, int show) {
  if (!fpout_open("vek.out")) return -1;

  tkeep(true);
  const int loaded = vekbeg();
  tkeep(false);
  if (loaded < 0) {
    tprintf(fpout, "Error reading run file\n");
    vekmnwhy();
    MessageBoxA(0, "Error reading run file! This program will quit.", "TUNWEL Error",
                MB_ICONERROR | MB_OK);
    fpout_close();
    return 1;
  }
  // From here on every trace line reaches the file as it is written.
  fpout_unbuffer();
  tprintf(fpout, "vekmn starting fpout\n");

  hinst = instance;
  if (!previous) {
    WNDCLASSA wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = vekwndpr;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(0, IDI_APPLICATION);
    wc.hCursor = LoadCursorA(0, IDC_ARROW);
    wc.hbrBackground = GetStockObject(BLACK_BRUSH);
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = "twl";
    // Without a class there can be no window to take messages.
    if (RegisterClassA(&wc) == 0) {
      tprintf(fpout, "vekmn: trouble registering window class\n");
      fpout_close();
      return -1;
    }
  }
  tprintf(fpout, "vekmn after register class\n");

  hwnd = CreateWindowExA(0, "twl", "vek-TESTS", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_HSCROLL, 0, 0,
                         1024, 768, 0, 0, instance, nullptr);
  if (hwnd == 0) {
    tprintf(fpout, "vekmn: trouble creating main window\n");
    fpout_close();
    return -1;
  }
  tprintf(fpout, "vekmn after create window\n");

  ShowWindow(hwnd, show);
  UpdateWindow(hwnd);
  tprintf(fpout, "vekmn after update window\n");

  MSG msg{};
  while (GetMessageA(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
