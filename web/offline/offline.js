// The static site's offline use: the web app manifest, and the service
// worker that keeps the site's files (service-worker.js, written with the
// build's version by tools/site/offline).
export function keepOffline() {
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.append(manifest);
  navigator.serviceWorker?.register('service-worker.js').catch((e) => console.warn(`no offline use: ${e.message}`));
}
