// Once loaded, the page works without its server: a reload with the network
// gone still shows Main Setup, and Generate still writes CFG.BIN.
'use strict';

const assert = require('node:assert/strict');
const {test} = require('node:test');
const {TEMPLATE, browserPerFile} = require('../lib/harness');

const env = browserPerFile();

test('a reload without the network still works', async () => {
  const app = await env.open();
  try {
    // The page keeps itself for offline use once its worker is in charge.
    await app.page.evaluate(() => navigator.serviceWorker.ready);
    await app.reload();
    assert.ok(await app.page.evaluate(() => navigator.serviceWorker.controller !== null),
              'a service worker controls the page');
    await app.page.context().setOffline(true);
    await app.reload();
    await app.go(40002, TEMPLATE.parameters);
    await app.go(40082, TEMPLATE.send);
    await app.type(40020, '13800138000');
    assert.equal((await app.clickForBox(40013)).text, 'Generate Success!');
    assert.ok(await app.readFile('CFG.BIN'));
    assert.deepEqual(app.errors, []);
  } finally {
    await app.dispose();
  }
});
