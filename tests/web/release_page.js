// The page as the web zip delivers it, served from a sub-folder of a static
// server: Chromium opens Main Setup, and the service worker takes the
// sub-folder as its scope.
//   node release_page.js SITE_FOLDER SUB_FOLDER
'use strict';

const assert = require('node:assert/strict');
const {TEMPLATE, serve, launch, openPage} = require('./lib/harness');

async function main() {
  const [site, sub] = process.argv.slice(2);
  const server = await serve(site);
  const browser = await launch();
  try {
    const url = `${server.url}${sub}/`;
    const app = await openPage(browser, {...server, url});
    assert.deepEqual(await app.screens(), [TEMPLATE.main]);
    assert.equal(await app.caption(), 'Setup');
    assert.equal(await app.text(40006), '1,2,2,33');
    const scope = await app.page.evaluate(
        () => navigator.serviceWorker.ready.then((registration) => registration.scope));
    assert.equal(scope, url);
    assert.deepEqual(app.errors, []);
    console.log(`Main Setup opened from ${url}`);
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
