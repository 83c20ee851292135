// The first visit on a phone network, as Lighthouse measures it in its
// mobile preset (a mid-range phone, a 4x slower CPU, slow 4G simulated) on
// the built page: three runs from a server that does not compress and three
// from one that does, each in a fresh Chromium. Medians against the limits
// below, with no margin (the simulation gives the same figure within about
// 0.2 s run to run). It prints the figures and puts them into
// build/web/bench.json beside the benchmark's.
// LIGHTHOUSE_RUNS sets the runs per server, LIGHTHOUSE_REPORTS a folder for
// each run's whole report.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const {CHROMIUM, LAUNCH, PAGE_DIR, ROOT, TEMPLATE, launch, openPage, serve} = require('./lib/harness');

const RUNS = Number(process.env.LIGHTHOUSE_RUNS || 3);
// Per server: the lowest score or the highest time (ms) a median may have.
// Main Setup is drawn by the page's HTML (first_paint.js): the largest
// paint waits for no module, and nothing moves when the module takes over.
const LIMITS = {
  plain: {performance: {min: 0.9}, lcpMs: {max: 1500}, ttiMs: {max: 3500}, cls: {max: 0},
          accessibility: {min: 1}},
  compressed: {lcpMs: {max: 1300}, cls: {max: 0}, accessibility: {min: 1}},
};
const SERVERS = {plain: 'a server that does not compress', compressed: 'a compressing server'};

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// The figures of one report, and the largest paint's element.
function figuresOf(lhr) {
  const audit = (id) => lhr.audits[id].numericValue;
  const element = lhr.audits['largest-contentful-paint-element'].details?.items?.[0]?.items?.[0];
  const rect = element?.node?.boundingRect;
  return {
    performance: lhr.categories.performance.score,
    lcpMs: audit('largest-contentful-paint'),
    fcpMs: audit('first-contentful-paint'),
    ttiMs: audit('interactive'),
    tbtMs: audit('total-blocking-time'),
    cls: audit('cumulative-layout-shift'),
    bytes: audit('total-byte-weight'),
    accessibility: lhr.categories.accessibility.score,
    lcpElement: element ? {selector: element.node.selector, snippet: element.node.snippet,
                           width: rect?.width, height: rect?.height} : null,
    // What keeps accessibility below 1, by audit id.
    accessibilityFailures: lhr.categories.accessibility.auditRefs
        .filter((ref) => ref.weight > 0 && lhr.audits[ref.id].score !== null &&
                         lhr.audits[ref.id].score < 1)
        .map((ref) => ref.id),
  };
}

async function runOnce(url, name) {
  const {default: lighthouse} = await import('lighthouse');
  const {launch} = await import('chrome-launcher');
  const chrome = await launch({chromePath: CHROMIUM,
                               chromeFlags: ['--headless=new', ...LAUNCH.args]});
  try {
    const result = await lighthouse(url, {port: chrome.port, output: 'json', logLevel: 'error',
                                          onlyCategories: ['performance', 'accessibility']});
    if (process.env.LIGHTHOUSE_REPORTS) {
      fs.mkdirSync(process.env.LIGHTHOUSE_REPORTS, {recursive: true});
      fs.writeFileSync(path.join(process.env.LIGHTHOUSE_REPORTS, `${name}.json`), result.report);
    }
    if (result.lhr.runtimeError) {
      throw new Error(`lighthouse: ${result.lhr.runtimeError.code} ${result.lhr.runtimeError.message}`);
    }
    return figuresOf(result.lhr);
  } finally {
    await chrome.kill();
  }
}

// The logo as Main Setup shows it on a screen wide enough for the dialog
// (as the template places it): the phone's largest paint must be that, not
// a smaller stand-in.
async function logoSize(server) {
  const browser = await launch();
  try {
    const app = await openPage(browser, server);
    const box = await app.page.locator(`[data-template="${TEMPLATE.main}"] .bitmap`).boundingBox();
    await app.dispose();
    return {width: box.width, height: box.height};
  } finally {
    await browser.close();
  }
}

async function measure() {
  const results = {};
  const server = await serve(PAGE_DIR);
  try {
    results.logo = await logoSize(server);
  } finally {
    await server.close();
  }
  for (const mode of Object.keys(SERVERS)) {
    const server = await serve(PAGE_DIR, 0, {compress: mode === 'compressed'});
    const runs = [];
    try {
      for (let run = 0; run < RUNS; run++) runs.push(await runOnce(server.url, `${mode}-${run + 1}`));
    } finally {
      await server.close();
    }
    const medians = {};
    for (const key of ['performance', 'lcpMs', 'fcpMs', 'ttiMs', 'tbtMs', 'cls', 'bytes',
                       'accessibility']) {
      medians[key] = median(runs.map((r) => r[key]));
    }
    results[mode] = {runs, medians};
  }
  return results;
}

// Rows to print and whether any median is past its limit.
function judge(results, logo) {
  const rows = [];
  let failed = false;
  for (const [mode, {runs, medians}] of Object.entries(results)) {
    rows.push(`  ${SERVERS[mode]}, median of ${runs.length}:`);
    for (const [key, value] of Object.entries(medians)) {
      const limit = LIMITS[mode][key];
      const over = limit && (('min' in limit && value < limit.min) ||
                             ('max' in limit && value > limit.max));
      failed ||= Boolean(over);
      const shown = key === 'bytes' ? `${(value / 1024).toFixed(0)} KiB`
          : key.endsWith('Ms') ? `${(value / 1000).toFixed(2)} s`
          : value.toFixed(key === 'cls' ? 3 : 2);
      const bound = !limit ? '' : 'min' in limit ? `   at least ${limit.min}`
          : key.endsWith('Ms') ? `   at most ${(limit.max / 1000).toFixed(1)} s`
          : `   at most ${limit.max}`;
      rows.push(`    ${key.padEnd(14)} ${shown.padStart(9)}${bound}${over ? '   FAILED' : ''}`);
    }
    const failures = [...new Set(runs.flatMap((r) => r.accessibilityFailures))];
    if (failures.length) rows.push(`    accessibility audits failed: ${failures.join(', ')}`);
    // Every run's largest paint must be the logo, whole.
    for (const {lcpElement} of runs) {
      const whole = lcpElement && /\bbitmap\b/.test(lcpElement.selector || '') &&
          Math.abs(lcpElement.width - logo.width) < 0.5 &&
          Math.abs(lcpElement.height - logo.height) < 0.5;
      if (!whole) {
        failed = true;
        rows.push(`    largest paint is not the ${logo.width} x ${logo.height} px logo: ` +
                  JSON.stringify(lcpElement) + '   FAILED');
      }
    }
    const element = runs[0].lcpElement;
    if (element) {
      rows.push(`    largest paint  ${element.selector} (${element.width} x ${element.height})`);
    }
  }
  return {rows, failed};
}

async function lighthouseFigures() {
  const {logo, ...results} = await measure();
  const {rows, failed} = judge(results, logo);
  return {results, rows, failed};
}

module.exports = {lighthouseFigures};

if (require.main === module) {
  lighthouseFigures().then(({results, rows, failed}) => {
    console.log('lighthouse: mobile preset (simulated slow 4G, 4x slower CPU)');
    console.log(rows.join('\n'));
    const out = path.join(ROOT, 'build', 'web', 'bench.json');
    let figures = {};
    try {
      figures = JSON.parse(fs.readFileSync(out, 'utf8'));
    } catch {
      // No benchmark yet: these figures alone.
    }
    figures.lighthouse = results;
    fs.mkdirSync(path.dirname(out), {recursive: true});
    fs.writeFileSync(out, JSON.stringify(figures, null, 1));
    console.log(failed ? 'lighthouse: FAILED' : 'lighthouse: ok');
    process.exit(failed ? 1 : 0);
  }, (error) => {
    console.error(`lighthouse: ${error.stack || error}`);
    process.exit(1);
  });
}
