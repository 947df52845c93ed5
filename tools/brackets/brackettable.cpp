#include "tools/brackets/brackettable.h"

#include <algorithm>
#include <cstdlib>

#include "model/vekcint.h"
#include "model/wellmodel.h"
#include "model/wellstates.h"
#include "model/widthbar.h"
#include "tools/brackets/paritylevels.h"

// Values as the run file carries them: four decimals.
static double rounded(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", v);
  return std::strtod(text, nullptr);
}

// The bracket midway between level j of the parity and its neighbours at the
// current width; below the lowest level it reaches down as far as the gap
// above, but not below 0.
static bool midbracket(int parity, int j, double* el, double* eu) {
  double below = 0.0;
  double level;
  double above;
  if (j > 0 && !paritylevel(parity, j - 1, &below)) return false;
  if (!paritylevel(parity, j, &level) || !paritylevel(parity, j + 1, &above)) return false;
  *el = j > 0 ? 0.5 * (below + level) : std::max(0.0, level - 0.5 * (above - level));
  *eu = 0.5 * (level + above);
  return true;
}

bool fillbrackets() {
  for (int t = 0; t < kMaxTypes; t++)
    for (int k = 0; k < kMaxBands; k++)
      for (int s = 0; s < kMaxStates; s++)
        for (int i = 0; i < kMaxWidths; i++) {
          wm.elb[t][k][s][i] = 0.0;
          wm.eub[t][k][s][i] = 0.0;
          if (i >= wm.nint || !twlasked(t, k, s)) continue;
          wm.itype = t;
          wm.xwid = wm.xwid0 + i * wm.xwidint;
          double el;
          double eu;
          if (!midbracket(s % 2, twlparitylevel(t, k, s), &el, &eu)) return false;
          wm.elb[t][k][s][i] = rounded(el);
          wm.eub[t][k][s][i] = rounded(eu);
        }
  return true;
}

// Whether the interpolated bracket at width-bar position pos holds exactly
// the state's own level; if not, shifts the two tabulated widths it comes
// from toward the bracket midway between the levels at that width.
static bool checkone(int pos, int t, int k, int s, bool* ok) {
  wm.itype = t;
  wm.iband = k;
  wm.ist = s;
  wm.xwid = twlxwid(pos);
  double el;
  double eu;
  const int iw = vekcint(&el, &eu);
  const int parity = s % 2;
  const int j = twlparitylevel(t, k, s);
  if (halfnodes(parity, el) == j && halfnodes(parity, eu) == j + 1 &&
      halfwall(parity, el) * halfwall(parity, eu) < 0.0)
    return true;
  double tel;
  double teu;
  if (!midbracket(parity, j, &tel, &teu)) {
    *ok = false;
    return false;
  }
  for (int i = iw; i <= std::min(iw + 1, wm.nint - 1); i++) {
    wm.elb[t][k][s][i] = rounded(wm.elb[t][k][s][i] + tel - el);
    wm.eub[t][k][s][i] = rounded(wm.eub[t][k][s][i] + teu - eu);
  }
  return false;
}

bool fixbrackets(FILE* err) {
  constexpr int kPasses = 50;
  for (int pass = 0; pass < kPasses; pass++) {
    int failures = 0;
    for (int pos = 0; pos <= kBarMax; pos++)
      for (int t = 0; t < kMaxTypes; t++)
        for (int k = 0; k < kMaxBands; k++)
          for (int s = 0; s < kMaxStates; s++) {
            if (!twlasked(t, k, s)) continue;
            bool ok = true;
            if (checkone(pos, t, k, s, &ok)) continue;
            if (!ok) {
              std::fprintf(err, "no level found: itype %d band %d state %d position %d\n", t, k, s,
                           pos);
              return false;
            }
            failures++;
          }
    if (failures == 0) return true;
    std::fprintf(err, "pass %d: %d brackets moved\n", pass, failures);
  }
  std::fprintf(err, "brackets still miss their levels after %d passes\n", kPasses);
  return false;
}

// "12.3456" for a bracket, "0" for a slot that no view asks for.
static void writevalue(FILE* out, double v, bool asked, bool first) {
  if (!first) std::fputc(' ', out);
  if (asked)
    std::fprintf(out, "%.4f", v);
  else
    std::fputs("0", out);
}

void writebrackets(FILE* out) {
  for (int i = 0; i < wm.nint; i++)
    for (int t = 0; t < kMaxTypes; t++)
      for (int k = 0; k < kMaxBands; k++)
        for (int upper = 0; upper <= 1; upper++) {
          for (int s = 0; s < kMaxStates; s++)
            writevalue(out, upper ? wm.eub[t][k][s][i] : wm.elb[t][k][s][i], twlasked(t, k, s),
                       s == 0);
          std::fprintf(out, "  # width %.3f, %d well%s, band %d, %s\n", wm.xwid0 + i * wm.xwidint,
                       twlnwells(t), t == 0 ? "" : "s", k, upper ? "upper" : "lower");
        }
}
