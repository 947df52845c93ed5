// The crystal: the infinite row of cells of the same well and barrier (half
// a barrier, the well, half a barrier; d = well + barrier). A Bloch state
// exp(i k d) carries over a cell, so cos(k d) = f(E), half the trace of the
// one-cell transfer matrix, which the model's matrices give for one cell
// (the row of one well between half barriers). Allowed bands are where
// |f| <= 1, their edges where |f| = 1, found by a scan and root finding on f.
#pragma once

#include <vector>

struct CrystalBand {
  double lo, hi;  // eV
};

// The cell's length d, in nm.
double cell_length(double xwid);
// f(E) at barrier width xwid.
double half_trace(double xwid, double energy);
// The lowest `count` allowed bands, lowest first.
std::vector<CrystalBand> crystal_bands(double xwid, int count);
// E(k) of band b (0 the lowest, as crystal_bands gives it) at each k (1/nm,
// 0 to pi/d): f falls from 1 to -1 across an even band and rises across an
// odd one.
std::vector<double> crystal_energies(double xwid, int b, const CrystalBand& band,
                                     const std::vector<double>& ks);

// A finite row of N cells between hard walls holds at each band's k = j pi /
// (N d) the level of state (band, ist) of the model (itype's row, band 0 the
// lower): band 0 has j = 1 .. N, rising with the energy, band 1 j = N - 1
// down to 0; the one level whose psi vanishes at every cell boundary sits at
// the band's edge (j = N in band 0, 0 in band 1).
int bloch_j(int itype, int band, int ist);
double bloch_k(int itype, int j, double xwid);
