// ESLint over the page (web/: browser modules), the tests of it and the
// benchmarks (node modules, which also run functions inside the page), run
// from the repository's root: eslint -c tests/web/eslint.config.js web tests/web bench
import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['**/node_modules/'] },
  js.configs.recommended,
  { files: ['web/**/*.js'], languageOptions: { globals: globals.browser } },
  // A template: the site's build writes its list of files in BUILD_FILES.
  {
    files: ['web/offline/service_worker.js'],
    languageOptions: { globals: { ...globals.serviceworker, BUILD_FILES: 'readonly' } },
  },
  {
    files: ['tests/web/**/*.{js,mjs}', 'bench/**/*.mjs'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
];
