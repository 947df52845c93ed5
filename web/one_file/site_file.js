// The one-file page's files, carried in the page by tools/site/one-file:
// each in a <script type="application/gzip" data-file="NAME"> element, gzip'ed
// and base64'ed, and inflated here into a Response as fetch would give it (a
// 404 for a file the page lacks). No fetch: a page opened from disk may not.
export async function siteFile(name) {
  const element = [...document.querySelectorAll('script[data-file]')].find((e) => e.dataset.file === name);
  if (!element) return new Response(null, { status: 404, statusText: 'Not Found' });
  const text = atob(element.textContent);
  const packed = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) packed[i] = text.charCodeAt(i);
  return new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip')));
}
