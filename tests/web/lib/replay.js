// The shared scenarios (tests/e2e/replay_scenarios.json) driven through the
// page: the same steps that replay_win.cpp drives through camsetup.exe.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const {ROOT, TEMPLATE, openPage} = require('./harness');

const SCENARIOS_FILE = path.join(ROOT, 'tests', 'e2e', 'replay_scenarios.json');
const CARDS_DIR = path.join(ROOT, 'tests', 'e2e', 'cards');

function loadScenarios() {
  return JSON.parse(fs.readFileSync(SCENARIOS_FILE, 'utf8'));
}

async function step(app, s) {
  switch (s.do) {
    case 'pick': return app.pick(s.id, s.row);
    case 'type': return app.type(s.id, s.text);
    case 'typeAt': {
      const edit = app.control(s.id);
      await edit.focus();
      await edit.evaluate((e, at) => e.setSelectionRange(at, at), s.at);
      return app.page.keyboard.type(s.text);
    }
    case 'paste': {
      // One entry of the whole text, as a paste or an input method commits it.
      const edit = app.control(s.id);
      await edit.focus();
      await edit.evaluate((e) => e.select());
      return app.page.keyboard.insertText(s.text);
    }
    case 'set':
      // A program sets the value: an input event that is no user's input.
      return app.control(s.id).evaluate((e, text) => {
        e.value = text;
        e.dispatchEvent(new Event('input', {bubbles: true}));
      }, s.text);
    case 'blur': return app.blur(s.id);
    case 'close':
      await app.close();
      return app.expectScreen(s.to);
    case 'click':
      if ('to' in s) return app.go(s.id, s.to);
      if ('box' in s) {
        const box = await app.clickForBox(s.id);
        if (box === null) throw new Error('no message box');
        if (box.text !== s.box) throw new Error(`the box said ${JSON.stringify(box.text)}`);
        return box;
      }
      return app.click(s.id);
    default:
      throw new Error(`unknown action ${s.do}`);
  }
}

// Runs every run of `scenario` in a fresh browser context (a new run is a
// reload) and returns the files it left in the save folder and the trace
// lines of each run.
async function replay(browser, server, scenario, timezoneId) {
  const app = await openPage(browser, server, {
    locale: scenario.lang === 'zh' ? 'zh-CN' : 'en-US', timezoneId});
  const traces = [];
  try {
    // A card as an earlier tool left it, in the save folder before the run.
    if (scenario.card) {
      const card = path.join(CARDS_DIR, scenario.card);
      for (const name of fs.readdirSync(card)) {
        await app.writeFile(name, Array.from(fs.readFileSync(path.join(card, name))));
      }
    }
    for (const [r, steps] of scenario.runs.entries()) {
      if (r > 0) {
        traces.push(await app.trace());
        await app.reload();
      }
      for (const [i, s] of steps.entries()) {
        try {
          await step(app, s);
        } catch (error) {
          error.message = `run ${r + 1}, step ${i + 1} ${JSON.stringify(s)}: ${error.message}`;
          throw error;
        }
      }
      // A run ends as on Windows: the open screen is closed, then Main Setup.
      if (app.template !== TEMPLATE.main) {
        await app.close();
        await app.expectScreen(TEMPLATE.main);
      }
    }
    traces.push(await app.trace());
    const files = {};
    for (const name of scenario.files) files[name] = await app.readFile(name);
    return {files, traces};
  } finally {
    await app.dispose();
  }
}

module.exports = {SCENARIOS_FILE, loadScenarios, replay};
