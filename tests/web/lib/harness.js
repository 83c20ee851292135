// What every browser test shares: a static server for build/web/page, headless
// Chromium, and the page's contract (screens by template id, controls by
// control id, message boxes, the folders of the origin private file system).
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');

const ROOT = path.resolve(__dirname, '..', '..', '..');
const PAGE_DIR = process.env.CAMSETUP_WEB_PAGE || path.join(ROOT, 'build', 'web', 'page');
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

const TEMPLATE = {main: 111, camera: 113, parameters: 107, send: 106};
const WAIT_MS = 15000;

const MIME = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.png': 'image/png',
  '.bmp': 'image/bmp',
  '.ico': 'image/x-icon',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

const HOOKS = '__hooks.js';
// The hook scripts a test server may serve (serve's `hooks`).
const PAGE_HOOKS = path.join(__dirname, 'page_hooks.js');
const DOWNLOAD_HOOKS = path.join(__dirname, 'download_hooks.js');

// The encoding a compressing server sends: a file's .br or .gz made beside
// it where the browser takes that (unless `stored` is false: the body is not
// the file's), else gzip made on the spot; null where the browser takes
// neither.
function encodingFor(request, file, stored) {
  const accepted = String(request.headers['accept-encoding'] || '').split(',')
      .map((part) => part.trim().split(';'))
      .filter(([, q]) => !/^q=0(\.0*)?$/.test((q || '').trim()))
      .map(([name]) => name.toLowerCase());
  for (const [name, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    if (stored && accepted.includes(name) && fs.existsSync(file + suffix)) {
      return {name, file: file + suffix};
    }
  }
  return accepted.includes('gzip') ? {name: 'gzip', file, zip: true} : null;
}

// Serves `dir` on 127.0.0.1 (a secure context, as the folder picker and the
// origin private file system need) on a free port. With `hooks` (a script's
// path, or several, for tests only), every page loads them, in that order,
// before its own scripts. `html` (a function of the text) edits every HTML
// file served; the files named in `withhold` are not found.
// `compress` serves as a compressing server does: the browser gets a file's
// .br or .gz beside it where it takes that encoding, or else gzip made on
// the spot; without it every file goes as it is stored, as from
// `python3 -m http.server`.
function serve(dir = PAGE_DIR, port = 0,
               {hooks = null, compress = false, html = null, withhold = []} = {}) {
  const root = path.resolve(dir);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    if (withhold.includes(path.basename(url.pathname))) {
      response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
      return;
    }
    const hooked = hooks !== null && url.pathname === '/' + HOOKS;
    if (hooked) file = path.join(root, HOOKS);
    const edited = (hooks !== null || html !== null) && path.extname(file) === '.html';
    const encoding = compress ? encodingFor(request, file, !hooked && !edited) : null;
    const read = hooked ? readHooks(hooks) : (done) => fs.readFile(
        encoding && !encoding.zip ? encoding.file : file, done);
    read((error, body) => {
      if (error) {
        response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
        return;
      }
      if (edited && hooks !== null) {
        body = body.toString('utf8').replace(/<head>/i, `$&<script src="/${HOOKS}"></script>`);
      }
      if (edited && html !== null) body = html(body.toString('utf8'));
      const headers = {
        'Content-Type': MIME[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store',
      };
      if (compress) headers['Vary'] = 'Accept-Encoding';
      if (encoding) {
        headers['Content-Encoding'] = encoding.name;
        if (encoding.zip) body = zlib.gzipSync(body);
      }
      response.writeHead(200, headers);
      response.end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const {port} = server.address();
      resolve({
        url: `http://127.0.0.1:${port}/`,
        // Also ends kept-alive connections, which a browser holds open.
        close: () => new Promise((done) => {
          server.close(done);
          server.closeAllConnections();
        }),
      });
    });
  });
}

// The hook scripts as one body.
function readHooks(hooks) {
  return (done) => {
    try {
      done(null, Buffer.concat([hooks].flat().map((file) => fs.readFileSync(file))));
    } catch (error) {
      done(error);
    }
  };
}

function pageBuilt() {
  return fs.existsSync(path.join(PAGE_DIR, 'index.html'));
}

const LAUNCH = {
  executablePath: CHROMIUM,
  headless: true,
  // The machine's network is closed: no background connections at all.
  args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--disable-quic',
         '--no-first-run', '--disable-background-networking', '--disable-component-update',
         '--disable-sync'],
};

// playwright-core is loaded only here: serve.js (scripts/start-web.sh) needs
// no npm packages.
function chromium() {
  return require('playwright-core').chromium;
}

async function launch() {
  return chromium().launch(LAUNCH);
}

// A browser with a profile in `dir`, as a person's own (not incognito, which
// cannot install apps); returns its only context.
async function launchProfile(dir) {
  return chromium().launchPersistentContext(dir, LAUNCH);
}

// Installed before the page's own scripts: a folder picker the test answers
// (a folder of the origin private file system by name, or a cancel), switches
// that make writes or the whole folder fail, and a record of trace lines.
function testHooks({picker = true} = {}) {
  /* global window, navigator, localStorage, DOMException, FileSystemHandle, FileSystemFileHandle,
     FileSystemDirectoryHandle, FileSystemWritableFileStream */
  window.__trace = [];
  const log = console.log.bind(console);
  console.log = (...args) => {
    window.__trace.push(args.map(String).join(' '));
    log(...args);
  };
  window.__faults = {createWritable: false, write: false, close: false, getFile: false};
  const refuse = (what) => Promise.reject(new DOMException(`${what} refused by the test`,
                                                           'NotAllowedError'));
  const createWritable = FileSystemFileHandle.prototype.createWritable;
  FileSystemFileHandle.prototype.createWritable = function(...args) {
    if (window.__faults.createWritable) return refuse('createWritable');
    return createWritable.apply(this, args);
  };
  const getFile = FileSystemFileHandle.prototype.getFile;
  FileSystemFileHandle.prototype.getFile = function(...args) {
    if (window.__faults.getFile) return refuse('getFile');
    return getFile.apply(this, args);
  };
  const write = FileSystemWritableFileStream.prototype.write;
  FileSystemWritableFileStream.prototype.write = function(...args) {
    if (window.__faults.write) return refuse('write');
    return write.apply(this, args);
  };
  const close = FileSystemWritableFileStream.prototype.close;
  FileSystemWritableFileStream.prototype.close = function(...args) {
    if (window.__faults.close) {
      this.abort().catch(() => {});
      return refuse('close');
    }
    return close.apply(this, args);
  };
  // What the browser answers about a folder's permission, as a test set it
  // before a (re)load: {query, request}; without it, the browser's own.
  window.__permissionRequests = 0;
  const permission = JSON.parse(localStorage.getItem('__permission') || 'null');
  let grant = () => {};
  if (permission && typeof FileSystemHandle !== 'undefined') {
    let state = permission.query;
    // A folder picked in the picker comes with access, as in a browser.
    grant = () => { state = 'granted'; };
    FileSystemHandle.prototype.queryPermission = async function() { return state; };
    FileSystemHandle.prototype.requestPermission = async function() {
      window.__permissionRequests++;
      state = permission.request;
      return state;
    };
  }
  window.__pickerCalls = [];
  window.__pickerAnswers = [];
  if (!picker) {
    delete window.showDirectoryPicker;
    delete Object.getPrototypeOf(window).showDirectoryPicker;
    if ('showDirectoryPicker' in window) {
      Object.defineProperty(window, 'showDirectoryPicker', {value: undefined, configurable: true});
    }
    return;
  }
  window.showDirectoryPicker = async (options) => {
    window.__pickerCalls.push(options === undefined ? null : JSON.parse(JSON.stringify(options)));
    const answer = window.__pickerAnswers.shift();
    if (answer === undefined || answer === null) {
      throw new DOMException('The user aborted a request.', 'AbortError');
    }
    // {refuse: name}: the browser will not hand the folder over.
    if (typeof answer === 'object') throw new DOMException('Refused by the test', answer.refuse);
    const root = await navigator.storage.getDirectory();
    grant();
    // 'one/NO NAME': a folder within another, named as its last part.
    let folder = root;
    for (const part of answer.split('/')) folder = await folder.getDirectoryHandle(part, {create: true});
    return folder;
  };
}

// Phones as Chromium emulates them: a touch screen, no mouse.
const PHONES = {
  small: {viewport: {width: 360, height: 740}, deviceScaleFactor: 3, isMobile: true,
          hasTouch: true},
  large: {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true,
          hasTouch: true},
};

// A fresh browser context (its own, empty origin storage) and page; `phone`
// (one of PHONES) emulates that phone. `serviceWorkers: 'block'` leaves every
// request to the network, where page.route sees it.
async function openPage(browser, server, {locale = 'en-US', picker = true, timezoneId,
  deviceScaleFactor = 1, go = true, phone = null, serviceWorkers = 'allow'} = {}) {
  const context = await browser.newContext({locale, timezoneId, deviceScaleFactor, serviceWorkers,
                                            acceptDownloads: true, ...(phone || {})});
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  const requested = [];
  page.on('request', (request) => requested.push(request.url()));
  await page.addInitScript(testHooks, {picker});
  const app = new App(page, server, errors);
  app.requested = requested;
  if (go) await app.load();
  return app;
}

class App {
  constructor(page, server, errors) {
    this.page = page;
    this.server = server;
    this.errors = errors;
    this.template = null;
  }

  async load() {
    await this.page.goto(this.server.url);
    await this.waitReady();
    this.template = TEMPLATE.main;
  }

  async reload() {
    await this.page.reload();
    await this.waitReady();
    this.template = TEMPLATE.main;
  }

  async waitReady() {
    await this.page.waitForFunction(() => document.documentElement.dataset.ready === '1', null,
                                    {timeout: WAIT_MS});
  }

  screen(template = this.template) {
    return this.page.locator(`[data-template="${template}"]`);
  }

  // Waits until screen `template` is the one shown and makes it current:
  // the program's, not Main Setup as the page draws it before the program
  // runs (data-drawn).
  async expectScreen(template) {
    await this.page.locator(`[data-template="${template}"]:not([data-drawn])`)
        .waitFor({state: 'visible', timeout: WAIT_MS});
    this.template = template;
    return this.screen();
  }

  // Template ids of every screen in the document.
  async screens() {
    return this.page.$$eval('[data-template]', (all) => all.map((e) => Number(e.dataset.template)));
  }

  control(id) {
    return this.screen().locator(`[data-id="${id}"]`);
  }

  async caption() {
    return (await this.screen().locator('.caption').first().textContent()).trim();
  }

  async text(id) {
    const kind = await this.control(id).evaluate((e) => e.tagName);
    if (kind === 'INPUT') return this.control(id).inputValue();
    if (kind === 'SELECT') {
      // A list that takes typed text reads as its edit field.
      return this.control(id).evaluate((e) => {
        const edit = e.parentElement.querySelector('.combo-edit');
        if (edit) return edit.value;
        return e.selectedIndex < 0 ? '' : e.options[e.selectedIndex].textContent;
      });
    }
    return (await this.control(id).textContent()).trim();
  }

  async rows(id) {
    return this.control(id).evaluate((e) => Array.from(e.options, (o) => o.textContent));
  }

  async selectedRow(id) {
    return this.control(id).evaluate((e) => e.selectedIndex);
  }

  async enabled(id) {
    return this.control(id).evaluate((e) => !e.disabled && !e.hasAttribute('disabled'));
  }

  async shown(id) {
    return this.control(id).evaluate((e) => !e.hidden && getComputedStyle(e).display !== 'none' &&
      e.closest('[hidden]') === null);
  }

  async masked(id) {
    return (await this.control(id).getAttribute('type')) === 'password';
  }

  async checked(id) {
    return this.control(id).isChecked();
  }

  async pick(id, row) {
    await this.control(id).selectOption({index: row});
  }

  // Replaces an edit's text as a user does: select all, then type it.
  async type(id, text) {
    const edit = this.control(id);
    await edit.fill('');
    if (text !== '') await edit.pressSequentially(text);
  }

  // Types `text` with the caret at `at`.
  async typeAt(id, at, text) {
    const edit = this.control(id);
    await edit.focus();
    await edit.evaluate((e, at) => e.setSelectionRange(at, at), at);
    await this.page.keyboard.type(text);
  }

  // One entry of the whole text, as a paste or an input method commits it.
  async paste(id, text) {
    const edit = this.control(id);
    await edit.focus();
    await edit.evaluate((e) => e.select());
    await this.page.keyboard.insertText(text);
  }

  // A program sets the value: an input event that is no user's input.
  async set(id, text) {
    await this.control(id).evaluate((e, text) => {
      e.value = text;
      e.dispatchEvent(new Event('input', {bubbles: true}));
    }, text);
  }

  async click(id) {
    await this.control(id).click();
  }

  async blur(id) {
    await this.control(id).blur();
  }

  async close() {
    await this.screen().locator('[data-id="close"]').click();
  }

  // Clicks a button that leads to screen `template`.
  async go(id, template) {
    await this.click(id);
    return this.expectScreen(template);
  }

  // The open message box, or null when none comes within `timeout`.
  async messageBox(timeout = WAIT_MS) {
    const box = this.page.locator('dialog[role="alertdialog"][open]');
    try {
      await box.first().waitFor({state: 'visible', timeout});
    } catch {
      return null;
    }
    const first = box.first();
    return {
      caption: (await first.locator('.caption').textContent()).trim(),
      label: await first.getAttribute('aria-label'),
      text: await first.locator('.text').evaluate((e) => e.innerText.replace(/\r\n?/g, '\n')),
      textContent: await first.locator('.text').textContent(),
      button: (await first.locator('.buttons button').textContent()).trim(),
      ok: () => first.locator('.buttons button').click(),
    };
  }

  async openBoxes() {
    return this.page.locator('dialog[role="alertdialog"][open]').count();
  }

  // Clicks `id` and returns the message box it raises, after pressing OK.
  async clickForBox(id, timeout = WAIT_MS) {
    await this.click(id);
    const box = await this.messageBox(timeout);
    if (box === null) return null;
    await box.ok();
    await this.page.locator('dialog[role="alertdialog"][open]').waitFor({state: 'detached',
                                                                         timeout: WAIT_MS})
      .catch(() => {});
    return {caption: box.caption, label: box.label, text: box.text};
  }

  // The bytes of `name` in the save folder (the origin private file system's
  // root, or its sub-folder `folder`); null when there is no such file.
  async readFile(name, folder = null) {
    const bytes = await this.page.evaluate(async ({name, folder}) => {
      let dir = await navigator.storage.getDirectory();
      try {
        for (const part of folder ? folder.split('/') : []) dir = await dir.getDirectoryHandle(part);
        const handle = await dir.getFileHandle(name);
        return Array.from(new Uint8Array(await (await handle.getFile()).arrayBuffer()));
      } catch (error) {
        if (error.name === 'NotFoundError') return null;
        throw error;
      }
    }, {name, folder});
    return bytes === null ? null : Uint8Array.from(bytes);
  }

  async writeFile(name, bytes, folder = null) {
    await this.page.evaluate(async ({name, bytes, folder}) => {
      let dir = await navigator.storage.getDirectory();
      for (const part of folder ? folder.split('/') : []) {
        dir = await dir.getDirectoryHandle(part, {create: true});
      }
      const writable = await (await dir.getFileHandle(name, {create: true})).createWritable();
      await writable.write(new Uint8Array(bytes));
      await writable.close();
    }, {name, bytes: Array.from(bytes), folder});
  }

  // A run in a save folder that holds `files` ({name: bytes}) from the
  // start.
  async startFrom(files) {
    for (const [name, bytes] of Object.entries(files)) await this.writeFile(name, bytes);
  }

  // Runs `fn(arg)` in the page.
  evaluate(fn, arg) {
    return this.page.evaluate(fn, arg);
  }

  async answerPicker(...answers) {
    await this.page.evaluate((a) => window.__pickerAnswers.push(...a), answers);
  }

  // The permission the browser gives folders from the next load on; null:
  // its own.
  async setPermission(answers) {
    await this.page.evaluate((a) => {
      if (a) localStorage.setItem('__permission', JSON.stringify(a));
      else localStorage.removeItem('__permission');
    }, answers);
  }

  async permissionRequests() {
    return this.page.evaluate(() => window.__permissionRequests);
  }

  // The card strip: its state, its status line and its control's text.
  async strip() {
    return this.page.evaluate(() => {
      const strip = document.getElementById('card');
      return {
        state: strip.dataset.state,
        status: strip.querySelector('.status').textContent,
        button: strip.querySelector('[data-action="choose-card"]').textContent,
        browserButton: !strip.querySelector('[data-action="use-browser-storage"]').hidden,
      };
    });
  }

  async chooseCard() {
    await this.page.locator('#card [data-action="choose-card"]').click();
  }

  async pickerCalls() {
    return this.page.evaluate(() => window.__pickerCalls);
  }

  async fault(name, on) {
    await this.page.evaluate(([n, v]) => { window.__faults[n] = v; }, [name, on]);
  }

  async trace() {
    return this.page.evaluate(() => window.__trace.slice());
  }

  async clearTrace() {
    await this.page.evaluate(() => { window.__trace.length = 0; });
  }

  // The policy's refusals the served hook script recorded; null without it.
  violations() {
    return this.page.evaluate(() => (Array.isArray(window.__violations) ?
      window.__violations.slice() : null));
  }

  // Every URL the page asked for, as the browser and the hook script saw it.
  async requests() {
    const hooked = await this.page.evaluate(() => window.__requests || []);
    return [...(this.requested || []), ...hooked];
  }

  async dispose() {
    await this.page.context().close();
  }
}

module.exports = {ROOT, PAGE_DIR, CHROMIUM, LAUNCH, TEMPLATE, PHONES, WAIT_MS, PAGE_HOOKS,
                  DOWNLOAD_HOOKS, serve, pageBuilt, launch, launchProfile, openPage, App};

// One server and one browser for a test file: call at the top of a file,
// then `env.open(options)` gives a fresh page in a fresh context. `hooks`:
// the server serves page_hooks.js too.
function browserPerFile({hooks = false} = {}) {
  const {before, after} = require('node:test');
  const env = {browser: null, server: null};
  before(async () => {
    env.server = await serve(undefined, 0, {hooks: hooks ? PAGE_HOOKS : null});
    env.browser = await launch();
  });
  after(async () => {
    await env.browser?.close();
    await env.server?.close();
  });
  env.open = (options) => openPage(env.browser, env.server, options);
  // A fresh page for `body`, which must leave no script error behind.
  env.using = async (options, body) => {
    const app = await env.open(options);
    try {
      await body(app);
      require('node:assert/strict').deepEqual(app.errors, [], 'no script errors');
    } finally {
      await app.dispose();
    }
  };
  return env;
}

// Polls `probe` until it returns something truthy.
async function eventually(probe, timeout = WAIT_MS, what = 'condition') {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

module.exports.browserPerFile = browserPerFile;

const WCAG21 = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];
let axeSource = null;

// axe-core in the page, once per load.
async function withAxe(app) {
  if (!(await app.page.evaluate(() => typeof window.axe === 'object'))) {
    axeSource ??= fs.readFileSync(require.resolve('axe-core/axe.min.js', {paths: [__dirname]}),
                                  'utf8');
    // Evaluated rather than added as a script: the page's policy refuses
    // inline scripts.
    await app.page.evaluate(axeSource);
  }
}

// The WCAG 2.1 A and AA violations axe finds in the document as it is now,
// one line each.
async function violations(app) {
  await withAxe(app);
  const found = await app.page.evaluate(
      (tags) => window.axe.run(document, {runOnly: {type: 'tag', values: tags}}), WCAG21);
  return found.violations.flatMap((v) => v.nodes.map((n) => `${v.id}: ${n.target.join(' ')}`));
}

module.exports.withAxe = withAxe;
module.exports.violations = violations;
module.exports.eventually = eventually;
