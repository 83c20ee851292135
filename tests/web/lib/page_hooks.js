// Loaded before the page's own scripts when a test server serves the page
// with hooks (a browser driven over classic WebDriver cannot add a script
// first): a record of the trace lines, of script errors and of the files the
// page hands over as downloads.
/* eslint-env browser */
(function () {
  'use strict';
  window.__trace = [];
  const log = console.log.bind(console);
  console.log = function (...args) {
    window.__trace.push(args.map(String).join(' '));
    log(...args);
  };

  window.__errors = [];
  addEventListener('error', (event) => window.__errors.push(String(event.message)));
  addEventListener('unhandledrejection', (event) => window.__errors.push(String(event.reason)));

  // A download is a link to a blob clicked with a file name: the blob is
  // kept under that name and the browser's own saving is left out (it
  // would ask where to, or fill a folder no test reads).
  window.__downloads = [];
  const blobs = new Map();
  const createObjectURL = URL.createObjectURL;
  URL.createObjectURL = function (object) {
    const url = createObjectURL.call(URL, object);
    if (object instanceof Blob) blobs.set(url, object);
    return url;
  };
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function () {
    if (this.hasAttribute('download') && blobs.has(this.href)) {
      window.__downloads.push({name: this.download, blob: blobs.get(this.href)});
      return;
    }
    click.call(this);
  };
})();
