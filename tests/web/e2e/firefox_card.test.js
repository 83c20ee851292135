// The card's files in Firefox, which has no folder picker: Debian's
// firefox-esr driven by puppeteer-core over WebDriver BiDi. The files are
// opened through the strip's file input (also as a phone renames them),
// loaded by the screens, and Generate and Default download files that the
// project's decoder and camcfg read back. Firefox's storage keeps the
// page's copies, so the next visit still has them.
'use strict';

const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {after, before, describe, test} = require('node:test');
const puppeteer = require('puppeteer-core');
const {ROOT, TEMPLATE, WAIT_MS, serve, eventually} = require('../lib/harness');
const {CARD, emailCfg, videoMenu} = require('../lib/card');
const {decodeSendSet, decodeMenuData} = require('../lib/records');

const FIREFOX = process.env.FIREFOX || '/usr/bin/firefox-esr';
const CAMCFG = process.env.CAMCFG || path.join(ROOT, 'build', 'native', 'tools', 'camcfg', 'camcfg');

let server;
let browser;
let downloads;

before(async () => {
  server = await serve();
  downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'camsetup-firefox-'));
  // A fresh profile of puppeteer's own; downloads go to a folder the test
  // reads, without asking.
  browser = await puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: FIREFOX,
    headless: true,
    extraPrefsFirefox: {
      'browser.download.dir': downloads,
      'browser.download.folderList': 2,
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
      'browser.helperApps.neverAsk.saveToDisk': 'application/octet-stream',
      'browser.download.start_downloads_in_tmp_dir': false,
    },
  });
});

after(async () => {
  await browser?.close();
  await server?.close();
  fs.rmSync(downloads, {recursive: true, force: true});
});

// The page in a fresh context (its own storage), with its trace lines.
async function openPage() {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const trace = [];
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'log') trace.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  const ready = () => page.waitForFunction(() => document.documentElement.dataset.ready === '1',
                                           {timeout: WAIT_MS});
  await page.goto(server.url);
  await ready();
  const screen = (template) => `[data-template="${template}"]`;
  const folders = [];
  const app = {
    page, trace, errors,
    async reload() {
      await page.reload();
      await ready();
    },
    async expectScreen(template) {
      await page.waitForSelector(screen(template), {visible: true, timeout: WAIT_MS});
    },
    async go(template, id, next) {
      await page.click(`${screen(template)} [data-id="${id}"]`);
      await this.expectScreen(next);
    },
    async close(template) {
      await page.click(`${screen(template)} [data-id="close"]`);
      await this.expectScreen(TEMPLATE.main);
    },
    text(template, id) {
      return page.$eval(`${screen(template)} [data-id="${id}"]`, (e) => (e.tagName === 'SELECT' ?
        (e.selectedIndex < 0 ? '' : e.options[e.selectedIndex].textContent) : e.value));
    },
    async clickForBox(template, id) {
      await page.click(`${screen(template)} [data-id="${id}"]`);
      const box = await page.waitForSelector('dialog[role="alertdialog"][open]',
                                             {timeout: WAIT_MS});
      const text = await box.$eval('.text', (e) => e.textContent);
      await box.$eval('button', (b) => b.click());
      await page.waitForSelector('dialog[role="alertdialog"][open]', {hidden: true});
      return text;
    },
    strip() {
      return page.$eval('#card', (strip) => ({
        state: strip.dataset.state,
        status: strip.querySelector('.status').textContent,
        button: strip.querySelector('[data-action="choose-card"]').textContent,
      }));
    },
    // Opens `files` ({name: bytes}) through the strip's file input.
    async openFiles(files) {
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'camsetup-card-'));
      const paths = Object.entries(files).map(([name, bytes]) => {
        fs.writeFileSync(path.join(dir, name), bytes);
        return path.join(dir, name);
      });
      const input = await page.$('#card [data-action="card-files"]');
      await input.uploadFile(...paths);
      // The browser reads the files when the page asks: they stay until the end.
      folders.push(dir);
    },
    async dispose() {
      await context.close();
      for (const dir of folders) fs.rmSync(dir, {recursive: true, force: true});
    },
  };
  return app;
}

// The next file to arrive in the downloads folder under a name starting
// with `stem`, once complete.
async function download(stem, known) {
  const name = await eventually(() => fs.readdirSync(downloads).find((f) =>
    f.startsWith(stem) && !known.has(f) && !f.endsWith('.part')), WAIT_MS, `download ${stem}`);
  known.add(name);
  const file = path.join(downloads, name);
  await eventually(() => !fs.existsSync(file + '.part') && fs.statSync(file).size > 0);
  return file;
}

function camcfgShow(file) {
  return execFileSync(CAMCFG, ['show', file], {encoding: 'utf8'});
}

describe('card files in Firefox', () => {
  test('renamed card files are opened, loaded, and downloaded back by Generate and Default',
       async () => {
         assert.ok(fs.existsSync(CAMCFG), `camcfg is built at ${CAMCFG}`);
         const app = await openPage();
         try {
           const fresh = await app.strip();
           assert.equal(fresh.button, 'Open the card\'s files');
           assert.match(fresh.status, /^This browser cannot open a folder/);
           assert.doesNotMatch(fresh.status, /memory/, 'the browser\'s storage works');

           // As a phone keeps repeated downloads.
           await app.openFiles({'CFG (1).BIN': emailCfg(), 'menu (2).dat': videoMenu()});
           await eventually(async () => /^Opened from the card: CFG\.BIN \(CFG \(1\)\.BIN\), menu\.dat \(menu \(2\)\.dat\)\./
             .test((await app.strip()).status), WAIT_MS, 'the opened files named');
           await app.expectScreen(TEMPLATE.main);
           assert.ok(app.trace.includes('CurDir:Browser storage'));

           await app.go(TEMPLATE.main, 40002, TEMPLATE.parameters);
           assert.equal(await app.text(TEMPLATE.parameters, 40014), 'Email');
           assert.equal(await app.text(TEMPLATE.parameters, 40052), CARD.server);
           await app.go(TEMPLATE.parameters, 40082, TEMPLATE.send);
           assert.equal(await app.text(TEMPLATE.send, 40000), CARD.recipient);
           const known = new Set(fs.readdirSync(downloads));
           assert.equal(await app.clickForBox(TEMPLATE.send, 40013), 'Generate Success!');
           const cfg = await download('CFG', known);
           const record = decodeSendSet(fs.readFileSync(cfg));
           assert.equal(record.bySendBy, 2);
           assert.equal(record.sSmtpSet.szServer, CARD.server);
           assert.equal(record.szRecp[2], CARD.recipient);
           assert.match(camcfgShow(cfg), new RegExp(CARD.server.replace(/\./g, '\\.')));
           await app.close(TEMPLATE.send);

           await app.go(TEMPLATE.main, 40000, TEMPLATE.camera);
           assert.equal(await app.text(TEMPLATE.camera, 40006), 'Video');
           assert.equal(await app.clickForBox(TEMPLATE.camera, 40096), 'Generate Success!');
           const generated = await download('menu', known);
           assert.equal(decodeMenuData(fs.readFileSync(generated)).CapMode, 1);
           assert.match(camcfgShow(generated), /CapMode/);
           assert.equal(await app.clickForBox(TEMPLATE.camera, 40095),
                        'Default setting and generate success!');
           const factory = await download('menu', known);
           assert.equal(decodeMenuData(fs.readFileSync(factory)).CapMode, 0);
           assert.match(camcfgShow(factory), /CapMode/);
           await app.close(TEMPLATE.camera);

           // The next visit opens the copies the storage kept.
           await app.reload();
           await app.go(TEMPLATE.main, 40002, TEMPLATE.parameters);
           assert.equal(await app.text(TEMPLATE.parameters, 40052), CARD.server);
           assert.deepEqual(app.errors, []);
         } finally {
           await app.dispose();
         }
       });

  test('only the files opened count: a file not opened is dropped, foreign files change nothing',
       async () => {
         const app = await openPage();
         try {
           await app.openFiles({'CFG.BIN': emailCfg(), 'menu.dat': videoMenu()});
           await eventually(async () => (await app.strip()).status.startsWith(
             'Opened from the card: CFG.BIN, menu.dat.'), WAIT_MS, 'the opened files named')

           // Nothing the page knows: the run and its copies stay.
           app.trace.length = 0;
           await app.openFiles({'photo.jpg': Buffer.alloc(1000, 1)});
           await eventually(async () => (await app.strip()).state === 'noneOpened');
           assert.ok(!app.trace.some((l) => l.startsWith('CurDir:')), 'no new run');

           // Another camera's card with only a CFG.BIN: the earlier menu.dat
           // is not mixed in.
           await app.openFiles({'CFG.BIN': emailCfg()});
           await eventually(async () => (await app.strip()).status.startsWith(
             'Opened from the card: CFG.BIN.'));
           await app.expectScreen(TEMPLATE.main);
           await app.go(TEMPLATE.main, 40000, TEMPLATE.camera);
           assert.equal(await app.text(TEMPLATE.camera, 40006), 'Camera', 'factory settings');
           assert.deepEqual(app.errors, []);
         } finally {
           await app.dispose();
         }
       });
});
