// A card as a camera left it: an Email CFG.BIN and a Video menu.dat, as the
// files' bytes.
'use strict';

const {CFG_SIZE, DEFAULT_MENU_PLAIN, scramble} = require('./records');

const CARD = {server: 'smtp.card.example', recipient: 'owner@card.example'};

function put(plain, offset, text) {
  plain.set(Buffer.from(text, 'latin1'), offset);
}

function emailCfg() {
  const plain = new Uint8Array(CFG_SIZE);
  const view = new DataView(plain.buffer);
  plain[0] = 2;  // Email
  plain[4] = 25;  // remote control off
  view.setUint16(10, 49, true);
  view.setUint16(12, 0x1005, true);
  view.setInt32(24, 465, true);
  put(plain, 155, CARD.server);
  put(plain, 216, 'cam@card.example');
  put(plain, 265, 'cam@card.example');
  put(plain, 314, 'secret');
  // The first e-mail recipient: szRecp[2], after the two phone numbers.
  view.setUint16(562 + 2 * 2, CARD.recipient.length, true);
  put(plain, 570 + 49 * 2, CARD.recipient);
  put(plain, 1048, '/');
  view.setInt32(1224, 21, true);
  return scramble(plain);
}

function videoMenu() {
  const plain = Uint8Array.from(DEFAULT_MENU_PLAIN);
  plain[0] = 1;  // Video
  return scramble(plain);
}

// Files ({name: bytes}) as the strip's file input takes them from a test.
function inputFiles(files) {
  return Object.entries(files).map(([name, bytes]) =>
    ({name, mimeType: 'application/octet-stream', buffer: Buffer.from(bytes)}));
}

// The card as a test opens it through the strip's file input.
const CARD_FILES = '#card [data-action="card-files"]';

// Everything the page's origin keeps in the browser: the origin private
// file system's entries (folders end in '/'), IndexedDB's databases with
// each store's keys, and the service worker caches' URLs.
function keptInBrowser(page) {
  /* global indexedDB, caches */
  return page.evaluate(async () => {
    const files = [];
    const walk = async (dir, prefix) => {
      for await (const [name, handle] of dir.entries()) {
        const path = prefix + name + (handle.kind === 'directory' ? '/' : '');
        files.push(path);
        if (handle.kind === 'directory') await walk(handle, path);
      }
    };
    await walk(await navigator.storage.getDirectory(), '');
    const databases = {};
    for (const {name} of await indexedDB.databases()) {
      const db = await new Promise((resolve, reject) => {
        const request = indexedDB.open(name);
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
      databases[name] = {};
      for (const store of Array.from(db.objectStoreNames)) {
        databases[name][store] = await new Promise((resolve) => {
          const request = db.transaction(store).objectStore(store).getAllKeys();
          request.onsuccess = () => resolve(request.result.map(String));
        });
      }
      db.close();
    }
    const cached = [];
    for (const name of await caches.keys()) {
      for (const request of await (await caches.open(name)).keys()) cached.push(request.url);
    }
    return {files: files.sort(), databases, cached};
  });
}

// The strip's Forget button.
const FORGET = '#card [data-action="forget-card"]';

module.exports = {CARD, CARD_FILES, FORGET, emailCfg, videoMenu, inputFiles, keptInBrowser};
