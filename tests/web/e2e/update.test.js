// A new build of the page never takes over a run: while a page of the old
// build is open the new service worker waits and the run keeps being served
// the old build's files; at the next visit the new build is the one shown,
// the only one kept, and it works offline.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {test} = require('node:test');
const {PAGE_DIR, TEMPLATE, eventually, launch, openPage, serve} = require('../lib/harness');

// A copy of the built page that differs from it: a marker in index.html and
// the worker stamped as another build, as a rebuild after a change does.
function newerBuild() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'camsetup-page-'));
  fs.cpSync(PAGE_DIR, dir, {recursive: true});
  const index = path.join(dir, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8')
    .replace('<title>', '<meta name="build" content="newer">\n<title>'));
  const sw = path.join(dir, 'sw.js');
  const text = fs.readFileSync(sw, 'utf8');
  const stamped = text.replace(/const BUILD = "([0-9a-f]+)";/, 'const BUILD = "$1-newer";');
  assert.notEqual(stamped, text, 'the worker carries its build stamp');
  fs.writeFileSync(sw, stamped);
  return dir;
}

const builtMarker = () => document.querySelector('meta[name="build"]')?.content ?? 'old';  // eslint-disable-line no-undef
const servedMarker = async () => {
  const text = await (await fetch('index.html')).text();
  return text.includes('content="newer"') ? 'newer' : 'old';
};

test('a new build waits for the next visit', async () => {
  const newer = newerBuild();
  const browser = await launch();
  let server = await serve();
  const port = Number(new URL(server.url).port);
  try {
    const app = await openPage(browser, server);
    await app.page.evaluate(() => navigator.serviceWorker.ready);
    await app.go(40002, TEMPLATE.parameters);

    // The server now has the newer build; the browser finds it.
    await server.close();
    server = await serve(newer, port);
    await app.page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
    });
    await eventually(() => app.page.evaluate(async () =>
      (await navigator.serviceWorker.getRegistration()).waiting !== null), undefined,
    'the newer worker to install');

    // The run goes on with the old build's files.
    assert.equal(await app.page.evaluate(servedMarker), 'old');
    await app.go(40082, TEMPLATE.send);
    await app.type(40020, '13800138000');
    assert.equal((await app.clickForBox(40013)).text, 'Generate Success!');
    assert.equal(await app.page.evaluate(servedMarker), 'old');
    assert.deepEqual(app.errors, []);

    // The next visit: the old page is gone, a new one opens.
    const context = app.page.context();
    const url = app.page.url();
    await app.page.close();
    const page = await context.newPage();
    await eventually(async () => {
      await page.goto(url);
      return (await page.evaluate(builtMarker)) === 'newer';
    }, undefined, 'the newer build at the next visit');
    await page.waitForFunction(() => document.documentElement.dataset.ready === '1');
    assert.equal(await page.evaluate(servedMarker), 'newer');
    // Only the newer build is kept now, whole: it opens without the server.
    const caches = await page.evaluate(() => caches.keys());  // eslint-disable-line no-undef
    assert.equal(caches.length, 1, caches.join());
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.ready === '1');
    assert.equal(await page.evaluate(builtMarker), 'newer');
    await context.close();
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(newer, {recursive: true, force: true});
  }
});
