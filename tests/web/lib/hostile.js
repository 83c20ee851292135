// Cards from a second-hand camera whose text fields hold markup, quotes,
// direction marks, control characters, line breaks, fields without their
// terminator, and bytes that are neither UTF-8 nor GBK
// (tests/support/make_hostile_cards.cpp writes them and what each edit
// shows). The page, in any browser, must show each text as text, run none
// of it, fetch nothing but its own files, raise no refusal of its policy,
// and Generate the same bytes as camsetup.exe did for the same steps (the
// hostile-* scenarios of the shared replays).
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {describe, test} = require('node:test');
const {PAGE_DIR, ROOT} = require('./harness');
const {loadScenarios, replay} = require('./replay');
const {unscramble} = require('./records');
const {differences} = require('./same_bytes');

const OUT = process.env.CAMSETUP_REPLAY_OUT;
const CARDS = JSON.parse(fs.readFileSync(path.join(ROOT, 'tests', 'e2e', 'cards',
                                                   'hostile-texts.json'), 'utf8')).cards;
const {scenarios, timeZone: {iana: timeZone}} = loadScenarios();
const HOSTILE = scenarios.filter((s) => CARDS.some((card) => card.name === s.card));

// The page's own inline scripts, as the build wrote them (each allowed by
// its hash); any other script with text came from somewhere else.
function ownInlineScripts() {
  const html = fs.readFileSync(path.join(PAGE_DIR, 'index.html'), 'utf8');
  return Array.from(html.matchAll(/<script>([\s\S]*?)<\/script>/g), (m) => m[1]);
}

// The shown fields of screen `template`, and whatever in the document could
// only have come from a field's markup.
function inspect({template, ids, own}) {
  const screen = document.querySelector(`[data-template="${template}"]`);
  const fields = ids.map((id) => {
    const e = screen.querySelector(`[data-id="${id}"]`);
    return e && {id, tag: e.tagName, value: e.value, children: e.childElementCount};
  });
  const foreign = [];
  for (const e of document.querySelectorAll('*')) {
    const name = e.tagName.toLowerCase();
    const handlers = Array.from(e.attributes, (a) => a.name).filter((n) => n.startsWith('on'));
    if (handlers.length > 0) foreign.push(`<${name} ${handlers.join(' ')}>`);
    if (['iframe', 'frame', 'object', 'embed', 'svg', 'style', 'b', 'x'].includes(name)) {
      foreign.push(`<${name}>`);
    }
    // The page's only images are its dialogs' icons.
    if (name === 'img' && !e.classList.contains('icon')) foreign.push(`<img ${e.src}>`);
    if (name === 'script' && !e.src && !own.includes(e.text)) foreign.push('<script> with text');
    if (name === 'a' && e.getAttribute('href') && !/^blob:/.test(e.href)) foreign.push(`<a ${e.href}>`);
  }
  return {fields, foreign, canary: typeof window.__hostile};
}

// Nothing but the page's own files: same origin, or the blobs it made.
function foreignRequests(urls, origin) {
  return urls.filter((url) => {
    if (url.startsWith('blob:') || url.startsWith('data:')) return false;
    try {
      return new URL(url).origin !== origin;
    } catch {
      return true;
    }
  });
}

// One test per hostile card in one browser, its checks as subtests.
// `setUp()` runs in the suite and gives `{open, origin}`: open({lang,
// timeZone}) the browser's App, origin() the test server's.
function describeHostile(title, setUp) {
  describe(title, {skip: OUT ? false : 'CAMSETUP_REPLAY_OUT is not set'}, () => {
    const {open, origin} = setUp();
    for (const scenario of HOSTILE) {
      test(scenario.card, (t) => checkCard(t, open, origin, scenario));
    }
  });
}

async function checkCard(t, open, origin, scenario) {
  const card = CARDS.find((c) => c.name === scenario.card);
  const seen = [];
  const foreign = [];
  const canaries = [];
  const own = ownInlineScripts();
  let errors = null;
  let requests = null;
  const afterStep = async (app, step) => {
    const shown = card.shown.filter((f) => f.screen === step.to);
    const state = await app.evaluate(inspect, {template: step.to ?? app.template,
                                               ids: shown.map((f) => f.id), own});
    seen.push(...shown.map((f, i) => ({...f, got: state.fields[i]})));
    foreign.push(...state.foreign);
    canaries.push(state.canary);
    if (step.box !== undefined) {
      // Generate has run: the page as the card and the click left it.
      errors = typeof app.errors === 'function' ? await app.errors() : app.errors.slice();
      const all = await app.requests();
      // The record holds the page's own program, or it saw nothing.
      requests = all.some((url) => /\/camsetup\.wasm$/.test(url)) ?
        foreignRequests(all, origin()) : ['(no request recorded at all)'];
    }
  };
  const page = await replay(open, scenario, timeZone, {afterStep});

  await t.test('each text is shown as text', () => {
    assert.deepEqual(seen.map((f) => f.id).sort(), card.shown.map((f) => f.id).sort(),
                     'every hostile field was on a screen the scenario opened');
    assert.deepEqual(foreign, [], 'elements made from a field');
    for (const f of seen) {
      assert.ok(f.got, `control ${f.id} is on screen ${f.screen}`);
      assert.deepEqual([f.got.tag, f.got.children], ['INPUT', 0], `control ${f.id}`);
    }
    // A one-line input shows no line break; the screen still gets the whole
    // text back (the bytes below).
    const shown = (text) => text.replace(/[\r\n]/g, '');
    const wrong = seen.filter((f) => f.got.value !== shown(f.text))
        .map((f) => `${f.id}: ${JSON.stringify(f.got.value)}, not ${JSON.stringify(shown(f.text))}`);
    assert.deepEqual(wrong, [], 'edits that do not show their field\'s text');
  });
  await t.test('no script ran, nothing was fetched, nothing was refused', () => {
    assert.ok(canaries.length > 0 && canaries.every((c) => c === 'undefined'),
              'a field\'s script ran');
    assert.deepEqual(errors, [], 'script errors');
    assert.deepEqual(requests, [], 'requests beyond the page\'s own files');
    assert.deepEqual(page.violations, [], 'Content-Security-Policy violations');
  });
  await t.test('Generate writes what camsetup.exe wrote', () => {
    const wine = new Uint8Array(fs.readFileSync(path.join(OUT, scenario.name, 'CFG.BIN')));
    const mine = page.files['CFG.BIN'];
    assert.ok(mine, 'the page wrote CFG.BIN');
    assert.deepEqual(differences(unscramble(wine), unscramble(mine),
                                 scenario.volatile['CFG.BIN']), [], 'CFG.BIN differs');
  });
}

module.exports = {describeHostile};
