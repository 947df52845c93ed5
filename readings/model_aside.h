// Solving beside the views: the model state is set aside while the readings
// use the model's routines, and the trace log says nothing meanwhile.
#pragma once

#include <cstdio>

#include "model/wellmodel.h"

// While one lives, the readings may call the model's routines: on creation
// the whole model record is kept and the trace is suppressed by the log's own
// threshold (kprlv 0); the stream is held back too, for the few lines that
// have no threshold (a sampling's "bad xr" or trouble line, which a view's
// own sampling has already written). On destruction the record and the
// stream are as they were.
class ModelAside {
 public:
  ModelAside();
  ~ModelAside();
  ModelAside(const ModelAside&) = delete;
  ModelAside& operator=(const ModelAside&) = delete;

 private:
  FILE* log_;
};
