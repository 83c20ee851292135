// A verified file handed over where the browser has no folder picker (a
// download, or the share sheet), and the module's writes into the save
// folder.

import {abandon, finishIn, folderFor, folders, hasPicker, keep, openIn, report} from './storage.js';

// Without a folder picker a verified file leaves the page as a download,
// or, where the browser shares files (Safari on iPhone and iPad, Android
// browsers), through the share sheet, whose "Save to Files" puts it on
// the card under its own name. Sharing needs a tap of its own: the strip
// offers "Save to the card" once the success box has shown. waiting: the
// file just stored, until its success box; ready: name -> bytes not yet
// handed over; done: how the last ones went {how, names}.
export const handover = {waiting: null, ready: new Map(), done: null};

function settingsFile(name, bytes) {
  return new File([bytes], name, {type: 'application/octet-stream'});
}

function canShare(files) {
  try {
    return typeof navigator.share === 'function' && typeof navigator.canShare === 'function' &&
      navigator.canShare({files});
  } catch (error) {
    return false;
  }
}

// Whether the browser could share a settings file.
export function sharesFiles() {
  return !hasPicker() && canShare([settingsFile('CFG.BIN', new Uint8Array(1))]);
}

// The folder holds `bytes` as `name`: downloaded now, or kept for the share
// sheet once verified.
function handOver(name, bytes) {
  if (canShare([settingsFile(name, bytes)])) {
    handover.waiting = {name, bytes};
    return;
  }
  offerDownload(name, bytes);
  handover.ready.delete(name);
  handover.done = {how: 'downloaded', names: [name]};
  report.changed();
}

export function offerVerified() {
  const file = handover.waiting;
  handover.waiting = null;
  if (!file) return;
  handover.ready.set(file.name, file.bytes);
  handover.done = null;
  report.changed();
}

// The strip's "Save to the card": the share sheet for the files ready;
// refused or cancelled, they are downloaded.
export async function saveToCard() {
  const names = Array.from(handover.ready.keys());
  if (names.length === 0) return;
  const files = names.map((name) => settingsFile(name, handover.ready.get(name)));
  let how = 'shared';
  try {
    await navigator.share({files});
  } catch (error) {
    for (const name of names) offerDownload(name, handover.ready.get(name));
    how = 'downloaded';
  }
  for (const name of names) handover.ready.delete(name);
  handover.done = {how, names};
  report.changed();
}

function offerDownload(name, bytes) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// Writes open as the codec opens its file (storage's openIn): text + '\n'
// + name -> the open write, or {download: true} without a folder picker.
const writing = new Map();

// Opens `name` of the save folder for writing; false when the folder
// refuses. Without a folder picker the download takes the file, so the
// open always succeeds there.
export async function openWrite(text, name) {
  const key = text + '\n' + name;
  handover.waiting = null;
  await dropWrite(text, name);
  if (!hasPicker()) {
    writing.set(key, {download: true});
    return true;
  }
  const folder = await folderFor(text);
  const open = folder ? await openIn(folder, name) : null;
  if (open) writing.set(key, open);
  else await report.failed(folders.get(text), true);
  return open !== null;
}

export async function dropWrite(text, name) {
  const key = text + '\n' + name;
  const open = writing.get(key);
  writing.delete(key);
  if (open && !open.download) await abandon(open);
}

// Writes the file opened by openWrite and returns the bytes the folder
// holds afterwards, or null when it refused. Without a folder picker the
// file is offered as a download; the browser's own folder keeps a copy
// for the next visit where it can, else memory for this one.
export async function finishWrite(text, name, bytes) {
  const key = text + '\n' + name;
  const open = writing.get(key);
  writing.delete(key);
  if (!open) return null;
  if (!open.download) {
    const back = await finishIn(open, bytes);
    if (back === null) await report.failed(open.folder, true);
    return back;
  }
  const folder = await folderFor(text);
  const back = (folder ? await keep(folder, name, bytes) : null) || bytes;
  handOver(name, back);
  return back;
}
