// Main Setup drawn by the page before the program runs, in WebKit: its
// pixels are those of the program's Main Setup, on a desktop and at 360 px,
// in English and in Chinese. WebDriver cannot hold a request back, so the
// drawn state comes from the same page served without the program's script
// (not found).
'use strict';

const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const {after, before, describe, test} = require('node:test');
const {WAIT_MS, eventually, serve} = require('../lib/harness');
const {DESKTOP, PHONE, webkitPerFile} = require('../lib/webkit');
const {rasterAfresh} = require('../lib/first_paint');

const env = webkitPerFile();
let withoutProgram = null;

before(async () => {
  withoutProgram = await serve(undefined, 0, {withhold: ['camsetup.js']});
});
after(async () => {
  await withoutProgram?.close();
});

// The dialog's pixels once it is rastered afresh, as raw RGBA, and where
// it stands.
async function dialogPixels(app) {
  const box = await app.evaluate(rasterAfresh);
  const png = await app.session.screenshot();
  const pixels = execFileSync('convert', ['png:-', '-crop',
    `${box.width}x${box.height}+${box.x}+${box.y}`, '+repage', 'rgba:-'], {input: png});
  return {box, pixels};
}

describe('Main Setup drawn before the program, in WebKit', () => {
  for (const [screen, size] of [['desktop', DESKTOP], ['360 px', PHONE]]) {
    for (const lang of ['en', 'zh']) {
      test(`${screen}, ${lang}: the same pixels as the program's Main Setup`, () =>
        env.using({lang, size}, async (app) => {
          const running = await dialogPixels(app);
          await app.session.navigate(withoutProgram.url);
          await eventually(() => app.evaluate(() =>
            document.querySelector('#desk > .dialog[data-drawn="shown"]') !== null &&
            document.documentElement.dataset.ready === undefined), WAIT_MS, 'the drawn dialog');
          const drawn = await dialogPixels(app);
          assert.equal(await app.evaluate(() => document.documentElement.lang),
                       lang === 'zh' ? 'zh-CN' : 'en');
          // Where it stands too: the card strip above it says from the
          // start what it says once the run has started.
          assert.deepEqual(drawn.box, running.box);
          assert.ok(drawn.pixels.equals(running.pixels), 'the same pixels');
          // Back to the page with its program, for the errors check.
          await app.load();
        }));
    }
  }
});
