// The same steps through camsetup.exe under Wine and through the page write
// the same CFG.BIN and menu.dat, byte for byte, and print the same trace
// lines, the current time and the save folder's path aside. The Wine side
// is replayed first by replay_win.cpp into CAMSETUP_REPLAY_OUT
// (scripts/test-web.sh does both); each browser's test file runs the page's
// side.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {describe, test} = require('node:test');
const {loadScenarios, replay} = require('./replay');
const {unscramble, decodeSendSet, decodeMenuData} = require('./records');

const OUT = process.env.CAMSETUP_REPLAY_OUT;
const {scenarios, timeZone: {iana: timeZone}} = loadScenarios();

// Byte offsets where the two plain records differ, outside `volatile`.
function differences(a, b, volatile = []) {
  const skip = (i) => volatile.some(([from, to]) => i >= from && i <= to);
  const out = [];
  for (let i = 0; i < Math.max(a.length, b.length); i++) {
    if (!skip(i) && a[i] !== b[i]) out.push(`@${i}: wine ${a[i]} page ${b[i]}`);
  }
  return out;
}

// The generation time of a file, as a Date in the scenario's time zone
// rendered back to UTC milliseconds (compared with `now` in the same zone).
function stampOf(name, bytes) {
  if (name === 'CFG.BIN') {
    const t = decodeSendSet(bytes).sTime;
    return Date.UTC(2000 + t.year, t.month - 1, t.day, t.hour, t.minute, t.second);
  }
  const m = decodeMenuData(bytes);
  return Date.UTC(m.Year, m.Month - 1, m.Day, m.Hour, m.Minute, m.Second);
}

// A trace line with what differs between the two systems masked: the save
// folder's path (the page names its folder itself) and the current time.
// camsetup.exe prints its texts in code page 936.
function comparable(line, clockVolatile) {
  line = line.replace(/\r$/, '');  // a format's own \r\n line end
  if (line.startsWith('CurDir:')) return 'CurDir:<folder>';
  let out = line.replace(/^(Open file - ")(.*[\\/])?([^\\/"]+)(" (success|err)!)$/, '$1<folder>$3$4');
  if (/^Sytem time: |^Time\(/.test(out)) out = out.replace(/\d+/g, '#');
  if (clockVolatile && /^Y:\d+,M:/.test(out)) out = out.replace(/\d+/g, '#');
  return out;
}

// Each line read as the page reads its trace bytes: UTF-8 where it is (the
// texts the user typed), else code page 936 (fixed characters, a card's
// texts).
function wineTrace(file) {
  const bytes = fs.readFileSync(file);
  const lines = [];
  let start = 0;
  for (let i = 0; i <= bytes.length; i++) {
    if (i < bytes.length && bytes[i] !== 0x0a) continue;
    if (i === bytes.length && start === i) break;
    const line = bytes.subarray(start, i);
    let text;
    try {
      text = new TextDecoder('utf-8', {fatal: true}).decode(line);
    } catch (error) {
      // As a browser decodes 'gbk': the WHATWG decoder is gb18030's, where
      // Node's 'gbk' is ICU's code page 936 and reads some bytes otherwise.
      text = new TextDecoder('gb18030').decode(line);
    }
    lines.push(text.replace(/\r$/, ''));
    start = i + 1;
  }
  return lines;
}

function zonedNow(zone) {
  const parts = Object.fromEntries(new Intl.DateTimeFormat('en-US', {
    timeZone: zone, hourCycle: 'h23', year: 'numeric', month: 'numeric', day: 'numeric',
    hour: 'numeric', minute: 'numeric', second: 'numeric',
  }).formatToParts(new Date()).map((p) => [p.type, Number(p.value)]));
  return Date.UTC(parts.year, parts.month - 1, parts.day, parts.hour, parts.minute, parts.second);
}

// The scenarios through the page in one browser, each compared with what
// camsetup.exe wrote and printed for it. `setUp()` runs in the suite and
// gives `open({lang, timeZone})`, the browser's page for a scenario.
function describeSameBytes(title, setUp) {
  describe(title, {skip: OUT ? false : 'CAMSETUP_REPLAY_OUT is not set'}, () => {
    const open = setUp();
    for (const scenario of scenarios) {
      test(`${scenario.name} (${scenario.lang})`, (t) => compare(t, open, scenario));
    }
  });
}

async function compare(t, open, scenario) {
  const page = await replay(open, scenario, timeZone);
  const now = zonedNow(timeZone);
  await t.test('the files', () => {
    for (const name of scenario.files) {
      const winePath = path.join(OUT, scenario.name, name);
      assert.ok(fs.existsSync(winePath), `camsetup.exe wrote no ${name} (${winePath})`);
      const wine = new Uint8Array(fs.readFileSync(winePath));
      const mine = page.files[name];
      assert.ok(mine, `the page wrote no ${name}`);
      assert.equal(mine.length, wine.length, `${name} sizes`);
      const volatile = scenario.volatile[name] || [];
      const diff = differences(unscramble(wine), unscramble(mine), volatile);
      assert.deepEqual(diff, [], `${name} differs`);
      // Bytes the card held that an untouched Generate must keep.
      for (const [at, hex] of (scenario.keeps || {})[name] || []) {
        const expected = Buffer.from(hex, 'hex');
        for (const [who, bytes] of [['camsetup.exe', wine], ['the page', mine]]) {
          const held = Buffer.from(unscramble(bytes).slice(at, at + expected.length));
          assert.equal(held.toString('hex'), hex, `${who}: ${name} @${at}`);
        }
      }
      if (volatile.length > 0) {
        // The bytes set aside hold the local time of Generate, on both sides.
        const pageLag = Math.abs(now - stampOf(name, mine));
        assert.ok(pageLag < 5 * 60e3, `${name}: the page's time stamp is ${pageLag} ms off`);
        const wineLag = Math.abs(now - stampOf(name, wine));
        assert.ok(wineLag < 24 * 3600e3,
                  `${name}: camsetup.exe's time stamp is ${wineLag} ms off`);
      }
    }
  });
  await t.test('no refusal of the page\'s policy', () => {
    assert.deepEqual(page.violations, [], 'Content-Security-Policy violations');
  });
  await t.test('the trace lines', () => {
    // Camera Setup's clock fields show the PC's clock when it opens, in
    // every clock mode, so its clock line holds the current time even
    // where menu.dat keeps none (a Default with the clock off).
    const clockVolatile = scenario.files.includes('menu.dat');
    scenario.runs.forEach((_, r) => {
      const file = path.join(OUT, `${scenario.name}.trace-${r + 1}.txt`);
      const wine = wineTrace(file).map((l) => comparable(l, clockVolatile));
      const mine = page.traces[r].map((l) => comparable(l, clockVolatile));
      const diff = [];
      for (let i = 0; i < Math.max(mine.length, wine.length); i++) {
        if (mine[i] !== wine[i]) {
          diff.push(`run ${r + 1}, line ${i + 1}: page ${JSON.stringify(mine[i])}, ` +
                    `camsetup.exe ${JSON.stringify(wine[i])}`);
        }
      }
      assert.deepEqual(diff.slice(0, 8), [], `trace lines differ in ${diff.length} places`);
    });
  });
}

module.exports = {describeSameBytes, differences};
