// The page's element trees: made into nodes as they read, and a table shown
// again with new numbers changed in place, text by text, not made anew.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { nodesMade } from './fake_dom.mjs';
import { el, h, make, patchChildren, svgEl } from '../../../web/view_tree.js';

const svgNS = 'http://www.w3.org/2000/svg';
const row = (...cells) => h('tr', {}, ...cells.map((c) => h('td', {}, c)));

test('a tree is made as it reads: attributes in order, colours as style, numbers as text, nothing for null', () => {
  const e = make(h('p', { class: 'facts', 'aria-label': 'x' }, 'Wells ', 6, null, undefined,
    h('span', { background: '#e69f00' })));
  assert.equal(e.outerHTML, '<p class="facts" aria-label="x">Wells 6<span style="background: #e69f00"></span></p>');
  const made = el('b', {});
  assert.equal(make(made), made, 'a node already made is taken as it is');
  assert.equal(el('div', { id: 'a' }, made).childNodes[0], made);
});

test('an <svg> tree and what it holds are made in the SVG namespace, HTML around it is not', () => {
  const chart = el('div', {}, h('svg', { viewBox: '0 0 10 10' }, h('g', {}, h('line', { x1: 0 }))));
  const svg = chart.childNodes[0];
  assert.equal(chart.namespaceURI, null);
  assert.deepEqual([svg.namespaceURI, svg.childNodes[0].namespaceURI, svg.childNodes[0].childNodes[0].namespaceURI],
    [svgNS, svgNS, svgNS]);
  assert.equal(svgEl('text', { x: 3 }, 'eV').namespaceURI, svgNS);
  assert.equal(svgEl('text', { x: 3 }, 'eV').outerHTML, '<text x="3">eV</text>');
});

test('a table shown again with new numbers changes only its texts, keeping every node', () => {
  const parent = el('section');
  const first = [h('table', {}, row('1', '0.1250000'), row('2', '0.5000000'))];
  patchChildren(parent, [], first);
  const table = parent.childNodes[0];
  const cell = table.childNodes[1].childNodes[1];
  const text = cell.childNodes[0];
  nodesMade();
  const next = [h('table', {}, row('1', '0.1250000'), row('2', '0.5100000'))];
  patchChildren(parent, first, next);
  assert.equal(nodesMade(), 0, 'no node made');
  assert.equal(parent.childNodes[0], table);
  assert.equal(table.childNodes[1].childNodes[1].childNodes[0], text);
  assert.equal(text.nodeValue, '0.5100000');
});

// Each case: the children shown, the children next, what the parent then
// holds, and how many nodes were made for it.
const changes = [
  ['an attribute changed and one gone', [h('td', { class: 'a', title: 't' }, 'x')], [h('td', { class: 'b' }, 'x')],
    '<td class="b">x</td>', 0],
  ['a colour changed', [h('span', { background: 'red' })], [h('span', { background: 'blue' })],
    '<span style="background: blue"></span>', 0],
  ['a colour gone', [h('span', { background: 'red' })], [h('span', {})], '<span></span>', 0],
  ['another tag replaces the element', [h('p', {}, 'a')], [h('ul', {}, 'a')], '<ul>a</ul>', 2],
  ['a text becomes an element', ['a'], [h('b', {}, 'a')], '<b>a</b>', 2],
  ['rows added at the end', [h('li', {}, '1')], [h('li', {}, '1'), h('li', {}, '2'), h('li', {}, '3')],
    '<li>1</li><li>2</li><li>3</li>', 4],
  ['rows gone from the end', [h('li', {}, '1'), h('li', {}, '2'), h('li', {}, '3')], [h('li', {}, '1')],
    '<li>1</li>', 0],
  ['a number shown as the same text', [h('td', {}, 5)], [h('td', {}, '5')], '<td>5</td>', 0],
];

test('a tree shown again becomes the new tree with as few new nodes as it needs', async (t) => {
  for (const [name, shown, next, html, newNodes] of changes) {
    await t.test(name, () => {
      const parent = el('div');
      patchChildren(parent, [], shown);
      nodesMade();
      patchChildren(parent, shown, next);
      assert.equal(nodesMade(), newNodes);
      assert.equal(parent.outerHTML, `<div>${html}</div>`);
      assert.equal(parent.outerHTML, el('div', {}, ...next).outerHTML, 'the same as made afresh');
    });
  }
});

test('a node given in a tree stays while it is the same node and is replaced by another', () => {
  const swatch = el('span', { class: 'swatch' });
  const other = el('span', { class: 'other' });
  const parent = el('p');
  patchChildren(parent, [], [swatch]);
  patchChildren(parent, [swatch], [swatch]);
  assert.equal(parent.childNodes[0], swatch);
  patchChildren(parent, [swatch], [other]);
  assert.equal(parent.childNodes[0], other);
  assert.equal(parent.childNodes.length, 1);
});
