// Main Setup in the browser: its texts in both languages, the lists, the
// language switch and the model kept across screens, and Escape.
'use strict';

const assert = require('node:assert/strict');
const {describe, test} = require('node:test');
const {TEMPLATE, browserPerFile} = require('../lib/harness');

const env = browserPerFile();
const MODELS = ['OV-2300-3G', 'OV-2300-3G(BASIC)', 'OV-2500-3G', 'OV-2500-3G(BASIC)'];

const LANGUAGES = [
  {locale: 'en-US', row: 1, caption: 'Setup', texts: {40003: 'Version', 40005: 'Interface Language',
    40000: 'Camera Setup', 40002: '3G Setup', 40007: 'Camera Model', 40006: '1,2,2,33'}},
  {locale: 'zh-CN', row: 0, caption: '设置', texts: {40003: '软件版本', 40005: '界面语言',
    40000: '相机设置', 40002: '3G设置', 40007: '相机型号', 40006: '1,2,2,33'}},
  // Chinese as used in Taiwan is not the system language that means Chinese.
  {locale: 'zh-TW', row: 1, caption: 'Setup', texts: {40002: '3G Setup'}},
];

describe('Main Setup', () => {
  for (const lang of LANGUAGES) {
    test(`shows its texts for a ${lang.locale} browser`, async () => {
      const app = await env.open({locale: lang.locale});
      try {
        const screen = app.screen();
        assert.equal(await screen.getAttribute('role'), 'dialog');
        assert.equal(await screen.getAttribute('aria-label'), lang.caption);
        assert.equal(await app.caption(), lang.caption);
        assert.deepEqual(await app.screens(), [TEMPLATE.main]);
        for (const [id, text] of Object.entries(lang.texts)) {
          assert.equal(await app.text(id), text, `control ${id}`);
        }
        assert.deepEqual(await app.rows(40004), ['中文', 'English']);
        assert.equal(await app.selectedRow(40004), lang.row);
        assert.deepEqual(await app.rows(40001), MODELS);
        assert.equal(await app.selectedRow(40001), 0);
        assert.equal(await app.enabled(40006), false, 'the version text is grey');
        assert.deepEqual(app.errors, []);
      } finally {
        await app.dispose();
      }
    });
  }

  test('switches every text with the language list and keeps it and the model', async () => {
    const app = await env.open({locale: 'zh-CN'});
    try {
      await app.pick(40004, 1);
      assert.equal(await app.caption(), 'Setup');
      assert.equal(await app.text(40005), 'Interface Language');
      assert.deepEqual(await app.rows(40004), ['中文', 'English'], 'refilled, not doubled');
      await app.pick(40001, 2);
      await app.go(40000, TEMPLATE.camera);
      assert.equal(await app.caption(), 'Camera Setup');
      assert.deepEqual(await app.screens(), [TEMPLATE.camera], 'one screen at a time');
      await app.close();
      await app.expectScreen(TEMPLATE.main);
      assert.equal(await app.caption(), 'Setup');
      assert.equal(await app.selectedRow(40001), 2);
      assert.equal(await app.selectedRow(40004), 1);
      await app.go(40002, TEMPLATE.parameters);
      assert.equal(await app.caption(), '3G Parameter Settings');
      await app.close();
      await app.expectScreen(TEMPLATE.main);
      assert.equal(await app.text(40002), '3G Setup');
    } finally {
      await app.dispose();
    }
  });

  test('its lists take typed text, which picks no row, as on Windows', async () => {
    const app = await env.open({locale: 'zh-CN'});
    const edit = (id) => app.control(id).locator('xpath=following-sibling::input[1]');
    try {
      await app.pick(40001, 2);
      await edit(40001).fill('');
      await edit(40001).pressSequentially('OV-9');
      assert.equal(await app.text(40001), 'OV-9');
      assert.equal(await app.selectedRow(40001), -1, 'typed text leaves the list without a row');
      // Text that reads as a row does not pick it: the language stays.
      await edit(40004).fill('');
      await edit(40004).pressSequentially('English');
      assert.equal(await app.selectedRow(40004), -1);
      assert.equal(await app.caption(), '设置');
      // The arrow keys step through the rows and pick as a click does.
      await edit(40004).press('ArrowDown');
      assert.equal(await app.selectedRow(40004), 0);
      assert.equal(await app.text(40004), '中文');
      await edit(40004).press('ArrowDown');
      assert.equal(await app.selectedRow(40004), 1);
      assert.equal(await app.caption(), 'Setup');
      assert.equal(await app.text(40004), 'English', 'the refilled list shows its row');
      // The model typed over is kept, and shown as its row by the next Main Setup.
      await app.go(40000, TEMPLATE.camera);
      await app.close();
      await app.expectScreen(TEMPLATE.main);
      assert.equal(await app.selectedRow(40001), 2);
      assert.equal(await app.text(40001), 'OV-2500-3G');
      assert.deepEqual(app.errors, []);
    } finally {
      await app.dispose();
    }
  });

  // The focus starts on the first tab stop, "3G Setup"; Enter presses the
  // focused button, and from a list the default button, "Camera Setup".
  const ENTER = [{focus: null, to: TEMPLATE.parameters}, {focus: 40001, to: TEMPLATE.camera}];
  for (const c of ENTER) {
    test(`Enter with the focus on ${c.focus ?? 'the first tab stop'}`, async () => {
      const app = await env.open();
      try {
        if (c.focus) await app.control(c.focus).focus();
        else assert.equal(await app.page.evaluate(() => document.activeElement.dataset.id), '40002');
        await app.page.keyboard.press('Enter');
        await app.expectScreen(c.to);
        assert.deepEqual(await app.screens(), [c.to]);
      } finally {
        await app.dispose();
      }
    });
  }

  test('draws the logo from the picture that matches the screen density', async () => {
    for (const [deviceScaleFactor, wanted] of [[1, 'logo.webp'], [2, 'logo_2x.webp']]) {
      const app = await env.open({deviceScaleFactor, go: false});
      try {
        const pictures = [];
        app.page.on('requestfinished', (request) => {
          const name = new URL(request.url()).pathname.slice(1);
          if (name.startsWith('logo')) pictures.push(name);
        });
        const loaded = app.page.waitForEvent('requestfinished',
            (request) => request.url().endsWith('/' + wanted));
        await app.load();
        await app.screen().locator('.bitmap').waitFor();
        await loaded;
        assert.deepEqual(pictures, [wanted], `at ${deviceScaleFactor}x`);
      } finally {
        await app.dispose();
      }
    }
  });

  test('ignores Escape', async () => {
    const app = await env.open();
    try {
      await app.control(40001).focus();
      await app.page.keyboard.press('Escape');
      await app.page.waitForTimeout(300);
      assert.deepEqual(await app.screens(), [TEMPLATE.main]);
      assert.equal(await app.caption(), 'Setup');
    } finally {
      await app.dispose();
    }
  });
});
