// The graphs of the graph table that the scene painters draw into.
#pragma once

constexpr int kPsiGraph = 10;  // the wave function and its envelopes
constexpr int kPotGraph = 15;  // the potential and the energy lines
