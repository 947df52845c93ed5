/*
 * Answers FALSE so that the platform applies its own default handling.
 */
#include "views/twlpass.h"

#include "model/wellmodel.h"
#include "shell/tracelog.h"

INT_PTR twlpass() {
  if (wm.kprlv > 10) tprintf(fpout, "vekd00: after switch message \n");
  return FALSE;
}
