// Elements described as plain trees ({ tag, attrs, children }, a child a
// tree, a string or a node already made), made into nodes once and then
// changed in place by comparing the new tree with the one shown: a drag
// moves a few numbers of the same tables, and only their texts change in
// the document. The attribute `background` is the element's background
// colour (the page's policy allows no style attributes). Every element of
// the page is made here (`el` for one made at once).
export function h(tag, attrs = {}, ...children) {
  return { tag, attrs, children: children.filter((c) => c !== null && c !== undefined) };
}

const svgNS = 'http://www.w3.org/2000/svg';

function setAttr(e, k, v) {
  if (k === 'background') e.style.background = v;
  else e.setAttribute(k, v);
}

function removeAttr(e, k) {
  if (k === 'background') e.style.background = '';
  else e.removeAttribute(k);
}

// A node already made, told by its own property so that this module needs no
// document's globals until it makes something.
const isNode = (t) => typeof t === 'object' && 'nodeType' in t;

// The node of `tree`; an <svg> tree and everything in it (or, with `ns`,
// the whole tree) in that namespace.
export function make(tree, ns = null) {
  if (isNode(tree)) return tree;
  if (typeof tree !== 'object') return document.createTextNode(String(tree));
  const inNs = ns ?? (tree.tag === 'svg' ? svgNS : null);
  const e = inNs ? document.createElementNS(inNs, tree.tag) : document.createElement(tree.tag);
  for (const [k, v] of Object.entries(tree.attrs)) setAttr(e, k, v);
  e.append(...tree.children.map((c) => make(c, inNs)));
  return e;
}

// A property (a text, a flag) or an attribute written only when it
// differs: the same text written again replaces the element's text node,
// the same flag or attribute is set again, and each has the browser restyle
// (and lay out) the page for nothing.
export function setProperty(e, name, value) {
  if (e[name] !== value) e[name] = value;
}
export function setAttribute(e, name, value) {
  const text = String(value);
  if (e.getAttribute(name) !== text) e.setAttribute(name, text);
}

// An element made at once from its tree; an SVG element.
export const el = (tag, attrs, ...children) => make(h(tag, attrs, ...children));

// A table's tree: its caption, its column headers, and rows whose first
// cell, where it is a text, heads its row.
export function tableTree(caption, headers, rows) {
  return h('table', {},
    h('caption', {}, caption),
    h('thead', {}, h('tr', {}, ...headers.map((c) => h('th', { scope: 'col' }, c)))),
    h('tbody', {}, ...rows.map((r) => h('tr', {}, ...r.map((c, i) => (i === 0 && typeof c === 'string'
      ? h('th', { scope: 'row' }, c) : h('td', {}, c)))))));
}
export const svgEl = (tag, attrs, ...children) => make(h(tag, attrs, ...children), svgNS);

const isTree = (t) => typeof t === 'object' && !isNode(t);

// Makes the children of `parent`, made from the trees `shown`, those of the
// trees `next`.
export function patchChildren(parent, shown, next) {
  const nodes = parent.childNodes;
  next.forEach((n, i) => {
    if (i >= shown.length) {
      parent.append(make(n));
      return;
    }
    const o = shown[i];
    const node = nodes[i];
    if (isTree(o) && isTree(n) && o.tag === n.tag) {
      for (const k of Object.keys(o.attrs)) if (!(k in n.attrs)) removeAttr(node, k);
      for (const [k, v] of Object.entries(n.attrs)) if (o.attrs[k] !== v) setAttr(node, k, v);
      patchChildren(node, o.children, n.children);
    } else if (!isTree(o) && !isTree(n) && !isNode(o) && !isNode(n)) {
      if (String(o) !== String(n)) node.nodeValue = String(n);
    } else if (o !== n) {
      node.replaceWith(make(n));
    }
  });
  for (let i = shown.length - 1; i >= next.length; --i) nodes[i].remove();
}
