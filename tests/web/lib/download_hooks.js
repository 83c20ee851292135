// Served after page_hooks.js where the browser has no folder to write to
// (WebKit): a download is a link to a blob clicked with a file name; the
// blob is kept under that name and the browser's own saving is left out
// (it would ask where to, or fill a folder no test reads).
/* eslint-env browser */
(function () {
  'use strict';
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
