// Elements described as plain trees ({ tag, attrs, children }, a child a
// tree, a string or a node already made), made into nodes once and then
// changed in place by comparing the new tree with the one shown: a drag
// moves a few numbers of the same tables, and only their texts change in
// the document. The attribute `background` is the element's background
// colour (the page's policy allows no style attributes).
export function h(tag, attrs = {}, ...children) {
  return { tag, attrs, children: children.filter((c) => c !== null && c !== undefined) };
}

function setAttr(e, k, v) {
  if (k === 'class') e.className = v;
  else if (k === 'background') e.style.background = v;
  else e.setAttribute(k, v);
}

function removeAttr(e, k) {
  if (k === 'class') e.className = '';
  else if (k === 'background') e.style.background = '';
  else e.removeAttribute(k);
}

export function make(tree) {
  if (tree instanceof Node) return tree;
  if (typeof tree !== 'object') return document.createTextNode(String(tree));
  const e = document.createElement(tree.tag);
  for (const [k, v] of Object.entries(tree.attrs)) setAttr(e, k, v);
  e.append(...tree.children.map(make));
  return e;
}

const isTree = (t) => typeof t === 'object' && !(t instanceof Node);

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
    } else if (!isTree(o) && !isTree(n) && !(o instanceof Node) && !(n instanceof Node)) {
      if (String(o) !== String(n)) node.nodeValue = String(n);
    } else if (o !== n) {
      node.replaceWith(make(n));
    }
  });
  for (let i = shown.length - 1; i >= next.length; --i) nodes[i].remove();
}
