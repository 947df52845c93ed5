// The time from navigation to the site's first picture on the canvas
// (window.tunwel.stats.firstPictureAt), waited for through the DevTools
// protocol alone: Playwright's own waits load its script into the page as
// it starts, some 40 to 75 ms of the page's thread at CPU rate 4 before the
// first picture.
const firstPictureAt = `new Promise((resolve) => {
  const poll = () => (window.tunwel?.stats.firstPictureAt !== undefined
    ? resolve(window.tunwel.stats.firstPictureAt) : setTimeout(poll, 20));
  poll();
})`;

// `cdp`: the page's DevTools session. A page that shows no picture within
// `timeoutMs` fails the run, as Playwright's own waits would.
export async function firstPicture(page, cdp, url, timeoutMs = 30000) {
  await page.goto(url, { waitUntil: 'commit' });
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${url}: no first picture within ${timeoutMs} ms`)), timeoutMs);
  });
  try {
    const { result } = await Promise.race([late,
      cdp.send('Runtime.evaluate', { expression: firstPictureAt, awaitPromise: true, returnByValue: true })]);
    return result.value;
  } finally {
    clearTimeout(timer);
  }
}
