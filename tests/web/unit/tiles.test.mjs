// Tile messages as the program writes them (core/page_protocol.h): the
// header and runs read back, raw RGBA rectangles gathered into a picture of
// the surface with the tiles they bring marked, the marks painted a
// rectangle at a time, and PNG squares put at their tiles' places.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { gatherRawTiles, paintGatheredTiles, paintTiles, readTiles } from '../../../web/tiles.js';

// A message: 'T', the encoding, the tile size, the surface's and the
// image's widths in tiles, the runs [first, count] and the image's bytes.
function message(encoding, size, columns, imageColumns, runs, image) {
  const bytes = new Uint8Array(10 + 4 * runs.length + image.length);
  const view = new DataView(bytes.buffer);
  view.setUint8(0, 0x54);
  view.setUint8(1, encoding);
  view.setUint16(2, size, true);
  view.setUint16(4, columns, true);
  view.setUint16(6, imageColumns, true);
  view.setUint16(8, runs.length, true);
  runs.forEach(([first, count], i) => {
    view.setUint16(10 + 4 * i, first, true);
    view.setUint16(12 + 4 * i, count, true);
  });
  bytes.set(image, 10 + 4 * runs.length);
  return bytes;
}

test('a message\'s header, runs and image are read, also from inside a larger memory', () => {
  const bytes = message(0, 8, 128, 2, [[3, 2], [130, 1]], [1, 2, 3]);
  for (const data of [bytes.slice().buffer, (() => {
    const memory = new Uint8Array(bytes.length + 20);
    memory.set(bytes, 7);
    return memory.subarray(7, 7 + bytes.length);
  })()]) {
    const t = readTiles(data);
    assert.deepEqual([t.encoding, t.size, t.columns, t.imageColumns, t.tiles], [0, 8, 128, 2, 3]);
    assert.deepEqual(t.runs, [{ first: 3, count: 2 }, { first: 130, count: 1 }]);
    assert.deepEqual([...t.image], [1, 2, 3]);
  }
  assert.throws(() => readTiles(new Uint8Array([0x50, 0, 0, 0, 0, 0, 0, 0, 0, 0])), /not a tile message/);
});

// A surface 4 tiles of 2 pixels across and 3 down. Every pixel the program
// sends is [x, y, 7, 255] at its place on the surface.
const size = 2;
const columns = 4;
const pixel = (x, y) => [x, y, 7, 255];
// The rectangles by hand: tiles 1-2, 5-6 and 9-10 are one of 2 by 3 tiles
// (the same columns in rows 0, 1, 2), tile 7 one of its own.
const runs = [[1, 2], [5, 2], [7, 1], [9, 2]];
const rects = [{ x: 1, y: 0, w: 2, h: 3 }, { x: 3, y: 1, w: 1, h: 1 }];
function rawImage() {
  const out = [];
  for (const r of rects)
    for (let y = r.y * size; y < (r.y + r.h) * size; ++y)
      for (let x = r.x * size; x < (r.x + r.w) * size; ++x) out.push(...pixel(x, y));
  return out;
}

test('raw RGBA rectangles land at their tiles in the surface\'s picture, each tile marked', () => {
  const t = readTiles(message(1, size, columns, 0, runs, rawImage()));
  const surface = { width: columns * size, height: 3 * size, data: new Uint8ClampedArray(4 * 8 * 6) };
  const dirty = new Uint8Array(columns * 3);
  gatherRawTiles(t, { surface, dirty });
  const brought = new Set([1, 2, 5, 6, 7, 9, 10]);
  assert.deepEqual([...dirty], Array.from(dirty, (_, i) => (brought.has(i) ? 1 : 0)));
  for (let y = 0; y < surface.height; ++y) {
    for (let x = 0; x < surface.width; ++x) {
      const tile = Math.floor(y / size) * columns + Math.floor(x / size);
      const at = 4 * (y * surface.width + x);
      assert.deepEqual([...surface.data.subarray(at, at + 4)], brought.has(tile) ? pixel(x, y) : [0, 0, 0, 0], `${x},${y}`);
    }
  }
});

test('marked tiles are painted a rectangle at a time, never across a row\'s end, and the marks cleared', () => {
  const calls = [];
  const context = { putImageData: (image, dx, dy, x, y, w, h) => calls.push([dx, dy, x, y, w, h]) };
  // Tiles 1-2; 3 and 4 (the end of row 0 and the start of row 1); 5-7; 9-10.
  const marked = [1, 2, 3, 4, 5, 6, 7, 9, 10];
  const dirty = new Uint8Array(columns * 3);
  for (const i of marked) dirty[i] = 1;
  const surface = { width: 8, height: 6 };
  paintGatheredTiles(context, { surface, dirty, size, columns });
  assert.deepEqual(calls, [
    [0, 0, 2, 0, 6, 2],  // row 0, tiles 1-3
    [0, 0, 0, 2, 8, 2],  // row 1, tiles 4-7
    [0, 0, 2, 4, 4, 2],  // row 2, tiles 9-10
  ]);
  assert.ok(dirty.every((d) => d === 0));
});

test('PNG squares go to their tiles, a run wrapping to the image\'s next row of squares', () => {
  const calls = [];
  const context = { drawImage: (image, ...args) => calls.push(args) };
  const t = readTiles(message(0, size, columns, 2, [[1, 3], [8, 1]], []));
  paintTiles(context, t, 'image');
  assert.deepEqual(calls, [
    [0, 0, 4, 2, 2, 0, 4, 2],  // squares 0-1 to tiles 1-2
    [0, 2, 2, 2, 6, 0, 2, 2],  // square 2 (the image's second row) to tile 3
    [2, 2, 2, 2, 0, 4, 2, 2],  // square 3 to tile 8
  ]);
});
