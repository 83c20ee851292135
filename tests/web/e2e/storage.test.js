// The card's files on the browsers the page meets without a folder picker,
// emulated in Chromium: where the browser's storage works the page keeps its
// copies there; where it cannot write (Safari 15.2 to 18), has none (Safari
// before 15.2), refuses or is full, they stay in memory for the visit and the
// strip says a reload loses them. On every surface the first openings show
// the card's settings and Generate and Default hand over files that keep
// them; nothing from an earlier card takes the place of a file not opened or
// not read.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const {describe, test} = require('node:test');
const {TEMPLATE, browserPerFile, eventually} = require('../lib/harness');
const {CARD, CARD_FILES, emailCfg, inputFiles, videoMenu} = require('../lib/card');
const {decodeSendSet, decodeMenuData} = require('../lib/records');

const env = browserPerFile();

/* global FileSystemFileHandle, FileSystemWritableFileStream, StorageManager, DOMException */
const SURFACES = [
  {name: 'Safari 15.2 to 18: a private file system it cannot write', kept: false,
   surface: () => { delete FileSystemFileHandle.prototype.createWritable; }},
  {name: 'Safari before 15.2: no private file system', kept: false,
   surface: () => { delete StorageManager.prototype.getDirectory; }},
  {name: 'storage refused', kept: false,
   surface: () => {
     StorageManager.prototype.getDirectory = () =>
       Promise.reject(new DOMException('refused', 'SecurityError'));
   }},
  {name: 'storage full', kept: false,
   surface: () => {
     FileSystemWritableFileStream.prototype.write = () =>
       Promise.reject(new DOMException('full', 'QuotaExceededError'));
   }},
  {name: 'an Android browser without the folder picker', kept: true, surface: null},
];

const MEMORY = /keeps no files for the page: they stay in memory for this visit, and a reload loses them/;

async function openSurface(surface) {
  const app = await env.open({picker: false, go: false});
  if (surface) await app.page.addInitScript(surface);
  // A file the test names "unreadable…" cannot be read once chosen, as a
  // card taken out after the choice.
  await app.page.addInitScript(() => {
    const read = File.prototype.arrayBuffer || Blob.prototype.arrayBuffer;
    File.prototype.arrayBuffer = function() {
      if (this.name.startsWith('unreadable')) {
        return Promise.reject(new DOMException('gone', 'NotReadableError'));
      }
      return read.call(this);
    };
  });
  await app.load();
  return app;
}

// Opens `files` ({name: bytes}) through the strip.
async function openFiles(app, files) {
  await app.clearTrace();
  await app.page.setInputFiles(CARD_FILES, inputFiles(files));
}

async function status(app, pattern) {
  return eventually(async () => {
    const strip = await app.strip();
    return pattern.test(strip.status) ? strip.status : null;
  }, undefined, `strip status ${pattern}`);
}

// Clicks `id` on the current screen and returns the box's text and the
// downloaded file's name and bytes.
async function handOver(app, id) {
  const download = app.page.waitForEvent('download');
  const box = await app.clickForBox(id);
  const file = await download;
  return {box: box?.text, name: file.suggestedFilename(), bytes: fs.readFileSync(await file.path())};
}

async function newRun(app) {
  await eventually(async () => (await app.trace()).some((l) => l.startsWith('CurDir:')),
                   undefined, 'a new run');
  await app.expectScreen(TEMPLATE.main);
}

async function shown(app) {
  await app.go(40002, TEMPLATE.parameters);
  const sendBy = await app.text(40014);
  const server = await app.text(40052);
  await app.close();
  await app.expectScreen(TEMPLATE.main);
  await app.go(40000, TEMPLATE.camera);
  const capture = await app.text(40006);
  await app.close();
  await app.expectScreen(TEMPLATE.main);
  return {sendBy, server, capture};
}

describe('the card\'s files on each browser surface', () => {
  for (const s of SURFACES) {
    test(s.name, async () => {
      const app = await openSurface(s.surface);
      try {
        const fresh = await app.strip();
        assert.match(fresh.status, /^This browser cannot open a folder/);
        assert.equal(MEMORY.test(fresh.status), !s.kept, `memory said: ${fresh.status}`);

        await openFiles(app, {'CFG (1).BIN': emailCfg(), 'menu.dat': videoMenu()});
        const opened = await status(app, /^Opened from the card: CFG\.BIN \(CFG \(1\)\.BIN\), menu\.dat\./);
        assert.equal(MEMORY.test(opened), !s.kept, `memory said: ${opened}`);
        await newRun(app);

        await app.go(40002, TEMPLATE.parameters);
        assert.equal(await app.text(40014), 'Email', 'the card\'s send option');
        assert.equal(await app.text(40052), CARD.server);
        await app.go(40082, TEMPLATE.send);
        assert.equal(await app.text(40000), CARD.recipient);
        const cfg = await handOver(app, 40013);
        assert.equal(cfg.box, 'Generate Success!');
        assert.equal(cfg.name, 'CFG.BIN');
        const record = decodeSendSet(cfg.bytes);
        assert.deepEqual([record.bySendBy, record.sSmtpSet.szServer, record.szRecp[2]],
                         [2, CARD.server, CARD.recipient]);
        await app.close();
        await app.expectScreen(TEMPLATE.main);

        await app.go(40000, TEMPLATE.camera);
        assert.equal(await app.text(40006), 'Video', 'the card\'s capture mode');
        const menu = await handOver(app, 40096);
        assert.equal(menu.box, 'Generate Success!');
        assert.equal(menu.name, 'menu.dat');
        assert.equal(decodeMenuData(menu.bytes).CapMode, 1);
        const factory = await handOver(app, 40095);
        assert.equal(factory.box, 'Default setting and generate success!');
        assert.equal(factory.name, 'menu.dat');
        assert.equal(decodeMenuData(factory.bytes).CapMode, 0);
        await app.close();
        await app.expectScreen(TEMPLATE.main);

        // The next visit: the storage's copies, or nothing at all.
        await app.reload();
        assert.deepEqual(await shown(app), s.kept ?
          {sendBy: 'Email', server: CARD.server, capture: 'Camera'} :
          {sendBy: 'MMS', server: '', capture: 'Camera'});
        assert.deepEqual(app.errors, []);
      } finally {
        await app.dispose();
      }
    });
  }
});

describe('nothing from an earlier card', () => {
  test('a storage that refuses during the visit: memory from then on, said, and emptied', () =>
    env.using({picker: false}, async (app) => {
      await openFiles(app, {'CFG.BIN': emailCfg(), 'menu.dat': videoMenu()});
      const kept = await status(app, /^Opened from the card/);
      assert.doesNotMatch(kept, /memory/);
      await newRun(app);
      assert.equal((await shown(app)).capture, 'Video');

      // Another camera's card with only a CFG.BIN, while the storage is full.
      await app.page.evaluate(() => {
        FileSystemWritableFileStream.prototype.write = () =>
          Promise.reject(new DOMException('full', 'QuotaExceededError'));
      });
      await openFiles(app, {'CFG.BIN': emailCfg()});
      const lost = await status(app, /^Opened from the card: CFG\.BIN\. /);
      assert.match(lost, /storage refused a file .*a reload loses them/);
      await newRun(app);
      assert.deepEqual(await shown(app), {sendBy: 'Email', server: CARD.server, capture: 'Camera'},
                       'the first card\'s menu.dat is not mixed in');
      // Generate goes on in memory.
      await app.go(40000, TEMPLATE.camera);
      await app.pick(40006, 2);
      const menu = await handOver(app, 40096);
      assert.equal(menu.box, 'Generate Success!');
      assert.equal(decodeMenuData(menu.bytes).CapMode, 2);
      await app.close();
      await app.expectScreen(TEMPLATE.main);

      // The storage kept none of the first card's files for the next visit.
      assert.equal(await app.readFile('CFG.BIN'), null);
      assert.equal(await app.readFile('menu.dat'), null);
      await app.reload();
      assert.deepEqual(await shown(app), {sendBy: 'MMS', server: '', capture: 'Camera'});
    }));

  test('a file that cannot be read is named, and its place stays empty', async () => {
    const app = await openSurface(null);
    try {
      await openFiles(app, {'CFG.BIN': emailCfg(), 'menu.dat': videoMenu()});
      await status(app, /^Opened from the card/);
      await newRun(app);

      // Nothing readable: named, and the run goes on as it was.
      await openFiles(app, {'unreadable CFG.BIN': emailCfg(), 'unreadable menu.dat': videoMenu()});
      const none = await status(app, /^Could not read/);
      assert.equal(none, 'Could not read CFG.BIN (unreadable CFG.BIN), menu.dat ' +
                   '(unreadable menu.dat) from the card; nothing was changed.');
      assert.ok(!(await app.trace()).some((l) => l.startsWith('CurDir:')), 'no new run');

      // One of two read: the other one's place shows factory settings.
      await openFiles(app, {'CFG.BIN': emailCfg(), 'unreadable.dat': videoMenu()});
      const some = await status(app, /^Opened from the card: CFG\.BIN\. Could not read/);
      assert.match(some, /menu\.dat \(unreadable\.dat\) from the card: the screens show factory/);
      assert.equal((await app.strip()).state, 'unread');
      await newRun(app);
      assert.deepEqual(await shown(app), {sendBy: 'Email', server: CARD.server, capture: 'Camera'});
      assert.equal(await app.readFile('menu.dat'), null);
      assert.deepEqual(app.errors, []);
    } finally {
      await app.dispose();
    }
  });
});
