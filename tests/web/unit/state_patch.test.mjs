// The window state's patches as RFC 6902 defines them (add, remove and
// replace, the operations the program sends), checked against the RFC's own
// examples (its appendix A) and RFC 6901's escapes of "/" and "~" in keys.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { applyPatch } from '../../../web/state_patch.js';

const examples = [
  ['A.1 adding an object member', { foo: 'bar' }, [{ op: 'add', path: '/baz', value: 'qux' }], { baz: 'qux', foo: 'bar' }],
  ['A.2 adding an array element', { foo: ['bar', 'baz'] }, [{ op: 'add', path: '/foo/1', value: 'qux' }],
    { foo: ['bar', 'qux', 'baz'] }],
  ['A.3 removing an object member', { baz: 'qux', foo: 'bar' }, [{ op: 'remove', path: '/baz' }], { foo: 'bar' }],
  ['A.4 removing an array element', { foo: ['bar', 'qux', 'baz'] }, [{ op: 'remove', path: '/foo/1' }],
    { foo: ['bar', 'baz'] }],
  ['A.5 replacing a value', { baz: 'qux', foo: 'bar' }, [{ op: 'replace', path: '/baz', value: 'boo' }],
    { baz: 'boo', foo: 'bar' }],
  ['A.10 adding a nested member object', { foo: 'bar' }, [{ op: 'add', path: '/child', value: { grandchild: {} } }],
    { foo: 'bar', child: { grandchild: {} } }],
  ['A.16 adding an array value', { foo: ['bar'] }, [{ op: 'add', path: '/foo/-', value: ['abc', 'def'] }],
    { foo: ['bar', ['abc', 'def']] }],
  ['replacing an array element', { a: [1, 2, 3] }, [{ op: 'replace', path: '/a/2', value: 9 }], { a: [1, 2, 9] }],
  ['"~1" is "/" and "~0" is "~" in a key', { 'a/b': 1, 'm~n': 2, '~1': 3 },
    [{ op: 'replace', path: '/a~1b', value: 10 }, { op: 'replace', path: '/m~0n', value: 20 },
      { op: 'remove', path: '/~01' }], { 'a/b': 10, 'm~n': 20 }],
  ['operations in order, each over what the one before made', { w: [{ t: 'a' }] },
    [{ op: 'add', path: '/w/1', value: { t: 'b' } }, { op: 'replace', path: '/w/1/t', value: 'c' },
      { op: 'remove', path: '/w/0' }], { w: [{ t: 'c' }] }],
  ['the whole document replaced', { a: 1 }, [{ op: 'replace', path: '', value: { b: 2 } }], { b: 2 }],
];

test('patches become the documents RFC 6902 gives', async (t) => {
  for (const [name, doc, ops, expected] of examples) {
    await t.test(name, () => assert.deepEqual(applyPatch(structuredClone(doc), ops), expected));
  }
});
