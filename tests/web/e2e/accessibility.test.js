// What a screen reader and a reader of the page get: axe-core's WCAG 2.1 A
// and AA rules over every screen in both languages, with each screen's
// groups on and off and with a message box open; the names Windows gives
// the controls; disabled controls drawn grey as Windows draws them; and the
// texts the page adds, in the interface language.
'use strict';

const assert = require('node:assert/strict');
const {describe, test} = require('node:test');
const {TEMPLATE, browserPerFile, violations, withAxe} = require('../lib/harness');

const env = browserPerFile();

// The accessible name of each control, as axe computes it.
async function names(app, ids) {
  await withAxe(app);
  return app.screen().evaluate((screen, list) => {
    window.axe.setup(document);
    try {
      return list.map((id) => window.axe.commons.text.accessibleText(
          screen.querySelector(`[data-id="${id}"]`)));
    } finally {
      window.axe.teardown();
    }
  }, ids);
}

async function pickAll(app, picks) {
  for (const [id, row] of picks) await app.pick(id, row);
}

// Each screen in the states that turn its groups on and off, reached from
// Main Setup. `check` names a control whose enabled state shows the state
// was reached.
const STATES = [
  {screen: 'Main Setup', reach: async () => {}},
  ...[
    {name: 'MMS from the carrier list', picks: [[40014, 1]], check: [40035, false]},
    {name: 'MMS typed in', picks: [[40014, 1], [40073, 1]], check: [40035, true]},
    {name: 'Email', picks: [[40014, 2]], check: [40052, true]},
    {name: 'FTP', picks: [[40014, 3]], check: [40007, true]},
    {name: '3G closed', picks: [[40014, 0]], check: [40007, false]},
  ].map((s) => ({screen: `3G parameter page, ${s.name}`, check: s.check, reach: async (app) => {
    await app.go(40002, TEMPLATE.parameters);
    await pickAll(app, s.picks);
  }})),
  ...[
    {name: 'MMS, remote control off', option: 1, picks: [[40070, 0]], check: [40059, false]},
    {name: 'MMS, remote control on', option: 1, picks: [[40070, 1]], check: [40059, true]},
    {name: 'Email without reply commands', option: 2, picks: [[40070, 1]], click: 40024,
     check: [40068, false]},
    {name: '3G closed', option: 0, picks: [], check: [40070, false]},
  ].map((s) => ({screen: `3G send page, ${s.name}`, check: s.check, reach: async (app) => {
    await app.go(40002, TEMPLATE.parameters);
    await app.pick(40014, s.option);
    await app.go(40082, TEMPLATE.send);
    await pickAll(app, s.picks);
    if (s.click) await app.click(s.click);
  }})),
  {screen: 'Camera Setup, groups on', check: [40110, true], reach: async (app) => {
    await app.go(40000, TEMPLATE.camera);
    await pickAll(app, [[40050, 1], [40064, 1], [40080, 1], [40083, 0], [40037, 1]]);
  }},
  {screen: 'Camera Setup, groups off', check: [40110, false], reach: async (app) => {
    await app.go(40000, TEMPLATE.camera);
    await pickAll(app, [[40050, 0], [40064, 0], [40080, 0], [40083, 1], [40037, 2]]);
  }},
];

describe('the page for a screen reader', () => {
  for (const locale of ['en-US', 'zh-CN']) {
    test(`axe finds no WCAG 2.1 A or AA violation (${locale})`, async (t) => {
      const app = await env.open({locale});
      try {
        for (const state of STATES) {
          await t.test(state.screen, async () => {
            await app.reload();
            await state.reach(app);
            if (state.check) {
              const [id, enabled] = state.check;
              assert.equal(await app.enabled(id), enabled, `control ${id} in this state`);
            }
            assert.deepEqual(await violations(app), []);
          });
        }
        await t.test('a message box', async () => {
          await app.reload();
          await app.go(40002, TEMPLATE.parameters);
          await app.go(40082, TEMPLATE.send);
          await app.click(40013);
          const box = await app.messageBox();
          assert.ok(box, 'Generate without a recipient warns');
          assert.deepEqual(await violations(app), []);
          await box.ok();
        });
        assert.deepEqual(app.errors, []);
      } finally {
        await app.dispose();
      }
    });
  }

  test('controls are named by the label before them or by their frame', async () => {
    const app = await env.open({locale: 'en-US'});
    try {
      // Main Setup's lists sit in their frames; the close box has its own.
      assert.deepEqual(await names(app, [40004, 40001, 'close']),
                       ['Interface Language', 'Camera Model', 'Close']);
      await app.pick(40004, 0);
      assert.deepEqual(await names(app, [40004, 40001, 'close']), ['界面语言', '相机型号', '关闭'],
                       'names follow the labels into the other language');
      await app.pick(40004, 1);

      await app.go(40002, TEMPLATE.parameters);
      // A label right before, a label before another control, a frame; a
      // hidden label still names its edit (Gateway is masked and disabled).
      assert.deepEqual(await names(app, [40014, 40038, 40036, 40034, 40016, 40017]),
                       ['3G Send Options', 'Gateway', 'URL', 'URL',
                        'Upload to FTP directory (must exist)',
                        'Upload to FTP directory (must exist)']);
      await app.go(40082, TEMPLATE.send);
      // Both phone labels come before both edits in the template, so Windows
      // reads the first edit by the second label too.
      assert.deepEqual(await names(app, [40020, 40023, 40066, 40012]),
                       ['Phone Number 2', 'Phone Number 2', 'Max Sent Num', 'Save Path']);
      await app.close();
      await app.expectScreen(TEMPLATE.main);
      await app.go(40000, TEMPLATE.camera);
      // The clock's fields follow the separators before them, as on Windows.
      assert.deepEqual(await names(app, [40037, 40039, 40040, 40043, 40093, 40094]),
                       ['Set Clock', 'Set Clock', '/', '/', 'Serial Number', 'Save Path']);
      assert.deepEqual(app.errors, []);
    } finally {
      await app.dispose();
    }
  });
});

// Windows draws a disabled control's text in GRAYTEXT and a disabled edit
// on the button face instead of the window colour.
const GRAY_TEXT = 'rgb(109, 109, 109)';
const FACE = 'rgb(240, 240, 240)';
const WINDOW = 'rgb(255, 255, 255)';

// The colours a control is drawn in (a check box by its text beside it).
async function look(app, id) {
  return app.control(id).evaluate((e) => {
    const drawn = e.type === 'checkbox' ? e.parentElement : e;
    const style = getComputedStyle(drawn);
    return {color: style.color, background: style.backgroundColor};
  });
}

describe('disabled controls look disabled', () => {
  const parameters = (option) => async (app) => {
    await app.go(40002, TEMPLATE.parameters);
    await app.pick(40014, option);
  };
  const send = (interval) => async (app) => {
    await app.go(40002, TEMPLATE.parameters);
    await app.go(40082, TEMPLATE.send);
    await app.pick(40070, interval);
  };
  const CASES = [  // what, the same control enabled and disabled
    {what: 'an edit', on: [parameters(2), 40052], off: [parameters(1), 40052],
     enabled: {color: 'rgb(0, 0, 0)', background: WINDOW},
     disabled: {color: GRAY_TEXT, background: FACE}},
    {what: 'a list', on: [parameters(1), 40073], off: [parameters(0), 40073],
     enabled: {color: 'rgb(0, 0, 0)'}, disabled: {color: GRAY_TEXT}},
    {what: 'a check box', on: [send(1), 40024], off: [send(0), 40024],
     enabled: {color: 'rgb(0, 0, 0)'}, disabled: {color: GRAY_TEXT}},
    // The sender's account label stays grey; the server label beside it not.
    {what: 'a label', on: [parameters(2), 40047], off: [parameters(2), 40051],
     enabled: {color: 'rgb(0, 0, 0)'}, disabled: {color: GRAY_TEXT}},
  ];
  for (const c of CASES) {
    test(`${c.what} is grey while it is disabled`, async () => {
      const app = await env.open({locale: 'en-US'});
      try {
        const seen = {};
        for (const [state, [reach, id]] of [['enabled', c.on], ['disabled', c.off]]) {
          await app.reload();
          await reach(app);
          assert.equal(await app.enabled(id), state === 'enabled', `control ${id} ${state}`);
          const drawn = await look(app, id);
          seen[state] = Object.fromEntries(Object.keys(c[state]).map((k) => [k, drawn[k]]));
        }
        assert.deepEqual(seen, {enabled: c.enabled, disabled: c.disabled});
        assert.deepEqual(app.errors, []);
      } finally {
        await app.dispose();
      }
    });
  }
});

describe('the texts the page adds', () => {
  const BOXES = [
    // A Chinese browser stands for a Chinese Windows, whatever the screens'
    // language: its message boxes say 确定, also where the screens start in
    // English (zh-TW).
    {locale: 'zh-CN', english: false, caption: '警告', button: '确定'},
    {locale: 'zh-CN', english: true, caption: 'Warning', button: '确定'},
    {locale: 'en-US', english: false, caption: 'Warning', button: 'OK'},
    {locale: 'zh-TW', english: false, caption: 'Warning', button: '确定'},
  ];
  for (const c of BOXES) {
    const how = c.english ? 'switched to English' : 'as it opens';
    test(`a message box on a ${c.locale} browser ${how} is read with its text`, async () => {
      const app = await env.open({locale: c.locale});
      try {
        if (c.english) await app.pick(40004, 1);
        await app.go(40002, TEMPLATE.parameters);
        await app.go(40082, TEMPLATE.send);
        await app.click(40013);
        const box = await app.messageBox();
        assert.ok(box, 'Generate without a recipient warns');
        const dialog = app.page.locator('dialog[role="alertdialog"][open]');
        const described = await dialog.evaluate(
            (e) => document.getElementById(e.getAttribute('aria-describedby'))?.textContent);
        assert.deepEqual({caption: box.caption, label: box.label, button: box.button},
                         {caption: c.caption, label: c.caption, button: c.button});
        assert.equal(described, box.textContent, 'the text is the box\'s description');
        assert.ok(box.text.length > 0);
        await box.ok();
        assert.equal(await app.openBoxes(), 0);
        assert.deepEqual(app.errors, []);
      } finally {
        await app.dispose();
      }
    });
  }

  test('the browser\'s own folder and the close box follow the interface language',
       async () => {
         const app = await env.open({locale: 'zh-CN'});
         try {
           await app.go(40000, TEMPLATE.camera);
           assert.equal(await app.text(40094), '浏览器存储');
           assert.equal(await app.screen().locator('[data-id="close"]').getAttribute('aria-label'),
                        '关闭');
           await app.close();
           await app.expectScreen(TEMPLATE.main);
           await app.pick(40004, 1);
           assert.equal(await app.screen().locator('[data-id="close"]').getAttribute('aria-label'),
                        'Close');
           await app.go(40002, TEMPLATE.parameters);
           await app.go(40082, TEMPLATE.send);
           assert.equal(await app.text(40012), 'Browser storage');
           // The screens still write into the browser's folder under its own
           // name, whatever the field shows.
           await app.type(40020, '13800138000');
           const box = await app.clickForBox(40013);
           assert.equal(box?.text, 'Generate Success!');
           assert.ok(await app.readFile('CFG.BIN'), 'CFG.BIN in the browser\'s folder');
           assert.ok((await app.trace()).includes('CurDir:Browser storage'));
           await app.close();
           await app.expectScreen(TEMPLATE.main);
           await app.pick(40004, 0);
           await app.close();
           await app.page.locator('.ended').waitFor();
           assert.equal(await app.page.locator('.ended p').textContent(), '设置程序已关闭。');
           assert.equal(await app.page.locator('.ended button').textContent(), '重新开始');
           assert.deepEqual(app.errors, []);
         } finally {
           await app.dispose();
         }
       });
});
