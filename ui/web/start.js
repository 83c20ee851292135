// The page's first script once Main Setup is painted (load.js loads the
// scripts in order): the Module object the program fills in.
'use strict';

// Trace lines go to the console, one call per line; the screens start
// taking events once the first one is open.
var Module = {
  print: function (line) { console.log(line); },
  printErr: function (line) { console.error(line); },
  // The card remembered from the last visit is looked up before the first
  // Main Setup takes its save folder.
  preRun: [function () {
    Module.addRunDependency('card');
    function done() { Module.removeRunDependency('card'); }
    CamPage.restoreCard().then(done, done);
  }],
  postRun: [function () { CamPage.started(); }],
  // A browser before 'wasm-unsafe-eval' (Safari before 16) refuses to
  // compile the program under the page's policy: the strip says so rather
  // than staying empty.
  onAbort: function (what) {
    if (!/eval|CompileError/i.test(String(what))) return;
    var status = document.querySelector('#card .status');
    var chinese = String(navigator.language || '').toLowerCase() === 'zh-cn';
    if (status) status.textContent = CAM_TEXTS.tooOld[chinese ? 0 : 1];
  }
};

// Offline use once loaded (served over http or https only).
// This script comes after the first paint, often after the window's load.
if ('serviceWorker' in navigator && location.protocol.startsWith('http')) {
  var register = function () {
    navigator.serviceWorker.register('sw.js').catch(function () {});
  };
  if (document.readyState === 'complete') register();
  else addEventListener('load', register);
}
