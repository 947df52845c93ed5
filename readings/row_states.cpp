/*
 * Rebuilds wave functions from solved energies, using the model's global record wm as workspace.
 * row_states and row_psi each set the model aside, lay out the row and then call model_psi for
 * each state, so model_psi relies on its caller for both steps. row_psi reuses the scale that
 * row_states found, which keeps sampled curves consistent with the overlaps.
 */
#include "readings/row_states.h"

#include <algorithm>
#include <cmath>

#include "model/wellmodel.h"
#include "readings/gauss_legendre.h"
#include "readings/model_aside.h"

namespace {

constexpr double kLongestPiece = 0.05;  // nm: a few radians of phase at most below 80 eV

struct Node {
  double x, w;
  int seg;
};

// The segment that holds x: the last whose start is at or below it.
int segment_of(double x) {
  // The bound on seg keeps the right wall in the last segment.
  int seg = 0;
  while (seg + 1 < wm.nseg && wm.xx[seg + 1] <= x) seg++;
  return seg;
}

// With the model set aside and the row laid out: the model's psi of a state
// at energy e at each x.
std::vector<double> model_psi(double e, const std::vector<double>& xs) {
  // The energy must be set before vekmtprod, and the start values in yyp[0] before twlcyyp carries
  // them through the row.
  wm.ee = e;
  vekmtprod();
  wm.yyp[0] = Pair{0.0, 1.0};
  twlcyyp();
  std::vector<double> psi(xs.size());
  for (std::size_t i = 0; i < xs.size(); i++) {
    const int seg = segment_of(xs[i]);
    Mat2 mat;
    twlcmt(seg, xs[i], mat);
    psi[i] = mat[0] * wm.yyp[seg].psi + mat[1] * wm.yyp[seg].dpsi;
  }
  return psi;
}

void lay_out(int itype, double xwid) {
  wm.itype = itype;
  wm.xwid = xwid;
  twlsetxv2();
}

std::vector<Node> nodes_of_row(const RowStates& s) {
  const GaussRule& rule = gauss_legendre();
  std::vector<Node> nodes;
  for (int seg = 0; seg < s.segments(); seg++) {
    const double len = s.xx[seg + 1] - s.xx[seg];
    // A segment of 0.12 nm gives ceil(2.4) = 3 pieces of 0.04 nm; the minimum of 1 avoids dividing
    // by zero for an empty segment.
    const int pieces = std::max(1, static_cast<int>(std::ceil(len / kLongestPiece)));
    const double h = len / pieces;
    for (int p = 0; p < pieces; p++) {
      const double mid = s.xx[seg] + (p + 0.5) * h;
      for (int i = 0; i < kGaussPoints; i++)
        nodes.push_back(Node{mid + 0.5 * h * rule.x[i], 0.5 * h * rule.w[i], seg});
    }
  }
  return nodes;
}

}  // namespace

RowStates row_states(int itype, double xwid, const std::vector<Level>& levels) {
  RowStates s;
  s.itype = itype;
  s.xwid = xwid;
  s.levels = levels;
  ModelAside aside;
  lay_out(itype, xwid);
  // Copied out because wm gets its former contents back when aside is destroyed.
  s.xx.assign(wm.xx, wm.xx + wm.nseg + 1);
  s.vv.assign(wm.vv, wm.vv + wm.nseg);
  const std::vector<Node> nodes = nodes_of_row(s);
  std::vector<double> xs;
  for (const Node& n : nodes) xs.push_back(n.x);
  const int count = s.count();
  std::vector<std::vector<double>> psi;
  for (const Level& l : levels) {
    psi.push_back(model_psi(l.energy, xs));
    double norm = 0;
    for (std::size_t i = 0; i < nodes.size(); i++)
      norm += nodes[i].w * psi.back()[i] * psi.back()[i];
    s.scale.push_back(1 / std::sqrt(norm));
    for (double& v : psi.back()) v *= s.scale.back();
  }
  s.overlap.assign(s.segments(), std::vector<double>(count * count, 0.0));
  // The same nodes and weights gave the norm, so a state's own overlaps add up to 1 over the
  // segments, within rounding.
  for (std::size_t i = 0; i < nodes.size(); i++) {
    std::vector<double>& o = s.overlap[nodes[i].seg];
    for (int n = 0; n < count; n++)
      for (int m = 0; m <= n; m++) o[n * count + m] += nodes[i].w * psi[n][i] * psi[m][i];
  }
  // Mirrors the half summed above, as whereabouts reads all count * count entries.
  for (std::vector<double>& o : s.overlap)
    for (int n = 0; n < count; n++)
      for (int m = n + 1; m < count; m++) o[n * count + m] = o[m * count + n];
  return s;
}

std::vector<std::vector<double>> row_psi(const RowStates& s, const std::vector<double>& xs) {
  ModelAside aside;
  lay_out(s.itype, s.xwid);
  std::vector<std::vector<double>> psi;
  for (int n = 0; n < s.count(); n++) {
    psi.push_back(model_psi(s.levels[n].energy, xs));
    for (double& v : psi.back()) v *= s.scale[n];
  }
  return psi;
}

std::vector<double> row_grid(const RowStates& s, int per_cell) {
  // Two wells make 5 segments, so 5 / 2 = 2 cells; with per_cell 10 that is 20 steps and 21
  // positions.
  const int cells = s.segments() / 2;  // a cell: a well and a barrier's two halves
  const int steps = std::max(1, cells) * per_cell;
  const double len = s.xx.back() - s.xx.front();
  std::vector<double> xs;
  // The min stops rounding from carrying the last position past the right wall.
  for (int i = 0; i <= steps; i++) xs.push_back(std::min(s.xx.back(), i * len / steps));
  return xs;
}

double well_centre(const RowStates& s, int well) {
  const int seg = well_segment(well);
  return 0.5 * (s.xx[seg] + s.xx[seg + 1]);
}
