// The program's load: the run file with the fonts and pens of its graphs.
#include "runfile/runfile.h"
#include "runfile/vekload.h"

int vekbeg() {
  return vekload(grbegobj);
}
