// The fan chart: the levels of one number of wells against the barrier
// width, over the width bar's whole range, as the untraced solver and the
// run file's brackets give them (the values tunwel-levels writes).
#pragma once

#include <string>

#include "readings/levels.h"

constexpr int kFanStep = 10;  // the chart's width-bar positions: 0, 10, ..., 1000

// itype's chart as JSON text: its positions ("pos"), their widths ("xwid")
// and each state the views can ask for (as level_json, with one energy a
// position, to tunwel-levels's 10 decimals). Solved beside the views on
// first use; the run file is read once, so a chart never changes.
const std::string& fan_chart(int itype);
