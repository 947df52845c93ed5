// A bundle (core/page_protocol.h): the messages the program sends a page at
// one time, in one WebSocket message. Each is handed on in order as if it
// had come alone: text as a string, binary as a Uint8Array over the
// bundle's bytes (tiles.js reads either).
const kBundle = 0x42;  // 'B'
const decoder = new TextDecoder();

export function eachMessage(data, take) {
  if (typeof data === 'string') return take(data);
  const bytes = new Uint8Array(data);
  if (bytes[0] !== kBundle) return take(data);
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  for (let at = 1; at < bytes.length;) {
    const binary = bytes[at] === 1;
    const length = view.getUint32(at + 1, true);
    const part = bytes.subarray(at + 5, at + 5 + length);
    at += 5 + length;
    take(binary ? part : decoder.decode(part));
  }
}
