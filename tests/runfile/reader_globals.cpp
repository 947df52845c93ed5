#include "tests/runfile/reader_globals.h"

#include <cstring>

#include "graph/graphtable.h"
#include "model/wellmodel.h"

void reset_reader_globals() {
  wm = WellModel{};
  // Byte for byte, so that whole records may be compared with zero.
  std::memset(grdef, 0, sizeof grdef);
  std::memset(clrstd, 0, sizeof clrstd);
  std::memset(hpen, 0, sizeof hpen);
  std::memset(hfontga, 0, sizeof hfontga);
  nclr = 0;
}
