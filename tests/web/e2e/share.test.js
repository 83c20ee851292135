// "Save to the card" on phones without a folder picker that share files:
// once Generate or Default has verified a file, a tap of its own hands it to
// the share sheet (stubbed here, refusing a call without the tap, as the
// browsers do); refused or cancelled, the file is downloaded; where the
// browser cannot share it, Generate downloads it at once. The strip says
// which happened, and no more.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const {describe, test} = require('node:test');
const {PHONES, TEMPLATE, browserPerFile, eventually} = require('../lib/harness');
const {CARD, CARD_FILES, emailCfg, inputFiles, videoMenu} = require('../lib/card');
const {CFG_SIZE, MENU_SIZE, decodeSendSet, decodeMenuData} = require('../lib/records');

const env = browserPerFile();

// The share sheet: records what it is handed; window.__shareOutcome makes
// it 'cancel' (AbortError) or 'refuse' (NotAllowedError) instead.
function shareSheet({shares}) {
  /* global window, navigator, DOMException */
  window.__shared = [];
  window.__shareOutcome = 'share';
  Object.defineProperty(navigator, 'canShare', {configurable: true, value: (data) =>
    shares && Array.isArray(data?.files) && data.files.length > 0});
  Object.defineProperty(navigator, 'share', {configurable: true, value: async (data) => {
    if (!navigator.userActivation.isActive) {
      throw new DOMException('Must be handling a user gesture', 'NotAllowedError');
    }
    const files = await Promise.all(data.files.map(async (file) => ({
      name: file.name, size: file.size, bytes: Array.from(new Uint8Array(await file.arrayBuffer())),
    })));
    if (window.__shareOutcome === 'cancel') throw new DOMException('Share canceled', 'AbortError');
    if (window.__shareOutcome === 'refuse') throw new DOMException('Refused', 'NotAllowedError');
    window.__shared.push(...files);
  }});
}

async function openPhone({shares = true, picker = false, locale = 'en-US'} = {}) {
  const app = await env.open({picker, locale, go: false, phone: PHONES.small});
  await app.page.addInitScript(shareSheet, {shares});
  app.downloads = [];
  app.page.on('download', (download) => app.downloads.push(download));
  await app.load();
  return app;
}

async function openCard(app) {
  await app.page.setInputFiles(CARD_FILES, inputFiles({'CFG.BIN': emailCfg(), 'menu.dat': videoMenu()}));
  await eventually(async () => (await app.strip()).status.startsWith('Opened from the card'));
  await app.expectScreen(TEMPLATE.main);
}

// A fresh phone for `body`, which must leave no script error behind.
async function onPhone(options, body) {
  const app = await openPhone(options);
  try {
    await body(app);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.dispose();
  }
}

const saveButton = (app) => app.page.locator('#card [data-action="save-to-card"]');

async function status(app, pattern) {
  return eventually(async () => {
    const strip = await app.strip();
    return pattern.test(strip.status) ? strip.status : null;
  }, undefined, `strip status ${pattern}`);
}

async function downloaded(app) {
  await eventually(() => app.downloads.length > 0, undefined, 'a download');
  const download = app.downloads.shift();
  return {name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path())};
}

// Generate on the send page with the card's settings: the success box, and
// the file as the browser's storage keeps it.
async function generateCfg(app) {
  await app.go(40002, TEMPLATE.parameters);
  await app.go(40082, TEMPLATE.send);
  assert.equal((await app.clickForBox(40013)).caption, 'Notice', 'an information box');
  return app.readFile('CFG.BIN');
}

describe('Save to the card', () => {
  const OUTCOMES = [
    {outcome: 'share', strip: /CFG\.BIN handed to the share sheet: check that it went to the root of the card/},
    {outcome: 'cancel', strip: /CFG\.BIN downloaded: copy it to the root of the card\.$/},
    {outcome: 'refuse', strip: /CFG\.BIN downloaded: copy it to the root of the card\.$/},
  ];
  for (const c of OUTCOMES) {
    test(`Generate, then a tap: ${c.outcome}`, () => onPhone({}, async (app) => {
      assert.match((await app.strip()).status, /tap "Save to the card": in the share sheet choose "Save to Files"/);
      assert.equal(await saveButton(app).isVisible(), false);
      await openCard(app);
      const verified = await generateCfg(app);
      assert.equal(decodeSendSet(verified).sSmtpSet.szServer, CARD.server);

      // Verified, not handed over: nothing has left the page yet.
      assert.match(await status(app, /verified/),
                   /CFG\.BIN verified, not handed over yet: tap "Save to the card"/);
      assert.equal(app.downloads.length, 0, 'no download before the tap');
      // On the phone's screen, for a finger.
      const box = await saveButton(app).boundingBox();
      assert.ok(box.x >= 0 && box.x + box.width <= PHONES.small.viewport.width && box.height >= 24,
                `the button at ${JSON.stringify(box)}`);
      await app.page.evaluate((o) => { window.__shareOutcome = o; }, c.outcome);
      await saveButton(app).tap();
      const said = await status(app, c.strip);
      assert.doesNotMatch(said, /verified/);
      assert.equal(await saveButton(app).isVisible(), false);
      const shared = await app.page.evaluate(() => window.__shared);
      if (c.outcome === 'share') {
        assert.deepEqual(shared.map((f) => [f.name, f.size]), [['CFG.BIN', CFG_SIZE]]);
        assert.deepEqual(Uint8Array.from(shared[0].bytes), verified);
        await app.page.waitForTimeout(300);
        assert.equal(app.downloads.length, 0, 'shared, not downloaded too');
      } else {
        assert.deepEqual(shared, []);
        const file = await downloaded(app);
        assert.equal(file.name, 'CFG.BIN');
        assert.deepEqual(Uint8Array.from(file.bytes), verified);
      }
    }));
  }

  test('Default on Camera Setup shares menu.dat; a refused Generate offers nothing', () =>
    onPhone({}, async (app) => {
      await openCard(app);
      await app.go(40000, TEMPLATE.camera);
      assert.equal((await app.clickForBox(40095)).text, 'Default setting and generate success!');
      await status(app, /menu\.dat verified, not handed over yet/);
      await saveButton(app).tap();
      await status(app, /menu\.dat handed to the share sheet/);
      const [menu] = await app.page.evaluate(() => window.__shared);
      assert.deepEqual([menu.name, menu.size], ['menu.dat', MENU_SIZE]);
      assert.equal(decodeMenuData(Uint8Array.from(menu.bytes)).CapMode, 0);
      assert.deepEqual(Uint8Array.from(menu.bytes), await app.readFile('menu.dat'));
      assert.equal(app.downloads.length, 0);
      await app.close();
      await app.expectScreen(TEMPLATE.main);

      // A Generate the checks refuse: a warning, nothing to hand over,
      // and the strip still tells of the last file.
      await app.go(40002, TEMPLATE.parameters);
      await app.go(40082, TEMPLATE.send);
      await app.type(40000, '');
      assert.equal((await app.clickForBox(40013)).caption, 'Warning');
      await app.page.waitForTimeout(300);
      assert.equal(await saveButton(app).isVisible(), false);
      assert.match((await app.strip()).status, /menu\.dat handed to the share sheet/);
    }));

  test('a browser that cannot share the file downloads it at Generate', () =>
    onPhone({shares: false}, async (app) => {
      assert.match((await app.strip()).status,
                   /Generate and Default download the files; copy them to the root of the card\.$/);
      await openCard(app);
      await app.go(40000, TEMPLATE.camera);
      assert.equal(await app.text(40006), 'Video');
      assert.equal((await app.clickForBox(40096)).text, 'Generate Success!');
      const file = await downloaded(app);
      assert.equal(file.name, 'menu.dat');
      assert.equal(decodeMenuData(file.bytes).CapMode, 1);
      assert.match(await status(app, /downloaded/), /menu\.dat downloaded: copy it to the root of the card\.$/);
      assert.equal(await saveButton(app).isVisible(), false);
    }));

  test('with a folder picker the file goes onto the card, not to the share sheet', () =>
    onPhone({picker: true}, async (app) => {
      await app.writeFile('CFG.BIN', emailCfg(), 'card');
      await app.answerPicker('card');
      await app.chooseCard();
      await eventually(async () => (await app.strip()).state === 'card');
      await app.expectScreen(TEMPLATE.main);
      const verified = await generateCfg(app);
      assert.equal(verified, null, 'not in the browser\'s storage');
      assert.equal(decodeSendSet(await app.readFile('CFG.BIN', 'card')).sSmtpSet.szServer,
                   CARD.server);
      await app.page.waitForTimeout(300);
      assert.equal(await saveButton(app).isVisible(), false);
      assert.equal(app.downloads.length, 0);
    }));

  test('the strip in Chinese', () => onPhone({locale: 'zh-CN'}, async (app) => {
    assert.match((await app.strip()).status, /点“保存到 SD 卡”/);
    await app.go(40000, TEMPLATE.camera);
    assert.equal((await app.clickForBox(40096)).text, '成功生成配置文件!');
    assert.equal((await saveButton(app).textContent()).trim(), '保存到 SD 卡');
    await status(app, /^此浏览器不能打开文件夹.*menu\.dat 已生成并校验，还没有交出/);
    await saveButton(app).tap();
    await status(app, /menu\.dat 已交给共享菜单/);
  }));
});
