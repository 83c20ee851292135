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
const path = require('node:path');
const {describe, test} = require('node:test');
const {ROOT, TEMPLATE, WAIT_MS, eventually} = require('../lib/harness');
const {firefoxPerFile} = require('../lib/firefox');
const {CARD, emailCfg, videoMenu} = require('../lib/card');
const {decodeSendSet, decodeMenuData} = require('../lib/records');

const CAMCFG = process.env.CAMCFG || path.join(ROOT, 'build', 'native', 'tools', 'camcfg', 'camcfg');

const env = firefoxPerFile();

// The page's own files and nothing else, with no refusal of its policy.
async function assertClean(app) {
  assert.deepEqual(app.errors, []);
  assert.deepEqual(await app.violations(), [], 'Content-Security-Policy violations');
  const origin = new URL(env.server.url).origin;
  assert.deepEqual((await app.requests()).filter((url) => new URL(url).origin !== origin), []);
}

function camcfgShow(file) {
  return execFileSync(CAMCFG, ['show', file], {encoding: 'utf8'});
}

describe('card files in Firefox', () => {
  test('renamed card files are opened, loaded, and downloaded back by Generate and Default',
       async () => {
         assert.ok(fs.existsSync(CAMCFG), `camcfg is built at ${CAMCFG}`);
         const app = await env.open();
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
           assert.ok(app.lines.includes('CurDir:Browser storage'));

           await app.go(40002, TEMPLATE.parameters);
           assert.equal(await app.text(40014), 'Email');
           assert.equal(await app.text(40052), CARD.server);
           await app.go(40082, TEMPLATE.send);
           assert.equal(await app.text(40000), CARD.recipient);
           const known = new Set(fs.readdirSync(env.downloads));
           assert.equal((await app.clickForBox(40013)).text, 'Generate Success!');
           const cfg = await env.download('CFG', known);
           const record = decodeSendSet(fs.readFileSync(cfg));
           assert.equal(record.bySendBy, 2);
           assert.equal(record.sSmtpSet.szServer, CARD.server);
           assert.equal(record.szRecp[2], CARD.recipient);
           assert.match(camcfgShow(cfg), new RegExp(CARD.server.replace(/\./g, '\\.')));
           await app.close();
           await app.expectScreen(TEMPLATE.main);

           await app.go(40000, TEMPLATE.camera);
           assert.equal(await app.text(40006), 'Video');
           assert.equal((await app.clickForBox(40096)).text, 'Generate Success!');
           const generated = await env.download('menu', known);
           assert.equal(decodeMenuData(fs.readFileSync(generated)).CapMode, 1);
           assert.match(camcfgShow(generated), /CapMode/);
           assert.equal((await app.clickForBox(40095)).text,
                        'Default setting and generate success!');
           const factory = await env.download('menu', known);
           assert.equal(decodeMenuData(fs.readFileSync(factory)).CapMode, 0);
           assert.match(camcfgShow(factory), /CapMode/);
           await app.close();
           await app.expectScreen(TEMPLATE.main);

           // The next visit opens the copies the storage kept.
           await app.reload();
           await app.go(40002, TEMPLATE.parameters);
           assert.equal(await app.text(40052), CARD.server);
           await assertClean(app);
         } finally {
           await app.dispose();
         }
       });

  test('only the files opened count: a file not opened is dropped, foreign files change nothing',
       async () => {
         const app = await env.open();
         try {
           await app.openFiles({'CFG.BIN': emailCfg(), 'menu.dat': videoMenu()});
           await eventually(async () => (await app.strip()).status.startsWith(
             'Opened from the card: CFG.BIN, menu.dat.'), WAIT_MS, 'the opened files named')

           // Nothing the page knows: the run and its copies stay.
           app.lines.length = 0;
           await app.openFiles({'photo.jpg': Buffer.alloc(1000, 1)});
           await eventually(async () => (await app.strip()).state === 'noneOpened');
           assert.ok(!app.lines.some((l) => l.startsWith('CurDir:')), 'no new run');

           // Another camera's card with only a CFG.BIN: the earlier menu.dat
           // is not mixed in.
           await app.openFiles({'CFG.BIN': emailCfg()});
           await eventually(async () => (await app.strip()).status.startsWith(
             'Opened from the card: CFG.BIN.'));
           await app.expectScreen(TEMPLATE.main);
           await app.go(40000, TEMPLATE.camera);
           assert.equal(await app.text(40006), 'Camera', 'factory settings');
           await assertClean(app);
         } finally {
           await app.dispose();
         }
       });
});
