// The program sends a page's state once whole, then as JSON Patch operations
// (RFC 6902; the program uses add, remove and replace) over the last state.
function pointer(path) {
  return path.split('/').slice(1).map((key) => key.replace(/~1/g, '/').replace(/~0/g, '~'));
}

export function applyPatch(doc, ops) {
  for (const op of ops) {
    const keys = pointer(op.path);
    if (keys.length === 0) {
      doc = op.op === 'remove' ? null : op.value;
      continue;
    }
    let parent = doc;
    for (const key of keys.slice(0, -1)) parent = parent[key];
    const last = keys[keys.length - 1];
    if (Array.isArray(parent)) {
      const i = last === '-' ? parent.length : Number(last);
      if (op.op === 'add') parent.splice(i, 0, op.value);
      else if (op.op === 'remove') parent.splice(i, 1);
      else parent[i] = op.value;
    } else if (op.op === 'remove') {
      delete parent[last];
    } else {
      parent[last] = op.value;
    }
  }
  return doc;
}
