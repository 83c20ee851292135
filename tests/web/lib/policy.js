// The check that the same-bytes and hostile-card tests lean on, in any
// browser: the page's Content-Security-Policy refuses an inline script, and
// the served hook script (page_hooks.js) records the refusal, so a hook
// that saw nothing cannot pass for a page without violations.
'use strict';

const assert = require('node:assert/strict');
const {describe, test} = require('node:test');
const {WAIT_MS, eventually} = require('./harness');

// `open()` gives the browser's App on the page, served with the hooks.
function describePolicy(title, open) {
  describe(title, () => {
    test('an inline script slipped into the page is refused and recorded', async () => {
      const app = await open();
      try {
        assert.deepEqual(await app.violations(), [], 'none before');
        await app.evaluate(() => {
          const script = document.createElement('script');
          script.textContent = 'window.__slipped = 1;';
          document.head.append(script);
        });
        const seen = await eventually(async () => {
          const found = await app.violations();
          return found.length > 0 && found;
        }, WAIT_MS, 'the refusal recorded');
        assert.deepEqual(seen.map((v) => v.directive.replace(/-elem$/, '')), ['script-src']);
        assert.equal(await app.evaluate(() => typeof window.__slipped), 'undefined',
                     'the script did not run');
      } finally {
        await app.dispose();
      }
    });
  });
}

module.exports = {describePolicy};
