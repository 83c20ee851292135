// What a screen reader and a reader of the page get: axe-core's WCAG 2.1 A
// and AA rules over every screen in both languages, with each screen's
// groups on and off and with a message box open; the names Windows gives
// the controls; disabled controls drawn grey as Windows draws them; and the
// texts the page adds, in the interface language.
'use strict';

const assert = require('node:assert/strict');
const {describe, test} = require('node:test');
const {PHONES, TEMPLATE, browserPerFile, violations, withAxe} = require('../lib/harness');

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

  // Every edit and list of the four screens, with the name it must have: the
  // label an owner reads beside it or over it (its row's and its column's in
  // a grid), or its frame; the MMS APN edit and the clock fields, which have
  // no label of their own, by their frame and their part. Windows names
  // them by the label before them in the template instead (the first phone
  // edit by "Phone Number 2").
  const CAMERA_EN = {
    40006: 'Mode', 40005: 'Image Size', 40007: 'Video Size', 40010: 'Picture Number',
    40013: 'Time Stamp', 40016: 'Sense Level', 40019: 'Side PIR', 40076: 'Video Length',
    40108: 'Interval', 40097: 'Interval', 40028: 'Date Format', 40031: 'Beep Sound',
    40034: 'SD Cycle', 40104: 'Language', 40120: 'Time Zone', 40037: 'Set Clock',
    40039: 'Set Clock year', 40040: 'Set Clock month', 40042: 'Set Clock day',
    40043: 'Set Clock hour', 40044: 'Set Clock minute', 40045: 'Set Clock second',
    40050: 'Timer1', 40110: 'Hour', 40111: 'Min', 40109: 'Hour', 40112: 'Min',
    40064: 'Timer2', 40113: 'Hour', 40114: 'Min', 40115: 'Hour', 40116: 'Min',
    40080: 'Serial Number', 40093: 'Serial Number', 40098: 'Serial Number',
    40099: 'Serial Number', 40100: 'Serial Number', 40083: 'Time Lapse',
    40117: 'Time Lapse Hour', 40118: 'Time Lapse Min', 40119: 'Time Lapse Sec',
    40094: 'Save Path'};
  const NAMES = {
    'en-US': {
      [TEMPLATE.main]: {40004: 'Interface Language', 40001: 'Camera Model'},
      [TEMPLATE.parameters]: {
        40014: '3G Send Options', 40073: '3G Parameter Options', 40000: 'Country',
        40031: 'Operator', 40035: 'URL', 40034: 'MMS Parameters', 40036: 'MMS Parameters APN',
        40038: 'Gateway', 40040: 'Port', 40042: 'Account', 40044: 'Password', 40007: 'Server',
        40015: 'Port', 40012: 'User Name', 40010: 'Password',
        40016: 'Upload to FTP directory (must exist)',
        40017: 'Upload to FTP directory (must exist)', 40080: 'APN', 40075: 'Account',
        40077: 'Password', 40052: 'Server', 40053: 'Port', 40054: 'Email Address',
        40055: 'Account', 40056: 'Password',
        40004: ''},  // the language list, hidden from the opening on
      [TEMPLATE.send]: {
        40020: 'Phone Number 1', 40023: 'Phone Number 2', 40000: 'Email Address1',
        40004: 'Email Address2', 40025: 'Longitude Direction', 40026: 'Longitude Degree',
        40027: 'Longitude Minute', 40028: 'Longitude Second', 40030: 'Latitude Direction',
        40031: 'Latitude Degree', 40032: 'Latitude Minute', 40033: 'Latitude Second',
        40061: 'Send Image Size', 40066: 'Max Sent Num', 40064: '3G Send Mode',
        40009: 'Daily Send Time', 40070: 'Remote Interval', 40059: 'Remote Phone Number',
        40068: 'Remote Receiver Email', 40012: 'Save Path'},
      [TEMPLATE.camera]: CAMERA_EN,
    },
    // Where the names are made up of several texts.
    'zh-CN': {
      [TEMPLATE.parameters]: {40036: '彩信参数 APN', 40038: '网关', 40017: '上传到的FTP目录(必须已存在)'},
      [TEMPLATE.send]: {40020: '手机号码1', 40023: '手机号码2', 40000: '邮件地址1', 40004: '邮件地址2',
                        40059: '遥控手机号码', 40068: '遥控接收邮箱'},
      [TEMPLATE.camera]: {40039: '设置时间 年', 40040: '设置时间 月', 40042: '设置时间 日',
                          40043: '设置时间 时', 40044: '设置时间 分', 40045: '设置时间 秒',
                          40117: '定时拍摄 小时', 40010: '拍摄张数'},
    },
  };

  // Each edit's and list's name on the current screen: as axe computes it
  // where the control is shown, else the texts its name is made of.
  async function allNames(app) {
    await withAxe(app);
    return app.screen().evaluate((screen) => {
      window.axe.setup(document);
      try {
        return Object.fromEntries(Array.from(screen.querySelectorAll('input.edit, select.combo'), (e) => {
          const named = e.parentElement.querySelector('.combo-edit') || e;
          const shown = named.getClientRects().length > 0;
          const made = (named.getAttribute('aria-labelledby') || '').split(' ').filter(Boolean)
            .map((id) => document.getElementById(id).textContent).join(' ');
          return [e.dataset.id, shown ? window.axe.commons.text.accessibleText(named) : made];
        }));
      } finally {
        window.axe.teardown();
      }
    });
  }

  for (const [locale, screens] of Object.entries(NAMES)) {
    test(`every edit and list is named as an owner reads it (${locale})`, async () => {
      const app = await env.open({locale});
      try {
        const check = async (template) => {
          const expected = screens[template];
          if (!expected) return;
          const names = await allNames(app);
          if (locale === 'en-US') {
            assert.deepEqual(Object.keys(names).sort(), Object.keys(expected).sort(),
                             `the edits and lists of screen ${template}`);
          }
          const seen = Object.fromEntries(Object.keys(expected).map((id) => [id, names[id]]));
          assert.deepEqual(seen, Object.fromEntries(Object.entries(expected).map(
              ([id, name]) => [id, name])), `names on screen ${template}`);
        };
        await check(TEMPLATE.main);
        await app.go(40002, TEMPLATE.parameters);
        await check(TEMPLATE.parameters);
        await app.go(40082, TEMPLATE.send);
        await check(TEMPLATE.send);
        await app.close();
        await app.expectScreen(TEMPLATE.main);
        await app.go(40000, TEMPLATE.camera);
        await check(TEMPLATE.camera);
        assert.deepEqual(app.errors, []);
      } finally {
        await app.dispose();
      }
    });
  }

  test('names follow the labels into the other language; the close box has its own', async () => {
    const app = await env.open({locale: 'en-US'});
    try {
      assert.deepEqual(await names(app, [40004, 40001, 'close']),
                       ['Interface Language', 'Camera Model', 'Close']);
      await app.pick(40004, 0);
      assert.deepEqual(await names(app, [40004, 40001, 'close']), ['界面语言', '相机型号', '关闭']);
      await app.go(40000, TEMPLATE.camera);
      assert.deepEqual(await names(app, [40039, 40117]), ['设置时间 年', '定时拍摄 小时']);
      assert.deepEqual(app.errors, []);
    } finally {
      await app.dispose();
    }
  });
});

describe('what a reader sees', () => {
  // Where the browser's font is wider than the dialog font, a label of one
  // line is still read whole: not cut at its box, and clear of the controls.
  for (const [locale, phone] of [['en-US', null], ['zh-CN', null], ['en-US', PHONES.small]]) {
    test(`every label is shown whole (${locale}${phone ? ', on a phone' : ''})`, async () => {
      const app = await env.open({locale, phone, picker: !phone});
      try {
        const cut = (template) => app.screen(template).evaluate((screen) => {
          const rect = (e) => e.getBoundingClientRect();
          const controls = Array.from(screen.querySelectorAll('.client > :not(.group):not(.static)'))
            .filter((e) => e.getClientRects().length > 0);
          return Array.from(screen.querySelectorAll('.static'))
            .filter((e) => e.getClientRects().length > 0 && e.textContent.trim() !== '')
            .flatMap((e) => {
              const range = document.createRange();
              range.selectNodeContents(e);
              const text = range.getBoundingClientRect();
              const box = rect(e);
              const hidden = text.bottom > box.bottom + 0.5 || text.right > rect(screen).right;
              const under = controls.filter((c) => {
                const r = rect(c);
                return text.left < r.right && r.left < text.right && text.top < r.bottom &&
                  r.top < text.bottom;
              });
              return hidden || under.length > 0 ? [e.textContent] : [];
            });
        });
        const found = {};
        found.main = await cut(TEMPLATE.main);
        await app.go(40002, TEMPLATE.parameters);
        found.parameters = await cut(TEMPLATE.parameters);
        await app.go(40082, TEMPLATE.send);
        found.send = await cut(TEMPLATE.send);
        await app.close();
        await app.expectScreen(TEMPLATE.main);
        await app.go(40000, TEMPLATE.camera);
        found.camera = await cut(TEMPLATE.camera);
        assert.deepEqual(found, {main: [], parameters: [], send: [], camera: []});
      } finally {
        await app.dispose();
      }
    });
  }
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
