// ESLint over every JavaScript file of the checkout (tests/web/ctest.cmake: web_eslint, with the
// ESLint that tools/web.sh pins). An .mjs file, so that Debian 12's Node.js reads it as a module
// too.

// ESLint's recommended rules, those of @eslint/js 9.39.5 (its configs.recommended), by name: this
// file is read from the checkout, where there is no node_modules to import them from. A new
// ESLint may recommend more.
const empfohlen = Object.fromEntries(`
  constructor-super for-direction getter-return no-async-promise-executor no-case-declarations
  no-class-assign no-compare-neg-zero no-cond-assign no-const-assign no-constant-binary-expression
  no-constant-condition no-control-regex no-debugger no-delete-var no-dupe-args
  no-dupe-class-members no-dupe-else-if no-dupe-keys no-duplicate-case no-empty
  no-empty-character-class no-empty-pattern no-empty-static-block no-ex-assign
  no-extra-boolean-cast no-fallthrough no-func-assign no-global-assign no-import-assign
  no-invalid-regexp no-irregular-whitespace no-loss-of-precision no-misleading-character-class
  no-new-native-nonconstructor no-nonoctal-decimal-escape no-obj-calls no-octal
  no-prototype-builtins no-redeclare no-regex-spaces no-self-assign no-setter-return
  no-shadow-restricted-names no-sparse-arrays no-this-before-super no-undef
  no-unexpected-multiline no-unreachable no-unsafe-finally no-unsafe-negation
  no-unsafe-optional-chaining no-unused-labels no-unused-private-class-members no-unused-vars
  no-useless-backreference no-useless-catch no-useless-escape no-with require-yield use-isnan
  valid-typeof`.trim().split(/\s+/).map((regel) => [regel, "error"]));

// The browser's names that the scripts use (ECMAScript's own come with ecmaVersion): a script
// that needs another adds it here.
const namen = (liste) => Object.fromEntries(liste.trim().split(/\s+/).map((name) => [name, "readonly"]));
const browser = namen(`
  window document navigator location history performance console sessionStorage caches fetch
  Response URL WebAssembly Event KeyboardEvent PointerEvent Touch TouchEvent MutationObserver
  ResizeObserver requestAnimationFrame setTimeout addEventListener innerWidth innerHeight
  devicePixelRatio scrollX scrollY queueMicrotask EventTarget TransformStream TextDecoder crypto URLSearchParams`);
// A service worker's.
const worker = namen("self registration clients caches crypto fetch Headers Response URL location");

// configure_file's placeholders (@NAME@) in a file that the build fills in: it is checked as the
// build writes it, each placeholder left empty (its lines stay where they are).
const vorlage = {
  meta: {name: "vorlage"},
  preprocess: (text) => [text.replace(/@[A-Z_][A-Z0-9_]*@/g, "")],
  postprocess: (meldungen) => meldungen.flat(),
};

export default [
  // The build's folders (.gitignore): their JavaScript is emscripten's and Qt's.
  {ignores: ["build*/", "_install*/"]},
  {
    linterOptions: {reportUnusedDisableDirectives: "error"},
    languageOptions: {ecmaVersion: "latest"},
    rules: empfohlen,
  },
  // The page's scripts: ES modules, but for the service worker, a classic script as the page
  // registers it (offline.cmake fills it in), which has no page, and the script that the build
  // runs before the page's own while it photographs the start window (bau/mitschrift.js).
  {
    files: ["app/web/**/*.js"],
    ignores: ["app/web/**/offline.js", "app/web/bau/mitschrift.js"],
    processor: vorlage,
    languageOptions: {sourceType: "module", globals: browser},
  },
  {files: ["app/web/**/offline.js"], processor: vorlage, languageOptions: {sourceType: "script", globals: worker}},
  {files: ["app/web/bau/mitschrift.js"], languageOptions: {sourceType: "script", globals: browser}},
  // What the browser tests and the benchmark run in the page (tests/web/seite.py: js_datei):
  // scripts, each one function declaration.
  {files: ["tests/web/**/*.js", "bench/**/*.js"], languageOptions: {sourceType: "script", globals: browser}},
  // The KWin script of the Wayland tests names KWin's own itself.
  {files: ["tests/wayland/**/*.js"], languageOptions: {sourceType: "script"}},
];
