// What Main Setup does without (the other screens' layout, the code page 936
// table) comes after it: a card's Chinese texts in code page 936 still show
// on the 3G pages, a screen opened sooner waits until both parts are in, and
// a part that fails to come is fetched again.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {test} = require('node:test');
const {ROOT, TEMPLATE, WAIT_MS, browserPerFile} = require('../lib/harness');

const env = browserPerFile();

// A card written on a Chinese system, with texts in code
// page 936: the FTP folder "/照片/红外相机", the e-mail password "密码".
const GBK_CARD = fs.readFileSync(path.join(ROOT, 'tests', 'e2e', 'cards', 'gbk-ftp', 'CFG.BIN'));
const FTP_FOLDER = 40017;
const SMTP_PASSWORD = 40056;
const LATER = ['layout_later.js', 'cp936.bin'];

async function expectCardTexts(app) {
  await app.go(40002, TEMPLATE.parameters);
  assert.equal(await app.text(FTP_FOLDER), '/照片/红外相机');
  assert.equal(await app.text(SMTP_PASSWORD), '密码');
}

test('a card in code page 936 shows its Chinese texts on the 3G pages', async () => {
  await env.using({}, async (app) => {
    await app.startFrom({'CFG.BIN': GBK_CARD});
    await expectCardTexts(app);
  });
});

test('the later parts come after Main Setup is drawn, once each', async () => {
  await env.using({}, async (app) => {
    await app.page.evaluate(() => navigator.serviceWorker.ready);
    const timing = await app.page.evaluate(async ({names, wait}) => {
      const ready = performance.getEntriesByName('camsetup-ready')[0].startTime;
      const started = (name) => performance.getEntriesByType('resource')
          .filter((e) => new URL(e.name).pathname.endsWith('/' + name))
          .map((e) => e.startTime);
      const end = performance.now() + wait;
      let all = names.map(started);
      while (!all.every((times) => times.length > 0) && performance.now() < end) {
        await new Promise((resolve) => setTimeout(resolve, 50));
        all = names.map(started);
      }
      return {ready, all};
    }, {names: LATER, wait: WAIT_MS});
    for (const [i, times] of timing.all.entries()) {
      assert.equal(times.length, 1, LATER[i]);
      assert.ok(times[0] > timing.ready, `${LATER[i]} at ${times[0]} ms, ready at ${timing.ready}`);
    }
  });
});

test('a screen opened at once waits for the later parts; one that fails comes again', async () => {
  await env.using({go: false, serviceWorkers: 'block'}, async (app) => {
    const asked = new Map();
    let warnings = 0;
    for (const name of LATER) {
      await app.page.route(`**/${name}`, (route) => {
        asked.set(name, (asked.get(name) || 0) + 1);
        return asked.get(name) === 1 ? route.abort('connectionfailed') : route.continue();
      });
    }
    // The failures are expected: the page says so on the console.
    app.page.on('console', (message) => {
      if (message.type() === 'warning' && /fetched again/.test(message.text())) {
        warnings++;
      }
    });
    await app.load();
    await app.startFrom({'CFG.BIN': GBK_CARD});
    // Opened before the parts are in: the screen waits for them.
    await expectCardTexts(app);
    for (const name of LATER) assert.equal(asked.get(name), 2, name);
    assert.equal(warnings, 2);
    assert.equal(await app.page.locator('#desk').getAttribute('aria-busy'), null);
  });
});
