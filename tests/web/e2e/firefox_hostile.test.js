// Hostile card files in Firefox (lib/hostile.js), opened through the
// strip's file input, Generate's file read from its download; and the check
// behind them: the hook script records the policy's refusals, so an inline
// script the test slips in is refused and seen.
'use strict';

const {firefoxPerFile} = require('../lib/firefox');
const {describeHostile} = require('../lib/hostile');
const {describePolicy} = require('../lib/policy');

const env = firefoxPerFile();

describeHostile('hostile card files in Firefox', () => ({
  open: env.open,
  origin: () => new URL(env.server.url).origin,
}));

describePolicy('the page\'s policy in Firefox', () => env.open());
