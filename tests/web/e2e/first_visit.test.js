// The first visit asks for each file once, and for what the drawn Main
// Setup waits on (the logo) at once, beside the scripts rather than after
// them. The program's module is left to its script: fetched from the
// start, it took the logo's bandwidth on a slow network.
'use strict';

const assert = require('node:assert/strict');
const {test} = require('node:test');
const {TEMPLATE, browserPerFile} = require('../lib/harness');

const env = browserPerFile();

for (const deviceScaleFactor of [1, 2]) {
  test(`each file once, the logo from the start (${deviceScaleFactor}x)`,
       async () => {
         const app = await env.open({deviceScaleFactor, go: false});
         try {
           const asked = [];
           app.page.on('request', (request) => {
             const url = new URL(request.url());
             if (url.protocol.startsWith('http')) asked.push(url.pathname.slice(1));
           });
           await app.load();
           await app.screen().locator('.bitmap').waitFor();
           await app.page.evaluate(() => navigator.serviceWorker.ready);
           assert.deepEqual(await app.screens(), [TEMPLATE.main]);
           const twice = asked.filter((name, i) => asked.indexOf(name) !== i);
           assert.deepEqual(twice, [], asked.join(' '));
           const logo = deviceScaleFactor === 1 ? 'logo.webp' : 'logo_2x.webp';
           for (const name of ['camsetup.wasm', logo]) {
             assert.ok(asked.includes(name), `${name} in ${asked.join(' ')}`);
           }
           assert.ok(asked.indexOf(logo) < asked.indexOf('camsetup.js'),
                     `${logo} asked for before the scripts ran: ${asked.join(' ')}`);
           assert.deepEqual(app.errors, []);
         } finally {
           await app.dispose();
         }
       });
}
