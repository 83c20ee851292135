// Camera Setup in the browser: the factory settings at the first opening,
// Generate and Default into menu.dat (decoded here), the group switches and
// the three clock modes with their checks.
'use strict';

const assert = require('node:assert/strict');
const {describe, test} = require('node:test');
const {TEMPLATE, browserPerFile, eventually} = require('../lib/harness');
const {DEFAULT_MENU_PLAIN, decodeMenuData, scramble} = require('../lib/records');

const env = browserPerFile();
const CLOCK = [40039, 40040, 40042, 40043, 40044, 40045];

async function withCamera(options, body) {
  const app = await env.open(options);
  try {
    await app.go(40000, TEMPLATE.camera);
    await body(app);
    assert.deepEqual(app.errors, [], 'no script errors');
  } finally {
    await app.dispose();
  }
}

async function clock(app) {
  const t = [];
  for (const id of CLOCK) t.push(await app.text(id));
  return `${t[0]}/${t[1]}/${t[2]} ${t[3]}:${t[4]}:${t[5]}`;
}

async function clockEnabled(app) {
  const all = [];
  for (const id of CLOCK) all.push(await app.enabled(id));
  return all;
}

async function menu(app) {
  const bytes = await app.readFile('menu.dat');
  return bytes === null ? null : decodeMenuData(bytes);
}

describe('Camera Setup', () => {
  test('shows the factory settings at a first opening without menu.dat', () =>
    withCamera({timezoneId: 'Asia/Kolkata'}, async (app) => {
      assert.equal(await app.caption(), 'Camera Setup');
      const shown = {40006: 'Camera', 40005: '12 MP', 40007: '720P', 40010: '01 Photo',
        40013: 'On', 40016: 'Normal', 40019: 'On', 40076: '10', 40108: '1', 40097: 'Min',
        40028: 'MMDDYY', 40031: 'On', 40034: 'Off', 40104: 'English', 40037: 'Auto',
        40050: 'Off', 40064: 'Off', 40080: 'Off', 40093: '0', 40083: 'Off',
        // +05:30 is taken as the local hour of the epoch: UTC+05
        40120: 'UTC+05',
        40001: 'Mode', 40123: 'Time Zone', 40036: 'Set Clock', 40095: 'Default',
        40096: 'Generate', 40073: 'Browse'};
      for (const [id, text] of Object.entries(shown)) {
        assert.equal(await app.text(id), text, `control ${id}`);
      }
      for (const id of [40110, 40111, 40109, 40112, 40113, 40093, 40100, 40117]) {
        assert.equal(await app.enabled(id), false, `list ${id} is off`);
      }
      assert.deepEqual(await clockEnabled(app), [false, false, false, false, false, false]);
      assert.ok((await app.trace()).includes('INIT END.'));
      assert.equal(await app.readFile('menu.dat'), null, 'opening writes nothing');
    }));

  test('Generate writes what the screen shows', () =>
    withCamera({}, async (app) => {
      await app.pick(40006, 2);
      await app.pick(40076, 29);
      await app.pick(40097, 0);  // Min "1" becomes Sec "1"
      assert.equal(await app.text(40108), '1');
      await app.pick(40108, 30);
      await app.pick(40097, 1);  // Sec "30" becomes Min "30"
      assert.equal(await app.text(40108), '30');
      await app.pick(40104, 13);
      await app.pick(40050, 1);
      for (const id of [40110, 40111, 40109, 40112]) {
        assert.equal(await app.enabled(id), true, `Timer1 list ${id}`);
      }
      await app.pick(40110, 6);
      await app.pick(40112, 45);
      await app.pick(40080, 1);
      await app.pick(40093, 10);
      await app.pick(40100, 35);
      await app.pick(40083, 0);
      assert.equal(await app.enabled(40117), true, 'Time Lapse On enables its lists');
      await app.pick(40118, 2);
      const box = await app.clickForBox(40096);
      assert.deepEqual(box, {caption: 'Notice', label: 'Notice', text: 'Generate Success!'});
      const m = await menu(app);
      assert.ok(m, 'menu.dat is in the save folder');
      assert.equal(m.CapMode, 2);
      assert.equal(m.VideoLen, 29);
      assert.equal(m.Interval, 89);
      assert.equal(m.MenuLanguage, 14);
      assert.deepEqual(m.Timer1, {on: 1, startHour: 6, startMin: 0, endHour: 0, endMin: 45});
      assert.equal(m.SerialOn, 1);
      assert.deepEqual(m.SerialChars, [10, 0, 0, 35]);
      assert.deepEqual([m.TimeLapse, m.TimeLapseMin], [0, 2]);
      assert.equal(m.ClockMode, 0);
      assert.equal(m.ZonePresent, 1);
      assert.equal(m.Flag, 0x8081);
      const now = new Date();
      assert.equal(m.Year, now.getFullYear(), 'Auto stores the running clock');
      assert.equal(m.Month, now.getMonth() + 1);
      assert.ok((await app.trace()).includes('[W]Flag = 0x8081'));
    }));

  const DEFAULTS = [
    {locale: 'en-US', caption: 'Notice', text: 'Default setting and generate success!'},
    {locale: 'zh-CN', caption: '通知', text: '出厂设置完成，成功生成配置文件!'},
  ];
  for (const c of DEFAULTS) {
    test(`Default writes the factory record and says so (${c.locale})`, () =>
      withCamera({locale: c.locale, timezoneId: 'UTC'}, async (app) => {
        await app.pick(40006, 1);
        await app.pick(40016, 3);
        await app.pick(40037, 2);  // Off: the clock fields are empty at the read-back
        const box = await app.clickForBox(40095);
        assert.deepEqual(box, {caption: c.caption, label: c.caption, text: c.text});
        assert.equal(await app.selectedRow(40006), 0, 'the screen shows the defaults');
        assert.equal(await app.text(40037), c.locale === 'en-US' ? 'Auto' : '自动获取');
        const m = await menu(app);
        const expected = Uint8Array.from(DEFAULT_MENU_PLAIN);
        expected[13] = 0x80 | (12 << 2);  // zone UTC+00 (the browser's), clock mode Auto
        assert.deepEqual(Array.from(m.plain), Array.from(expected));
      }));
  }

  test('the clock follows Set Clock: Auto ticks, Input stops and checks, Off empties', () =>
    withCamera({}, async (app) => {
      const first = await clock(app);
      assert.match(first, /^\d{4}\/\d\d\/\d\d \d\d:\d\d:\d\d$/);
      await eventually(async () => (await clock(app)) !== first, 3000, 'the clock to tick');

      await app.pick(40037, 1);
      assert.deepEqual(await clockEnabled(app), [true, true, true, true, true, true]);
      const stopped = await clock(app);
      await app.page.waitForTimeout(1500);
      assert.equal(await clock(app), stopped, 'Input is not refreshed');
      const CHECKS = [
        [40039, '2015', '2016'], [40039, '2100', '2099'], [40039, '', '2016'],
        [40040, '13', '12'], [40040, '0', '1'], [40043, '24', '23'], [40044, '75', '59'],
        [40043, '1a2', '12'],
      ];
      for (const [id, typed, shown] of CHECKS) {
        await app.type(id, typed);
        await app.blur(id);
        assert.equal(await app.text(id), shown, `${typed} in ${id}`);
      }
      // February of a leap year.
      await app.type(40039, '2024');
      await app.blur(40039);
      await app.type(40040, '2');
      await app.blur(40040);
      await app.type(40042, '31');
      await app.blur(40042);
      assert.equal(await app.text(40042), '29');
      await app.type(40039, '2023');
      await app.blur(40039);
      assert.equal(await app.text(40042), '28', 'the day follows the year');
      assert.equal((await app.clickForBox(40096)).text, 'Generate Success!');
      const m = await menu(app);
      assert.deepEqual([m.ClockMode, m.Year, m.Month, m.Day], [1, 2023, 2, 28]);

      await app.pick(40037, 2);
      assert.equal(await clock(app), '// ::');
      assert.deepEqual(await clockEnabled(app), [false, false, false, false, false, false]);
      await app.pick(40037, 0);
      assert.match(await clock(app), /^\d{4}\//, 'Auto fills the clock at once');
    }));

  test('a loaded menu.dat with values that have no row', async () => {
    const app = await env.open({timezoneId: 'UTC'});
    try {
      const plain = Uint8Array.from(DEFAULT_MENU_PLAIN);
      plain[3] = 5;            // PicNum: no such row
      plain[7] = 70;           // VideoLen above 59: shown as 10 s
      plain[13] = 0x80 | (24 << 2) | 1;  // zone UTC+12, clock mode Input
      plain[12] = 14;          // Polish
      await app.writeFile('menu.dat', scramble(plain));
      await app.reload();
      await app.go(40000, TEMPLATE.camera);
      assert.equal(await app.selectedRow(40010), -1, 'a list without a selection');
      assert.equal(await app.text(40076), '10');
      assert.equal(await app.text(40037), 'Auto', 'every first opening starts in Auto');
      assert.equal(await app.text(40120), 'UTC+12', 'the zone from the file');
      assert.equal(await app.text(40104), 'Polish');
      assert.equal((await app.clickForBox(40096)).text, 'Generate Success!');
      const m = await menu(app);
      assert.equal(m.PicNum, 255, 'row -1 stored as its low 8 bits');
      assert.equal(m.VideoLen, 9);
      assert.deepEqual([m.ClockMode, m.TimeZoneRow, m.ZonePresent], [0, 24, 1]);
      assert.equal(m.MenuLanguage, 14);
    } finally {
      await app.dispose();
    }
  });
});
