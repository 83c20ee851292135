// The page on phones and tablets, as Chromium emulates them (touch, no
// folder picker): every screen, the card strip and the message boxes fit the
// width, nothing scrolls sideways, every control a finger uses is at least
// 24 px tall and none overlaps another, taps work, and Generate downloads
// CFG.BIN. With a mouse on a wide screen every control stays where the
// template puts it.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const {describe, test} = require('node:test');
const {PHONES, TEMPLATE, browserPerFile} = require('../lib/harness');
const {FINGER, checkFits} = require('../lib/fit');
const {decodeSendSet} = require('../lib/records');

const env = browserPerFile();

async function checkBoxFits(app, what) {
  const m = await app.page.locator('dialog[role="alertdialog"][open]').evaluate((box) => {
    const r = box.getBoundingClientRect();
    const ok = box.querySelector('button').getBoundingClientRect();
    return {left: r.left, right: r.right, viewport: window.innerWidth, okHeight: ok.height};
  });
  assert.ok(m.left >= 0 && m.right <= m.viewport, `${what}: the box spans ${m.left}..${m.right}`);
  assert.ok(m.okHeight >= FINGER, `${what}: OK is ${m.okHeight} px tall`);
}

// A new screen size, once the page has answered its resize event (which
// comes with the next frame).
async function resize(app, width, height) {
  await app.page.setViewportSize({width, height});
  await app.page.evaluate(() => new Promise((done) => requestAnimationFrame(() =>
    requestAnimationFrame(done))));
}

async function tap(app, id) {
  await app.control(id).tap();
}

async function tapTo(app, id, template) {
  await tap(app, id);
  return app.expectScreen(template);
}

async function tapOk(app) {
  await app.page.locator('dialog[role="alertdialog"][open] button').tap();
  await app.page.locator('dialog[role="alertdialog"][open]').waitFor({state: 'detached'});
}

const CASES = [
  {phone: 'small', locale: 'en-US'},
  {phone: 'small', locale: 'zh-CN'},
  {phone: 'large', locale: 'en-US'},
];

describe('on a phone', () => {
  for (const {phone, locale} of CASES) {
    const name = `${PHONES[phone].viewport.width} px, ${locale}`;
    test(`${name}: every screen and box fits, taps lead through, Generate downloads CFG.BIN`,
         async () => {
           const app = await env.open({phone: PHONES[phone], locale, picker: false});
           try {
             assert.equal(await app.page.evaluate(() => typeof window.showDirectoryPicker),
                          'undefined');
             const main = await checkFits(app, 'Main Setup');
             // The logo scales to the width, never past it.
             const logo = await app.page.locator('.bitmap').boundingBox();
             assert.ok(logo.x >= 0 && logo.x + logo.width <= main.viewport);

             await tapTo(app, 40002, TEMPLATE.parameters);
             await checkFits(app, '3G parameter page');
             await tapTo(app, 40082, TEMPLATE.send);
             await checkFits(app, '3G send page');

             // A refusal's box fits too.
             await tap(app, 40013);
             assert.ok(await app.messageBox());
             await checkBoxFits(app, 'warning');
             await tapOk(app);

             await app.control(40020).tap();
             await app.type(40020, '13800138000');
             const download = app.page.waitForEvent('download');
             await tap(app, 40013);
             const file = await download;
             assert.equal(file.suggestedFilename(), 'CFG.BIN');
             const record = decodeSendSet(fs.readFileSync(await file.path()));
             assert.equal(record.szRecp[0], '13800138000');
             const done = await app.messageBox();
             assert.ok(done, 'Generate shows its box');
             await checkBoxFits(app, 'success');
             await tapOk(app);

             await app.page.locator(`[data-template="${TEMPLATE.send}"] [data-id="close"]`).tap();
             await app.expectScreen(TEMPLATE.main);
             await tapTo(app, 40000, TEMPLATE.camera);
             await checkFits(app, 'Camera Setup');
             assert.deepEqual(app.errors, []);
           } finally {
             await app.dispose();
           }
         });
  }

  test('a narrower phone scales the logo down; turning the phone keeps it inside', async () => {
    const app = await env.open({phone: PHONES.small, picker: false});
    try {
      await resize(app, 320, 640);
      await checkFits(app, 'Main Setup at 320 px');
      const logo = await app.page.locator('.bitmap').boundingBox();
      // The logo's 340 px, in the width less the page's margins.
      assert.ok(logo.width < 340 && logo.x + logo.width <= 320, `logo ${JSON.stringify(logo)}`);
      assert.ok(Math.abs(logo.height / logo.width - 72 / 340) < 0.01, 'the logo keeps its shape');
      await resize(app, 360, 740);
      await tapTo(app, 40002, TEMPLATE.parameters);
      await resize(app, 740, 360);
      await checkFits(app, 'sideways');
      await resize(app, 360, 740);
      await checkFits(app, 'upright again');
    } finally {
      await app.dispose();
    }
  });
});

test('on a touch tablet the dialogs keep their width and grow to fingers', async () => {
  const tablet = {viewport: {width: 1024, height: 768}, isMobile: true, hasTouch: true,
                  deviceScaleFactor: 2};
  const app = await env.open({phone: tablet, picker: false});
  try {
    for (const [id, template] of [[40002, TEMPLATE.parameters], [40082, TEMPLATE.send]]) {
      await tapTo(app, id, template);
      const m = await checkFits(app, `template ${template}`);
      const width = await app.page.evaluate((t) => CAM_LAYOUT.dialogs[t].px[2], template);  // eslint-disable-line no-undef
      assert.equal(Math.round(m.screen.right - m.screen.left), width + 2);
    }
  } finally {
    await app.dispose();
  }
});

test('a narrow window with a mouse reflows too, at the template\'s heights', async () => {
  const app = await env.open();
  try {
    await resize(app, 400, 700);
    for (const [id, template] of [[null, TEMPLATE.main], [40002, TEMPLATE.parameters],
                                  [40082, TEMPLATE.send]]) {
      if (id !== null) await app.go(id, template);
      const m = await checkFits(app, `template ${template}`, {touch: false});
      const edit = m.controls.find((c) => c.id === '40020' || c.id === '40035');
      if (edit) assert.equal(edit.height, 20, 'an edit keeps its template height');
    }
    await app.close();
    await app.expectScreen(TEMPLATE.main);
    await app.go(40000, TEMPLATE.camera);
    await checkFits(app, 'Camera Setup', {touch: false});
  } finally {
    await app.dispose();
  }
});

// With a mouse on a wide screen every control is exactly where the template
// puts it (what is seen of a frame starts at the middle of its text, a
// closed list is 21 px tall), whatever the screen's width.
test('with a mouse every control stays at its template place', async () => {
  const app = await env.open();
  try {
    for (const width of [1280, 600]) {
      await resize(app, width, 800);
      for (const [id, template] of [[null, TEMPLATE.main], [40002, TEMPLATE.parameters],
                                    [40082, TEMPLATE.send]]) {
        if (id !== null) await app.go(id, template);
        const wrong = await app.page.evaluate((t) => {
          const out = [];
          const root = document.querySelector(`[data-template="${t}"]`);
          if (root.classList.contains('flow') || root.classList.contains('touch')) out.push('reflowed');
          for (const spec of CAM_LAYOUT.dialogs[t].controls) {  // eslint-disable-line no-undef
            const node = root.querySelector(`[data-id="${spec.id}"]`);
            if (!node) continue;
            const placed = node.closest('.client > *');
            if (placed.hidden) continue;
            let want = spec.px;
            if (spec.kind === 'groupbox') want = [want[0], want[1] + 6, want[2], want[3] - 6];
            if (spec.kind === 'combobox') want = [want[0], want[1], want[2], 21];
            const got = [placed.offsetLeft, placed.offsetTop, placed.offsetWidth, placed.offsetHeight];
            if (got.join() !== want.join()) out.push(`${spec.id}: ${got} not ${want}`);
          }
          return out;
        }, template);
        assert.deepEqual(wrong, [], `${width} px, template ${template}`);
      }
      await app.close();
      await app.expectScreen(TEMPLATE.main);
    }
  } finally {
    await app.dispose();
  }
});
