// Tile messages as the program writes them (core/page_protocol.h): the
// header and rectangles read back, raw RGBA and palette rectangles (at every
// depth, plain or deflated) gathered into a picture of the surface with the
// tiles they bring marked, cut at its edges, and the marks painted a
// rectangle at a time.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { deflateSync } from 'node:zlib';
import { gatherTiles, inflated, isDeflated, paintGatheredTiles, readTiles } from '../../../web/tiles.js';

// A message: 'T', the encoding, the tile size, the surface's width in
// tiles, the rectangles [first, columns, rows] and the image's bytes.
function message(encoding, size, columns, rectangles, image) {
  const bytes = new Uint8Array(8 + 6 * rectangles.length + image.length);
  const view = new DataView(bytes.buffer);
  view.setUint8(0, 0x54);
  view.setUint8(1, encoding);
  view.setUint16(2, size, true);
  view.setUint16(4, columns, true);
  view.setUint16(6, rectangles.length, true);
  rectangles.forEach((r, i) => r.forEach((v, k) => view.setUint16(8 + 6 * i + 2 * k, v, true)));
  bytes.set(image, 8 + 6 * rectangles.length);
  return bytes;
}

test('a message\'s header, rectangles and image are read, also from inside a larger memory', () => {
  const bytes = message(2, 8, 128, [[3, 2, 1], [130, 1, 2]], [1, 2, 3]);
  for (const data of [bytes.slice().buffer, (() => {
    const memory = new Uint8Array(bytes.length + 20);
    memory.set(bytes, 7);
    return memory.subarray(7, 7 + bytes.length);
  })()]) {
    const t = readTiles(data);
    assert.deepEqual([t.encoding, t.size, t.columns, t.tiles], [2, 8, 128, 4]);
    assert.deepEqual(t.rects, [{ first: 3, columns: 2, rows: 1 }, { first: 130, columns: 1, rows: 2 }]);
    assert.deepEqual([...t.image], [1, 2, 3]);
  }
  assert.throws(() => readTiles(new Uint8Array([0x50, 1, 0, 0, 0, 0, 0, 0])), /not a tile message/);
  assert.throws(() => readTiles(new Uint8Array([0x54, 0, 0, 0, 0, 0, 0, 0])), /unknown tile encoding 0/);
});

// A surface 4 tiles of 2 pixels across and 3 down. Every pixel the program
// sends is [x, y, 7, 255] at its place on the surface.
const size = 2;
const columns = 4;
const pixel = (x, y) => [x, y, 7, 255];
// Two rectangles: tiles 1-2, 5-6 and 9-10, 2 by 3 tiles, and tile 7.
const rects = [{ x: 1, y: 0, w: 2, h: 3 }, { x: 3, y: 1, w: 1, h: 1 }];
const rectangles = rects.map((r) => [r.y * columns + r.x, r.w, r.h]);
// Each pixel of the rectangles, in the message's order, as f(x, y).
function rectanglePixels(f) {
  const out = [];
  for (const r of rects)
    for (let y = r.y * size; y < (r.y + r.h) * size; ++y)
      for (let x = r.x * size; x < (r.x + r.w) * size; ++x) out.push(f(x, y));
  return out;
}
const rawImage = () => rectanglePixels(pixel).flat();

// The palette image of n colours, pixel (x, y) the colour (x + 2y) mod n:
// depth, deflated, the count, the colours, then the indices packed.
const colour = (i) => [10 * i, 255 - i, 3, 255];
function paletteImage(n, deflate) {
  const depth = n <= 2 ? 1 : n <= 4 ? 2 : n <= 16 ? 4 : 8;
  const indices = rectanglePixels((x, y) => (x + 2 * y) % n);
  const packed = new Uint8Array(Math.ceil((indices.length * depth) / 8));
  indices.forEach((index, i) => { packed[(i * depth) >> 3] |= index << (8 - depth - ((i * depth) & 7)); });
  const bits = deflate ? deflateSync(packed) : packed;
  const colours = Array.from({ length: n }, (_, i) => colour(i).slice(0, 3)).flat();
  return [depth, deflate ? 1 : 0, n & 255, n >> 8, ...colours, ...bits];
}

// The surface's picture after gathering `t` into one `width` x `height`
// pixels, each pixel's RGBA, and the tiles marked.
function gathered(t, width = columns * size, height = 3 * size) {
  const surface = { width, height, data: new Uint8ClampedArray(4 * width * height) };
  const dirty = new Uint8Array(columns * 3);
  gatherTiles(t, { surface, dirty });
  return { surface, dirty, at: (x, y) => [...surface.data.subarray(4 * (y * width + x), 4 * (y * width + x) + 4)] };
}

const brought = new Set([1, 2, 5, 6, 7, 9, 10]);
const tileOf = (x, y) => Math.floor(y / size) * columns + Math.floor(x / size);

test('raw RGBA rectangles land at their tiles in the surface\'s picture, each tile marked', () => {
  const { surface, dirty, at } = gathered(readTiles(message(1, size, columns, rectangles, rawImage())));
  assert.deepEqual([...dirty], Array.from(dirty, (_, i) => (brought.has(i) ? 1 : 0)));
  for (let y = 0; y < surface.height; ++y)
    for (let x = 0; x < surface.width; ++x) assert.deepEqual(at(x, y), brought.has(tileOf(x, y)) ? pixel(x, y) : [0, 0, 0, 0], `${x},${y}`);
});

test('palette rectangles land as their colours at every depth, plain or once inflated', async () => {
  for (const n of [2, 3, 4, 5, 16, 17, 256]) {
    for (const deflate of [false, true]) {
      let t = readTiles(message(2, size, columns, rectangles, paletteImage(n, deflate)));
      assert.equal(isDeflated(t), deflate);
      if (deflate) t = await inflated(t);
      const { surface, dirty, at } = gathered(t);
      assert.deepEqual([...dirty], Array.from(dirty, (_, i) => (brought.has(i) ? 1 : 0)));
      for (let y = 0; y < surface.height; ++y) {
        for (let x = 0; x < surface.width; ++x) {
          assert.deepEqual(at(x, y), brought.has(tileOf(x, y)) ? colour((x + 2 * y) % n) : [0, 0, 0, 0],
            `${n} colours${deflate ? ', deflated' : ''}: ${x},${y}`);
        }
      }
    }
  }
});

test('rectangles reaching past the surface\'s edge are cut there, nothing wrapping into the next row', () => {
  // The surface one pixel narrower and shorter than its tiles.
  for (const [encoding, image] of [[1, rawImage()], [2, paletteImage(5, false)]]) {
    const t = readTiles(message(encoding, size, columns, rectangles, image));
    const { surface, at } = gathered(t, columns * size - 1, 3 * size - 1);
    for (let y = 0; y < surface.height; ++y)
      for (let x = 0; x < surface.width; ++x) {
        const expected = !brought.has(tileOf(x, y)) ? [0, 0, 0, 0] : encoding === 1 ? pixel(x, y) : colour((x + 2 * y) % 5);
        assert.deepEqual(at(x, y), expected, `encoding ${encoding}: ${x},${y}`);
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
