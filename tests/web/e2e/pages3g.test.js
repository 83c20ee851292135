// The two 3G pages in the browser: the first run that generates CFG.BIN from
// the defaults, refused Generates in both languages, Manual Input, the Email
// and FTP roads, and Previous/Next. Every file is decoded here on its own.
'use strict';

const assert = require('node:assert/strict');
const {describe, test} = require('node:test');
const {TEMPLATE, browserPerFile} = require('../lib/harness');
const {CFG_SIZE, decodeSendSet, scramble} = require('../lib/records');

const env = browserPerFile();

// Main Setup -> 3G parameter page.
async function parameterPage(options) {
  const app = await env.open(options);
  await app.go(40002, TEMPLATE.parameters);
  return app;
}

async function cfg(app, folder = null) {
  const bytes = await app.readFile('CFG.BIN', folder);
  return bytes === null ? null : decodeSendSet(bytes);
}

async function withPage(options, body) {
  const app = await parameterPage(options);
  try {
    await body(app);
    assert.deepEqual(app.errors, [], 'no script errors');
  } finally {
    await app.dispose();
  }
}

describe('3G pages', () => {
  test('a first run generates CFG.BIN from the defaults with one phone number', () =>
    withPage({}, async (app) => {
      assert.equal(await app.caption(), '3G Parameter Settings');
      assert.equal(await app.text(40014), 'MMS');
      assert.deepEqual(await app.rows(40014), ['Close 3G', 'MMS', 'Email', 'FTP']);
      assert.equal(await app.text(40073), 'Select Operator');
      assert.equal(await app.text(40000), 'China');
      assert.equal(await app.text(40031), 'China Unicom');
      assert.equal(await app.enabled(40035), false);
      assert.equal(await app.masked(40035), true);
      assert.equal(await app.text(40035), '');
      assert.equal(await app.shown(40004), false, 'the language list stays hidden');
      assert.ok((await app.trace()).includes('File szie != struct size!'));

      await app.go(40082, TEMPLATE.send);
      assert.equal(await app.caption(), '3G Send Settings');
      assert.deepEqual(await app.screens(), [TEMPLATE.send]);
      assert.equal(await app.enabled(40020), true);
      assert.equal(await app.shown(40026), false, 'coordinates stay hidden');
      assert.equal(await app.text(40066), '49');
      await app.type(40020, '+86 138-0013');
      assert.equal(await app.text(40020), '+861380013');
      const box = await app.clickForBox(40013);
      assert.deepEqual(box, {caption: 'Notice', label: 'Notice', text: 'Generate Success!'});

      const file = await cfg(app);
      assert.ok(file, 'CFG.BIN is in the save folder');
      assert.equal(file.appSetFlag, 1);
      assert.equal(file.bySendBy, 1);
      assert.equal(file.uwStructFlag, 0x1005);
      assert.equal(file.szRecp[0], '+861380013');
      assert.deepEqual(file.uwRecpLen, [10, 0, 0, 0]);
      assert.equal(file.bySendImgSize, 1);
      assert.equal(file.uwMaxSendImgNum, 49);
      assert.equal(file.byRemoteInterval, 25);
      assert.equal(file.byRemoteSwitch, 0);
      assert.equal(file.byDailySendTime, 24);
      assert.equal(file.szFileFullName[0], 'DCIM\\100IMA3G\\IMAG0001.JPG');
      assert.equal(file.byOperatorCountry, 0);
      assert.equal(file.sMmsSet.szApn !== '', true, 'China Unicom\'s MMS set');
      assert.equal(file.sFtpSet.iPort, 21);
      assert.equal(file.sFtpSet.szFtpDir, '/');
      const now = new Date();
      assert.equal(2000 + file.sTime.year, now.getFullYear());
      assert.equal(file.sTime.month, now.getMonth() + 1);
      const trace = await app.trace();
      assert.ok(trace.includes('IF_SEND_BY_APP_SET_FLG=1'));
      assert.ok(!trace.includes('Generate fail!'));
    }));

  const REFUSALS = [
    {locale: 'en-US', caption: 'Warning', none: 'Generate failed!\nPlease enter at least one phone number or email address.',
      bad: 'Generate failed!\nEmail address 1 error.'},
    {locale: 'zh-CN', caption: '警告', none: '未生成配置文件！\n请输入至少一个手机号码或邮箱地址。',
      bad: '未生成配置文件！\n邮箱地址1错误。'},
  ];
  for (const c of REFUSALS) {
    test(`a refused Generate warns and writes nothing (${c.locale})`, () =>
      withPage({locale: c.locale}, async (app) => {
        await app.go(40082, TEMPLATE.send);
        await app.click(40013);
        const box = await app.messageBox();
        assert.ok(box, 'a warning box');
        assert.equal(box.caption, c.caption);
        assert.equal(box.label, c.caption);
        assert.equal(box.text, c.none);
        assert.equal(box.textContent, c.none, 'lines separated by \\n');
        // The box is modal: the page behind it takes no click.
        await app.control(40013).click({timeout: 500, force: true}).catch(() => {});
        await box.ok();
        await app.page.waitForTimeout(300);
        assert.equal(await app.openBoxes(), 0, 'one box for one Generate');
        assert.equal(await app.readFile('CFG.BIN'), null);
        await app.type(40000, 'nobody-at-example.org');
        assert.deepEqual((await app.clickForBox(40013)).text, c.bad);
        assert.equal(await app.readFile('CFG.BIN'), null);
        assert.deepEqual(await app.screens(), [TEMPLATE.send], 'the page stays for a correction');
      }));
  }

  test('Manual Input empties and unmasks the network fields and stores what is typed', () =>
    withPage({}, async (app) => {
      await app.pick(40073, 1);
      assert.deepEqual(await app.rows(40000), ['Others']);
      assert.deepEqual(await app.rows(40031), ['Others']);
      assert.equal(await app.enabled(40000), false);
      for (const id of [40035, 40036, 40038, 40040, 40042, 40044]) {
        assert.equal(await app.enabled(id), true, `MMS edit ${id}`);
        assert.equal(await app.masked(id), false, `MMS edit ${id}`);
        assert.equal(await app.text(id), '', `MMS edit ${id}`);
      }
      await app.type(40035, 'http://mms.example.net/mms');
      await app.type(40036, 'mms.example');
      await app.type(40038, '10.1.2.3');
      await app.type(40040, '80a80');
      assert.equal(await app.text(40040), '8080', 'digits only');
      await app.go(40082, TEMPLATE.send);
      await app.type(40023, '13800138000');
      assert.equal((await app.clickForBox(40013)).text, 'Generate Success!');
      const file = await cfg(app);
      assert.equal(file.byOperatorCountry, 43);
      assert.deepEqual(file.sMmsSet, {szUrl: 'http://mms.example.net/mms', szApn: 'mms.example',
        szGateway: '10.1.2.3', szPort: '8080', szAccount: '', szPassword: ''});
      assert.equal(file.szRecp[1], '13800138000');

      // Select Operator again: China and China Unicom, masked.
      await app.go(40001, TEMPLATE.parameters);
      await app.pick(40073, 0);
      assert.equal(await app.text(40000), 'China');
      assert.equal(await app.text(40031), 'China Unicom');
      assert.equal(await app.masked(40035), true);
    }));

  test('the Email road: sender settings, a refused and then a good Generate', () =>
    withPage({}, async (app) => {
      await app.pick(40014, 2);
      for (const id of [40052, 40053, 40054, 40056]) {
        assert.equal(await app.enabled(id), true, `sender edit ${id}`);
      }
      assert.equal(await app.enabled(40055), false, 'the account mirrors the address');
      assert.equal(await app.masked(40056), true);
      await app.type(40052, 'smtp.example.org');
      await app.type(40053, '5x87');
      assert.equal(await app.text(40053), '587');
      await app.type(40054, 'cam@example.org');
      assert.equal(await app.text(40055), 'cam@example.org');
      await app.type(40056, 's3cret');
      await app.go(40082, TEMPLATE.send);
      assert.equal(await app.enabled(40020), false, 'no phone numbers for Email');
      assert.equal((await app.clickForBox(40013)).text,
                   'Generate failed!\nPlease enter at least one email address.');
      await app.type(40000, 'owner@example.org');
      await app.pick(40070, 3);
      await app.type(40059, '+4915112345');
      await app.type(40068, 'remote@example.org');
      await app.blur(40068);
      assert.ok((await app.trace()).includes('# EN_KILLFOCUS, szRemoteEmail:remote@example.org'));
      assert.equal((await app.clickForBox(40013)).text, 'Generate Success!');
      const file = await cfg(app);
      assert.equal(file.bySendBy, 2);
      assert.deepEqual([file.byRemoteInterval, file.byRemoteSwitch], [2, 1]);
      assert.equal(file.szRemoteEmail, 'remote@example.org');
      assert.equal(file.sSmtpSet.szServer, 'smtp.example.org');
      assert.equal(file.sSmtpSet.iPort, 587);
      assert.equal(file.sSmtpSet.szAddr, 'cam@example.org');
      assert.equal(file.sSmtpSet.szUserName, 'cam@example.org');
      assert.equal(file.sSmtpSet.szPassword, 's3cret');
      assert.notEqual(file.sSmtpSet.sz3GSmtpApN, '', 'the operator\'s 3G set');
    }));

  test('the FTP road with Previous/Next keeps what each page holds', () =>
    withPage({}, async (app) => {
      await app.pick(40014, 3);
      await app.pick(40000, 12);
      assert.equal((await app.rows(40031)).length, 10);
      await app.pick(40031, 9);
      assert.equal(await app.text(40031), 'Velcom');
      assert.equal(await app.enabled(40017), false, 'Root: no directory');
      assert.equal(await app.text(40017), '/');
      await app.type(40007, 'ftp.example.com');
      await app.type(40015, '21x21');
      await app.type(40012, 'camera');
      await app.pick(40016, 1);
      assert.equal(await app.enabled(40017), true);
      await app.type(40017, '/upload/cam1');
      await app.go(40082, TEMPLATE.send);
      assert.equal((await app.clickForBox(40013)).text,
                   'Generate failed!\nPlease enter FTP password.');
      await app.type(40066, '30');
      await app.go(40001, TEMPLATE.parameters);
      assert.deepEqual(await app.screens(), [TEMPLATE.parameters]);
      assert.equal(await app.text(40000), 'Russia');
      assert.equal(await app.text(40031), 'Velcom');
      assert.equal(await app.text(40007), 'ftp.example.com');
      await app.type(40010, 'ftppw');
      await app.go(40082, TEMPLATE.send);
      assert.equal(await app.text(40066), '30', 'the send page got its field back');
      assert.equal((await app.clickForBox(40013)).text, 'Generate Success!');
      const file = await cfg(app);
      assert.equal(file.bySendBy, 3);
      assert.deepEqual([file.byOperatorCountry, file.byOperator], [12, 9]);
      assert.equal(file.uwMaxSendImgNum, 30);
      assert.deepEqual(file.sFtpSet, {szFtpDir: '/upload/cam1', szServer: 'ftp.example.com',
        szUserName: 'camera', szPassword: 'ftppw', iPort: 2121, iFtpDirType: 1});
    }));

  test('closing a page leads back to Main Setup and a new visit keeps the record', () =>
    withPage({}, async (app) => {
      await app.pick(40014, 0);
      await app.close();
      await app.expectScreen(TEMPLATE.main);
      await app.go(40002, TEMPLATE.parameters);
      assert.equal(await app.text(40014), 'Close 3G');
      await app.go(40082, TEMPLATE.send);
      for (const id of [40020, 40023, 40000, 40004, 40070, 40066]) {
        assert.equal(await app.enabled(id), false, `input ${id} in Close 3G`);
      }
      await app.page.keyboard.press('Escape');
      await app.page.waitForTimeout(300);
      assert.deepEqual(await app.screens(), [TEMPLATE.send], 'Escape does nothing');
      assert.equal((await app.clickForBox(40013)).text, 'Generate Success!');
      const file = await cfg(app);
      assert.deepEqual([file.bySendBy, file.byRemoteSwitch], [0, 0]);
    }));

  test('coordinates beyond their bounds warn twice in a row when the send page opens', async () => {
    const app = await env.open();
    try {
      const plain = new Uint8Array(CFG_SIZE);
      plain[0] = 1;
      plain[4] = 25;
      plain[12] = 0x05;
      plain[13] = 0x10;
      plain[1233] = 200;  // longitude degrees, at most 180
      plain[1237] = 100;  // latitude degrees, at most 90
      await app.writeFile('CFG.BIN', scramble(plain));
      await app.go(40002, TEMPLATE.parameters);
      await app.click(40082);
      for (let i = 0; i < 2; i++) {
        const box = await app.messageBox();
        assert.ok(box, `warning ${i + 1}`);
        assert.deepEqual([box.caption, box.text], ['Warning', 'The input is out of range!']);
        assert.equal(await app.openBoxes(), 1, 'one box at a time');
        await box.ok();
        await app.page.waitForTimeout(200);
      }
      assert.equal(await app.openBoxes(), 0, 'two warnings, no more');
      await app.expectScreen(TEMPLATE.send);
      assert.equal(await app.shown(40026), false);
      assert.equal(await app.text(40026), '180', 'a hidden field keeps its bounded text');
      assert.equal(await app.text(40031), '90');
      await app.type(40020, '13800138000');
      assert.equal((await app.clickForBox(40013)).text, 'Generate Success!');
      let file = await cfg(app);
      assert.deepEqual([file.sLongitude.degree, file.sLatitude.degree], [200, 100],
                       'Generate takes no coordinates from the page');
      // Previous Page hands the bounded fields over; the next Generate writes them.
      await app.go(40001, TEMPLATE.parameters);
      await app.go(40082, TEMPLATE.send);
      assert.equal(await app.messageBox(500), null, 'in range now');
      assert.equal((await app.clickForBox(40013)).text, 'Generate Success!');
      file = await cfg(app);
      assert.deepEqual([file.sLongitude.degree, file.sLatitude.degree], [180, 90]);
      assert.deepEqual(app.errors, []);
    } finally {
      await app.dispose();
    }
  });

  test('a text limit limits typing; disabled fields keep their text', () =>
    withPage({}, async (app) => {
      await app.go(40082, TEMPLATE.send);
      await app.type(40020, '12345678901234567890');
      assert.equal(await app.text(40020), '123456789012345', 'phone numbers: 15');
      await app.type(40066, '123456');
      assert.equal(await app.text(40066), '1234', 'the daily limit: 4');
      await app.type(40000, 'a'.repeat(60) + '@x.org');
      assert.equal((await app.text(40000)).length, 48, 'e-mail addresses: 48');
      await app.go(40001, TEMPLATE.parameters);
      await app.pick(40014, 3);   // FTP: the phone numbers are disabled on the send page
      await app.go(40082, TEMPLATE.send);
      assert.equal(await app.enabled(40020), false);
      assert.equal(await app.text(40020), '123456789012345');
    }));
});
