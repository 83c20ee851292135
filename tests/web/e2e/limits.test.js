// The edits' byte limits in the browser, as camsetup.exe applies them: an
// entry (typing, a paste, an input method's committed text) is shortened as
// it enters and never cuts the text already there; a text a script sets at
// once meets the screen's filter first and is then cut at its last whole
// character; nothing is cut while an input method composes.
'use strict';

const assert = require('node:assert/strict');
const {describe, test} = require('node:test');
const {TEMPLATE, browserPerFile, eventually} = require('../lib/harness');

const env = browserPerFile();

const FOLDER = '/照片/红外相机/二〇二六年冬季上传';  // 48 bytes for a field of 32

// Main Setup -> 3G parameter page, FTP by manual input, a folder of its own.
async function ftpPage() {
  const app = await env.open({locale: 'zh-CN'});
  await app.go(40002, TEMPLATE.parameters);
  await app.pick(40014, 3);
  await app.pick(40073, 1);
  await app.pick(40016, 1);
  return app;
}

async function setFromScript(app, id, text) {
  await app.control(id).evaluate((e, value) => {
    e.value = value;
    e.dispatchEvent(new Event('input', {bubbles: true}));
  }, text);
}

async function settles(app, id, expected) {
  await eventually(async () => (await app.text(id)) === expected, undefined,
                   `${id} to read ${JSON.stringify(expected)}`).catch(async (error) => {
    error.message += `; it reads ${JSON.stringify(await app.text(id))}`;
    throw error;
  });
}

async function caretAt(app, id, at) {
  const edit = app.control(id);
  await edit.focus();
  await edit.evaluate((e, where) => e.setSelectionRange(where, where), at);
}

describe('text limits', () => {
  test('a text set at once is filtered, then cut at its last whole character', async () => {
    const app = await ftpPage();
    try {
      await setFromScript(app, 40015, '80x80');  // FTP port: digits, 8 bytes
      await settles(app, 40015, '8080');
      await setFromScript(app, 40017, FOLDER);
      await settles(app, 40017, '/照片/红外相机/二〇二');
      assert.deepEqual(app.errors, []);
    } finally {
      await app.dispose();
    }
  });

  test('typing and pasting shorten only what enters', async () => {
    const app = await ftpPage();
    try {
      await setFromScript(app, 40017, FOLDER);
      await settles(app, 40017, '/照片/红外相机/二〇二');
      // Into the middle of the nearly full folder: 中 does not fit, x does.
      await caretAt(app, 40017, 1);
      await app.page.keyboard.type('中x');
      await settles(app, 40017, '/x照片/红外相机/二〇二');
      assert.equal(await app.control(40017).evaluate((e) => e.selectionEnd), 2);

      // A paste of more than fits keeps its whole characters that do.
      await app.type(40012, 'ftp');
      await app.page.keyboard.insertText('用户名用户名用户名用户名用户名用户名');
      await settles(app, 40012, 'ftp用户名用户名用户名用户名用户名');
      assert.deepEqual(app.errors, []);
    } finally {
      await app.dispose();
    }
  });

  test('nothing is cut while an input method composes', async () => {
    const app = await ftpPage();
    try {
      const server = '相机服务器相机服务器相机服务器相机服务';  // 57 of 60 bytes
      await app.type(40007, server);
      const edit = app.control(40007);
      await edit.focus();
      const cdp = await app.page.context().newCDPSession(app.page);
      await cdp.send('Input.imeSetComposition',
                     {text: 'mimamima', selectionStart: 8, selectionEnd: 8});
      await new Promise((done) => setTimeout(done, 200));
      assert.equal(await app.text(40007), server + 'mimamima');
      await cdp.send('Input.insertText', {text: '密码'});
      await settles(app, 40007, server + '密');
      assert.deepEqual(app.errors, []);
    } finally {
      await app.dispose();
    }
  });
});
