// The page in Firefox, which has no folder picker: Debian's firefox-esr
// driven by puppeteer-core over WebDriver BiDi. The card's files go in
// through the strip's file input and Generate's files come back as real
// downloads, into a folder the tests read. The test server serves
// page_hooks.js, which records the trace, script errors, the policy's
// refusals and every request.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {TEMPLATE, WAIT_MS, PAGE_HOOKS, serve, eventually} = require('./harness');

const FIREFOX = process.env.FIREFOX || '/usr/bin/firefox-esr';

// One server and one Firefox per language for a test file: call at the top
// of a file, then `env.open({lang})` gives the page in a fresh context (its
// own storage).
function firefoxPerFile() {
  const {before, after} = require('node:test');
  const env = {server: null, downloads: null};
  const browsers = new Map();
  before(async () => {
    env.server = await serve(undefined, 0, {hooks: PAGE_HOOKS});
    env.downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'camsetup-firefox-'));
  });
  after(async () => {
    for (const browser of browsers.values()) await (await browser).close();
    await env.server?.close();
    if (env.downloads) fs.rmSync(env.downloads, {recursive: true, force: true});
  });
  // A fresh profile of puppeteer's own in the browser's language (the page
  // reads navigator.language); downloads go to a folder the test reads,
  // without asking.
  const browserFor = (lang) => {
    if (!browsers.has(lang)) {
      browsers.set(lang, require('puppeteer-core').launch({
        browser: 'firefox',
        protocol: 'webDriverBiDi',
        executablePath: FIREFOX,
        headless: true,
        extraPrefsFirefox: {
          'intl.accept_languages': lang === 'zh' ? 'zh-CN, zh' : 'en-US, en',
          'browser.download.dir': env.downloads,
          'browser.download.folderList': 2,
          'browser.download.useDownloadDir': true,
          'browser.download.always_ask_before_handling_new_types': false,
          'browser.helperApps.neverAsk.saveToDisk': 'application/octet-stream',
          'browser.download.start_downloads_in_tmp_dir': false,
        },
      }));
    }
    return browsers.get(lang);
  };
  env.open = async ({lang = 'en'} = {}) => {
    const context = await (await browserFor(lang)).createBrowserContext();
    const app = new FirefoxApp(context, await context.newPage(), env);
    try {
      await app.load();
    } catch (error) {
      await app.dispose();
      throw error;
    }
    return app;
  };
  // The next file to arrive in the downloads folder under a name starting
  // with `stem` and not in `known`, once complete; adds it to `known`.
  env.download = async (stem, known) => {
    const name = await eventually(() => fs.readdirSync(env.downloads).find((f) =>
      f.startsWith(stem) && !known.has(f) && !f.endsWith('.part')), WAIT_MS, `download ${stem}`);
    known.add(name);
    const file = path.join(env.downloads, name);
    await eventually(() => !fs.existsSync(file + '.part') && fs.statSync(file).size > 0);
    return file;
  };
  return env;
}

const screenOf = (template) => `[data-template="${template}"]`;

// The page's contract as the other browsers' Apps have it (replay.js drives
// it), over puppeteer. `template` is the current screen.
class FirefoxApp {
  constructor(context, page, env) {
    this.context = context;
    this.page = page;
    this.env = env;
    this.template = null;
    this.lines = [];
    this.errors = [];
    this.folders = [];
    this.known = new Set(fs.readdirSync(env.downloads));
    page.on('console', (message) => {
      if (message.type() === 'log') this.lines.push(message.text());
    });
    page.on('pageerror', (error) => this.errors.push(String(error)));
  }

  async load() {
    await this.page.goto(this.env.server.url);
    await this.waitReady();
  }

  async reload() {
    this.lines.length = 0;
    await this.page.reload();
    await this.waitReady();
  }

  async waitReady() {
    await this.page.waitForFunction(() => document.documentElement.dataset.ready === '1',
                                    {timeout: WAIT_MS});
    this.template = TEMPLATE.main;
  }

  evaluate(fn, arg) { return this.page.evaluate(fn, arg); }

  async expectScreen(template) {
    await this.page.waitForSelector(screenOf(template), {visible: true, timeout: WAIT_MS});
    this.template = template;
  }

  selector(id, template = this.template) { return `${screenOf(template)} [data-id="${id}"]`; }

  click(id) { return this.page.click(this.selector(id)); }

  async go(id, template) {
    await this.click(id);
    await this.expectScreen(template);
  }

  async close() { await this.click('close'); }

  text(id, template = this.template) {
    return this.page.$eval(this.selector(id, template), (e) => (e.tagName === 'SELECT' ?
      (e.selectedIndex < 0 ? '' : e.options[e.selectedIndex].textContent) : e.value));
  }

  // Clicks `id` and returns the message box it raises, after pressing OK.
  async clickForBox(id) {
    await this.click(id);
    const box = await this.page.waitForSelector('dialog[role="alertdialog"][open]',
                                                {timeout: WAIT_MS});
    const text = await box.$eval('.text', (e) => e.textContent);
    await box.$eval('button', (b) => b.click());
    await this.page.waitForSelector('dialog[role="alertdialog"][open]', {hidden: true});
    return {text};
  }

  strip() {
    return this.page.$eval('#card', (strip) => ({
      state: strip.dataset.state,
      status: strip.querySelector('.status').textContent,
      button: strip.querySelector('[data-action="choose-card"]').textContent,
    }));
  }

  // Opens `files` ({name: bytes}) through the strip's file input.
  async openFiles(files) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'camsetup-card-'));
    const paths = Object.entries(files).map(([name, bytes]) => {
      fs.writeFileSync(path.join(dir, name), bytes);
      return path.join(dir, name);
    });
    const input = await this.page.$('#card [data-action="card-files"]');
    await input.uploadFile(...paths);
    // The browser reads the files when the page asks: they stay until the end.
    this.folders.push(dir);
  }

  // Opens `files` and waits until the page has started a run from them.
  async startFrom(files) {
    this.lines.length = 0;
    await this.openFiles(files);
    await eventually(() => this.lines.some((l) => l.startsWith('CurDir:')), WAIT_MS,
                     'a run from the card\'s files');
    await this.expectScreen(TEMPLATE.main);
  }

  // The bytes of the last `name` downloaded since the page opened; null if
  // none comes.
  async readFile(name) {
    const stem = path.parse(name).name;
    const file = await this.env.download(stem, this.known).catch(() => null);
    return file === null ? null : new Uint8Array(fs.readFileSync(file));
  }

  // The trace lines of the console since the page opened or was started
  // from the card.
  async trace() { return this.lines.slice(); }

  violations() {
    return this.page.evaluate(() => (Array.isArray(window.__violations) ?
      window.__violations.slice() : null));
  }

  requests() { return this.page.evaluate(() => (window.__requests || []).slice()); }

  async dispose() {
    await this.context.close().catch(() => {});
    for (const dir of this.folders) fs.rmSync(dir, {recursive: true, force: true});
  }
}

module.exports = {FIREFOX, firefoxPerFile, FirefoxApp};
