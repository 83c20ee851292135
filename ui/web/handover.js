// A verified file handed over where the browser has no folder picker: a
// download, or the share sheet. The screen says when a file is verified
// (fileVerified, from the C++ just before its success box); storage.js
// holds the bytes written until then.

import {SETTINGS_FILES, hasPicker, report, takeWritten} from './storage.js';

// Without a folder picker a verified file leaves the page as a download,
// or, where the browser shares files (Safari on iPhone and iPad, Android
// browsers), through the share sheet, whose "Save to Files" puts it on
// the card under its own name. Sharing needs a tap of its own: the strip
// offers "Save to the card" once the file is verified. ready: name ->
// bytes not yet handed over; done: how the last ones went {how, names}.
export const handover = {ready: new Map(), done: null};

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
  return !hasPicker() && canShare([settingsFile(SETTINGS_FILES[0].name, new Uint8Array(1))]);
}

// Generate or Default stored `name` in the save folder `folderKey` and the
// screen read it back as it shows it: downloaded now, or kept for the
// share sheet. A file on a picked folder is on the card already.
/** @type {import('./globals.js').CamPage['fileVerified']} */
export function fileVerified(folderKey, name) {
  const bytes = takeWritten(folderKey, name);
  if (bytes === null) return;
  if (canShare([settingsFile(name, bytes)])) {
    handover.ready.set(name, bytes);
    handover.done = null;
  } else {
    offerDownload(name, bytes);
    handover.ready.delete(name);
    handover.done = {how: 'downloaded', names: [name]};
  }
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

// The downloads' object URLs not yet revoked: each holds a file's bytes.
const offered = new Set();

function revoke(url) {
  if (offered.delete(url)) URL.revokeObjectURL(url);
}

function offerDownload(name, bytes) {
  const link = document.createElement('a');
  const url = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
  offered.add(url);
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => revoke(url), 60000);
}

// Forget: nothing of a file stays waiting here; what was downloaded stays
// where the browser put it.
export function forgetHandedOver() {
  handover.ready.clear();
  handover.done = null;
  for (const url of Array.from(offered)) revoke(url);
}
