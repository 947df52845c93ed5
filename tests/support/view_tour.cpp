#include "tests/support/view_tour.h"

#include "tests/support/scratch.h"

namespace twtest {

std::string view_tour_script() {
  return read_file(TUNWEL_VIEW_TOUR);
}

}  // namespace twtest
