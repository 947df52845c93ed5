// The tour of every view (view_tour.script): a headless script that opens
// each view from the menu, moves its bars a little, presses its buttons,
// closes it, and ends with Quit.
#pragma once

#include <string>

namespace twtest {

std::string view_tour_script();

}  // namespace twtest
