// The page installs as an app: Chromium finds nothing missing, and the
// manifest's icons are the camera drawn at 192 and 512 px, PNGs without a
// time or text chunk, the same bytes the drawing gives every time.
'use strict';

const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {test} = require('node:test');
const {PAGE_DIR, ROOT, browserPerFile, launchProfile} = require('../lib/harness');

const env = browserPerFile();

// The chunk types of a PNG, and its size from IHDR.
function pngChunks(bytes) {
  assert.deepEqual([...bytes.subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10], 'a PNG');
  const chunks = [];
  let width = 0;
  let height = 0;
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    if (type === 'IHDR') {
      width = bytes.readUInt32BE(at + 8);
      height = bytes.readUInt32BE(at + 12);
    }
    chunks.push(type);
    at += 12 + length;
  }
  return {chunks, width, height};
}

test('Chromium reports no installability error', async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'camsetup-profile-'));
  const context = await launchProfile(profile);
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.goto(env.server.url);
    await page.waitForFunction(() => document.documentElement.dataset.ready === '1');
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await context.newCDPSession(page);
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const {url, errors} = await cdp.send('Page.getAppManifest');
    assert.ok(url.endsWith('/manifest.webmanifest'), url);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
});

test('the manifest names the app and its camera icons', async () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(PAGE_DIR, 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.start_url, './');
  for (const key of ['name', 'short_name', 'theme_color', 'lang']) {
    assert.ok(manifest[key], `manifest has ${key}`);
  }
  const sizes = manifest.icons.map((icon) => icon.sizes).sort();
  assert.deepEqual(sizes, ['192x192', '512x512']);
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'camsetup-icon-'));
  try {
    for (const icon of manifest.icons) {
      const size = Number(icon.sizes.split('x')[0]);
      const built = fs.readFileSync(path.join(PAGE_DIR, icon.src));
      const png = pngChunks(built);
      assert.deepEqual([png.width, png.height], [size, size], icon.src);
      assert.deepEqual(png.chunks.filter((c) => !['IHDR', 'PLTE', 'tRNS', 'IDAT', 'IEND'].includes(c)),
                       [], `${icon.src} carries only picture chunks`);
      // Drawn again now, the camera at this size is the same file.
      const again = path.join(work, `camera-${size}.png`);
      execFileSync('bash', [path.join(ROOT, 'resources', 'draw_camera.sh'), String(size), again]);
      assert.ok(built.equals(fs.readFileSync(again)), `${icon.src} is the drawing at ${size} px`);
    }
  } finally {
    fs.rmSync(work, {recursive: true, force: true});
  }
});
