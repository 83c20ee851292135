// The card strip in Chromium with a folder picker: choosing a card starts a
// new run that loads its files, the card is remembered across visits, access
// asked again, a card gone or refusing, a folder the browser refuses, and
// settings typed but not generated kept until the owner agrees.
'use strict';

const assert = require('node:assert/strict');
const {describe, test} = require('node:test');
const {TEMPLATE, browserPerFile, eventually, violations} = require('../lib/harness');
const {CARD, emailCfg, videoMenu} = require('../lib/card');
const {decodeSendSet} = require('../lib/records');

const env = browserPerFile();

const {using} = env;

async function writeCard(app, folder = 'card') {
  await app.writeFile('CFG.BIN', emailCfg(), folder);
  await app.writeFile('menu.dat', videoMenu(), folder);
}

async function stripState(app, state) {
  return eventually(async () => {
    const strip = await app.strip();
    return strip.state === state ? strip : null;
  }, undefined, `strip state ${state}`);
}

// Chooses `folder` with the picker and waits for the new run's Main Setup,
// whose save path is `key`.
async function chooseFolder(app, folder, key = folder) {
  await app.clearTrace();
  await app.answerPicker(folder);
  await app.chooseCard();
  await eventually(async () => (await app.trace()).includes(`CurDir:${key}`), undefined,
                   `a new run in ${folder}`);
  await app.expectScreen(TEMPLATE.main);
}

// The card's settings as the first openings show them.
async function expectCardShown(app, folder = 'card') {
  await app.go(40002, TEMPLATE.parameters);
  assert.equal(await app.text(40014), 'Email');
  assert.equal(await app.text(40052), CARD.server);
  await app.close();
  await app.expectScreen(TEMPLATE.main);
  await app.go(40000, TEMPLATE.camera);
  assert.equal(await app.text(40006), 'Video');
  assert.equal(await app.text(40094), folder);
  await app.close();
  await app.expectScreen(TEMPLATE.main);
}

async function noBox(app) {
  assert.equal(await app.messageBox(1500), null, 'no message box');
}

describe('card strip', () => {
  test('a chosen card is loaded at the first openings and used again after a reload', () =>
    using({}, async (app) => {
      await writeCard(app);
      const fresh = await app.strip();
      assert.equal(fresh.state, 'browser');
      assert.equal(fresh.button, 'Choose card');

      await chooseFolder(app, 'card');
      const chosen = await stripState(app, 'card');
      assert.equal(chosen.status, 'Card: card');
      assert.deepEqual(await app.pickerCalls(), [{mode: 'readwrite', id: 'card'}]);
      await expectCardShown(app);
      const trace = await app.trace();
      assert.ok(trace.includes('iGetFileSize = 1320'), 'the load traces as usual');

      await app.reload();
      await stripState(app, 'card');
      assert.deepEqual(await app.pickerCalls(), [], 'not asked again');
      assert.ok((await app.trace()).includes('CurDir:card'));
      await expectCardShown(app);
    }));

  test('two cards of one name stay apart, each shown by its name', () =>
    using({}, async (app) => {
      // SD cards are often all "NO NAME": the first holds the camera's
      // files, the second none.
      await writeCard(app, 'one/NO NAME');
      await chooseFolder(app, 'one/NO NAME', 'NO NAME');
      assert.equal((await stripState(app, 'card')).status, 'Card: NO NAME');
      await expectCardShown(app, 'NO NAME');

      // The second card: nothing of the first is loaded, and Generate
      // writes there only. The first card's settings, only looked at, are
      // no settings to drop.
      await chooseFolder(app, 'two/NO NAME', 'NO NAME (2)');
      await app.go(40000, TEMPLATE.camera);
      assert.equal(await app.text(40094), 'NO NAME');
      assert.equal(await app.text(40006), 'Camera');
      assert.equal((await app.clickForBox(40096)).text, 'Generate Success!');
      const second = await app.readFile('menu.dat', 'two/NO NAME');
      assert.ok(second);
      assert.deepEqual(await app.readFile('menu.dat', 'one/NO NAME'), videoMenu());

      // Browse back to the first card (Generate waits for the picker).
      await app.answerPicker('one/NO NAME');
      await app.click(40073);
      assert.equal((await app.clickForBox(40096)).text, 'Generate Success!');
      assert.equal(await app.text(40094), 'NO NAME');
      assert.notDeepEqual(await app.readFile('menu.dat', 'one/NO NAME'), videoMenu(),
                          'the first card takes the write');
      assert.deepEqual(await app.readFile('menu.dat', 'two/NO NAME'), second);
    }));

  test('the strip follows the interface language', () =>
    using({locale: 'zh-CN'}, async (app) => {
      assert.equal((await app.strip()).button, '选择 SD 卡');
      await app.pick(40004, 1);
      await eventually(async () => (await app.strip()).button === 'Choose card');
      assert.match((await app.strip()).status, /^Working in the browser's storage/);
    }));

  test('access asked again: the strip says so, one click asks for that card', () =>
    using({}, async (app) => {
      await writeCard(app);
      await chooseFolder(app, 'card');
      await app.setPermission({query: 'prompt', request: 'granted'});
      await app.reload();
      const asked = await stripState(app, 'ask');
      assert.equal(asked.button, 'Allow access to card');
      assert.match(asked.status, /asks again/);
      // Meanwhile nothing is read from the card nor written anywhere else.
      await app.go(40000, TEMPLATE.camera);
      assert.equal(await app.text(40094), 'card');
      assert.equal(await app.text(40006), 'Camera');
      await app.click(40096);
      await noBox(app);
      assert.equal(await app.readFile('menu.dat'), null);

      await app.clearTrace();
      await app.chooseCard();
      await stripState(app, 'card');
      assert.equal(await app.permissionRequests(), 1);
      assert.deepEqual(await app.pickerCalls(), [], 'the picker only when refused');
      await app.expectScreen(TEMPLATE.main);
      await expectCardShown(app);
    }));

  test('access refused again: the picker follows', () =>
    using({}, async (app) => {
      await writeCard(app, 'other');
      await chooseFolder(app, 'card');
      await app.setPermission({query: 'prompt', request: 'denied'});
      await app.reload();
      await stripState(app, 'ask');
      await app.setPermission({query: 'granted', request: 'granted'});
      await chooseFolder(app, 'other');
      assert.equal(await app.permissionRequests(), 1);
      assert.equal((await app.pickerCalls()).length, 1);
      assert.equal((await stripState(app, 'card')).status, 'Card: other');
      await expectCardShown(app, 'other');
      await app.reload();
      assert.equal((await stripState(app, 'card')).status, 'Card: other',
                   'the card picked last is the one remembered');
    }));

  test('a card gone before or during a visit is named; nothing is written elsewhere', () =>
    using({}, async (app) => {
      await writeCard(app);
      await chooseFolder(app, 'card');
      const removeCard = () => app.page.evaluate(async () => {
        const root = await navigator.storage.getDirectory();
        await root.removeEntry('card', {recursive: true});
      });

      // Taken out during the visit: Generate fails and the strip says why.
      await app.go(40000, TEMPLATE.camera);
      await removeCard();
      await app.click(40096);
      await noBox(app);
      const gone = await stripState(app, 'gone');
      assert.deepEqual(await violations(app), [], 'the strip with both buttons, for axe');
      assert.match(gone.status, /^Card card is gone/);
      assert.equal(gone.button, 'Choose card');
      assert.ok(gone.browserButton);
      assert.equal(await app.readFile('menu.dat'), null, 'not written to the browser storage');

      // Still gone at the next visit: named, and no silent switch.
      await app.close();
      await app.reload();
      await stripState(app, 'gone');
      await app.go(40000, TEMPLATE.camera);
      assert.equal(await app.text(40094), 'card');
      await app.click(40096);
      await noBox(app);
      assert.equal(await app.readFile('menu.dat'), null);
      await app.close();
      await app.expectScreen(TEMPLATE.main);

      // The browser's storage, chosen explicitly.
      await app.page.locator('#card [data-action="use-browser-storage"]').click();
      await stripState(app, 'browser');
      await app.go(40000, TEMPLATE.camera);
      assert.equal(await app.text(40094), 'Browser storage');
      assert.equal((await app.clickForBox(40096)).text, 'Generate Success!');
      assert.ok(await app.readFile('menu.dat'));
      await app.reload();
      await stripState(app, 'browser');
    }));

  test('a card that refuses the write keeps its file and says so', () =>
    using({}, async (app) => {
      await writeCard(app);
      await chooseFolder(app, 'card');
      await app.go(40000, TEMPLATE.camera);
      await app.pick(40006, 2);
      await app.fault('createWritable', true);
      await app.click(40096);
      await noBox(app);
      const refused = await stripState(app, 'writeRefused');
      assert.match(refused.status, /refused the write/);
      assert.deepEqual(await app.readFile('menu.dat', 'card'), videoMenu());
      assert.equal(await app.readFile('menu.dat'), null);
    }));

  test('a folder the browser refuses: the strip says what to do, the run stays', () =>
    using({}, async (app) => {
      await writeCard(app);
      await chooseFolder(app, 'card');
      await app.go(40002, TEMPLATE.parameters);
      await app.answerPicker({refuse: 'SecurityError'});
      await app.chooseCard();
      const refused = await stripState(app, 'refused');
      assert.match(refused.status, /refused that folder.*Choose the SD card's drive/);
      assert.equal(await app.text(40052), CARD.server, 'the run goes on in the card');
      // A cancelled picker says nothing.
      await app.answerPicker(null);
      await app.chooseCard();
      await app.page.waitForTimeout(300);
      assert.equal((await app.strip()).state, 'refused');
    }));

  test('without a picker or the browser\'s storage, opened card files still reach the screens', () =>
    using({picker: false, go: false}, async (app) => {
      // As a private window that keeps no storage for the page.
      await app.page.addInitScript(() => { delete StorageManager.prototype.getDirectory; });
      await app.load();
      await app.page.setInputFiles('#card [data-action="card-files"]', [
        {name: 'CFG (1).BIN', mimeType: 'application/octet-stream', buffer: Buffer.from(emailCfg())},
        {name: 'menu (1).dat', mimeType: 'application/octet-stream', buffer: Buffer.from(videoMenu())},
      ]);
      await eventually(async () => (await app.strip()).status.startsWith('Opened from the card'));
      await app.expectScreen(TEMPLATE.main);
      await app.go(40002, TEMPLATE.parameters);
      assert.equal(await app.text(40052), CARD.server);
      await app.go(40082, TEMPLATE.send);
      const download = app.page.waitForEvent('download');
      assert.equal((await app.clickForBox(40013)).text, 'Generate Success!');
      const file = await download;
      assert.equal(file.suggestedFilename(), 'CFG.BIN');
      const bytes = require('node:fs').readFileSync(await file.path());
      assert.equal(decodeSendSet(bytes).sSmtpSet.szServer, CARD.server);
    }));

  test('settings typed but not generated are kept until the owner agrees', () =>
    using({}, async (app) => {
      await writeCard(app);
      await writeCard(app, 'second');
      await chooseFolder(app, 'card');
      await app.go(40002, TEMPLATE.parameters);
      await app.type(40052, 'smtp.typed.example');

      await app.answerPicker('second');
      await app.chooseCard();
      const ask = app.page.locator('dialog[data-ask="drop"][open]');
      await ask.waitFor();
      assert.match(await ask.locator('.text').textContent(), /not been generated/);
      assert.deepEqual(await violations(app), [], 'the question, for axe');
      await ask.locator('[data-answer="keep"]').click();
      await ask.waitFor({state: 'detached'});
      assert.equal(await app.text(40052), 'smtp.typed.example');
      assert.equal((await app.strip()).state, 'card');
      assert.equal((await app.strip()).status, 'Card: card');

      // Typed on a screen no longer open: Camera Setup, closed.
      await app.close();
      await app.expectScreen(TEMPLATE.main);
      await app.go(40000, TEMPLATE.camera);
      await app.pick(40006, 2);
      await app.close();
      await app.expectScreen(TEMPLATE.main);
      await app.answerPicker('second');
      await app.chooseCard();
      await ask.waitFor();
      await ask.locator('[data-answer="drop"]').click();
      await eventually(async () => (await app.strip()).status === 'Card: second');
      await app.expectScreen(TEMPLATE.main);
      await expectCardShown(app, 'second');
    }));
});
