// One run at a time in two tabs of one browser profile: the second tab
// waits with a notice and starts nothing; "Continue here" ends the first
// tab's run (its owner asked where it holds settings not generated, the
// run taken anyway when it cannot answer); closing the first lets the
// second start.
'use strict';

const assert = require('node:assert/strict');
const {describe, test} = require('node:test');
const {App, TEMPLATE, WAIT_MS, browserPerFile, eventually, violations} = require('../lib/harness');
const {decodeMenuData, decodeSendSet} = require('../lib/records');
const {emailCfg} = require('../lib/card');

const env = browserPerFile();

// onerun.js: how long the tab holding the run has to take up a request.
const ANSWER_MS = 3000;

// A second tab of `app`'s browser profile on the page; its trace lines
// (console.log) and script errors are kept.
async function secondTab(app) {
  const page = await app.page.context().newPage();
  const tab = new App(page, app.server, []);
  tab.lines = [];
  page.on('pageerror', (error) => tab.errors.push(String(error)));
  page.on('console', (line) => {
    if (line.type() === 'log') tab.lines.push(line.text());
  });
  await page.goto(app.server.url);
  return tab;
}

// Waits until `tab` shows the notice (`how`: waiting, lost) with `words`
// in it; returns its text.
async function notice(tab, how, words, timeout = WAIT_MS) {
  await tab.page.waitForFunction(([how, words]) => {
    const text = document.querySelector('#elsewhere .status');
    return document.documentElement.dataset.elsewhere === how && text !== null &&
      text.textContent.includes(words);
  }, [how, words], {timeout});
  return tab.page.locator('#elsewhere .status').textContent();
}

async function continueHere(tab) {
  await tab.page.getByRole('button', {name: 'Continue here'}).click();
}

// The tab owns the run: the notice has gone and Main Setup is open.
async function running(tab) {
  await tab.page.waitForFunction(() => document.documentElement.dataset.elsewhere === undefined &&
    document.querySelector('[data-template="111"]:not([hidden])') !== null, null,
  {timeout: WAIT_MS});
  tab.template = TEMPLATE.main;
  assert.equal(await tab.page.locator('#elsewhere').count(), 0);
  assert.ok(await tab.page.locator('#card').isVisible(), 'the strip is back');
}

async function visibleDialogs(tab) {
  return tab.page.locator('.dialog:visible, dialog[open]').count();
}

describe('one run at a time', () => {
  test('a second tab waits with a notice and starts nothing; the first keeps working', () =>
    env.using({}, async (first) => {
      const second = await secondTab(first);
      assert.match(await notice(second, 'waiting', ''), /open in another tab or window/);
      assert.equal(await second.page.locator('[data-template]:visible').count(), 0, 'no screen made');
      assert.equal(await visibleDialogs(second), 0);
      assert.equal(await second.page.locator('#card').isVisible(), false);
      assert.deepEqual(second.lines, [], 'the program has not started: no trace line');
      // A real button, focused, beside a status that is read out.
      const button = second.page.getByRole('button', {name: 'Continue here'});
      assert.ok(await button.evaluate((e) => e === document.activeElement));
      assert.equal(await second.page.locator('#elsewhere [role="status"]').count(), 1);
      assert.deepEqual(await violations(second), []);

      // The first tab's run goes on: Generate writes its file.
      await first.go(40000, TEMPLATE.camera);
      await first.pick(40006, 2);
      assert.equal((await first.clickForBox(40096)).text, 'Generate Success!');
      assert.equal(decodeMenuData(await first.readFile('menu.dat')).CapMode, 2);
      assert.equal(await second.page.evaluate(() => document.documentElement.dataset.elsewhere),
                   'waiting');
      assert.deepEqual(second.lines, []);
      assert.deepEqual(second.errors, []);
    }));

  test('the notice in Chinese for a Chinese browser', () =>
    env.using({locale: 'zh-CN'}, async (first) => {
      const second = await secondTab(first);
      assert.match(await notice(second, 'waiting', ''), /另一个标签页或窗口/);
      assert.equal(await second.page.getByRole('button', {name: '在这里继续'}).count(), 1);
      assert.equal(await second.page.evaluate(() => document.documentElement.lang), 'zh-CN');
    }));

  test('"Continue here" with nothing unsaved there: the run moves, and only its files are written',
    () => env.using({}, async (first) => {
      await first.go(40000, TEMPLATE.camera);
      const second = await secondTab(first);
      await notice(second, 'waiting', '');
      await continueHere(second);
      await notice(first, 'lost', 'has ended here');
      await running(second);
      assert.equal(await visibleDialogs(first), 0, 'the first tab shows no screen');
      assert.ok(await first.page.getByRole('button', {name: 'Continue here'})
          .evaluate((e) => e === document.activeElement));

      // The first tab's Generate, clicked from a script, reaches no module.
      await first.clearTrace();
      await first.page.evaluate(() => document.querySelector('[data-id="40096"]').click());
      await second.go(40000, TEMPLATE.camera);
      await second.pick(40006, 2);
      const chosen = await second.text(40006);
      assert.equal((await second.clickForBox(40096)).text, 'Generate Success!');
      assert.equal(decodeMenuData(await second.readFile('menu.dat')).CapMode, 2);
      assert.deepEqual(await first.trace(), [], 'nothing ran in the first tab');

      // The first tab continues: a new run there, the second tab's ends.
      await continueHere(first);
      await first.waitReady();
      await running(first);
      await notice(second, 'lost', 'has ended here');
      await first.go(40000, TEMPLATE.camera);
      assert.equal(await first.text(40006), chosen, 'the new run reads the file as it is');
      assert.deepEqual(second.errors, []);
    }));

  test('settings not generated there: its owner is asked; kept, this tab waits and says so',
    () => env.using({}, async (first) => {
      await first.startFrom({'CFG.BIN': emailCfg()});
      await first.go(40002, TEMPLATE.parameters);
      await first.type(40052, 'smtp.typed.example');
      const second = await secondTab(first);
      await notice(second, 'waiting', '');
      const ask = first.page.locator('dialog[data-ask="elsewhere"][open]');

      await continueHere(second);
      await ask.waitFor();
      assert.match(await ask.locator('.text').textContent(), /not been generated/);
      await notice(second, 'waiting', 'answer there');
      await ask.locator('[data-answer="keep"]').click();
      await notice(second, 'waiting', 'were kept');
      assert.equal(await first.text(40052), 'smtp.typed.example');
      assert.equal(await first.page.evaluate(() => document.documentElement.dataset.elsewhere),
                   undefined);
      assert.equal(await second.page.locator('[data-template]:visible').count(), 0);
      // Still the first tab's run: Next Page takes the typed server.
      await first.go(40082, TEMPLATE.send);
      assert.equal((await first.clickForBox(40013)).text, 'Generate Success!');
      assert.equal(decodeSendSet(await first.readFile('CFG.BIN')).sSmtpSet.szServer,
                   'smtp.typed.example');

      // Typed again, then dropped.
      await first.go(40001, TEMPLATE.parameters);
      await first.type(40052, 'smtp.other.example');
      await continueHere(second);
      await ask.waitFor();
      await ask.locator('[data-answer="drop"]').click();
      await notice(first, 'lost', 'has ended here');
      await running(second);
      await second.go(40002, TEMPLATE.parameters);
      assert.equal(await second.text(40052), 'smtp.typed.example', 'the file as generated');
      assert.deepEqual(second.errors, []);
    }));

  test('a tab that cannot answer (a message box open) loses the run after the time limit', () =>
    env.using({}, async (first) => {
      await first.go(40000, TEMPLATE.camera);
      await first.click(40096);
      assert.equal((await first.messageBox()).text, 'Generate Success!');
      const second = await secondTab(first);
      await notice(second, 'waiting', '');

      const asked = Date.now();
      await continueHere(second);
      await notice(first, 'lost', 'has ended here', ANSWER_MS + WAIT_MS);
      await running(second);
      assert.ok(Date.now() - asked >= ANSWER_MS - 500, 'taken only once the time is up');
      assert.equal(await first.openBoxes(), 0, 'its box has gone with its screens');
      await second.go(40000, TEMPLATE.camera);
      assert.equal(await second.text(40006), 'Camera');
      assert.deepEqual(second.errors, []);
    }));

  test('closing the tab that holds the run lets the waiting one start', () =>
    env.using({}, async (first) => {
      const second = await secondTab(first);
      await notice(second, 'waiting', '');
      const third = await secondTab(first);
      await notice(third, 'waiting', '');
      await first.page.close();
      await running(second);
      await eventually(() => second.lines.length > 0, WAIT_MS, 'the program\'s trace lines');
      assert.equal(await third.page.evaluate(() => document.documentElement.dataset.elsewhere),
                   'waiting', 'one run at a time still');
      assert.deepEqual(second.errors, []);
    }));
});
