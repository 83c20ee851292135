// The tests' own decoder against what the camera's file format fixes, so a
// fault in it cannot hide a fault in the page.
'use strict';

const assert = require('node:assert/strict');
const {test} = require('node:test');
const r = require('../lib/records');

test('the byte transform is a bijection that round-trips every value', () => {
  const all = Uint8Array.from({length: 256}, (_, i) => i);
  const stored = r.scramble(all);
  assert.equal(new Set(stored).size, 256);
  assert.deepEqual(r.unscramble(stored), all);
  assert.deepEqual(r.scramble(r.unscramble(all)), all);
  // rotate-right-by-2 of (0 XOR 0xD4) = 0x35
  assert.equal(stored[0], 0x35);
});

test('the factory menu record decodes field by field', () => {
  const m = r.decodeMenuData(r.scramble(r.DEFAULT_MENU_PLAIN));
  assert.equal(m.VideoSize, 1);
  assert.equal(m.VideoLen, 9);
  assert.equal(m.Interval, 60);
  assert.equal(m.DateFormat, 2);
  assert.equal(m.MenuLanguage, 2);
  assert.equal(m.TimeLapse, 1);
  assert.equal(m.Reserved1, 0x8f);
  assert.equal(m.Flag, 0x8081);
  assert.throws(() => r.decodeMenuData(new Uint8Array(43)), /43 bytes/);
});

test('a send record decodes its little-endian numbers and its texts', () => {
  const plain = new Uint8Array(r.CFG_SIZE);
  plain[0] = 0x80 | 3;
  plain[12] = 0x05;
  plain[13] = 0x10;
  plain[10] = 49;
  new DataView(plain.buffer).setInt32(1224, 2121, true);
  plain.set(Buffer.from('ftp.example.com'), 1081);
  plain.set(Buffer.from('x'.repeat(16)), 898);  // no terminator: cut at the field's end
  const s = r.decodeSendSet(r.scramble(plain));
  assert.equal(s.appSetFlag, 1);
  assert.equal(s.bySendBy, 3);
  assert.equal(s.uwStructFlag, 0x1005);
  assert.equal(s.uwMaxSendImgNum, 49);
  assert.equal(s.sFtpSet.iPort, 2121);
  assert.equal(s.sFtpSet.szServer, 'ftp.example.com');
  assert.equal(s.szRemotePhoneNum, 'x'.repeat(16));
  assert.equal(s.szRemoteEmail, '');
});
