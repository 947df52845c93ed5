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

// `cdp`: the page's DevTools session.
export async function firstPicture(page, cdp, url) {
  await page.goto(url, { waitUntil: 'commit' });
  const { result } = await cdp.send('Runtime.evaluate', { expression: firstPictureAt, awaitPromise: true, returnByValue: true });
  return result.value;
}
