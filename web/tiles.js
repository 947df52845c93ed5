// The tiles of the main window's client area, as core/page_protocol.h
// describes them: a header, the runs of tiles, then one image of their
// squares (PNG, which the browser decodes, or raw RGBA). Decoding may run
// ahead; painting puts each square at its tile's place, a row of squares at
// a time.
const PNG = 0;
const RGBA = 1;

export function readTiles(buffer) {
  const view = new DataView(buffer);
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
  const image = new Uint8Array(buffer, 10 + 4 * count);
  return { encoding, size, columns, imageColumns, runs, tiles, image };
}

// The decoded image: an ImageBitmap for PNG, ImageData for raw RGBA.
export function decodeTiles(t) {
  if (t.encoding === PNG) {
    const png = new Blob([t.image], { type: 'image/png' });
    return createImageBitmap(png, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
  }
  if (t.encoding === RGBA) {
    const width = t.imageColumns * t.size;
    const pixels = new Uint8ClampedArray(t.image.buffer, t.image.byteOffset, t.image.byteLength);
    return Promise.resolve(new ImageData(pixels, width, pixels.length / 4 / width));
  }
  return Promise.reject(new Error(`unknown tile encoding ${t.encoding}`));
}

export function paintTiles(context, t, image) {
  const s = t.size;
  const put = t.encoding === RGBA
    ? (sx, sy, w, dx, dy) => context.putImageData(image, dx - sx, dy - sy, sx, sy, w, s)
    : (sx, sy, w, dx, dy) => context.drawImage(image, sx, sy, w, s, dx, dy, w, s);
  let k = 0;  // the square's place in the image
  for (const run of t.runs) {
    for (let done = 0; done < run.count;) {
      const n = Math.min(run.count - done, t.imageColumns - (k % t.imageColumns));
      const tile = run.first + done;
      put((k % t.imageColumns) * s, Math.floor(k / t.imageColumns) * s, n * s,
        (tile % t.columns) * s, Math.floor(tile / t.columns) * s);
      done += n;
      k += n;
    }
  }
}
