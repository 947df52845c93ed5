// Start links: parameters in the page's address that open a view in a
// chosen state, turned into the actions a user would send (the menu entry,
// the bars let go at a position, the buttons), so that the program, its log
// and its picture are those of a user doing the same. A value between the
// bars' steps goes to the nearest step, and the page says which it used; a
// parameter that cannot be taken is refused with a sentence naming it, and
// the rest still applies. linkFor() makes such a link from the page's state.
import { widthOf, widthPosition, energyOf, energyPositions } from './bar_steps.js';

const views = {
  trye: { menu: 141, caption: 'Try Energy', widthBar: 72 },
  showey: { menu: 151, caption: 'Show psi and energy', widthBar: 70 },
  showne: { menu: 161, caption: 'Show energy bands', widthBar: 70 },
};
const wellCounts = [1, 2, 4, 6, 8];
const tryeWellButton = { 1: 411, 2: 412, 4: 414, 6: 416, 8: 418 };
// Show psi and energy: the first state button of each number of wells' row.
const showeyRowStart = { 1: 502, 2: 511, 4: 515, 6: 519, 8: 525 };
const thumbPosition = 4;
const endScroll = 8;
export const linkParameters = ['view', 'wells', 'width', 'pos', 'energy', 'states', 'readings', 'layout'];

// The page's layouts (layout_mode.js), which layout= chooses.
export const layouts = ['touch', 'desktop'];

// The layout the address asks for, or null.
export function layoutFrom(search) {
  const text = new URLSearchParams(search).get('layout');
  return layouts.includes(text) ? text : null;
}

const fixed = (x, d) => x.toFixed(d);
const isNumber = (text) => /^\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?\s*$/.test(text);

function letGo(id, pos) {
  return [{ do: 'scroll', id, code: thumbPosition, pos }, { do: 'scroll', id, code: endScroll, pos: 0 }];
}

// What the address asks for: { actions, notes, refused, readings, caption }
// (readings: true, false or null for not asked; caption: the view opened,
// or null). Nothing at all when the address names none of the parameters.
export function readStartLink(search) {
  const params = new URLSearchParams(search);
  if (!linkParameters.some((name) => params.has(name))) return null;
  const link = { actions: [], notes: [], refused: [], readings: null, caption: null };
  const refuse = (text) => link.refused.push(text);

  const readingsText = params.get('readings');
  if (readingsText !== null) {
    if (readingsText === '0' || readingsText === '1') link.readings = readingsText === '1';
    else refuse(`readings=${readingsText} was not taken: readings is 0 or 1.`);
  }
  const layoutText = params.get('layout');
  if (layoutText !== null && !layouts.includes(layoutText))
    refuse(`layout=${layoutText} was not taken: layout is touch or desktop.`);

  const viewName = params.get('view');
  const view = views[viewName];
  if (viewName !== null && !view) refuse(`view=${viewName} was not taken: view is trye, showey or showne.`);
  if (!view) {
    for (const name of ['wells', 'width', 'pos', 'energy', 'states']) {
      if (params.has(name)) refuse(`${name}= was not taken: it needs a view= to apply to.`);
    }
    return link;
  }
  link.caption = view.caption;
  link.actions.push({ do: 'menu', id: view.menu });

  let wells = null;
  const wellsText = params.get('wells');
  if (wellsText !== null) {
    if (viewName === 'showne') refuse('wells= was not taken: Show energy bands always shows six wells.');
    else if (!wellCounts.includes(Number(wellsText)) || !/^\d$/.test(wellsText)) {
      refuse(`wells=${wellsText} was not taken: wells is 1, 2, 4, 6 or 8.`);
    } else wells = Number(wellsText);
  }

  const position = widthFrom(params, refuse, link.notes);
  if (position !== null) link.actions.push(...letGo(view.widthBar, position));

  if (viewName === 'trye') {
    if (wells !== null) link.actions.push({ do: 'click', id: tryeWellButton[wells] });
    link.actions.push(...energyFrom(params, refuse, link.notes));
  } else if (params.has('energy')) {
    refuse('energy= was not taken: it sets the trial energy of Try energy (view=trye) only.');
  }

  if (viewName === 'showey') link.actions.push(...statesFrom(params.get('states'), wells ?? 1, refuse));
  else if (params.has('states')) refuse('states= was not taken: it draws states in Show psi and energy (view=showey) only.');
  return link;
}

// The width bar's position from width= (nm) or pos=; null when neither is
// given or the one given is refused.
function widthFrom(params, refuse, notes) {
  const widthText = params.get('width');
  const posText = params.get('pos');
  if (widthText !== null && posText !== null) {
    refuse('width= and pos= were not taken: give one of them.');
    return null;
  }
  if (posText !== null) {
    if (!/^\d+$/.test(posText) || Number(posText) > 1000) {
      refuse(`pos=${posText} was not taken: pos is a whole number from 0 to 1000.`);
      return null;
    }
    return Number(posText);
  }
  if (widthText === null) return null;
  const low = widthOf(0);
  const high = widthOf(1000);
  if (!isNumber(widthText) || !(Number(widthText) >= low - 1e-12 && Number(widthText) <= high + 1e-12)) {
    refuse(`width=${widthText} was not taken: width is a number of nm from ${fixed(low, 2)} to ${fixed(high, 2)}.`);
    return null;
  }
  const p = widthPosition(Number(widthText));
  if (Math.abs(widthOf(p) - Number(widthText)) > 1e-9) {
    notes.push(`width=${widthText}: the nearest step of the bar, ${fixed(widthOf(p), 5)} nm, was used.`);
  }
  return p;
}

function energyFrom(params, refuse, notes) {
  const text = params.get('energy');
  if (text === null) return [];
  const low = energyOf(0, 0);
  const high = energyOf(1000, 1000);
  if (!isNumber(text) || !(Number(text) >= low && Number(text) <= high)) {
    refuse(`energy=${text} was not taken: energy is a number of eV from ${low} to ${high}.`);
    return [];
  }
  const [coarse, fine] = energyPositions(Number(text));
  const used = energyOf(coarse, fine);
  if (Math.abs(used - Number(text)) > 1e-9) {
    notes.push(`energy=${text}: the nearest step of the bars, ${fixed(used, 5)} eV, was used.`);
  }
  const actions = letGo(70, coarse);
  if (fine !== 500) actions.push(...letGo(71, fine));
  return actions;
}

function statesFrom(text, wells, refuse) {
  if (text === null) return [];
  const actions = [];
  for (const name of text.split(',')) {
    const n = /^e([1-8])$/.exec(name)?.[1];
    if (!n || Number(n) > wells) {
      refuse(`states=${name} was not taken: ${wells === 1 ? 'one well has' : `${wells} wells have`} `
        + `the states e1${wells > 1 ? ` to e${wells}` : ''}.`);
    } else {
      actions.push({ do: 'click', id: showeyRowStart[wells] + Number(n) - 1 });
    }
  }
  return actions;
}

// The link to the view open in `dialog` (the page's model of it) with the
// readings `readings`, on the page's own address; null when no view is open.
export function linkFor(dialog, readings, readingsShown, address) {
  if (!dialog) return null;
  const name = Object.keys(views).find((key) => views[key].caption === dialog.caption);
  if (!name) return null;
  const bar = (id) => dialog.controls.find((c) => c.id === id)?.pos ?? 0;
  const params = new URLSearchParams();
  const url = new URL(address);
  for (const [key, value] of url.searchParams) if (!linkParameters.includes(key)) params.set(key, value);
  params.set('view', name);
  if (name === 'trye') {
    const checked = dialog.controls.find((c) => c.checked && Object.values(tryeWellButton).includes(c.id));
    const wells = Object.keys(tryeWellButton).find((w) => tryeWellButton[w] === checked?.id);
    if (wells) params.set('wells', wells);
    params.set('energy', String(energyOf(bar(70), bar(71))));
  }
  params.set('pos', String(bar(views[name].widthBar)));
  if (name === 'showey') {
    const states = readings?.view?.states ?? [];
    const wells = states.at(-1)?.wells;
    // The first band's states, which the row's buttons draw as the view opens.
    const mine = states.filter((s) => s.wells === wells && Number(s.label.slice(1)) <= wells);
    if (wells && mine.length > 0) {
      params.set('wells', String(wells));
      params.set('states', mine.map((s) => s.label).join(','));
    }
  }
  params.set('readings', readingsShown ? '1' : '0');
  url.search = params.toString().replaceAll('%2C', ',');
  return url.href;
}
