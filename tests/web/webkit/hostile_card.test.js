// Hostile card files in WebKit (lib/hostile.js), opened as an owner opens
// a card's files there, and the check behind them: the hook script records
// the policy's refusals, so an inline script the test slips in is refused
// and seen.
'use strict';

const {webkitPerFile} = require('../lib/webkit');
const {describeHostile} = require('../lib/hostile');
const {describePolicy} = require('../lib/policy');

const env = webkitPerFile();

describeHostile('hostile card files in WebKit', () => ({
  open: env.open,
  origin: () => new URL(env.server.url).origin,
}));

describePolicy('the page\'s policy in WebKit', () => env.open());
