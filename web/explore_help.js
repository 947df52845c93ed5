// Help on the explorations in the Readings panel: what each shows, how to
// read it, and its keys.
export const exploreHelp = [
  ['Where the electron is', [
    'With Show psi and energy, the chart draws |psi|² of each state drawn, normalised over the row (1/nm), in the state\'s '
      + 'colour over the potential (the barriers shaded); the area under a curve over a stretch is the chance of finding '
      + 'the electron there. The table gives that chance in each well and inside the barriers, state by state.',
  ]],
  ['Tunnelling in time', [
    '"Start in well 1" puts the electron in the first well as the band\'s states allow (their projection of a point at the '
      + 'well\'s centre) and lets Ψ(x,t) = Σ cₙ ψₙ(x) e^(−iEₙt/ħ) run: the chart shows |Ψ(x,t)|², the time is in fs, and the '
      + 'chart below it gives the probability in each well against time. With two wells the electron goes over to the '
      + 'second well and back once in the period h/(E₂ − E₁), marked on the chart.',
    'In Show psi and energy the view\'s band buttons choose the band; in Show energy bands the Band 1 and Band 2 buttons here. '
      + 'Band 2\'s states are nearly zero at a well\'s centre, so there the electron starts spread over the row.',
    'Keys: with the focus on the animation\'s controls, Space plays and pauses and the Left and Right arrows step back and '
      + 'forward. Where the system asks for reduced motion the animation starts paused.',
  ]],
  ['The crystal\'s bands', [
    'The fan chart shades the bands of the endless row of the same cells behind the levels of the finite row. The E(k) '
      + 'chart draws those bands over the reduced zone, 0 ≤ k ≤ π/d (d is the cell: a well and a barrier), with the view\'s '
      + 'levels as dots; the table sets each band\'s lowest and highest energy and width beside the finite row\'s.',
    'The finite row of N cells has hard walls, so it admits only standing waves with k = jπ/(N d): its levels sample the '
      + 'crystal\'s band at those N wave numbers, and the band\'s edge state, which vanishes at every cell boundary, is '
      + 'a level of every row.',
  ]],
];
