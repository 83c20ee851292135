// The shared scenarios (tests/e2e/replay_scenarios.json) driven through the
// page in any browser: the same steps that replay_win.cpp drives through
// camsetup.exe.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const {ROOT, TEMPLATE} = require('./harness');

const SCENARIOS_FILE = path.join(ROOT, 'tests', 'e2e', 'replay_scenarios.json');
const CARDS_DIR = path.join(ROOT, 'tests', 'e2e', 'cards');

function loadScenarios() {
  return JSON.parse(fs.readFileSync(SCENARIOS_FILE, 'utf8'));
}

async function step(app, s) {
  switch (s.do) {
    case 'pick': return app.pick(s.id, s.row);
    case 'type': return app.type(s.id, s.text);
    case 'typeAt': return app.typeAt(s.id, s.at, s.text);
    case 'paste': return app.paste(s.id, s.text);
    case 'set': return app.set(s.id, s.text);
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

// Runs every run of `scenario` in a fresh page from `open({lang, timeZone})`
// (a browser's App: harness.js, webkit.js, firefox.js; a new run is a
// reload) and returns the files it left in the save folder, the trace lines
// of each run and the policy's refusals the hook script recorded (null
// without it). `afterStep(app, step)` runs after each step, on the page as
// the step left it.
async function replay(open, scenario, timeZone, {afterStep = null} = {}) {
  const app = await open({lang: scenario.lang, timeZone});
  const traces = [];
  try {
    // A card as an earlier tool left it, in the save folder before the run.
    if (scenario.card) {
      const card = path.join(CARDS_DIR, scenario.card);
      await app.startFrom(Object.fromEntries(fs.readdirSync(card).map((name) =>
        [name, fs.readFileSync(path.join(card, name))])));
    }
    for (const [r, steps] of scenario.runs.entries()) {
      if (r > 0) {
        traces.push(await app.trace());
        await app.reload();
      }
      for (const [i, s] of steps.entries()) {
        try {
          await step(app, s);
          if (afterStep) await afterStep(app, s);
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
    return {files, traces, violations: await app.violations()};
  } finally {
    await app.dispose();
  }
}

module.exports = {SCENARIOS_FILE, loadScenarios, replay};
