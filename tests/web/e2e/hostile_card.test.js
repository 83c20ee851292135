// Hostile card files in headless Chromium (lib/hostile.js); the check
// behind them: the hook script records the policy's refusals, so an inline
// script the test slips in is refused and seen; and what the page says
// where the policy keeps its program from starting.
'use strict';

const assert = require('node:assert/strict');
const {after, before, describe, test} = require('node:test');
const {PAGE_HOOKS, WAIT_MS, browserPerFile, eventually, openPage, serve} = require('../lib/harness');
const {describeHostile} = require('../lib/hostile');
const {describePolicy} = require('../lib/policy');

const env = browserPerFile({hooks: true});

describeHostile('hostile card files in Chromium', () => ({
  open: ({lang, timeZone}) => env.open({locale: lang === 'zh' ? 'zh-CN' : 'en-US',
                                        timezoneId: timeZone}),
  origin: () => new URL(env.server.url).origin,
}));

describePolicy('the page\'s policy in Chromium', () => env.open());

// A browser before 'wasm-unsafe-eval' (Safari before 16) refuses to compile
// the program under the policy; Chromium does the same once the page's
// policy lacks it.
describe('a browser that will not compile the program under the policy', () => {
  let server;
  before(async () => {
    server = await serve(undefined, 0, {hooks: PAGE_HOOKS,
                                        html: (text) => text.replace(" 'wasm-unsafe-eval'", '')});
  });
  after(() => server?.close());

  const CASES = [
    {locale: 'en-US', text: 'This browser is too old for this page. Use camsetup.exe or camcfg, ' +
                            'or a newer browser.'},
    {locale: 'zh-CN', text: '此浏览器版本过旧，无法运行本页面。请使用 camsetup.exe 或 camcfg，' +
                            '或换用较新的浏览器。'},
  ];
  for (const {locale, text} of CASES) {
    test(`the strip says the browser is too old (${locale})`, async () => {
      const app = await openPage(env.browser, server, {locale, go: false});
      try {
        await app.page.goto(server.url);
        await eventually(async () => (await app.strip()).status === text, WAIT_MS,
                         'the strip\'s text');
        const refused = await app.violations();
        assert.ok(refused.some((v) => /^script-src/.test(v.directive) && v.blocked === 'wasm-eval'),
                  JSON.stringify(refused));
        assert.notEqual(await app.evaluate(() => document.documentElement.dataset.ready), '1');
      } finally {
        await app.dispose();
      }
    });
  }
});
