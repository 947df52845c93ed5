// The names assistive technology hears of a dialog's controls, from a small
// template laid out as the views' are: a bar named by the fixed text before
// it and valued by the program's text, radio buttons and their group box,
// and push buttons named by their row inside a group box.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { describeControls } from '../../../web/names.js';

const c = (kind, id, text, x, y, w, h) => ({ kind, id, text, x, y, w, h });
const template = [
  c('ltext', -1, 'coarse', 10, 10, 30, 8),          // 0
  c('ltext', 80, '3.20000', 50, 10, 30, 8),         // 1
  c('hscrollbar', 70, '', 10, 20, 100, 10),         // 2
  c('groupbox', -1, 'Wells &Selection', 0, 40, 200, 40),  // 3
  c('autoradiobutton', 101, '&1 well', 10, 50, 40, 10),   // 4
  c('groupbox', -1, '&Wells', 0, 90, 200, 60),      // 5
  c('ltext', -1, '6', 5, 100, 20, 10),              // 6
  c('pushbutton', 519, 'e&3', 40, 100, 30, 10),     // 7
  c('ltext', -1, '8', 5, 120, 20, 10),              // 8: a row lower than 9's middle allows
  c('pushbutton', 520, 'e4', 40, 114, 30, 10),      // 9
  c('groupbox', -1, 'Inner', 100, 95, 90, 50),      // 10
  c('pushbutton', 521, 'e5', 150, 100, 30, 10),     // 11: its row's text is in another group box
  c('defpushbutton', 700, '&Finish', 10, 160, 40, 12),  // 12
  c('hscrollbar', 71, '', 10, 180, 100, 10),        // 13: after a button, no text of its own
];

test('each control\'s name, value text and group box', () => {
  const names = describeControls(template).map((e) => [e.name, e.value, e.group]);
  assert.deepEqual(names, [
    ['coarse', -1, -1],
    ['3.20000', -1, -1],
    ['coarse', 1, -1],
    ['Wells Selection', -1, -1],
    ['1 well', -1, 3],
    ['Wells', -1, -1],
    ['6', -1, 5],
    ['6 wells, e3', -1, 5],
    ['8', -1, 5],
    ['e4', -1, 5],
    ['Inner', -1, 5],
    ['e5', -1, 10],
    ['Finish', -1, -1],
    ['', -1, -1],
  ]);
});
