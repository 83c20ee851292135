// The same steps through camsetup.exe under Wine and through the page in
// WebKit write the same files and print the same trace lines
// (lib/same_bytes.js). The page keeps its files in memory there: each
// file is taken from its download, and a second run starts, as an owner
// does, by opening what was downloaded before.
'use strict';

const {webkitPerFile} = require('../lib/webkit');
const {describeSameBytes} = require('../lib/same_bytes');

describeSameBytes('same bytes as camsetup.exe, in WebKit', () => webkitPerFile().open);
