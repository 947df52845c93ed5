// Which states of the bracket tables the views can ask for.
#pragma once

// Wells of the row for itype 0 to 4: 1, 2, 4, 6, 8.
constexpr int twlnwells(int itype) {
  return itype == 0 ? 1 : 2 * itype;
}

// One well has band 0 with states 0 and 1; N wells have bands 0 and 1 with
// states 0 to N-1.
constexpr bool twlasked(int itype, int iband, int ist) {
  if (itype == 0) return iband == 0 && (ist == 0 || ist == 1);
  return iband >= 0 && iband <= 1 && ist >= 0 && ist < twlnwells(itype);
}

// The state's level among those of its parity in the half row: band k state
// s of N wells is level k*N + s of the full row, and the full row's levels
// alternate symmetric (even ist) and antisymmetric (odd ist).
constexpr int twlparitylevel(int itype, int iband, int ist) {
  return (iband * twlnwells(itype) + ist) / 2;
}
