/*
 * Reads the script from the source tree at each call; a missing file gives an empty text.
 */
#include "tests/support/view_tour.h"

#include "tests/support/scratch.h"
#include "tests/support/source_tree.h"

namespace twtest {

std::string view_tour_script() {
  return read_file(source_file("tests/support/view_tour.script"));
}

}  // namespace twtest
