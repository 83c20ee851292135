// Forget on a shared computer: the strip says where the page keeps the
// card's settings, and Forget leaves nothing of them in the browser (its
// storage, the remembered card, memory, the downloads' blobs) while the
// card's own files stay as they are; the next run, and the next visit, show
// factory settings. Settings typed but not generated are kept until the
// owner agrees.
'use strict';

const assert = require('node:assert/strict');
const {describe, test} = require('node:test');
const {TEMPLATE, browserPerFile, eventually} = require('../lib/harness');
const {CARD, CARD_FILES, FORGET, emailCfg, inputFiles, keptInBrowser, videoMenu} =
  require('../lib/card');

const env = browserPerFile();

const {using} = env;

const FORGOTTEN = 'The page\'s copies of the settings are gone. The card itself was not ' +
  'touched, and files already downloaded stay where they are.';
const SETTINGS = /(^|\/)(CFG\.BIN|menu\.dat)$/i;

/* global StorageManager */
const NO_STORAGE = () => { delete StorageManager.prototype.getDirectory; };

// What the strip says of where the copies are: its own sentence, or the
// status where that says it already (memory).
async function where(app) {
  return app.page.evaluate(() => {
    const where = document.querySelector('#card .where');
    return (where.hidden ? document.querySelector('#card .status') : where).textContent;
  });
}
const IN_MEMORY = {zh: '此浏览器不为本页面保存文件：文件只在本次访问中保留在内存里',
                   en: 'This browser keeps no files for the page: they stay in memory for this visit'};

async function forgetShown(app) {
  return app.page.locator(FORGET).isVisible();
}

async function waitRun(app) {
  await eventually(async () => (await app.trace()).some((l) => l.startsWith('CurDir:')),
                   undefined, 'a new run');
  await app.expectScreen(TEMPLATE.main);
}

// Opens the card's files through the strip, without a picker.
async function openCard(app) {
  await app.clearTrace();
  await app.page.setInputFiles(CARD_FILES, inputFiles({'CFG.BIN': emailCfg(),
                                                       'menu.dat': videoMenu()}));
  await eventually(async () => (await app.strip()).status.startsWith('Opened from the card'));
  await waitRun(app);
}

// Picks `folder` as the card; waits for the new run.
async function chooseFolder(app, folder) {
  await app.clearTrace();
  await app.answerPicker(folder);
  await app.chooseCard();
  await waitRun(app);
}

// Forget, agreed to where the page asks; waits for the new run.
async function forget(app) {
  await app.clearTrace();
  await app.page.locator(FORGET).click();
  await eventually(async () => (await app.strip()).status === FORGOTTEN, undefined,
                   'the strip says the copies are gone');
  await waitRun(app);
}

// What the first openings of the 3G pages and Camera Setup show.
async function shown(app) {
  await app.go(40002, TEMPLATE.parameters);
  const seen = {sendBy: await app.text(40014), server: await app.text(40052),
                password: await app.text(40056)};
  await app.go(40082, TEMPLATE.send);
  seen.recipient = await app.text(40000);
  seen.phone = await app.text(40020);
  await app.close();
  await app.expectScreen(TEMPLATE.main);
  await app.go(40000, TEMPLATE.camera);
  seen.capture = await app.text(40006);
  await app.close();
  await app.expectScreen(TEMPLATE.main);
  return seen;
}

const FACTORY = {sendBy: 'MMS', server: '', password: '', recipient: '', phone: '',
                 capture: 'Camera'};

// Types what the owner would over the settings shown and generates
// CFG.BIN, the success box answered: with `mail` (an e-mail card) the mail
// password and recipient, else (MMS) a phone number.
async function typeAndGenerate(app, {mail = false} = {}) {
  await app.go(40002, TEMPLATE.parameters);
  if (mail) await app.type(40056, 'owner-s3cret');
  await app.go(40082, TEMPLATE.send);
  if (mail) await app.type(40000, 'typed@owner.example');
  else await app.type(40020, '13800138000');
  assert.equal((await app.clickForBox(40013)).text, 'Generate Success!');
  await app.close();
  await app.expectScreen(TEMPLATE.main);
}

describe('forget this card', () => {
  test('card files opened into the browser\'s storage: nothing of them stays', () =>
    using({picker: false, go: false}, async (app) => {
      // The downloads' blobs and those revoked (the page's policy lets no
      // script fetch a blob to see).
      await app.page.addInitScript(() => {
        window.__blobs = {made: [], revoked: []};
        const create = URL.createObjectURL;
        const revoke = URL.revokeObjectURL;
        URL.createObjectURL = (object) => {
          const url = create.call(URL, object);
          window.__blobs.made.push(url);
          return url;
        };
        URL.revokeObjectURL = (url) => {
          window.__blobs.revoked.push(url);
          revoke.call(URL, url);
        };
      });
      await app.load();
      assert.equal(await forgetShown(app), false, 'nothing held yet');
      await openCard(app);
      assert.equal(await forgetShown(app), true);
      assert.equal(await where(app), 'Copies of the settings are kept in this browser.');
      const download = app.page.waitForEvent('download');
      await typeAndGenerate(app, {mail: true});
      await download;
      const before = await keptInBrowser(app.page);
      assert.deepEqual(before.files.filter((f) => SETTINGS.test(f)), ['CFG.BIN', 'menu.dat']);

      await forget(app);
      const after = await keptInBrowser(app.page);
      assert.deepEqual(after.files, [], 'the private file system is empty');
      assert.deepEqual(after.databases, {}, 'no database, no remembered card');
      assert.deepEqual(after.cached.filter((url) => SETTINGS.test(new URL(url).pathname)), [],
                       'the service worker keeps no settings file');
      const blobs = await app.page.evaluate(() => window.__blobs);
      assert.equal(blobs.made.length, 1, 'CFG.BIN downloaded');
      assert.deepEqual(blobs.made.filter((url) => !blobs.revoked.includes(url)), [],
                       'every download blob revoked');
      assert.equal(await forgetShown(app), false, 'nothing left to forget');
      assert.deepEqual(await shown(app), FACTORY, 'the new run');

      await app.reload();
      assert.deepEqual(await shown(app), FACTORY, 'the next visit');
      // The page goes on working: Generate keeps its copy again.
      const again = app.page.waitForEvent('download');
      await typeAndGenerate(app);
      await again;
      assert.ok(await app.readFile('CFG.BIN'));
    }));

  test('a picked card: the remembered card goes, the card\'s files stay byte for byte', () =>
    using({}, async (app) => {
      // Generated into the browser's storage first, then the card chosen.
      await typeAndGenerate(app);
      assert.ok(await app.readFile('CFG.BIN'));
      await app.writeFile('CFG.BIN', emailCfg(), 'card');
      await app.writeFile('menu.dat', videoMenu(), 'card');
      await chooseFolder(app, 'card');
      assert.equal(await where(app),
                   'The settings stay on the card; this browser only remembers which card it is.');
      await app.go(40000, TEMPLATE.camera);
      await app.pick(40006, 2);
      assert.equal((await app.clickForBox(40096)).text, 'Generate Success!');
      await app.close();
      await app.expectScreen(TEMPLATE.main);
      const onCard = {cfg: await app.readFile('CFG.BIN', 'card'),
                      menu: await app.readFile('menu.dat', 'card')};
      assert.deepEqual((await keptInBrowser(app.page)).databases, {camsetup: {card: ['card']}});

      await forget(app);
      const after = await keptInBrowser(app.page);
      assert.deepEqual(after.files, ['card/', 'card/CFG.BIN', 'card/menu.dat'],
                       'only the card\'s own files');
      assert.deepEqual(after.databases, {});
      assert.deepEqual({cfg: await app.readFile('CFG.BIN', 'card'),
                        menu: await app.readFile('menu.dat', 'card')}, onCard);
      const strip = await app.strip();
      assert.equal(strip.state, 'forgotten');
      assert.equal(strip.button, 'Choose card');
      assert.equal(await where(app), 'Copies of the settings are kept in this browser.');
      await app.go(40000, TEMPLATE.camera);
      assert.equal(await app.text(40094), 'Browser storage');
      await app.close();
      await app.expectScreen(TEMPLATE.main);

      await app.reload();
      assert.equal((await app.strip()).state, 'browser', 'no card restored');
      assert.deepEqual(await app.pickerCalls(), []);
      assert.deepEqual(await shown(app), FACTORY);
    }));

  test('memory only: the copies of this visit go, the new run is factory', () =>
    using({picker: false, go: false}, async (app) => {
      await app.page.addInitScript(NO_STORAGE);
      await app.load();
      await openCard(app);
      assert.ok((await where(app)).includes(IN_MEMORY.en), await where(app));
      assert.deepEqual(await shown(app), {sendBy: 'Email', server: CARD.server,
                                          password: 'secret', recipient: CARD.recipient,
                                          phone: '', capture: 'Video'});
      await forget(app);
      assert.equal(await forgetShown(app), false);
      assert.deepEqual(await shown(app), FACTORY);
    }));

  test('settings typed but not generated: Forget asks, and "keep" keeps everything', () =>
    using({}, async (app) => {
      await typeAndGenerate(app);
      const stored = await app.readFile('CFG.BIN');
      await app.go(40002, TEMPLATE.parameters);
      await app.go(40082, TEMPLATE.send);
      await app.type(40020, '13900139000');
      const before = await app.strip();

      await app.page.locator(FORGET).click();
      const ask = app.page.locator('dialog[data-ask="drop"][open]');
      await ask.waitFor();
      assert.match(await ask.locator('.text').textContent(), /not been generated.*forget/);
      await ask.locator('[data-answer="keep"]').click();
      await ask.waitFor({state: 'detached'});
      assert.equal(await app.text(40020), '13900139000');
      assert.deepEqual(await app.strip(), before);
      assert.deepEqual(await app.readFile('CFG.BIN'), stored);
      assert.equal(await forgetShown(app), true);

      await app.page.locator(FORGET).click();
      await ask.waitFor();
      await ask.locator('[data-answer="drop"]').click();
      await eventually(async () => (await app.strip()).status === FORGOTTEN);
      await app.expectScreen(TEMPLATE.main);
      assert.equal(await app.readFile('CFG.BIN'), null);
    }));

  // Where the copies are, in both languages, on each kind of browser.
  const WHERE = [
    {name: 'the browser\'s storage', options: {}, card: false,
     zh: '设置的副本保存在此浏览器中。', en: 'Copies of the settings are kept in this browser.'},
    {name: 'a picked card', options: {}, card: true,
     zh: '设置保存在 SD 卡上，此浏览器只记住是哪张卡。',
     en: 'The settings stay on the card; this browser only remembers which card it is.'},
    {name: 'memory', options: {picker: false}, storage: NO_STORAGE, card: false, ...IN_MEMORY},
  ];
  for (const c of WHERE) {
    test(`where the copies are: ${c.name}, in Chinese and English`, () =>
      using({...c.options, locale: 'zh-CN', go: false}, async (app) => {
        if (c.storage) await app.page.addInitScript(c.storage);
        await app.load();
        if (c.card) await chooseFolder(app, 'card');
        await eventually(async () => (await where(app)).includes(c.zh), undefined, c.zh);
        assert.equal(await forgetShown(app), c.card);
        if (c.card) assert.equal(await app.page.locator(FORGET).textContent(), '忘记此卡');
        await app.pick(40004, 1);
        await eventually(async () => (await where(app)).includes(c.en), undefined, c.en);
        if (c.card) {
          assert.equal(await app.page.getByRole('button', {name: 'Forget this card'}).count(), 1);
        }
      }));
  }
});
