// What the views' bars stand for, as the program reads their positions
// (model/widthbar.h, views/twldtrye.cpp): the barrier width bar, and the
// trial energy as the coarse bar (0.1 eV a step) plus the fine one (0.002 eV
// a step, 500 its middle). Each bar runs from 0 to 1000.
const barMax = 1000;
const clamp = (p) => Math.min(Math.max(p, 0), barMax);

export const widthOf = (p) => (p * 0.08) / 1000 + 0.02;
export const widthPosition = (nm) => clamp(Math.round(((nm - 0.02) * 1000) / 0.08));

export const energyOf = (coarse, fine) => Number((coarse / 10 + (fine - 500) / 500).toFixed(6));
// The coarse bar's nearest step, and the fine bar's for what is left.
export function energyPositions(ev) {
  const coarse = clamp(Math.round(ev * 10));
  const fine = clamp(500 + Math.round((ev - coarse / 10) * 500));
  return [coarse, fine];
}
