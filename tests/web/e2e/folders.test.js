// The save folder in the browser: a reload reads the files back, Browse hands
// over a folder picked with showDirectoryPicker, a cancelled picker changes
// nothing, a folder that refuses the write shows no success and keeps the
// previous file, wrong-sized and foreign files are handled as on Windows, and
// without a folder picker Generate offers the file as a download.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const {describe, test} = require('node:test');
const {TEMPLATE, browserPerFile, eventually} = require('../lib/harness');
const {scramble, decodeSendSet, decodeMenuData, CFG_SIZE} = require('../lib/records');

const env = browserPerFile();

const {using} = env;

// Main Setup -> 3G send page, send option Email with everything filled in.
async function emailSendPage(app, recipient = 'owner@example.org') {
  await app.go(40002, TEMPLATE.parameters);
  await app.pick(40014, 2);
  await app.type(40052, 'smtp.example.org');
  await app.type(40053, '25');
  await app.type(40054, 'cam@example.org');
  await app.type(40056, 'pw');
  await app.go(40082, TEMPLATE.send);
  await app.type(40000, recipient);
}

describe('save folder', () => {
  test('a second page load reads both files back', () =>
    using({}, async (app) => {
      await emailSendPage(app);
      assert.equal((await app.clickForBox(40013)).text, 'Generate Success!');
      await app.close();
      await app.expectScreen(TEMPLATE.main);
      await app.go(40000, TEMPLATE.camera);
      await app.pick(40005, 2);
      await app.pick(40064, 1);
      assert.equal((await app.clickForBox(40096)).text, 'Generate Success!');

      await app.reload();
      await app.clearTrace();
      await app.go(40002, TEMPLATE.parameters);
      assert.equal(await app.text(40014), 'Email');
      assert.equal(await app.text(40052), 'smtp.example.org');
      await app.go(40082, TEMPLATE.send);
      assert.equal(await app.text(40000), 'owner@example.org');
      const trace = await app.trace();
      assert.ok(trace.includes('iGetFileSize = 1320'), trace.join('\n'));
      assert.ok(trace.some((l) => /^Open file - ".*CFG\.BIN" success!$/.test(l)));
      await app.close();
      await app.expectScreen(TEMPLATE.main);
      await app.go(40000, TEMPLATE.camera);
      assert.equal(await app.text(40005), '2 MP');
      assert.equal(await app.text(40064), 'On');
      assert.equal(await app.enabled(40113), true);
    }));

  test('Browse makes the picked folder the save folder; a cancel changes nothing', () =>
    using({}, async (app) => {
      await emailSendPage(app);
      const before = await app.text(40012);
      await app.answerPicker(null);
      await app.click(40010);
      await app.page.waitForTimeout(300);
      assert.equal(await app.text(40012), before, 'a cancelled picker changes nothing');
      assert.equal((await app.clickForBox(40013)).text, 'Generate Success!');
      assert.ok(await app.readFile('CFG.BIN'), 'still the first save folder');

      await app.answerPicker('card');
      await app.click(40010);
      await app.page.waitForFunction(() =>
        document.querySelector('[data-template="106"] [data-id="40012"]').value === 'card');
      assert.deepEqual(await app.pickerCalls(), [{mode: 'readwrite'}, {mode: 'readwrite'}]);
      await app.type(40012, 'typed/elsewhere');
      await app.type(40000, 'card@example.org');
      assert.equal((await app.clickForBox(40013)).text, 'Generate Success!');
      const card = decodeSendSet(await app.readFile('CFG.BIN', 'card'));
      assert.equal(card.szRecp[2], 'card@example.org');
      const root = decodeSendSet(await app.readFile('CFG.BIN'));
      assert.equal(root.szRecp[2], 'owner@example.org', 'the first folder keeps its file');

      // Camera Setup shows and writes the same save folder.
      await app.close();
      await app.expectScreen(TEMPLATE.main);
      await app.go(40000, TEMPLATE.camera);
      assert.equal(await app.text(40094), 'card');
      assert.equal((await app.clickForBox(40096)).text, 'Generate Success!');
      assert.ok(await app.readFile('menu.dat', 'card'));
      assert.equal(await app.readFile('menu.dat'), null);
    }));

  test('the 3G page\'s first opening loads CFG.BIN from a folder picked on Camera Setup', () =>
    using({}, async (app) => {
      const plain = new Uint8Array(CFG_SIZE);
      plain[0] = 3;                   // FTP
      plain[12] = 0x05;
      plain[13] = 0x10;
      plain[4] = 25;
      plain[5] = 2;                   // Deutschland
      plain[6] = 3;                   // O2
      plain.set(Buffer.from('ftp.card.example'), 1081);
      await app.writeFile('CFG.BIN', scramble(plain), 'card');
      await app.go(40000, TEMPLATE.camera);
      await app.answerPicker('card');
      await app.click(40073);
      await app.page.waitForFunction(() =>
        document.querySelector('[data-template="113"] [data-id="40094"]').value === 'card');
      await app.close();
      await app.expectScreen(TEMPLATE.main);
      await app.go(40002, TEMPLATE.parameters);
      assert.equal(await app.text(40014), 'FTP');
      assert.equal(await app.text(40000), 'Deutschland');
      assert.equal(await app.text(40031), 'O2');
      assert.equal(await app.text(40007), 'ftp.card.example');
    }));

  // A write the folder refuses at each of its steps: no success box, the
  // previous file as it was, and the page goes on working.
  for (const fault of ['createWritable', 'write', 'close']) {
    test(`a folder that refuses the write (${fault}) keeps the previous file`, () =>
      using({}, async (app) => {
        await emailSendPage(app);
        assert.equal((await app.clickForBox(40013)).text, 'Generate Success!');
        const previous = await app.readFile('CFG.BIN');
        await app.type(40000, 'changed@example.org');
        await app.clearTrace();
        await app.fault(fault, true);
        await app.click(40013);
        await eventually(async () => (await app.trace()).includes('Generate fail!'),
                         undefined, 'Generate fail!');
        assert.equal(await app.openBoxes(), 0, 'no success box');
        assert.deepEqual(await app.readFile('CFG.BIN'), previous);

        await app.fault(fault, false);
        assert.equal((await app.clickForBox(40013)).text, 'Generate Success!');
        assert.equal(decodeSendSet(await app.readFile('CFG.BIN')).szRecp[2],
                     'changed@example.org');
      }));
  }

  test('a card pulled out after Browse: no success box, and the page goes on', () =>
    using({}, async (app) => {
      await emailSendPage(app);
      await app.answerPicker('card');
      await app.click(40010);
      await app.page.waitForFunction(() =>
        document.querySelector('[data-template="106"] [data-id="40012"]').value === 'card');
      await app.page.evaluate(async () =>
        (await navigator.storage.getDirectory()).removeEntry('card', {recursive: true}));
      await app.click(40013);
      await eventually(async () => (await app.trace()).includes('Generate fail!'),
                       undefined, 'Generate fail!');
      assert.equal(await app.openBoxes(), 0, 'no success box');
      assert.equal(await app.readFile('CFG.BIN'), null, 'nothing written elsewhere');
      // Another card: Browse again and Generate.
      await app.answerPicker('card2');
      await app.click(40010);
      await app.page.waitForFunction(() =>
        document.querySelector('[data-template="106"] [data-id="40012"]').value === 'card2');
      assert.equal((await app.clickForBox(40013)).text, 'Generate Success!');
      assert.ok(await app.readFile('CFG.BIN', 'card2'));
    }));

  test('a file that cannot be read back after the store shows no success', () =>
    using({}, async (app) => {
      await emailSendPage(app);
      await app.fault('getFile', true);
      await app.clearTrace();
      await app.click(40013);
      await eventually(async () => (await app.trace()).includes('Generate fail!'),
                       undefined, 'Generate fail!');
      assert.equal(await app.openBoxes(), 0, 'no success box without a verified file');
      await app.fault('getFile', false);
      assert.equal((await app.clickForBox(40013)).text, 'Generate Success!');
    }));

  test('Camera Setup into a folder that refuses the write says nothing and keeps menu.dat', () =>
    using({}, async (app) => {
      await app.go(40000, TEMPLATE.camera);
      assert.equal((await app.clickForBox(40096)).text, 'Generate Success!');
      const previous = await app.readFile('menu.dat');
      await app.pick(40006, 1);
      // The verification reads the previous file back; one second on, its
      // clock no longer matches the one just stored.
      await app.page.waitForTimeout(1100);
      await app.fault('createWritable', true);
      for (const button of [40096, 40095]) {
        await app.clearTrace();
        await app.click(button);
        await eventually(async () => (await app.trace()).includes('Save clock is different!') ||
                         (await app.openBoxes()) > 0, undefined, 'the verification');
        assert.equal(await app.openBoxes(), 0, `no box after ${button}`);
        // A file the folder will not open for writing is an open that failed,
        // with the trace camsetup.exe prints: the err! line, no stamp line.
        const trace = await app.trace();
        assert.ok(trace.some((l) => /^Open file - ".*menu\.dat" err!$/.test(l)), trace.join('\n'));
        assert.ok(!trace.includes('[W]Flag = 0x8081'), trace.join('\n'));
      }
      assert.deepEqual(await app.readFile('menu.dat'), previous);
    }));

  const WRONG = [
    {name: 'CFG.BIN', bytes: new Uint8Array(1321), trace: 'iGetFileSize = 1321'},
    {name: 'CFG.BIN', bytes: new Uint8Array(1319).fill(7), trace: 'iGetFileSize = 1319'},
    {name: 'CFG.BIN', bytes: scramble(new Uint8Array(1320)), trace: 'StructFlag is different!'},
    {name: 'menu.dat', bytes: new Uint8Array(43), trace: 'iGetFileSize = 43'},
  ];
  for (const w of WRONG) {
    test(`a ${w.bytes.length}-byte ${w.name} gives the defaults and is not lost`, () =>
      using({go: false}, async (app) => {
        await app.load();
        await app.writeFile(w.name, w.bytes);
        await app.reload();
        if (w.name === 'CFG.BIN') {
          await app.go(40002, TEMPLATE.parameters);
          assert.equal(await app.text(40014), 'MMS');
          assert.equal(await app.text(40000), 'China');
        } else {
          await app.go(40000, TEMPLATE.camera);
          assert.equal(await app.text(40076), '10');
          assert.equal(await app.text(40104), 'English');
        }
        const trace = await app.trace();
        assert.ok(trace.includes(w.trace), trace.join('\n'));
        if (w.trace.startsWith('iGetFileSize')) {
          assert.equal(trace[trace.indexOf(w.trace) + 1], 'File szie != struct size!');
        }
        assert.deepEqual(Array.from(await app.readFile(w.name)), Array.from(w.bytes));
      }));
  }

  test('without a folder picker Browse says so and Generate offers a download', () =>
    using({picker: false}, async (app) => {
      assert.equal(await app.page.evaluate(() => typeof window.showDirectoryPicker), 'undefined');
      await emailSendPage(app);
      const box = await app.clickForBox(40010);
      assert.ok(box && box.text.length > 0, 'Browse says why it cannot pick a folder');
      const download = app.page.waitForEvent('download');
      await app.click(40013);
      const file = await download;
      assert.equal(file.suggestedFilename(), 'CFG.BIN');
      const bytes = fs.readFileSync(await file.path());
      const record = decodeSendSet(bytes);
      assert.equal(record.szRecp[2], 'owner@example.org');
      assert.equal(record.appSetFlag, 1);
      const done = await app.messageBox(2000);
      if (done) await done.ok();

      await app.close();
      await app.expectScreen(TEMPLATE.main);
      await app.go(40000, TEMPLATE.camera);
      const menu = app.page.waitForEvent('download');
      await app.click(40095);
      const menuFile = await menu;
      assert.equal(menuFile.suggestedFilename(), 'menu.dat');
      assert.equal(decodeMenuData(fs.readFileSync(await menuFile.path())).Flag, 0x8081);
    }));
});
