// The readings: the numbers of what the views show, published beside the
// picture through the platform's readings channel. The views are observed,
// never changed: after each message a view's dialog procedure has handled,
// the model state and the dialog's controls are read; whatever the readings
// solve besides is solved with the model state set aside and the trace log
// silent, so that the views, the log and the picture stay exactly as they are.
#pragma once

// Installs the readings' hook and takes the readings commands ("check",
// "clear-log"). Called once, before vekmn.
void readings_install();
