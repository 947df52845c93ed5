// The tiles of the main window's client area, as core/page_protocol.h
// describes them: a header, the runs of tiles, then one image of their
// squares (PNG, which the browser decodes, or raw RGBA laid out in
// rectangles of tiles). Decoding may run ahead; painting puts each square at
// its tile's place, a row of squares (PNG) or a rectangle (RGBA) at a time,
// and raw RGBA can be gathered into a picture of the whole surface first
// (frame_painter.js paints what came between two display frames at once).
const PNG = 0;
const RGBA = 1;

// `data`: an ArrayBuffer, or a Uint8Array over part of one (the program's
// memory on the site).
export function readTiles(data) {
  const bytes = data instanceof ArrayBuffer ? new Uint8Array(data) : data;
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (view.getUint8(0) !== 0x54) throw new Error('not a tile message');
  const encoding = view.getUint8(1);
  const size = view.getUint16(2, true);
  const columns = view.getUint16(4, true);
  const imageColumns = view.getUint16(6, true);
  const count = view.getUint16(8, true);
  const runs = [];
  let tiles = 0;
  for (let i = 0; i < count; ++i) {
    const run = { first: view.getUint16(10 + 4 * i, true), count: view.getUint16(12 + 4 * i, true) };
    runs.push(run);
    tiles += run.count;
  }
  const image = bytes.subarray(10 + 4 * count);
  return { encoding, size, columns, imageColumns, runs, tiles, image };
}

// Raw RGBA's rectangles (core/tile_rectangles.h), in tiles: a run with the
// same first column and count as a run in the row just above adds a row to
// that run's rectangle.
function rectangles(t) {
  const out = [];
  let above = new Map();  // the rectangles reaching the row above, by first column and count
  let reached = new Map();
  let row = -1;
  for (const run of t.runs) {
    const r = Math.floor(run.first / t.columns);
    if (r !== row) {
      above = r === row + 1 ? reached : new Map();
      reached = new Map();
      row = r;
    }
    const key = (run.first % t.columns) * 65536 + run.count;
    let rect = above.get(key);
    if (rect) ++rect.rows;
    else out.push(rect = { first: run.first, columns: run.count, rows: 1 });
    reached.set(key, rect);
  }
  return out;
}

// Raw RGBA as images for putImageData, one a rectangle, over the message's
// bytes (nothing copied).
function rawImages(t) {
  const s = t.size;
  const images = [];
  let offset = t.image.byteOffset;
  for (const r of rectangles(t)) {
    const width = r.columns * s;
    const bytes = 4 * width * r.rows * s;
    const pixels = new Uint8ClampedArray(t.image.buffer, offset, bytes);
    images.push({ image: new ImageData(pixels, width, r.rows * s), x: (r.first % t.columns) * s, y: Math.floor(r.first / t.columns) * s });
    offset += bytes;
  }
  return images;
}

// ImageDecoder only in Chromium's engine, the only one with
// navigator.userAgentData: there a message of palette PNG tiles decodes in
// 0.74 ms that way against 1.66 ms through createImageBitmap on a Blob
// (its VideoFrame itself would be converted again by every drawImage);
// Firefox's ImageDecoder takes 1.21 ms against its createImageBitmap's
// 0.97 ms, and WebKit has none.
const useImageDecoder = typeof ImageDecoder !== 'undefined' && navigator.userAgentData !== undefined;

// The decoded image, something paintTiles takes: for PNG an ImageBitmap;
// for raw RGBA, rawImages of a copy of the bytes, which may be the program's
// memory, valid only while the message is taken.
export async function decodeTiles(t) {
  const options = { colorSpaceConversion: 'none', premultiplyAlpha: 'none' };
  if (t.encoding === PNG && useImageDecoder) {
    const decoder = new ImageDecoder({ data: t.image, type: 'image/png', ...options });
    const { image } = await decoder.decode();
    decoder.close();
    try {
      return await createImageBitmap(image, options);
    } finally {
      image.close();
    }
  }
  if (t.encoding === PNG) return createImageBitmap(new Blob([t.image], { type: 'image/png' }), options);
  if (t.encoding === RGBA) return rawImages({ ...t, image: t.image.slice() });
  throw new Error(`unknown tile encoding ${t.encoding}`);
}

export const isRaw = (t) => t.encoding === RGBA;

// Raw RGBA gathered: copied into `surface`, an ImageData of the whole canvas,
// and each tile it brings marked in `dirty` (a byte a tile, row by row, in
// rows of `columns`): a later message's tiles overwrite an earlier one's.
export function gatherRawTiles(t, { surface, dirty }) {
  const s = t.size;
  const stride = 4 * surface.width;
  const bytes = new Uint8ClampedArray(t.image.buffer, t.image.byteOffset, t.image.byteLength);
  let at = 0;
  for (const r of rectangles(t)) {
    const width = 4 * r.columns * s;
    let to = Math.floor(r.first / t.columns) * s * stride + (r.first % t.columns) * s * 4;
    for (let row = 0; row < r.rows * s; ++row, to += stride, at += width) surface.data.set(bytes.subarray(at, at + width), to);
    for (let i = 0; i < r.rows; ++i) dirty.fill(1, r.first + i * t.columns, r.first + i * t.columns + r.columns);
  }
}

// Paints the tiles gathered (marked in `dirty`) from `surface`, a rectangle
// of tiles at a time, and clears the marks.
export function paintGatheredTiles(context, { surface, dirty, size, columns }) {
  const runs = [];
  for (let i = 0; i < dirty.length; ++i) {
    if (!dirty[i]) continue;
    const first = i;
    while (dirty[i + 1] && (i + 1) % columns !== 0) ++i;
    runs.push({ first, count: i - first + 1 });
  }
  for (const r of rectangles({ runs, columns }))
    context.putImageData(surface, 0, 0, (r.first % columns) * size, Math.floor(r.first / columns) * size, r.columns * size, r.rows * size);
  dirty.fill(0);
}

export function paintTiles(context, t, image) {
  if (t.encoding === RGBA) {
    for (const r of image) context.putImageData(r.image, r.x, r.y);
    return;
  }
  const s = t.size;
  let k = 0;  // the square's place in the image
  for (const run of t.runs) {
    for (let done = 0; done < run.count;) {
      const n = Math.min(run.count - done, t.imageColumns - (k % t.imageColumns));
      const tile = run.first + done;
      const sx = (k % t.imageColumns) * s;
      const sy = Math.floor(k / t.imageColumns) * s;
      context.drawImage(image, sx, sy, n * s, s, (tile % t.columns) * s, Math.floor(tile / t.columns) * s, n * s, s);
      done += n;
      k += n;
    }
  }
}
