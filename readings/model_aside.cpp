#include "readings/model_aside.h"

#include "shell/tracelog.h"

namespace {
WellModel kept;  // static: the record holds the bracket tables, some 25 KiB
int depth = 0;
}  // namespace

ModelAside::ModelAside() : log_(fpout) {
  if (depth++ == 0) kept = wm;
  wm.kprlv = 0;
  fpout = nullptr;
}

ModelAside::~ModelAside() {
  if (--depth == 0) wm = kept;
  fpout = log_;
}
