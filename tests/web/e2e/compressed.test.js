// The page's compressed forms (NAME.gz, NAME.br beside each file), for
// servers that send them as they are: each holds its file's bytes, and the
// page served from them runs, keeps each file once for offline use and works
// without its server.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {test} = require('node:test');
const {PAGE_DIR, TEMPLATE, launch, openPage, serve} = require('../lib/harness');

const PACKED = /\.(gz|br)$/;
const PICTURES = /\.(png|webp)$/;  // compressed already

function files(dir, prefix = '') {
  return fs.readdirSync(dir, {withFileTypes: true}).flatMap((entry) => entry.isDirectory()
    ? files(path.join(dir, entry.name), prefix + entry.name + '/') : [prefix + entry.name]);
}

test('each file has its .gz and .br beside it, holding its bytes', () => {
  const names = files(PAGE_DIR);
  const plain = names.filter((name) => !PACKED.test(name));
  assert.ok(plain.includes('camsetup.wasm') && plain.includes('sw.js'), plain.join());
  for (const name of plain) {
    const bytes = fs.readFileSync(path.join(PAGE_DIR, name));
    const gz = path.join(PAGE_DIR, name + '.gz');
    const br = path.join(PAGE_DIR, name + '.br');
    if (PICTURES.test(name)) {
      assert.ok(!fs.existsSync(gz) && !fs.existsSync(br), `${name} is compressed already`);
      continue;
    }
    assert.deepEqual(zlib.gunzipSync(fs.readFileSync(gz)), bytes, `${name}.gz`);
    assert.deepEqual(zlib.brotliDecompressSync(fs.readFileSync(br)), bytes, `${name}.br`);
  }
  // None left over from a file that has gone.
  for (const name of names.filter((name) => PACKED.test(name))) {
    assert.ok(plain.includes(name.slice(0, -3)), `${name} without its file`);
  }
});

test('from a compressing server: compressed on the wire, kept once, works offline', async () => {
  const server = await serve(PAGE_DIR, 0, {compress: true});
  const browser = await launch();
  try {
    const app = await openPage(browser, server, {go: false});
    const encodings = new Map();
    app.page.on('response', (response) => {
      encodings.set(new URL(response.url()).pathname.slice(1),
                    response.headers()['content-encoding']);
    });
    await app.load();
    assert.match(String(encodings.get('camsetup.wasm')), /^(br|gzip)$/);
    assert.match(String(encodings.get('layout.js')), /^(br|gzip)$/);
    await app.page.evaluate(() => navigator.serviceWorker.ready);
    const kept = await app.page.evaluate(async () => {
      /* global caches */
      const urls = [];
      for (const name of await caches.keys()) {
        for (const request of await (await caches.open(name)).keys()) urls.push(request.url);
      }
      return urls.map((url) => new URL(url).pathname.slice(1));
    });
    assert.ok(kept.includes('camsetup.wasm'), kept.join());
    assert.deepEqual(kept.filter((name) => PACKED.test(name)), []);
    assert.equal(new Set(kept).size, kept.length, 'each file kept once');

    await app.page.context().setOffline(true);
    await app.reload();
    assert.deepEqual(await app.screens(), [TEMPLATE.main]);
    await app.go(40002, TEMPLATE.parameters);
    assert.deepEqual(app.errors, []);
    await app.dispose();
  } finally {
    await browser.close();
    await server.close();
  }
});
