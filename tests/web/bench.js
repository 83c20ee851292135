// Measures the page in headless Chromium and fails when a limit is exceeded
// by a clear margin (the median of several runs, so that a busy machine does
// not fail it): the page's size, navigation to a usable Main Setup (also on a
// phone, where the screens reflow), a move between screens, and Generate
// (store, read back, verify) into the origin private file system. Then the
// first visit on a phone network as Lighthouse measures it (lighthouse.js),
// against its own limits. Prints the figures; writes them to
// build/web/bench.json.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const {PAGE_DIR, PHONES, ROOT, TEMPLATE, launch, openPage, serve} = require('./lib/harness');
const {lighthouseFigures} = require('./lighthouse');

const RUNS = Number(process.env.BENCH_RUNS || 7);
const MARGIN = 1.5;  // a median this many times the limit fails
const LIMITS = {sizeBytes: 1.5e6, loadMs: 1000, moveMs: 100, generateMs: 200};

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// The page's files as the browser gets them; their compressed forms beside
// them are the same files.
function pageSize(dir) {
  let total = 0;
  for (const entry of fs.readdirSync(dir, {withFileTypes: true})) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) total += pageSize(full);
    else if (!/\.(gz|br)$/.test(entry.name)) total += fs.statSync(full).size;
  }
  return total;
}

// In the page: the time at which data-ready turned "1", from navigation start.
function readyClock() {
  /* global document, window, performance, MutationObserver */
  new MutationObserver((_, observer) => {
    if (document.documentElement?.dataset.ready === '1') {
      window.__readyAt = performance.now();
      observer.disconnect();
    }
  }).observe(document, {attributes: true, subtree: true, attributeFilter: ['data-ready']});
}

// In the page: clicks control `id` of screen `from` and resolves with the
// milliseconds until `selector` is in the document and a frame was drawn.
function timeClick({from, id, selector}) {
  return new Promise((resolve, reject) => {
    const button = document.querySelector(`[data-template="${from}"] [data-id="${id}"]`);
    if (!button) {
      reject(new Error(`no control ${id} on ${from}`));
      return;
    }
    const start = performance.now();
    const done = () => requestAnimationFrame(() => resolve(performance.now() - start));
    const observer = new MutationObserver(() => {
      if (document.querySelector(selector)) {
        observer.disconnect();
        done();
      }
    });
    observer.observe(document, {childList: true, subtree: true, attributes: true});
    button.click();
    if (document.querySelector(selector)) {
      observer.disconnect();
      done();
    }
  });
}

async function closeBox(page) {
  await page.locator('dialog[role="alertdialog"][open] button').click();
  await page.locator('dialog[role="alertdialog"][open]').waitFor({state: 'detached'});
}

async function main() {
  const server = await serve();
  const browser = await launch();
  const figures = {sizeBytes: pageSize(PAGE_DIR), loadMs: [], phoneLoadMs: [], moveMs: {},
                   generateMs: {}};
  const move = (name, ms) => (figures.moveMs[name] ||= []).push(ms);
  const gen = (name, ms) => (figures.generateMs[name] ||= []).push(ms);
  try {
    for (let run = 0; run < RUNS; run++) {
      // A fresh context each time: nothing cached, an empty file system.
      const app = await openPage(browser, server, {go: false});
      await app.page.addInitScript(readyClock);
      await app.load();
      figures.loadMs.push(await app.page.evaluate(() => window.__readyAt));
      const t = (from, id, to) => app.page.evaluate(timeClick,
          {from, id, selector: `[data-template="${to}"]`});
      move('Main Setup -> 3G parameter page', await t(TEMPLATE.main, 40002, TEMPLATE.parameters));
      move('3G parameter page -> send page', await t(TEMPLATE.parameters, 40082, TEMPLATE.send));
      move('send page -> 3G parameter page', await t(TEMPLATE.send, 40001, TEMPLATE.parameters));
      await app.page.evaluate(timeClick,
          {from: TEMPLATE.parameters, id: 40082, selector: `[data-template="${TEMPLATE.send}"]`});
      app.template = TEMPLATE.send;
      await app.type(40020, '13800138000');
      const box = 'dialog[role="alertdialog"][open]';
      gen('CFG.BIN', await app.page.evaluate(timeClick, {from: TEMPLATE.send, id: 40013,
                                                         selector: box}));
      await closeBox(app.page);
      await app.close();
      await app.expectScreen(TEMPLATE.main);
      move('Main Setup -> Camera Setup', await t(TEMPLATE.main, 40000, TEMPLATE.camera));
      gen('menu.dat', await app.page.evaluate(timeClick, {from: TEMPLATE.camera, id: 40096,
                                                          selector: box}));
      await closeBox(app.page);
      if (app.errors.length) throw new Error(app.errors.join('\n'));
      await app.dispose();

      // The same first screen on a small phone, reflowed.
      const phone = await openPage(browser, server, {go: false, phone: PHONES.small,
                                                     picker: false});
      await phone.page.addInitScript(readyClock);
      await phone.load();
      figures.phoneLoadMs.push(await phone.page.evaluate(() => window.__readyAt));
      move('Main Setup -> 3G parameter page on a phone', await phone.page.evaluate(timeClick,
          {from: TEMPLATE.main, id: 40002, selector: `[data-template="${TEMPLATE.parameters}"]`}));
      if (phone.errors.length) throw new Error(phone.errors.join('\n'));
      await phone.dispose();
    }
  } finally {
    await browser.close();
    await server.close();
  }

  const rows = [];
  let failed = false;
  const check = (name, value, limit, unit) => {
    const over = unit === 'kB' ? value > limit : value > limit * MARGIN;
    failed ||= over;
    const shown = unit === 'kB' ? (value / 1000).toFixed(1) : value.toFixed(1);
    const shownLimit = unit === 'kB' ? limit / 1000 : limit;
    rows.push(`  ${name.padEnd(46)} ${shown.padStart(8)} ${unit}   limit ${shownLimit} ${unit}` +
              `${over ? '   TOO SLOW OR TOO BIG' : ''}`);
  };
  check('page size (uncompressed)', figures.sizeBytes, LIMITS.sizeBytes, 'kB');
  check('navigation to usable Main Setup', median(figures.loadMs), LIMITS.loadMs, 'ms');
  check('the same on a 360 px phone', median(figures.phoneLoadMs), LIMITS.loadMs, 'ms');
  for (const [name, xs] of Object.entries(figures.moveMs)) {
    check(`move ${name}`, median(xs), LIMITS.moveMs, 'ms');
  }
  for (const [name, xs] of Object.entries(figures.generateMs)) {
    check(`Generate ${name} (store, read back, verify)`, median(xs), LIMITS.generateMs, 'ms');
  }
  console.log(`benchmark: headless Chromium, median of ${RUNS} runs (fails above ${MARGIN}x a ` +
              'time limit or above the size limit)');
  console.log(rows.join('\n'));

  const lighthouse = await lighthouseFigures();
  figures.lighthouse = lighthouse.results;
  failed ||= lighthouse.failed;
  console.log('lighthouse: mobile preset (simulated slow 4G, 4x slower CPU), no margin');
  console.log(lighthouse.rows.join('\n'));
  const out = path.join(ROOT, 'build', 'web', 'bench.json');
  fs.mkdirSync(path.dirname(out), {recursive: true});
  fs.writeFileSync(out, JSON.stringify(figures, null, 1));
  if (failed) {
    console.log('benchmark: FAILED');
    process.exit(1);
  }
  console.log('benchmark: ok');
}

main().catch((error) => {
  console.error(`benchmark: ${error.stack || error}`);
  process.exit(1);
});
