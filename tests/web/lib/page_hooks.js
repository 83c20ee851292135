// Loaded before the page's own scripts when a test server serves the page
// with hooks (a browser driven over classic WebDriver cannot add a script
// first): a record of the trace lines, of script errors, of the policy's
// refusals and of every resource the page asked for. The Chromium tests add
// their trace record first (harness.js testHooks), which stays.
/* eslint-env browser */
(function () {
  'use strict';
  if (!Array.isArray(window.__trace)) {
    window.__trace = [];
    const log = console.log.bind(console);
    console.log = function (...args) {
      window.__trace.push(args.map(String).join(' '));
      log(...args);
    };
  }

  window.__errors = [];
  addEventListener('error', (event) => window.__errors.push(String(event.message)));
  addEventListener('unhandledrejection', (event) => window.__errors.push(String(event.reason)));

  // Every refusal of the Content-Security-Policy, however it came about.
  window.__violations = [];
  addEventListener('securitypolicyviolation', (event) => {
    window.__violations.push({directive: event.effectiveDirective || event.violatedDirective,
                              blocked: event.blockedURI, sample: event.sample});
  }, true);

  // Every URL the page fetched or loaded: its own calls, and what the
  // browser lists as resources (images, scripts, styles, whatever made them).
  window.__requests = [];
  const note = (url) => {
    try {
      window.__requests.push(new URL(String(url), location.href).href);
    } catch {
      window.__requests.push(String(url));
    }
  };
  const fetch = window.fetch;
  window.fetch = function (input, ...rest) {
    note(input instanceof Request ? input.url : input);
    return fetch.call(this, input, ...rest);
  };
  const open = XMLHttpRequest.prototype.open;
  XMLHttpRequest.prototype.open = function (method, url, ...rest) {
    note(url);
    return open.call(this, method, url, ...rest);
  };
  for (const name of ['WebSocket', 'EventSource']) {
    const Original = window[name];
    if (typeof Original !== 'function') continue;
    window[name] = class extends Original {
      constructor(url, ...rest) {
        note(url);
        super(url, ...rest);
      }
    };
  }
  if (navigator.sendBeacon) {
    const beacon = navigator.sendBeacon.bind(navigator);
    navigator.sendBeacon = (url, data) => {
      note(url);
      return beacon(url, data);
    };
  }
  if (typeof PerformanceObserver === 'function') {
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) note(entry.name);
    }).observe({type: 'resource', buffered: true});
  }
})();
