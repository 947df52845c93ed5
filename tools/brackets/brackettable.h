// The run file's bracket tables, generated from the physics and checked for
// every width the width bar can reach.
#pragma once

#include <cstdio>

// Fills elb and eub of wm for the widths xwid0 + i*xwidint (i < nint, which
// must be set in wm) with brackets midway between each asked-for state's
// level and its neighbours of the same parity; every other slot is 0. Values
// are rounded as they are written. Returns false when a level cannot be
// isolated.
bool fillbrackets();

// Checks that at every width-bar position the interpolated bracket of every
// asked-for state holds exactly that state's level, and moves the tabulated
// brackets where it does not until it does. Returns false, with a line on
// err, when that cannot be reached.
bool fixbrackets(FILE* err);

// Writes the bracket section in the run file's order and layout.
void writebrackets(FILE* out);
