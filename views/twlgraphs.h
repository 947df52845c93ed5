// The graphs of the graph table that the views draw into.
#pragma once

constexpr int kTextGraph = 1;   // the Try energy view's line of end value and energy
constexpr int kPsiGraph = 10;   // the wave function and its envelopes
constexpr int kPotGraph = 15;   // the potential and the energy lines
constexpr int kBandGraph = 16;  // the energy bands: the six-well potential and its levels
