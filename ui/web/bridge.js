// The page's side of the browser binding, and its one entry module: the
// object the module's imports (EM_JS in ui/web/*.cpp) call as CamPage, made
// of the page's parts. Each part does one job:
//   globals.js   the globals the page reads (Module, the generated data) and
//                the one it sets (CamPage, its type)
//   texts.js     the page's own texts and the interface language
//   queue.js     events to the screens one at a time; every call into the module
//   trace.js     trace lines decoded for the console
//   later.js     what the first screen does without, fetched once it shows
//   dialogs.js   dialogs drawn from the layout, keys, ControlSurface
//   reflow.js    where a dialog's controls go on a narrow or touch screen
//   dom.js       the DOM helper the parts share
//   msgbox.js    the one message box
//   storage.js   save folders: the card's, the browser's, memory; reads, writes
//   handover.js  verified files handed over where there is no folder picker
//                (download, share)
//   card.js      the strip: which card, its files, a new run
//   onerun.js    one run at a time in the origin's tabs and windows
//   notes.js     the notes beside the 3G parameter page, the facts, the
//                public operators (loaded with the first 3G page)

import {CAM_CODES, publishPage} from './globals.js';
import {forgetWithin, language, prefersChinese, say, setLanguage} from './texts.js';
import {giveFacts, started} from './queue.js';
import {traceLine} from './trace.js';
import {fetchLater, later} from './later.js';
import {addRow, closeDialog, control, dialogRoot, getText, hasTemplate, labelColor, openDialog,
        paintBitmap, presentDialog, rowText, runEnded, setCaption, setIcon, setText, timer} from
  './dialogs.js';
import {element} from './dom.js';
import {message} from './msgbox.js';
import {dropWrite, finishWrite, makeMemoryFolder, openWrite, pickFolder, prefetch, readFile,
        report} from './storage.js';
import {fileVerified} from './handover.js';
import {cardFailed, restoreCard, runFolder, showCard, wireCard} from './card.js';
import {ownRun} from './onerun.js';

// What storage and hand-over tell goes to the strip.
report.changed = showCard;
report.failed = cardFailed;

// The notes panel (notes.js) comes with the first 3G page rather than with
// the first visit. Calls reach it in the order made: each waits on the one
// load.
let notesModule = null;

function notes() {
  notesModule ||= import('./notes.js').then((module) => {
    module.wire({codes: CAM_CODES, language, say, forgetWithin, giveFacts, dialogRoot,
                 element});
    return module;
  });
  return notesModule;
}

function showNotes(serial, json) {
  notes().then((module) => module.showNotes(serial, json));
}

function fetchFacts() {
  notes().then((module) => module.fetchFacts());
}

// Resolves once every call made so far has reached the panel.
function notesSettled() {
  return notesModule ? notesModule.then(() => {}) : Promise.resolve();
}

// The panel shows with its dialog and goes with it.
function presentWithNotes(serial) {
  presentDialog(serial);
  notesModule?.then((module) => module.placeNotes(serial));
}

function closeWithNotes(serial) {
  notesModule?.then((module) => module.dropNotes(serial));
  closeDialog(serial);
}

/** @type {import('./globals.js').CamPage} */
const camPage = {started, openDialog, presentDialog: presentWithNotes,
                 closeDialog: closeWithNotes, setCaption, setIcon, setText,
                 getText, rowText, addRow, control, labelColor, paintBitmap, timer, message,
                 runEnded, language: setLanguage, prefersChinese, pickFolder, prefetch, readFile,
                 openWrite, dropWrite, finishWrite, fileVerified, makeMemoryFolder, traceLine,
                 runFolder, fetchLater, later, hasTemplate, showNotes, fetchFacts, notesSettled,
                 // The program starts once this tab owns the run (onerun.js).
                 restoreCard: () => ownRun().then(restoreCard)};
publishPage(camPage);

if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', wireCard);
else wireCard();
