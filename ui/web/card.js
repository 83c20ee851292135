// The strip above the dialogs: which card (folder) the page works on, and
// the one control that chooses one. Choosing a card starts a new run in
// it, as starting camsetup.exe from the card does. A card picked with the
// folder picker is remembered (its handle in IndexedDB); without a picker
// the card's files are opened and become the page's own copies. Forget
// drops every copy and the remembered card, and never touches the card.

import {pageText, say} from './texts.js';
import {between, hasUnsaved, newRun} from './queue.js';
import {showBox} from './msgbox.js';
import {element} from './dom.js';
import {SETTINGS_FILES, UNAVAILABLE, browserFolder, folderKey, folders, forgetCopies, hasPicker,
        holds, loseStorage, memoryFolder, sameBytes, storageState, storedCopies, useBrowserFolder,
        writeInto} from './storage.js';
import {forgetHandedOver, handover, saveToCard, sharesFiles} from './handover.js';

// state: browser | card | ask | gone; notice: a passing word over it.
// opened, unread: the card's files opened without a picker, and those
// that could not be read, as the strip names them. stored: the browser's
// storage holds copies (as last looked).
const card = {state: 'browser', name: '', key: '', handle: null, notice: null, noticeArg: '',
              opened: null, unread: [], stored: false};

// The text of a state or notice: 'gone' -> cardGone.
function stripKey(name) { return 'card' + name[0].toUpperCase() + name.slice(1); }

export function showCard() {
  const strip = document.getElementById('card');
  if (!strip) return;
  strip.dataset.state = card.notice || card.state;
  strip.dataset.storage = storageState;
  const status = strip.querySelector('.status');
  const choose = strip.querySelector('[data-action="choose-card"]');
  const browser = strip.querySelector('[data-action="use-browser-storage"]');
  browser.hidden = !hasPicker() || card.state === 'browser';
  strip.querySelector('[data-action="save-to-card"]').hidden = handover.ready.size === 0;
  // Where the page's own copies are, when that is not the browser's storage.
  const kept = {memory: ['cardMemory'], lost: ['cardMemoryLost']}[storageNow()] || [];
  showWhere(strip, kept.length > 0);
  if (!hasPicker()) {
    say(choose, 'cardOpenFiles');
    const ready = Array.from(handover.ready.keys()).join(', ');
    if (card.notice) {
      say(status, [stripKey(card.notice), ...(ready ? ['cardReady'] : [])], undefined,
          [card.noticeArg, ready]);
      return;
    }
    const keys = [];
    const args = [];
    if (card.opened) {
      keys.push('cardOpened');
      args.push(card.opened.join(', '));
    } else {
      keys.push('cardDownloads');
    }
    if (card.unread.length > 0) {
      strip.dataset.state = 'unread';
      keys.push('cardUnread');
      args.push(card.unread.join(', '));
    }
    keys.push(...kept);
    if (ready) {
      keys.push('cardReady');
      args.push(ready);
    } else if (handover.done) {
      keys.push(handover.done.how === 'shared' ? 'cardShared' : 'cardDownloaded');
      args.push(handover.done.names.join(', '));
    } else {
      keys.push(sharesFiles() ? 'cardHandOverShare' : 'cardHandOver');
    }
    say(status, keys, undefined, args);
    return;
  }
  if (card.state === 'browser' && !card.notice) {
    say(status, [...(kept.length > 0 ? kept : ['cardBrowser']), 'cardChooseHint']);
  } else {
    say(status, stripKey(card.notice || card.state), undefined, card.name);
  }
  if (card.state === 'ask') say(choose, 'cardAllow', undefined, card.name);
  else say(choose, card.state === 'card' ? 'cardChooseAnother' : 'cardChoose');
}

// The storage's state; until it is tried, what the browser offers, so the
// strip says from the first paint what it will say after (it rarely
// changes, and the dialog below does not move).
function storageNow() {
  if (storageState !== 'pending') return storageState;
  return typeof navigator.storage?.getDirectory === 'function' ? 'kept' : 'memory';
}

// Where the card's settings are kept now: on the card (the browser keeps
// its handle only) or in the browser's storage; the status says it where
// they are in memory for the visit.
function showWhere(strip, inMemory) {
  const where = strip.querySelector('.where');
  const forget = strip.querySelector('[data-action="forget-card"]');
  if (!where || !forget) return;
  const onCard = hasPicker() && card.state !== 'browser';
  where.hidden = inMemory && !onCard;
  say(where, onCard ? 'cardWhereCard' : 'cardWhereBrowser');
  forget.hidden = !holdsAny();
  if (storageState === 'kept') lookInStorage(strip);
}

// Whether the page holds anything of a card: a remembered card, files
// opened or read or written, copies in memory or in the browser's storage.
function holdsAny() {
  return card.handle !== null || card.state !== 'browser' || card.opened !== null ||
    card.stored || holds() || handover.ready.size > 0;
}

// The browser's storage is looked at as the strip shows: its copies from
// an earlier visit count for Forget too. Only the latest look counts, so
// one begun before a Forget cannot bring the button back.
let looks = 0;
function lookInStorage(strip) {
  const look = ++looks;
  storedCopies().then((stored) => {
    const found = stored !== null && stored.found.length > 0;
    if (look !== looks || found === card.stored) return;
    card.stored = found;
    strip.querySelector('[data-action="forget-card"]').hidden = !holdsAny();
  });
}

// What IndexedDB keeps of the card: {handle} or nothing.
function cardStore(mode, act) {
  return new Promise((resolve) => {
    if (typeof indexedDB === 'undefined') {
      resolve(undefined);
      return;
    }
    const request = indexedDB.open('camsetup', 1);
    request.onupgradeneeded = () => request.result.createObjectStore('card');
    request.onerror = () => resolve(undefined);
    request.onsuccess = () => {
      const db = request.result;
      let asked;
      try {
        const tx = db.transaction('card', mode);
        asked = act(tx.objectStore('card'));
        tx.oncomplete = () => {
          db.close();
          resolve(asked ? asked.result : undefined);
        };
        tx.onerror = tx.onabort = () => {
          db.close();
          resolve(undefined);
        };
      } catch (error) {
        db.close();
        resolve(undefined);
      }
    };
  });
}

// granted, prompt, denied, or gone (the folder cannot be reached).
async function access(handle) {
  let permission;
  try {
    permission = await handle.queryPermission({mode: 'readwrite'});
  } catch (error) {
    return 'gone';
  }
  if (permission !== 'granted') return permission;
  try {
    await handle.values().next();
    return 'granted';
  } catch (error) {
    return 'gone';
  }
}

async function settle(handle, how) {
  card.key = await folderKey(handle);
  card.handle = handle;
  card.name = handle.name;
  card.state = how === 'granted' ? 'card' : how === 'prompt' ? 'ask' : 'gone';
}

// Before the first screen opens: the card remembered from the last visit,
// used at once where the browser still grants access.
/** @type {import('./globals.js').CamPage['restoreCard']} */
export async function restoreCard() {
  await browserFolder();
  if (hasPicker()) {
    const saved = await cardStore('readonly', (store) => store.get('card'));
    if (saved && saved.handle) await settle(saved.handle, await access(saved.handle));
  }
  showCard();
}

// The folder the first Main Setup of a run takes as its save folder:
// the card, or the browser's own (whose text the binding gives).
/** @type {import('./globals.js').CamPage['runFolder']} */
export function runFolder(browserText) {
  if (card.state === 'browser') {
    return useBrowserFolder(browserText);
  }
  folders.set(card.key, card.state === 'card' ? card.handle : UNAVAILABLE);
  return card.key;
}

// A step on the card failed: says why in the strip, when the card is
// the reason (gone, access withdrawn, or refusing to write).
export async function cardFailed(folder, writing) {
  if (!card.handle || folder !== card.handle || card.state !== 'card') return;
  const how = await access(card.handle);
  if (how === 'granted') {
    if (writing) card.notice = 'writeRefused';
  } else {
    card.state = how === 'prompt' ? 'ask' : 'gone';
    card.notice = null;
  }
  showCard();
}

// A new run, as a new process started from the card, once the owner has
// agreed to drop settings typed but not generated. `apply` switches the
// folder; nothing changes when the owner keeps the settings.
function startRunWith(apply, then = 'open') {
  return between(async () => {
    if (hasUnsaved() && !(await askDrop(then))) return false;
    await apply();
    card.notice = null;
    showCard();
    const ended = document.getElementById('ended');
    if (ended) ended.remove();
    delete document.documentElement.dataset.ended;
    await newRun();
    return true;
  });
}

// `then`: what follows the drop, 'open' (a card) or 'forget'.
function askDrop(then = 'open') {
  const [text, yes] = then === 'forget' ? ['forgetDropText', 'forgetDropYes'] :
    ['dropText', 'dropYes'];
  return showBox({caption: pageText('dropCaption'), text: pageText(text), warning: true,
                  ask: 'drop', cancel: false, buttons: [
                    {text: pageText(yes), answer: true, name: 'drop'},
                    {text: pageText('dropNo'), answer: false, name: 'keep', isDefault: true},
                  ]});
}

// The strip's control: with a picker, access to the remembered card or a
// new one; without, the card's files.
let choosing = false;
async function chooseCard() {
  if (!hasPicker()) {
    document.querySelector('#card [data-action="card-files"]').click();
    return;
  }
  if (choosing) return;
  choosing = true;
  try {
    let handle = null;
    if (card.state === 'ask' && card.handle) {
      try {
        if (await card.handle.requestPermission({mode: 'readwrite'}) === 'granted') {
          handle = card.handle;
        }
      } catch (error) {
        // refused: the picker follows
      }
    }
    if (!handle) {
      try {
        handle = await window.showDirectoryPicker({mode: 'readwrite', id: 'card'});
      } catch (error) {
        if (error && error.name !== 'AbortError') {
          card.notice = 'refused';
          showCard();
        }
        return;
      }
    }
    const how = await access(handle);
    await startRunWith(async () => {
      await settle(handle, how);
      await cardStore('readwrite', (store) => store.put({handle}, 'card'));
    });
  } finally {
    choosing = false;
  }
}

function useBrowserStorage() {
  return startRunWith(async () => {
    card.state = 'browser';
    card.handle = null;
    card.name = '';
    await cardStore('readwrite', (store) => store.delete('card'));
  });
}

// Forget: the remembered card, the page's copies wherever they are, and
// a new run on factory settings in the emptied browser folder. The card's
// own files stay as they are: nothing here writes to or removes from it.
let forgetting = false;
async function forgetCard() {
  if (forgetting) return;
  forgetting = true;
  try {
    let gone = true;
    const done = await startRunWith(async () => {
      card.state = 'browser';
      card.handle = null;
      card.name = '';
      card.key = '';
      card.opened = null;
      card.unread = [];
      await forgetRemembered();
      forgetHandedOver();
      gone = await forgetCopies();
      looks++;
      card.stored = !gone;
    }, 'forget');
    if (!done) return;
    card.notice = gone ? 'forgotten' : 'forgetFailed';
    showCard();
  } finally {
    forgetting = false;
  }
}

// The remembered card's record, then its database, which holds nothing
// else; a database another tab holds open goes once that tab lets it go.
async function forgetRemembered() {
  await cardStore('readwrite', (store) => store.delete('card'));
  if (typeof indexedDB === 'undefined') return;
  await new Promise((resolve) => {
    const request = indexedDB.deleteDatabase('camsetup');
    request.onsuccess = request.onerror = request.onblocked = () => resolve();
  });
}

// The card's files, opened without a folder picker: each settings file
// by its size. They replace the page's copies of both files; a file not
// opened, or not readable, is removed there, so no earlier camera's
// settings mix in. The strip says "Opened" once the copies the first
// openings load hold exactly the card's bytes.
async function openCardFiles(list) {
  const found = new Map();
  for (const file of Array.from(list || [])) {
    const kind = SETTINGS_FILES.find((f) => f.size === file.size);
    // Of two files of one size, the one named as the camera names it wins.
    if (kind && (!found.has(kind.name) || file.name === kind.name)) found.set(kind.name, file);
  }
  const named = (name) => {
    const chosen = found.get(name).name;
    return chosen === name ? name : name + ' (' + chosen + ')';
  };
  if (found.size === 0) {
    card.notice = 'noneOpened';
    showCard();
    return;
  }
  const contents = new Map();
  const unread = [];
  for (const {name} of SETTINGS_FILES) {
    if (!found.has(name)) continue;
    try {
      contents.set(name, new Uint8Array(await found.get(name).arrayBuffer()));
    } catch (error) {
      unread.push(named(name));  // gone or unreadable since it was chosen
    }
  }
  if (contents.size === 0) {
    card.notice = 'unreadAll';
    card.noticeArg = unread.join(', ');
    showCard();
    return;
  }
  await startRunWith(async () => {
    let folder = await browserFolder();
    if (!(await replaceCopies(folder, contents)) && folder !== memoryFolder) {
      await loseStorage(folder);
      folder = memoryFolder;
      await replaceCopies(folder, contents);
    }
    card.opened = SETTINGS_FILES.filter((f) => contents.has(f.name)).map((f) => named(f.name));
    card.unread = unread;
  });
}

// Makes the settings files of `folder` exactly `contents`: true when the
// folder then holds those bytes and no other settings file.
async function replaceCopies(folder, contents) {
  for (const {name} of SETTINGS_FILES) {
    if (contents.has(name)) {
      const back = await writeInto(folder, name, contents.get(name));
      if (back === null || !sameBytes(back, contents.get(name))) return false;
      continue;
    }
    try {
      await folder.removeEntry(name);
    } catch (error) {
      if (error.name !== 'NotFoundError') return false;
    }
  }
  return true;
}

export function wireCard() {
  const strip = document.getElementById('card');
  if (!strip) return;
  strip.querySelector('[data-action="choose-card"]').addEventListener('click', chooseCard);
  strip.querySelector('[data-action="use-browser-storage"]')
      .addEventListener('click', useBrowserStorage);
  const save = strip.querySelector('[data-action="save-to-card"]');
  save.addEventListener('click', saveToCard);
  say(save, 'cardSave');
  // Where the copies are, beside the status, and Forget after the strip's
  // other buttons.
  const where = element('p', 'where');
  strip.querySelector('.status').after(where);
  const forget = element('button', 'strip-button');
  forget.type = 'button';
  forget.dataset.action = 'forget-card';
  forget.hidden = true;
  save.after(forget);
  forget.addEventListener('click', forgetCard);
  say(forget, 'cardForget');
  say(strip, 'cardRegion', 'aria-label');
  say(strip.querySelector('[data-action="use-browser-storage"]'), 'cardUseBrowser');
  const files = strip.querySelector('[data-action="card-files"]');
  say(files, 'cardFileInput', 'aria-label');
  files.addEventListener('change', () => {
    const list = Array.from(files.files || []);
    files.value = '';
    openCardFiles(list);
  });
  showCard();
}
