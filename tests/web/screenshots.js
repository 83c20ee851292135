// Pictures of the four screens in headless Chromium, in English and in
// Chinese, for the README: docs/screenshots/web-<screen>-<lang>.png.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const {ROOT, TEMPLATE, launch, openPage, serve} = require('./lib/harness');

const OUT = path.join(ROOT, 'docs', 'screenshots');

async function shoot(app, name) {
  const file = path.join(OUT, `${name}.png`);
  await app.page.evaluate(() => document.activeElement?.blur());
  await app.screen().screenshot({path: file, animations: 'disabled'});
  console.log(path.relative(ROOT, file));
}

async function main() {
  fs.mkdirSync(OUT, {recursive: true});
  const server = await serve();
  const browser = await launch();
  try {
    for (const [lang, locale] of [['en', 'en-US'], ['zh', 'zh-CN']]) {
      const app = await openPage(browser, server, {locale});
      await app.page.setViewportSize({width: 900, height: 900});
      await shoot(app, `web-main-setup-${lang}`);
      await app.go(40002, TEMPLATE.parameters);
      await shoot(app, `web-parameter-page-${lang}`);
      await app.go(40082, TEMPLATE.send);
      await shoot(app, `web-send-page-${lang}`);
      await app.close();
      await app.expectScreen(TEMPLATE.main);
      await app.go(40000, TEMPLATE.camera);
      await shoot(app, `web-camera-setup-${lang}`);
      if (app.errors.length) throw new Error(app.errors.join('\n'));
      await app.dispose();
    }
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
