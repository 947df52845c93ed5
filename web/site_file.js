// One of the static site's files by its path in the site, as fetch answers
// it. The one-file page (tools/site/one-file) bundles web/one_file/site_file.js
// in this module's place, which takes the files from the page itself.
export const siteFile = (name) => fetch(name, { cache: 'no-cache' });
