// The seam between the window system and a display. A display never reaches
// into the program: it reads the window system's state and surfaces and feeds
// user actions through user_input.h.
#pragma once

#include <string>

namespace platform {

class Display {
 public:
  virtual ~Display() = default;
  // Called on the program's thread whenever the message queue is empty and
  // the program waits for input: publish what changed, then return once at
  // least one user action has been fed in. false: no input will ever come.
  virtual bool wait_for_input() = 0;
  // Show a message box; return when the user has dismissed it.
  virtual void show_message_box(const std::string& caption, const std::string& text) = 0;
  // The program ends with this status; called once, before the process ends.
  virtual void program_ended(int status) = 0;
};

// The active display (nullptr: none; waiting for input then finds none).
void set_display(Display* display);
Display* current_display();

}  // namespace platform
