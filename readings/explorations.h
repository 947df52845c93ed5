// The explorations beside the views, published after the view's own parts:
// "probability" (Show psi and energy: the states drawn), "tunnel" (Show psi
// and energy: its row and band; Show energy bands: six wells, the lower band
// unless the panel asks for the upper), "crystal" (every view with a row)
// and "crystal_fan". Each is solved again only when what it depends on
// changed, beside the views, with the model set aside; while a bar's thumb
// is dragged they stay as they were, so that a drag step costs the picture
// nothing more, and follow the view once it is let go.
#pragma once

#include "readings/levels.h"

// view: the view part's object as published, null when no view was opened;
// tracking: the view's last scroll notification is a thumb's drag.
void publish_explorations(const Json& view, bool tracking);
// The panel's "tunnel-band-1" and "tunnel-band-2" in Show energy bands
// (kind "show-bands"): nonzero when taken.
int explorations_command(const char* kind, const char* command);
