// The camera's two settings files, decoded here on their own (not through the
// page's codec) so a test can tell what the page really wrote.
'use strict';

const SCRAMBLE_KEY = 0xd4;
const CFG_SIZE = 1320;
const MENU_SIZE = 44;

const rotl2 = (b) => ((b << 2) | (b >> 6)) & 0xff;
const rotr2 = (b) => ((b >> 2) | (b << 6)) & 0xff;

function unscramble(bytes) {
  return Uint8Array.from(bytes, (b) => rotl2(b) ^ SCRAMBLE_KEY);
}

function scramble(bytes) {
  return Uint8Array.from(bytes, (b) => rotr2(b ^ SCRAMBLE_KEY));
}

// A text field: up to its terminator or the end of its bytes. Record texts
// are in the ANSI code page; the tests only write ASCII into them.
function text(plain, offset, size) {
  let end = offset;
  while (end < offset + size && plain[end] !== 0) end++;
  return Buffer.from(plain.subarray(offset, end)).toString('latin1');
}

function decodeSendSet(fileBytes) {
  if (fileBytes.length !== CFG_SIZE) {
    throw new Error(`CFG.BIN has ${fileBytes.length} bytes, not ${CFG_SIZE}`);
  }
  const p = unscramble(fileBytes);
  const v = new DataView(p.buffer);
  const u16 = (o) => v.getUint16(o, true);
  const i32 = (o) => v.getInt32(o, true);
  const coord = (o) => ({dir: p[o], degree: p[o + 1], minute: p[o + 2], second: p[o + 3]});
  return {
    plain: p,
    appSetFlag: p[0] >> 7,
    bySendBy: p[0] & 0x7f,
    bySendMode: p[1],
    bySendImgSize: p[2],
    byRemoteSwitch: p[3],
    byRemoteInterval: p[4],
    byOperatorCountry: p[5],
    byOperator: p[6],
    byDailySendTime: p[7],
    bySendFileNum: p[8],
    uwMaxSendImgNum: u16(10),
    uwStructFlag: u16(12),
    sTime: {year: p[14], month: p[15], day: p[16], hour: p[17], minute: p[18], second: p[19]},
    bSet: p[20],
    sSmtpSet: {
      iPort: i32(24),
      sz3GSmtpApN: text(p, 28, 61),
      sz3GSmtpAccount: text(p, 89, 33),
      sz3GSmtpPassword: text(p, 122, 33),
      szServer: text(p, 155, 61),
      szAddr: text(p, 216, 49),
      szUserName: text(p, 265, 49),
      szPassword: text(p, 314, 33),
    },
    sMmsSet: {
      szUrl: text(p, 348, 61),
      szApn: text(p, 409, 61),
      szGateway: text(p, 470, 17),
      szPort: text(p, 487, 9),
      szAccount: text(p, 496, 33),
      szPassword: text(p, 529, 33),
    },
    uwRecpLen: [0, 1, 2, 3].map((i) => u16(562 + 2 * i)),
    szRecp: [0, 1, 2, 3].map((i) => text(p, 570 + 49 * i, 49)),
    szFileFullName: [0, 1, 2, 3].map((i) => text(p, 766 + 33 * i, 33)),
    szRemotePhoneNum: text(p, 898, 16),
    szRemoteEmail: text(p, 914, 49),
    sFtpSet: {
      szFtpDir: text(p, 1048, 33),
      szServer: text(p, 1081, 61),
      szUserName: text(p, 1142, 49),
      szPassword: text(p, 1191, 33),
      iPort: i32(1224),
      iFtpDirType: i32(1228),
    },
    sLongitude: coord(1232),
    sLatitude: coord(1236),
    DebugFlag: p[1242],
    DebugPort: u16(1256),
    DebugUrl: text(p, 1258, 61),
  };
}

const MENU_FIELDS = [
  'CapMode', 'ImgSize', 'VideoSize', 'PicNum', 'TimeStamp', 'SenseLevel', 'SidePir', 'VideoLen',
  'Interval', 'DateFormat', 'BeepSound', 'SdCycle', 'MenuLanguage', 'ClockZone',
];

function decodeMenuData(fileBytes) {
  if (fileBytes.length !== MENU_SIZE) {
    throw new Error(`menu.dat has ${fileBytes.length} bytes, not ${MENU_SIZE}`);
  }
  const p = unscramble(fileBytes);
  const v = new DataView(p.buffer);
  const menu = {plain: p};
  MENU_FIELDS.forEach((name, i) => { menu[name] = p[i]; });
  Object.assign(menu, {
    ClockMode: p[13] & 3,
    TimeZoneRow: (p[13] >> 2) & 0x1f,
    ZonePresent: p[13] >> 7,
    Year: v.getUint16(14, true),
    Month: p[16], Day: p[17], Hour: p[18], Minute: p[19], Second: p[20],
    Timer1: {on: p[21], startHour: p[22], startMin: p[23], endHour: p[24], endMin: p[25]},
    Timer2: {on: p[26], startHour: p[27], startMin: p[28], endHour: p[29], endMin: p[30]},
    SerialOn: p[31],
    SerialChars: Array.from(p.subarray(32, 36)),
    TimeLapse: p[36], TimeLapseHour: p[37], TimeLapseMin: p[38], TimeLapseSec: p[39],
    Reserved1: p[40], Reserved2: p[41],
    Flag: v.getUint16(42, true),
  });
  return menu;
}

// The factory record as the camera documents it, bytes 0 to 43.
const DEFAULT_MENU_PLAIN = Uint8Array.from(
    ('00 00 01 00 00 00 01 09 3C 02 01 00 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ' +
     '00 00 00 00 00 00 00 00 01 00 00 00 8F 00 81 80').split(' ').map((h) => parseInt(h, 16)));

module.exports = {
  CFG_SIZE, MENU_SIZE, DEFAULT_MENU_PLAIN, scramble, unscramble, decodeSendSet, decodeMenuData,
};
