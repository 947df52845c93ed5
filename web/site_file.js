// One of the static site's files by its path in the site, as fetch answers
// it: those the site's page began to fetch as it started (window.tunwelEarly,
// from the script tools/site/page-bundle puts first in the site's
// index.html), each taken once, while the page's own module still loaded;
// any other fetched now. The one-file page (tools/site/one-file) bundles
// web/one_file/site_file.js in this module's place, which takes the files
// from the page itself.
export function siteFile(name) {
  const early = window.tunwelEarly?.[name];
  if (early) {
    delete window.tunwelEarly[name];
    return early;
  }
  return fetch(name, { cache: 'no-cache' });
}
