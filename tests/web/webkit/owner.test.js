// What the owner of an iPhone, an iPad or a Mac does with the page, in
// WebKit (lib/webkit.js): the card's files opened without a folder picker
// reach the screens, Generate and Default hand over files that keep them,
// message boxes are as tall as their text, the page reflows at 360 px, and
// a Chinese browser gets the Chinese page.
'use strict';

const assert = require('node:assert/strict');
const {describe, test} = require('node:test');
const {TEMPLATE, WAIT_MS, eventually} = require('../lib/harness');
const {CARD, emailCfg, videoMenu} = require('../lib/card');
const {checkFits} = require('../lib/fit');
const {decodeMenuData, decodeSendSet} = require('../lib/records');
const {DESKTOP, PHONE, webkitPerFile} = require('../lib/webkit');

const env = webkitPerFile();

// The one file Generate or Default just handed over.
async function handedOver(app, name) {
  const files = await app.downloads();
  assert.deepEqual(files.map((f) => f.name), [name], 'one download, under the camera\'s name');
  return files[0].bytes;
}

describe('the card\'s files in WebKit', () => {
  test('renamed card files reach the screens; Generate and Default download files that keep them',
       () => env.using({}, async (app) => {
         // What the page has to work with here: the memory route.
         assert.deepEqual(await app.evaluate(() => ({
           picker: typeof window.showDirectoryPicker, storage: typeof navigator.storage,
           share: typeof navigator.share, fine: matchMedia('(pointer: fine)').matches})),
         {picker: 'undefined', storage: 'undefined', share: 'undefined', fine: true});
         assert.equal((await app.strip()).button, 'Open the card\'s files');

         // As a phone keeps repeated downloads.
         await app.startFrom({'CFG (1).BIN': emailCfg(), 'menu (2).dat': videoMenu()});
         assert.match((await app.strip()).status,
                      /CFG\.BIN \(CFG \(1\)\.BIN\), menu\.dat \(menu \(2\)\.dat\)/);

         await app.go(40002, TEMPLATE.parameters);
         assert.equal(await app.text(40014), 'Email');
         assert.equal(await app.text(40052), CARD.server);
         await app.go(40082, TEMPLATE.send);
         assert.equal(await app.text(40000), CARD.recipient);
         assert.equal((await app.clickForBox(40013)).text, 'Generate Success!');
         const cfg = decodeSendSet(await handedOver(app, 'CFG.BIN'));
         assert.equal(cfg.bySendBy, 2);
         assert.equal(cfg.sSmtpSet.szServer, CARD.server);
         assert.equal(cfg.szRecp[2], CARD.recipient);
         await app.close();
         await app.expectScreen(TEMPLATE.main);

         await app.go(40000, TEMPLATE.camera);
         assert.equal(await app.text(40006), 'Video');
         assert.equal((await app.clickForBox(40096)).text, 'Generate Success!');
         assert.equal(decodeMenuData(await handedOver(app, 'menu.dat')).CapMode, 1);
         // Camera+Video, then Default: the factory settings, not the screen's.
         await app.pick(40006, 2);
         assert.equal((await app.clickForBox(40095)).text, 'Default setting and generate success!');
         assert.equal(decodeMenuData(await handedOver(app, 'menu.dat')).CapMode, 0);
         assert.equal(await app.text(40006), 'Camera', 'the screen shows what Default wrote');
       }));

  test('files of another kind change nothing; a card with only CFG.BIN drops the earlier menu.dat',
       () => env.using({}, async (app) => {
         await app.startFrom({'CFG.BIN': emailCfg(), 'menu.dat': videoMenu()});
         await app.clearTrace();
         await app.openFiles({'photo.jpg': Buffer.alloc(1000, 1)});
         await eventually(async () => (await app.strip()).state === 'noneOpened', WAIT_MS,
                          'the strip to say nothing was opened');
         assert.ok(!(await app.trace()).some((l) => l.startsWith('CurDir:')), 'no new run');

         await app.startFrom({'CFG.BIN': emailCfg()});
         await app.go(40000, TEMPLATE.camera);
         assert.equal(await app.text(40006), 'Camera', 'the factory settings');
       }));
});

// A message box is as tall as its rows, caption, text (or the sign beside
// it) and buttons, with its text at the top of its row, and fits the width.
async function checkBox(app, what) {
  const m = await app.evaluate(() => {
    const box = document.querySelector('dialog[role="alertdialog"][open]');
    const rect = (e) => e.getBoundingClientRect().toJSON();
    const px = (e, ...names) => names.reduce((sum, n) => sum + parseFloat(getComputedStyle(e)[n]), 0);
    const text = box.querySelector('.text');
    const sign = box.querySelector('.sign');
    const words = document.createRange();
    words.selectNodeContents(text);
    return {box: rect(box), caption: rect(box.querySelector('.caption')),
            buttons: rect(box.querySelector('.buttons')),
            text: rect(text).height - rect(words).height - px(text, 'paddingTop', 'paddingBottom'),
            sign: rect(sign).height + px(sign, 'marginTop', 'marginBottom'),
            words: rect(words).height + px(text, 'paddingTop', 'paddingBottom'),
            window: {width: innerWidth, height: innerHeight},
            scrollWidth: document.documentElement.scrollWidth};
  });
  const middle = m.buttons.top - m.caption.bottom;
  const natural = Math.max(m.words, m.sign);
  assert.ok(middle <= natural + 8, `${what}: ${middle} px between caption and buttons for ` +
            `${natural} px of text`);
  assert.ok(m.text <= 8, `${what}: the text lies ${m.text} px below where it starts`);
  assert.ok(m.box.bottom - m.buttons.bottom <= 2 && m.caption.top - m.box.top <= 2,
            `${what}: the box reaches beyond its rows`);
  assert.ok(m.box.height < m.window.height / 3, `${what}: ${m.box.height} px in a ` +
            `${m.window.height} px window`);
  assert.ok(m.box.left >= 0 && m.box.right <= m.window.width,
            `${what}: the box spans ${m.box.left}..${m.box.right}`);
  assert.ok(m.scrollWidth <= m.window.width, `${what}: the page scrolls sideways`);
}

describe('message boxes in WebKit', () => {
  const CASES = [
    {lang: 'en', size: DESKTOP, ok: 'OK'},
    {lang: 'en', size: PHONE, ok: 'OK'},
    {lang: 'zh', size: PHONE, ok: '确定'},
  ];
  for (const {lang, size, ok} of CASES) {
    test(`are as tall as their text: ${lang}, ${size.width} px`, () => env.using({lang, size},
      async (app) => {
        await app.go(40002, TEMPLATE.parameters);
        await app.go(40082, TEMPLATE.send);
        await app.click(40013);
        const warning = await app.messageBox();
        assert.ok(warning, 'Generate on an empty send page warns');
        assert.equal(warning.button, ok);
        await checkBox(app, 'the warning');
        await warning.ok();

        await app.type(40020, '13800138000');
        await app.click(40013);
        const done = await app.messageBox();
        assert.ok(done, 'Generate shows its box');
        await checkBox(app, 'the success box');
        await done.ok();
        assert.equal(decodeSendSet(await handedOver(app, 'CFG.BIN')).szRecp[0], '13800138000');
      }));
  }
});

describe('at 360 px in WebKit', () => {
  for (const lang of ['en', 'zh']) {
    test(`every screen reflows into the width and clicks lead through (${lang})`, () =>
      env.using({lang, size: PHONE}, async (app) => {
        for (const [id, template] of [[null, TEMPLATE.main], [40002, TEMPLATE.parameters],
                                      [40082, TEMPLATE.send]]) {
          if (id !== null) await app.go(id, template);
          await checkFits(app, `template ${template}`, {touch: false});
          assert.ok(await app.evaluate((t) => document.querySelector(`[data-template="${t}"]`)
            .classList.contains('flow'), template), `template ${template} is reflowed`);
        }
        await app.close();
        await app.expectScreen(TEMPLATE.main);
        await app.go(40000, TEMPLATE.camera);
        await checkFits(app, 'Camera Setup', {touch: false});
      }));
  }
});

describe('a Chinese browser in WebKit', () => {
  test('gets the Chinese page, strip and screens', () => env.using({lang: 'zh'}, async (app) => {
    assert.equal(await app.evaluate(() => document.documentElement.lang), 'zh-CN');
    assert.equal(await app.evaluate((t) => document.querySelector(`[data-template="${t}"] .caption`)
      .textContent.trim(), TEMPLATE.main), '设置');
    assert.equal(await app.text(40002), '3G设置');
    assert.equal(await app.text(40004), '中文');
    assert.equal((await app.strip()).button, '打开 SD 卡上的文件');
    await app.go(40000, TEMPLATE.camera);
    assert.equal(await app.text(40006), '拍照');
  }));
});
