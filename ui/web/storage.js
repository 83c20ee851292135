// The save folders the page reaches: a card's folder picked by the owner,
// the browser's own storage, or memory for the visit; and the reads and
// writes the module's file operations wait for (ui/web/folder.cpp).

import {CAM_CODES} from './globals.js';
import {message} from './msgbox.js';

// Settings files are known by their size: phones rename repeated
// downloads ("CFG (1).BIN"). Names and sizes are the records'.
export const SETTINGS_FILES = [
  {name: CAM_CODES.SEND_SET_FILE_NAME, size: CAM_CODES.SEND_SET_SIZE},
  {name: CAM_CODES.MENU_DATA_FILE_NAME, size: CAM_CODES.MENU_DATA_SIZE},
];
// A settings file is far smaller; a bigger file is read only this far,
// which is enough for the load to see its wrong size.
const READ_LIMIT = 65536;
// A folder the run names but cannot reach (access to be asked again, or
// gone): nothing is read from it or written anywhere else.
export const UNAVAILABLE = 'unavailable';

// Whom storage tells: the strip shows what changed (changed), and says why
// when a step on a folder failed (failed(folder, writing)).
export const report = {changed() {}, async failed() {}};

// Whether the page has held a card's settings since the last Forget: read
// from a folder, written, or kept in memory. The strip offers Forget then.
let holding = false;

function hold() {
  if (holding) return;
  holding = true;
  report.changed();
}

export function holds() { return holding || memoryFiles.size > 0; }

// A save folder's key -> the folder it stands for: the browser's own
// folder, a folder the user picked (its handle), or one the run cannot
// reach. The key is what the module keeps as the save path (and as its
// memory folder's path); the fields show the folder's name in its place.
// Two folders of one name, as SD cards often are ("NO NAME"), get two keys.
export const folders = new Map();
const BROWSER = 'browser';
// key -> the picked folder that holds it, and the name the fields show.
const owners = new Map();

function freeKey(name) {
  let key = name;
  for (let n = 2; folders.has(key); n++) key = name + ' (' + n + ')';
  return key;
}

// The key of the browser's own folder, which the module names `text`.
export function useBrowserFolder(text) {
  for (const [key, folder] of folders) {
    if (folder === BROWSER) return key;
  }
  const key = freeKey(text);
  folders.set(key, BROWSER);
  return key;
}

// The key of a picked folder: the one it was given before, where the
// browser sees the same folder, else a new one. The caller sets what it
// stands for.
export async function folderKey(handle) {
  for (const [key, owner] of owners) {
    if (owner === handle || await sameEntry(owner, handle)) return key;
  }
  const key = freeKey(handle.name);
  owners.set(key, handle);
  folders.set(key, UNAVAILABLE);
  return key;
}

async function sameEntry(a, b) {
  try {
    return await a.isSameEntry(b);
  } catch (error) {
    return false;
  }
}

// What a field shows for the module's text `key`: the folder's name, null
// for the browser's own folder (its name follows the interface language),
// or undefined when the text is no folder's key.
export function folderName(key) {
  if (folders.get(key) === BROWSER) return null;
  const owner = owners.get(key);
  return owner ? owner.name : undefined;
}

export function hasPicker() { return typeof window.showDirectoryPicker === 'function'; }

export async function folderFor(text) {
  const folder = folders.get(text);
  if (folder === UNAVAILABLE) return null;
  if (folder !== BROWSER) return folder || null;
  return browserFolder();
}

// The browser's folder for the page, chosen by what works: its storage
// (the origin private file system) when a test file can be written there,
// read back and removed; else memory for the visit, so that files opened
// from the card still reach the screens. Safari 15.2 to 18 has the
// storage but cannot write into it; a private window or a full disk
// refuses it.
const PROBE = '.camsetup-probe';
let storage = null;  // a promise of the folder
// What the strip says of it: pending, kept, memory, or lost (refused
// during the visit).
export let storageState = 'pending';

export function browserFolder() {
  if (storage === null) {
    storage = probeStorage().then((folder) => {
      if (storageState === 'pending') storageState = folder === memoryFolder ? 'memory' : 'kept';
      return folder;
    });
  }
  return storage;
}

async function probeStorage() {
  let root;
  try {
    root = await navigator.storage.getDirectory();
  } catch (error) {
    return memoryFolder;  // no such storage, or refused
  }
  const probe = new Uint8Array([0x63, 0x61, 0x6d, 0x0a]);
  const back = await writeInto(root, PROBE, probe);
  try {
    await root.removeEntry(PROBE);
  } catch (error) {
    return memoryFolder;
  }
  return back !== null && sameBytes(back, probe) ? root : memoryFolder;
}

export function sameBytes(a, b) {
  return a.length === b.length && a.every((byte, i) => byte === b[i]);
}

async function isStorage(folder) {
  return folder !== memoryFolder && folder === await browserFolder();
}

// The storage refused a step during the visit: the page's copies move to
// memory for the rest of it, and leave the storage, so that no later visit
// loads them in place of what this one opened or wrote.
export async function loseStorage(root) {
  if (!(await isStorage(root))) return;
  storage = Promise.resolve(memoryFolder);
  storageState = 'lost';
  for (const {name} of SETTINGS_FILES) {
    try {
      const file = await (await root.getFileHandle(name)).getFile();
      if (!memoryFiles.has(name)) {
        memoryFiles.set(name, new Uint8Array(await file.slice(0, READ_LIMIT).arrayBuffer()));
      }
    } catch (error) {
      // not there, or not readable: nothing to move
    }
    try { await root.removeEntry(name); } catch (ignored) { /* not there, or refused */ }
  }
  report.changed();
}

// Writes `bytes` as `name` into `folder` and returns what it then holds,
// or null. Where the browser's storage refuses, memory takes the file:
// without a folder picker the storage holds copies only, the download
// hands the file over. (With a picker it is the save folder, whose
// refusal fails the store as a locked card does.)
export async function keep(folder, name, bytes) {
  const back = await writeInto(folder, name, bytes);
  if ((back !== null && sameBytes(back, bytes)) || !(await isStorage(folder))) return back;
  await loseStorage(folder);
  return writeInto(memoryFolder, name, bytes);
}

const memoryFiles = new Map();
export const memoryFolder = {
  name: '',
  async getFileHandle(name, options) {
    if (!memoryFiles.has(name)) {
      if (!(options && options.create)) throw new DOMException(name, 'NotFoundError');
      memoryFiles.set(name, new Uint8Array(0));
    }
    return {
      async getFile() { return new Blob([memoryFiles.get(name) || new Uint8Array(0)]); },
      async createWritable() {
        let data = null;
        return {
          async write(bytes) { data = new Uint8Array(bytes); },
          async close() {
            if (!data) return;
            memoryFiles.set(name, data);
            hold();
          },
          async abort() {},
        };
      },
    };
  },
  async removeEntry(name) {
    if (!memoryFiles.delete(name)) throw new DOMException(name, 'NotFoundError');
  },
};

/** @type {import('./globals.js').CamPage['pickFolder']} */
export async function pickFolder(noPickerText, noPickerCaption) {
  if (!hasPicker()) {
    await message(noPickerText, noPickerCaption, true);
    return null;
  }
  try {
    const folder = await window.showDirectoryPicker({mode: 'readwrite'});
    const key = await folderKey(folder);
    folders.set(key, folder);
    return key;
  } catch (error) {
    return null;  // cancelled, or refused: nothing changes
  }
}

// Reads started together by prefetch, taken one by one by readFile.
const reading = new Map();

/** @type {import('./globals.js').CamPage['prefetch']} */
export function prefetch(text, names) {
  const folder = folderFor(text);
  for (const name of names) reading.set(text + '\n' + name, folder.then((f) => readFrom(f, name)));
}

/** @type {import('./globals.js').CamPage['readFile']} */
export function readFile(text, name) {
  const key = text + '\n' + name;
  const pending = reading.get(key);
  reading.delete(key);
  return pending || folderFor(text).then((folder) => readFrom(folder, name));
}

async function readFrom(folder, name) {
  if (!folder) return null;
  try {
    const handle = await folder.getFileHandle(name);
    const file = await handle.getFile();
    const bytes = new Uint8Array(await file.slice(0, READ_LIMIT).arrayBuffer());
    hold();
    return bytes;
  } catch (error) {
    await report.failed(folder);
    return null;
  }
}

// Writes open as the codec opens its file: the folder must hand out a
// writable first, so a folder that refuses fails the open as on Windows.
// The new file replaces the old one only when the writable closes, so a
// failure on the way leaves the previous file as it was.
export async function openIn(folder, name) {
  let created = false;
  let handle;
  try {
    handle = await folder.getFileHandle(name);
  } catch (error) {
    // Only a missing file is made; anything else under the name (a
    // folder, say) stays and the open fails.
    if (error.name !== 'NotFoundError') return null;
    try {
      handle = await folder.getFileHandle(name, {create: true});
      created = true;
    } catch (ignored) {
      return null;
    }
  }
  const open = {folder, name, handle, created, writable: null};
  try {
    open.writable = await handle.createWritable();
    return open;
  } catch (error) {
    await abandon(open);
    return null;
  }
}

export async function abandon(open) {
  if (open.writable) {
    try { await open.writable.abort(); } catch (ignored) { /* already gone */ }
  }
  // A file this write made is not left behind empty.
  if (open.created) {
    try { await open.folder.removeEntry(open.name); } catch (ignored) { /* already gone */ }
  }
}

// Returns the bytes the file holds once written, or null.
export async function finishIn(open, bytes) {
  try {
    await open.writable.write(bytes);
    await open.writable.close();
    open.writable = null;
    const file = await open.handle.getFile();
    return new Uint8Array(await file.slice(0, READ_LIMIT).arrayBuffer());
  } catch (error) {
    await abandon(open);
    return null;
  }
}

export async function writeInto(folder, name, bytes) {
  const open = await openIn(folder, name);
  return open ? finishIn(open, bytes) : null;
}

// The module's file system and the folders made in it, for forgetCopies.
let moduleFs = null;
const moduleFolders = new Set();

/** @type {import('./globals.js').CamPage['makeMemoryFolder']} */
export function makeMemoryFolder(fs, path) {
  moduleFs = fs;
  moduleFolders.add(path);
  try {
    fs.mkdirTree(path);
  } catch (error) {
    // already there
  }
}

// The module's writes (folder.cpp's js_open_write, js_finish_write): open
// as the codec opens its file, then finished. text + '\n' + name -> the
// open write, or {copy: true} without a folder picker, where the browser's
// folder keeps a copy and handover.js gives the file to the owner.
const writing = new Map();
// Without a folder picker, the bytes each file holds after its write,
// until its screen has verified it (takeWritten).
const written = new Map();

// Opens `name` of the save folder for writing; false when the folder
// refuses. Without a folder picker the open always succeeds: the owner
// gets the file.
/** @type {import('./globals.js').CamPage['openWrite']} */
export async function openWrite(text, name) {
  const key = text + '\n' + name;
  written.delete(key);
  await dropWrite(text, name);
  if (!hasPicker()) {
    writing.set(key, {copy: true});
    return true;
  }
  const folder = await folderFor(text);
  const open = folder ? await openIn(folder, name) : null;
  if (open) writing.set(key, open);
  else await report.failed(folders.get(text), true);
  return open !== null;
}

/** @type {import('./globals.js').CamPage['dropWrite']} */
export async function dropWrite(text, name) {
  const key = text + '\n' + name;
  const open = writing.get(key);
  writing.delete(key);
  if (open && !open.copy) await abandon(open);
}

// Writes the file opened by openWrite and returns the bytes the folder
// holds afterwards, or null when it refused. Without a folder picker the
// browser's own folder keeps a copy for the next visit where it can, else
// memory for this one.
/** @type {import('./globals.js').CamPage['finishWrite']} */
export async function finishWrite(text, name, bytes) {
  const key = text + '\n' + name;
  const open = writing.get(key);
  writing.delete(key);
  if (!open) return null;
  if (!open.copy) {
    const back = await finishIn(open, bytes);
    if (back === null) await report.failed(open.folder, true);
    else hold();
    return back;
  }
  const folder = await folderFor(text);
  const back = (folder ? await keep(folder, name, bytes) : null) || bytes;
  written.set(key, back);
  hold();
  return back;
}

// The bytes written without a folder picker as `name` of folder `text`,
// once, when the screen has verified them; null for a file written onto
// a picked folder (already on the card) or not written this way.
export function takeWritten(text, name) {
  const key = text + '\n' + name;
  const bytes = written.get(key) || null;
  written.delete(key);
  return bytes;
}

// The settings files of the browser's storage (the origin private file
// system's root, where the page keeps its copies); null without storage.
export async function storedCopies() {
  let root;
  try {
    root = await navigator.storage.getDirectory();
  } catch (error) {
    return null;
  }
  const found = [];
  for (const name of [...SETTINGS_FILES.map((f) => f.name), PROBE]) {
    try {
      await root.getFileHandle(name);
      found.push(name);
    } catch (error) {
      // not there
    }
  }
  return {root, found};
}

// Forget: every copy of a card's settings the page made goes: the files it
// wrote into the browser's storage, its memory folder, the module's copies
// and the bytes waiting to be read or handed over. A folder the owner
// picked is never touched: the storage's folders are the owner's too.
// False when the storage kept a file it was asked to remove.
export async function forgetCopies() {
  const stored = await storedCopies();
  let gone = true;
  if (stored) {
    for (const name of stored.found) {
      try {
        await stored.root.removeEntry(name);
      } catch (error) {
        if (error.name !== 'NotFoundError') gone = false;
      }
    }
  }
  memoryFiles.clear();
  reading.clear();
  written.clear();
  for (const [key, open] of writing) {
    if (open.copy) writing.delete(key);
  }
  dropModuleCopies();
  folders.clear();
  owners.clear();
  holding = false;
  return gone;
}

// The settings files and the codec's temporaries in the module's folders;
// the folders themselves stay (a typed save path may name any of its own).
function dropModuleCopies() {
  if (!moduleFs) return;
  const names = SETTINGS_FILES.flatMap(({name}) =>
    [name, name.slice(0, -1) + (name.endsWith('~') ? '_' : '~')]);
  for (const path of moduleFolders) {
    for (const name of names) {
      try {
        moduleFs.unlink(path + '/' + name);
      } catch (error) {
        // not there
      }
    }
  }
  moduleFolders.clear();
}
