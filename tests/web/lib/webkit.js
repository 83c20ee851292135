// The page in WebKit, the engine of every browser on an iPhone, an iPad or a
// Mac: Debian's MiniBrowser (WebKitGTK) driven by WebKitWebDriver over W3C
// WebDriver, under an Xvfb of its own. MiniBrowser has no folder picker, no
// navigator.storage and no share sheet, so the page keeps its copies in
// memory and hands files over as downloads; the served hook scripts
// (page_hooks.js, download_hooks.js) record them with the trace lines.
'use strict';

const {execFileSync, spawn, spawnSync} = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const {TEMPLATE, WAIT_MS, PAGE_HOOKS, DOWNLOAD_HOOKS, serve, eventually} = require('./harness');
const {KEY, Session} = require('./webdriver');

const DRIVER = process.env.WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const MINIBROWSER = process.env.MINIBROWSER ||
  '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const HOOKS = [PAGE_HOOKS, DOWNLOAD_HOOKS];
// -f: no toolbar, so the window's size is the page's.
const CAPABILITIES = {
  'webkitgtk:browserOptions': {binary: MINIBROWSER, args: ['--automation', '-f']},
};
const DESKTOP = {width: 1024, height: 768};
const PHONE = {width: 360, height: 740};
// How far from the right edge WebKitGTK's overlay scroll bar takes clicks.
const EDGE = 24;

function webkitInstalled() {
  return fs.existsSync(DRIVER) && fs.existsSync(MINIBROWSER);
}

// Xvfb and the drivers end with the tests, also when a test run is cut short.
const children = new Set();
process.once('exit', () => {
  for (const proc of children) proc.kill('SIGTERM');
});
for (const signal of ['SIGINT', 'SIGTERM']) {
  process.once(signal, () => process.exit(128 + os.constants.signals[signal]));
}

function child(command, args, options) {
  const proc = spawn(command, args, options);
  children.add(proc);
  const exited = new Promise((done) => proc.once('exit', () => {
    children.delete(proc);
    done();
  }));
  return {proc, stop: async () => {
    if (proc.exitCode === null && proc.signalCode === null) proc.kill('SIGTERM');
    await exited;
  }};
}

// An X server on a display no one else uses (Xvfb picks it and says which).
async function startXvfb() {
  const x = child('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                  {stdio: ['ignore', 'ignore', 'pipe', 'pipe']});
  let errors = '';
  x.proc.stderr.on('data', (d) => { errors += d; });
  const display = await new Promise((resolve, reject) => {
    let out = '';
    x.proc.stdio[3].on('data', (d) => {
      out += d;
      if (out.includes('\n')) resolve(':' + out.trim());
    });
    x.proc.once('exit', () => reject(new Error(`Xvfb did not start: ${errors}`)));
  });
  return {display, stop: x.stop};
}

// MiniBrowser takes its language from LANG, which must name a locale the C
// library has: built here when the system lacks it, as for Wine.
function localeFor(lang, work) {
  const name = lang === 'zh' ? 'zh_CN' : 'en_US';
  const have = execFileSync('locale', ['-a'], {encoding: 'utf8'}).split('\n');
  if (have.includes(`${name}.utf8`)) return {LANG: `${name}.UTF-8`};
  const dir = path.join(work, 'locale');
  const built = path.join(dir, `${name}.UTF-8`);
  if (!fs.existsSync(built)) {
    fs.mkdirSync(dir, {recursive: true});
    // Exits non-zero on the warnings Debian's sources give; the folder is
    // what counts.
    spawnSync('localedef', ['-i', name, '-f', 'UTF-8', built], {stdio: 'ignore'});
    if (!fs.existsSync(built)) throw new Error(`cannot build the locale ${name}`);
  }
  return {LANG: `${name}.UTF-8`, LOCPATH: dir};
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// A WebKitWebDriver for one browser language and time zone; each session
// is a new MiniBrowser with empty storage.
async function startDriver(display, work, {lang = 'en', timeZone} = {}) {
  const env = {...process.env, DISPLAY: display, ...localeFor(lang, work)};
  delete env.LC_ALL;
  delete env.LANGUAGE;
  if (timeZone) env.TZ = timeZone;
  // Under a Chinese locale GTK hands keys to XIM, which garbles them on an
  // X server without an input method ('@' arrives as '2').
  env.GTK_IM_MODULE = 'gtk-im-context-simple';
  for (let attempt = 0; ; attempt++) {
    const port = await freePort();
    const driver = child(DRIVER, [`--port=${port}`, '--host=127.0.0.1'],
                         {env, stdio: ['ignore', 'ignore', 'ignore']});
    const base = `http://127.0.0.1:${port}`;
    try {
      await eventually(async () => {
        if (driver.proc.exitCode !== null) throw new Error('WebKitWebDriver exited');
        try {
          await fetch(base + '/status');
          return true;
        } catch {
          return false;
        }
      }, WAIT_MS, 'WebKitWebDriver');
      return {base, stop: driver.stop};
    } catch (error) {
      await driver.stop();
      if (attempt === 2) throw error;
    }
  }
}

// One Xvfb, the test server and a driver per language for a test file:
// call at the top of a file, then `env.open(options)` gives the page in a
// new MiniBrowser.
function webkitPerFile() {
  const {before, after} = require('node:test');
  const env = {server: null};
  let x = null;
  let work = null;
  const drivers = new Map();
  before(async () => {
    work = fs.mkdtempSync(path.join(os.tmpdir(), 'camsetup-webkit-'));
    env.server = await serve(undefined, 0, {hooks: HOOKS});
    x = await startXvfb();
  });
  after(async () => {
    for (const driver of drivers.values()) await (await driver).stop();
    await x?.stop();
    await env.server?.close();
    if (work) fs.rmSync(work, {recursive: true, force: true});
  });
  // `lang`: the browser's language (en or zh); `size`: the window's.
  env.open = async ({lang = 'en', timeZone, size = DESKTOP, go = true} = {}) => {
    const key = `${lang} ${timeZone || ''}`;
    if (!drivers.has(key)) drivers.set(key, startDriver(x.display, work, {lang, timeZone}));
    const {base} = await drivers.get(key);
    const session = await Session.start(base, CAPABILITIES);
    const app = new WebKitApp(session, env.server, work);
    try {
      await app.resize(size);
      if (go) await app.load();
    } catch (error) {
      await app.dispose();
      throw error;
    }
    return app;
  };
  // A fresh page for `body`, which must leave no script error behind.
  env.using = async (options, body) => {
    const app = await env.open(options);
    try {
      await body(app);
      require('node:assert/strict').deepEqual(await app.errors(), [], 'no script errors');
    } finally {
      await app.dispose();
    }
  };
  return env;
}

const screenOf = (template) => `[data-template="${template}"]`;

// The page's contract as the Chromium tests' App has it (screens by
// template, controls by id, message boxes), over WebDriver.
class WebKitApp {
  constructor(session, server, work) {
    this.session = session;
    this.server = server;
    this.work = work;
    this.template = null;
    // What the page's next run finds on the card: the files it was
    // started from, then what it handed over (the owner copies each
    // download onto the card).
    this.card = new Map();
    this.downloadsSeen = 0;
  }

  // Runs `fn` (a function of one argument) in the page; awaits a promise.
  evaluate(fn, arg) {
    return this.session.execute(`return (${fn}).apply(null, arguments);`, arg === undefined ? null :
      arg);
  }

  async resize(size) {
    await this.session.setWindowRect(size);
    // The page answers the resize with the next frame.
    await this.evaluate(() => new Promise((done) => requestAnimationFrame(() =>
      requestAnimationFrame(done))));
  }

  async load() {
    await this.session.navigate(this.server.url);
    await this.waitReady();
  }

  // A new visit: the page's memory is gone, so the owner opens the card's
  // files again, which starts the run the trace then holds.
  async reload() {
    await this.downloads();
    await this.session.refresh();
    this.downloadsSeen = 0;
    await this.waitReady();
    if (this.card.size > 0) await this.startFrom(Object.fromEntries(this.card));
  }

  async waitReady() {
    await eventually(() => this.evaluate(() => document.documentElement.dataset.ready === '1'),
                     WAIT_MS, 'the page');
    await this.expectScreen(TEMPLATE.main);
  }

  // Opens `files` ({name: bytes}) from the card, as the strip's file input
  // takes them, and waits until the page has started a run from them (its
  // Main Setup names the save folder); the trace then holds only that run.
  async startFrom(files) {
    await this.clearTrace();
    await this.openFiles(files);
    await eventually(async () => (await this.trace()).some((l) => l.startsWith('CurDir:')),
                     WAIT_MS, 'a run from the card\'s files');
    const {status} = await this.strip();
    for (const name of Object.keys(files)) {
      if (!status.includes(name)) throw new Error(`the strip does not name ${name}: ${status}`);
    }
    await this.expectScreen(TEMPLATE.main);
    for (const [name, bytes] of Object.entries(files)) this.card.set(name, Uint8Array.from(bytes));
  }

  async openFiles(files) {
    const dir = fs.mkdtempSync(path.join(this.work, 'card-'));
    const paths = Object.entries(files).map(([name, bytes]) => {
      fs.writeFileSync(path.join(dir, name), bytes);
      return path.join(dir, name);
    });
    const input = await this.session.find('#card [data-action="card-files"]');
    await this.session.sendKeys(input, paths.join('\n'));
  }

  // Waits until screen `template` is the one shown and makes it current:
  // the program's, not Main Setup as the page draws it before the program
  // runs (data-drawn).
  async expectScreen(template) {
    await eventually(() => this.evaluate((css) => {
      const e = document.querySelector(css);
      return e !== null && e.getClientRects().length > 0;
    }, screenOf(template) + ':not([data-drawn])'), WAIT_MS, `screen ${template}`);
    this.template = template;
  }

  selector(id) { return `${screenOf(this.template)} [data-id="${id}"]`; }

  async element(id) {
    const found = await this.session.find(this.selector(id));
    if (!found) throw new Error(`no control ${id} on screen ${this.template}`);
    return found;
  }

  // Runs `fn(element, arg)` on control `id` of the current screen.
  onControl(id, fn, arg) {
    return this.evaluate(`function ([css, arg]) {
      const e = document.querySelector(css);
      if (!e) throw new Error('no control ' + css);
      return (${fn})(e, arg);
    }`, [this.selector(id), arg === undefined ? null : arg]);
  }

  text(id) {
    return this.onControl(id, (e) => {
      if (e.tagName === 'INPUT') return e.value;
      if (e.tagName === 'SELECT') {
        const edit = e.parentElement.querySelector('.combo-edit');
        if (edit) return edit.value;
        return e.selectedIndex < 0 ? '' : e.options[e.selectedIndex].textContent;
      }
      return e.textContent.trim();
    });
  }

  rows(id) { return this.onControl(id, (e) => Array.from(e.options, (o) => o.textContent)); }
  selectedRow(id) { return this.onControl(id, (e) => e.selectedIndex); }

  // As a list's choice arrives from the browser's own list.
  pick(id, row) {
    return this.onControl(id, (e, index) => {
      e.selectedIndex = index;
      e.dispatchEvent(new Event('input', {bubbles: true}));
      e.dispatchEvent(new Event('change', {bubbles: true}));
    }, row);
  }

  // Replaces an edit's text as a user does: select all, delete, then type.
  async type(id, text) {
    const hadText = await this.onControl(id, (e) => {
      e.focus();
      e.select();
      return e.value !== '';
    });
    await this.session.typeKeys((hadText ? KEY.delete : '') + text);
  }

  // Types `text` with the caret at `at`.
  async typeAt(id, at, text) {
    await this.onControl(id, (e, at) => {
      e.focus();
      e.setSelectionRange(at, at);
    }, at);
    await this.session.typeKeys(text);
  }

  // One entry of the whole text, as a paste or an input method commits it.
  paste(id, text) {
    return this.onControl(id, (e, text) => {
      e.focus();
      e.select();
      document.execCommand('insertText', false, text);
    }, text);
  }

  // A program sets the value: an input event that is no user's input.
  set(id, text) {
    return this.onControl(id, (e, text) => {
      e.value = text;
      e.dispatchEvent(new Event('input', {bubbles: true}));
    }, text);
  }

  blur(id) { return this.onControl(id, (e) => e.blur()); }

  click(id) { return this.clickOn(this.selector(id)); }

  // WebKitGTK gives a click within about 20 px of the right edge of a page
  // that scrolls to its overlay scroll bar: a control reaching there is
  // clicked further left, still within itself.
  async clickOn(css) {
    const element = await this.session.find(css);
    if (!element) throw new Error(`nothing to click at ${css}`);
    const {left, centre, edge} = await this.evaluate((css) => {
      const e = document.querySelector(css);
      e.scrollIntoView({block: 'nearest', inline: 'nearest'});
      const r = e.getBoundingClientRect();
      return {left: r.left, centre: (r.left + r.right) / 2, edge: innerWidth};
    }, css);
    const clear = edge - EDGE;
    if (centre <= clear) await this.session.click(element);
    else await this.session.clickAt(element, Math.floor(Math.max(left + 2, clear) - centre));
  }

  async close() { await this.click('close'); }

  async go(id, template) {
    await this.click(id);
    await this.expectScreen(template);
  }

  // The open message box, or null when none comes within `timeout`.
  async messageBox(timeout = WAIT_MS) {
    const read = () => this.evaluate(() => {
      const box = document.querySelector('dialog[role="alertdialog"][open]');
      if (!box) return null;
      return {caption: box.querySelector('.caption').textContent.trim(),
              label: box.getAttribute('aria-label'),
              // WebKit's innerText loses the line breaks that pre-line shows.
              text: box.querySelector('.text').textContent,
              button: box.querySelector('.buttons button').textContent.trim()};
    });
    try {
      const box = await eventually(read, timeout, 'a message box');
      return {...box, ok: () => this.pressOk()};
    } catch {
      return null;
    }
  }

  async pressOk() {
    await this.clickOn('dialog[role="alertdialog"][open] .buttons button');
    await eventually(() => this.evaluate(() =>
      document.querySelector('dialog[role="alertdialog"][open]') === null), WAIT_MS,
                     'the box to close');
  }

  // Clicks `id` and returns the message box it raises, after pressing OK.
  async clickForBox(id, timeout = WAIT_MS) {
    await this.click(id);
    const box = await this.messageBox(timeout);
    if (box === null) return null;
    await box.ok();
    return {caption: box.caption, label: box.label, text: box.text};
  }

  // The files handed over since the last call, in order: [{name, bytes}].
  async downloads() {
    const got = await this.evaluate((from) => Promise.all(window.__downloads.slice(from).map(
      async ({name, blob}) => ({name, bytes: Array.from(new Uint8Array(await blob.arrayBuffer()))}))),
                                    this.downloadsSeen);
    this.downloadsSeen += got.length;
    const files = got.map(({name, bytes}) => ({name, bytes: Uint8Array.from(bytes)}));
    for (const {name, bytes} of files) this.card.set(name, bytes);
    return files;
  }

  // The last `name` the page handed over or was started from; null if none.
  async readFile(name) {
    await this.downloads();
    return this.card.get(name) || null;
  }

  strip() {
    return this.evaluate(() => {
      const strip = document.getElementById('card');
      return {state: strip.dataset.state, status: strip.querySelector('.status').textContent,
              button: strip.querySelector('[data-action="choose-card"]').textContent};
    });
  }

  trace() { return this.evaluate(() => window.__trace.slice()); }
  clearTrace() { return this.evaluate(() => { window.__trace.length = 0; }); }
  errors() { return this.evaluate(() => window.__errors.slice()); }
  violations() { return this.evaluate(() => window.__violations.slice()); }
  requests() { return this.evaluate(() => window.__requests.slice()); }

  async screenshot(file) {
    fs.mkdirSync(path.dirname(file), {recursive: true});
    fs.writeFileSync(file, await this.session.screenshot());
  }

  async dispose() {
    await this.session.delete().catch(() => {});
  }
}

module.exports = {DESKTOP, PHONE, webkitInstalled, webkitPerFile, WebKitApp};
