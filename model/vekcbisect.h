// vekce's bisection, shared by the traced solver and the untraced one that
// replays it, so that both halve the same bracket to the same doubles.
#pragma once

// Halves [el, eu] until the midpoint lies within tol of el, or the bracket
// cannot be halved any more in doubles (or is not a bracket of numbers at
// all), whatever tol is; returns that last midpoint. before(el, eu, etr) is
// called for every midpoint, the last one too; zero_below(etr) says whether
// the zero lies below etr (the wall value there has the upper end's sign);
// after(el, eu, etr) follows each halving.
template <class Before, class ZeroBelow, class After>
double vekcbisect(double el, double eu, double tol, Before before, ZeroBelow zero_below,
                  After after) {
  double etr;
  for (;;) {
    etr = (eu + el) * 0.5;
    before(el, eu, etr);
    if (etr - el < tol) break;
    if (!(etr > el && etr < eu)) break;
    if (zero_below(etr))
      eu = etr;
    else
      el = etr;
    after(el, eu, etr);
  }
  return etr;
}
