// The same steps through camsetup.exe under Wine and through the page in
// headless Chromium write the same files and print the same trace lines
// (lib/same_bytes.js).
'use strict';

const {browserPerFile} = require('../lib/harness');
const {describeSameBytes} = require('../lib/same_bytes');

describeSameBytes('same bytes as camsetup.exe', () => {
  const env = browserPerFile({hooks: true});
  return ({lang, timeZone}) => env.open({locale: lang === 'zh' ? 'zh-CN' : 'en-US',
                                         timezoneId: timeZone});
});
