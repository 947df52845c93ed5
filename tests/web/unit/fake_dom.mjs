// A document small enough to read: elements with attributes, a style, child
// nodes and text nodes, the few operations the page's tree building uses,
// and a count of the nodes made, so a test sees what was made anew and what
// was changed in place. Installed as the global `document`.
let made = 0;

class FakeNode {
  constructor(nodeType) {
    this.nodeType = nodeType;
    this.parentNode = null;
    this.childNodes = [];
    ++made;
  }

  append(...nodes) {
    for (const n of nodes) {
      const node = typeof n === 'string' ? new FakeText(n) : n;
      node.parentNode?.removeChild(node);
      node.parentNode = this;
      this.childNodes.push(node);
    }
  }

  removeChild(node) {
    this.childNodes.splice(this.childNodes.indexOf(node), 1);
    node.parentNode = null;
  }

  remove() { this.parentNode?.removeChild(this); }

  replaceWith(node) {
    const siblings = this.parentNode.childNodes;
    node.parentNode = this.parentNode;
    siblings[siblings.indexOf(this)] = node;
    this.parentNode = null;
  }

  get textContent() { return this.childNodes.map((c) => c.textContent).join(''); }
}

class FakeText extends FakeNode {
  constructor(text) {
    super(3);
    this.nodeValue = text;
  }

  get textContent() { return this.nodeValue; }
}

class FakeElement extends FakeNode {
  constructor(tag, namespace = null) {
    super(1);
    this.tagName = tag;
    this.namespaceURI = namespace;
    this.attributes = new Map();
    this.style = {};
  }

  setAttribute(k, v) { this.attributes.set(k, String(v)); }
  getAttribute(k) { return this.attributes.get(k) ?? null; }
  removeAttribute(k) { this.attributes.delete(k); }

  // The element as markup, attributes in the order they were set.
  get outerHTML() {
    const attrs = [...this.attributes].map(([k, v]) => ` ${k}="${v}"`).join('');
    const style = this.style.background ? ` style="background: ${this.style.background}"` : '';
    const inner = this.childNodes.map((c) => (c.nodeType === 3 ? c.nodeValue : c.outerHTML)).join('');
    return `<${this.tagName}${attrs}${style}>${inner}</${this.tagName}>`;
  }
}

globalThis.document = {
  createElement: (tag) => new FakeElement(tag),
  createElementNS: (namespace, tag) => new FakeElement(tag, namespace),
  createTextNode: (text) => new FakeText(text),
};

// How many nodes were made since the last call.
export function nodesMade() {
  const n = made;
  made = 0;
  return n;
}
