// Main Setup in the page's first paint: the build draws the screen into
// index.html, laid out for the screen and the language before the program
// has loaded, and the program takes those very nodes over. Here: the drawn
// dialog is the one the program builds (node for node, texts in both
// languages), its pixels do not change when the program takes it over
// (desktop and phone, English and Chinese), and what the owner does on it
// before the program runs is done once it runs, as a normal click would.
'use strict';

const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const {describe, test} = require('node:test');
const {PAGE_DIR, PHONES, TEMPLATE, WAIT_MS, browserPerFile} = require('../lib/harness');
const {rasterAfresh} = require('../lib/first_paint');

const env = browserPerFile();

const DESKTOP = {viewport: {width: 1024, height: 768}};
const PROGRAM = /\/camsetup\.(js|wasm)$/;
const MODEL_LIST = 40001;
const LANGUAGE_LIST = 40004;
const THREEG_BUTTON = 40002;
const CAMERA_BUTTON = 40000;

// The dialog as a plain tree: tags, attributes (the style's declarations
// sorted), texts, and what a form control holds (its value, its row).
function dialogTree() {
  const walk = (node) => {
    if (node.nodeType === Node.TEXT_NODE) return node.data;
    const attrs = {};
    for (const {name, value} of node.attributes) {
      attrs[name] = name === 'style' ?
        value.split(';').map((s) => s.trim()).filter(Boolean).sort().join('; ') : value;
    }
    const out = {tag: node.tagName, attrs, children: Array.from(node.childNodes, walk)};
    if (node.tagName === 'INPUT') out.value = node.value;
    if (node.tagName === 'SELECT') out.row = node.selectedIndex;
    return out;
  };
  return walk(document.querySelector('#desk > .dialog'));
}

// Opens the page with the program held back: `hold(route)` answers its
// requests (abort, or continue later).
async function openHeld(options, hold) {
  const app = await env.open({...options, go: false});
  await app.page.route(PROGRAM, hold);
  await app.page.goto(app.server.url, {waitUntil: 'commit'});
  await app.page.locator('#desk > .dialog[data-drawn="shown"]').waitFor({timeout: WAIT_MS});
  return app;
}

// A screenshot of the dialog once it is rastered afresh.
async function dialogShot(page) {
  await page.evaluate(rasterAfresh);
  return page.locator('#desk > .dialog').screenshot();
}

describe('Main Setup drawn by the page', () => {
  test('the built index.html holds the dialog, its controls and texts, the languages in its script',
       async () => {
    const html = fs.readFileSync(path.join(PAGE_DIR, 'index.html'), 'utf8');
    await env.using({go: false}, async (app) => {
      const drawn = await app.page.evaluate((text) => {
        const doc = new DOMParser().parseFromString(text, 'text/html');
        const root = doc.querySelector('#desk > .dialog[data-drawn]');
        return root && {template: root.dataset.template, caption: root.querySelector('.caption')
          .textContent, ids: Array.from(root.querySelectorAll('[data-id]'), (e) => e.dataset.id),
                        texts: Array.from(root.querySelectorAll('.client .static, .legend, .push'),
                                          (e) => e.textContent),
                        rows: Array.from(root.querySelectorAll('select'),
                                         (s) => Array.from(s.options, (o) => o.text)),
                        styled: doc.querySelectorAll('[style]').length,
                        inline: Array.from(doc.scripts).filter((s) => !s.src).map((s) => s.text),
                        policy: doc.querySelector('meta[http-equiv="Content-Security-Policy"]')
                          .content};
      }, html);
      assert.ok(drawn, 'index.html holds a drawn dialog');
      assert.equal(drawn.template, String(TEMPLATE.main));
      assert.equal(drawn.caption, 'Setup');
      assert.deepEqual(drawn.ids, ['close', '40006', '40005', '40002', '40000', '40004', '40003',
                                   '40007', '40001']);
      assert.deepEqual(drawn.texts, ['1,2,2,33', 'Interface Language', '3G Setup',
                                     'Camera Setup', 'Version', 'Camera Model']);
      assert.deepEqual(drawn.rows, [['中文', 'English'],
                                    ['OV-2300-3G', 'OV-2300-3G(BASIC)', 'OV-2500-3G',
                                     'OV-2500-3G(BASIC)']]);
      assert.equal(drawn.styled, 0, 'no style attribute (the page\'s policy refuses them)');
      // Every inline script is allowed by its hash, and nothing else inline.
      const scriptSrc = drawn.policy.split(';').map((d) => d.trim().split(/\s+/))
          .find((d) => d[0] === 'script-src');
      const hashes = drawn.inline.map((text) =>
        `'sha256-${crypto.createHash('sha256').update(text, 'utf8').digest('base64')}'`);
      assert.deepEqual(scriptSrc.filter((source) => source.startsWith("'sha256-")), hashes);
      assert.ok(!scriptSrc.includes("'unsafe-inline'"));
      const script = drawn.inline.join('\n');
      for (const text of ['设置', '关闭', '界面语言', '3G设置', '相机设置', '软件版本', '相机型号',
                          'Close']) {
        assert.ok(script.includes(text), `the drawn screen's script holds ${text}`);
      }
    });
  });

  for (const locale of ['en-US', 'zh-CN']) {
    test(`${locale}: the program takes over the drawn nodes, and they are what it builds itself`,
         async () => {
      // What the program builds with nothing drawn.
      const built = await env.open({locale, go: false});
      let fresh;
      try {
        await built.page.route(built.server.url, async (route) => {
          const response = await route.fetch();
          const body = (await response.text())
              .replace(/<main id="desk">[\s\S]*?<\/main>/, '<main id="desk"></main>');
          await route.fulfill({response, body});
        });
        await built.load();
        fresh = await built.page.evaluate(dialogTree);
      } finally {
        await built.dispose();
      }

      let release;
      const held = new Promise((resolve) => { release = resolve; });
      const app = await openHeld({locale}, async (route) => {
        await held;
        await route.continue();
      });
      try {
        const before = await app.page.evaluate(dialogTree);
        // Nodes from before the program runs, and every element taken out
        // of the dialog meanwhile (a list's rows are filled again).
        await app.page.evaluate(() => {
          window.__drawn = [document.querySelector('#desk > .dialog'),
                            ...document.querySelectorAll('#desk > .dialog :not(option)')];
          window.__removed = [];
          new MutationObserver((records) => {
            for (const r of records) {
              for (const n of r.removedNodes) {
                if (n.nodeType === Node.ELEMENT_NODE && n.tagName !== 'OPTION') {
                  window.__removed.push(n.outerHTML);
                }
              }
            }
          }).observe(document.getElementById('desk'), {childList: true, subtree: true});
        });
        release();
        await app.waitReady();
        const after = await app.page.evaluate(dialogTree);
        assert.deepEqual(after, fresh, 'the dialog taken over is the one the program builds');
        const kept = await app.page.evaluate(() => window.__drawn.every((n) => n.isConnected) &&
          document.querySelector('#desk > .dialog') === window.__drawn[0]);
        assert.ok(kept, 'every drawn node is still in the document');
        assert.deepEqual(await app.page.evaluate(() => window.__removed), []);
        // Drawn, it differs only in the mark that it is drawn and the
        // logo's picture, which the program's paint puts in the element.
        const strip = (tree) => JSON.parse(JSON.stringify(tree, (key, value) =>
          (key === 'data-drawn' ? undefined : value)));
        const noStyles = (tree) => JSON.parse(JSON.stringify(tree, (key, value) =>
          (key === 'style' ? undefined : value)));
        assert.deepEqual(noStyles(strip(before)), noStyles(after));
        assert.equal(await app.page.title(), locale === 'zh-CN' ? '设置' : 'Setup');
        assert.equal(await app.page.evaluate(() => document.documentElement.lang),
                     locale === 'zh-CN' ? 'zh-CN' : 'en');
        assert.deepEqual(app.errors, []);
      } finally {
        await app.dispose();
      }
    });
  }

  for (const [screen, size] of [['desktop', DESKTOP], ['phone', PHONES.small]]) {
    for (const locale of ['en-US', 'zh-CN']) {
      test(`${screen}, ${locale}: the same pixels before and after the program starts`,
           async () => {
        const held = await openHeld({locale, phone: size}, (route) => route.abort());
        let before;
        let placeBefore;
        try {
          before = await dialogShot(held.page);
          placeBefore = await held.page.locator('#desk > .dialog').boundingBox();
        } finally {
          await held.dispose();
        }
        await env.using({locale, phone: size}, async (app) => {
          const after = await dialogShot(app.page);
          assert.deepEqual(await app.page.locator('#desk > .dialog').boundingBox(), placeBefore,
                           'the dialog stands where it was drawn');
          if (Buffer.compare(before, after) !== 0) {
            const out = path.join(PAGE_DIR, '..', 'first-paint');
            fs.mkdirSync(out, {recursive: true});
            fs.writeFileSync(path.join(out, `${screen}-${locale}-before.png`), before);
            fs.writeFileSync(path.join(out, `${screen}-${locale}-after.png`), after);
            assert.fail(`the pixels differ (both pictures in ${out})`);
          }
        });
      });
    }
  }
});

describe('what the owner does before the program runs', () => {
  // The program arrives `delay` ms late: its script, or its WebAssembly.
  const late = (delay) => async (route) => {
    await new Promise((resolve) => setTimeout(resolve, route.request().url()
        .endsWith('.wasm') ? delay : 0));
    await route.continue();
  };

  test('3G Setup clicked at once opens the 3G parameter page once the program runs, as a click does',
       async () => {
    // A normal click, for the trace to compare with.
    let normal;
    await env.using({}, async (app) => {
      await app.go(THREEG_BUTTON, TEMPLATE.parameters);
      normal = await app.trace();
    });

    const app = await openHeld({}, late(2000));
    try {
      const button = app.page.locator(`[data-template="111"] [data-id="${THREEG_BUTTON}"]`);
      const pressed = Date.now();
      await button.click();
      assert.equal(await button.getAttribute('aria-busy'), 'true', 'the button shows busy');
      assert.equal(await app.page.evaluate(() => document.documentElement.dataset.ready), undefined,
                   'the program had not started yet');
      await app.expectScreen(TEMPLATE.parameters);
      const waited = Date.now() - pressed;
      console.log(`# the tap waited ${waited} ms for the program`);
      assert.ok(waited >= 1000, `the program came ${waited} ms later`);
      assert.deepEqual(await app.screens(), [TEMPLATE.parameters]);
      assert.deepEqual(await app.trace(), normal, 'the trace of a normal click');
      assert.deepEqual(app.errors, []);
    } finally {
      await app.dispose();
    }
  });

  test('a model chosen at once is the one the program has; later actions after a screen change are dropped',
       async () => {
    const app = await openHeld({}, late(2000));
    try {
      const screen = app.page.locator('[data-template="111"]');
      await screen.locator(`[data-id="${MODEL_LIST}"]`).selectOption({index: 2});
      assert.equal(await screen.locator('.combo-edit').nth(1).inputValue(), 'OV-2500-3G');
      await app.waitReady();
      app.template = TEMPLATE.main;
      await app.page.waitForFunction(() => !document.querySelector('[aria-busy]'), null,
                                     {timeout: WAIT_MS});
      assert.equal(await app.selectedRow(MODEL_LIST), 2);
      assert.equal(await app.text(MODEL_LIST), 'OV-2500-3G');
      // The screen opens again from the run's record: the program has it.
      await app.go(CAMERA_BUTTON, TEMPLATE.camera);
      await app.close();
      await app.expectScreen(TEMPLATE.main);
      assert.equal(await app.selectedRow(MODEL_LIST), 2);
      assert.deepEqual(app.errors, []);
    } finally {
      await app.dispose();
    }

    // Chinese chosen, then Camera Setup, then 3G Setup: the language
    // changes, Camera Setup opens, and the last click is dropped.
    const second = await openHeld({}, late(2000));
    try {
      const screen = second.page.locator('[data-template="111"]');
      await screen.locator(`[data-id="${LANGUAGE_LIST}"]`).selectOption({index: 0});
      await screen.locator(`[data-id="${CAMERA_BUTTON}"]`).click();
      await screen.locator(`[data-id="${THREEG_BUTTON}"]`).click();
      await second.expectScreen(TEMPLATE.camera);
      await second.page.waitForTimeout(500);
      assert.deepEqual(await second.screens(), [TEMPLATE.camera]);
      assert.equal(await second.page.evaluate(() => document.documentElement.lang), 'zh-CN');
      assert.deepEqual(second.errors, []);
    } finally {
      await second.dispose();
    }
  });

  test('keys: Enter in a list, kept, presses the default button once the program runs',
       async () => {
    const app = await openHeld({}, late(1500));
    try {
      const edit = app.page.locator(`[data-template="111"] .combo-box:has([data-id="${MODEL_LIST}"]) .combo-edit`);
      await edit.press('Enter');
      assert.equal(await app.page.locator('[data-template="111"] .combo-box[aria-busy="true"]')
          .count(), 1, 'the list shows busy');
      await app.expectScreen(TEMPLATE.camera);
      assert.deepEqual(await app.screens(), [TEMPLATE.camera]);
      assert.deepEqual(app.errors, []);
    } finally {
      await app.dispose();
    }
  });
});
