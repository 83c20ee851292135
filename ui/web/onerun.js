// One run at a time per origin. Every tab and window of the page's origin
// shares the browser's storage and the remembered card, so two runs would
// overwrite each other's files. The run is a Web Lock held for the visit: a
// tab that opens while another holds it does not start its screens, says
// so, and its "Continue here" asks the other, over a BroadcastChannel, to
// give the run up; the other's owner is asked first where settings typed
// there have not been generated. A tab that cannot answer in time (a
// message box open there, the tab frozen) loses the run anyway. Without
// Web Locks the page runs as it always did; with locks but no channel,
// "Continue here" takes the run at once, as nobody can be asked.

import {CAM_CODES} from './globals.js';
import {between, hasUnsaved} from './queue.js';
import {showBox} from './msgbox.js';
import {element} from './dom.js';
import {forgetWithin, pageText, prefersChinese, say, setLanguage} from './texts.js';

const RUN = 'camsetup-run';
// How long the tab holding the run has to take up a request before it is
// taken from it.
const ANSWER_MS = 3000;
// Set for the reload of a tab that lost its run and continues here.
const CONTINUE = 'camsetup-continue-here';

const locks = typeof navigator === 'undefined' ? undefined : navigator.locks;
const Channel = globalThis.BroadcastChannel;
const me = String(Math.random()).slice(2);

// starting | waiting | running | lost
let state = 'starting';
let owned = () => {};
let release = () => {};
let queued = null;
let channel = null;
let asking = false;
let answerTimer = 0;

const never = () => new Promise(() => {});

// Whether this tab lost its run and the owner chose to continue here, just
// before the reload that brought it back; asked once.
function continuing() {
  try {
    const was = sessionStorage.getItem(CONTINUE) === '1';
    sessionStorage.removeItem(CONTINUE);
    return was;
  } catch (error) {
    return false;  // no session storage: "Continue here" is pressed again
  }
}

// Resolves once this tab owns the run: at once where the run is free (or
// the browser has no Web Locks), else when the other tab gives it up.
export function ownRun() {
  if (!locks) return Promise.resolve();
  const again = continuing();
  if (Channel) {
    channel = new Channel(RUN);
    channel.onmessage = (event) => heard(event.data || {});
  }
  return new Promise((resolve) => {
    owned = resolve;
    request({ifAvailable: true}, () => waitForRun(again));
  });
}

// A request for the run; `busy` is called where it is held elsewhere
// (ifAvailable). Its failure matters only once it held the run: it was
// taken then, where a withdrawn request simply ends.
function request(options, busy) {
  let held = false;
  locks.request(RUN, options, (lock) => {
    if (!lock) return busy();
    held = true;
    return hold();
  }).catch(() => {
    if (held) lose();
  });
}

// Held until this tab gives the run up (`release`) or it is taken.
function hold() {
  state = 'running';
  clearTimeout(answerTimer);
  const notice = document.getElementById('elsewhere');
  if (notice) {
    forgetWithin(notice);
    notice.remove();
  }
  delete document.documentElement.dataset.elsewhere;
  channel?.postMessage({kind: 'started'});
  owned();
  return new Promise((resolve) => { release = resolve; });
}

function waitForRun(again) {
  state = 'waiting';
  // The notice follows the browser's language until a screen tells.
  if (prefersChinese()) setLanguage(CAM_CODES.LANGUAGE_CHINESE);
  showNotice('waiting', 'elsewhereHere');
  // The run comes here by itself once the other tab closes.
  queued = new AbortController();
  request({signal: queued.signal});
  if (again) continueHere();
}

function take() {
  clearTimeout(answerTimer);
  asking = false;
  queued?.abort();
  request({steal: true});
}

function continueHere() {
  if (state === 'lost') {
    // The screens here are spent: a reload starts afresh, and asks.
    try {
      sessionStorage.setItem(CONTINUE, '1');
    } catch (error) {
      // the reload waits for a press of its own
    }
    location.reload();
    return;
  }
  if (state !== 'waiting' || asking) return;
  if (!channel) {
    take();
    return;
  }
  asking = true;
  say(noticeText(), ['elsewhereHere', 'elsewhereCalling']);
  channel.postMessage({kind: 'ask', from: me});
  answerTimer = setTimeout(take, ANSWER_MS);
}

function heard(message) {
  if (message.kind === 'ask' && state === 'running') {
    giveUpFor(message.from);
    return;
  }
  if (state !== 'waiting') return;
  if (message.kind === 'started') {
    // The run went to another waiting tab: this one waits afresh.
    clearTimeout(answerTimer);
    asking = false;
    say(noticeText(), 'elsewhereHere');
    return;
  }
  if (message.to !== me) return;
  clearTimeout(answerTimer);
  if (message.kind === 'asking') {
    say(noticeText(), ['elsewhereHere', 'elsewhereAsking']);
  } else if (message.kind === 'declined') {
    asking = false;
    say(noticeText(), ['elsewhereHere', 'elsewhereDeclined']);
  }
  // 'yield': the lock follows.
}

// Between two events: the owner here agrees to drop settings not yet
// generated, or there are none; then the run ends here.
function giveUpFor(asker) {
  between(async () => {
    if (state !== 'running') return never();
    if (hasUnsaved()) {
      channel.postMessage({kind: 'asking', to: asker});
      const give = await showBox({
        caption: pageText('dropCaption'), text: pageText('elsewhereDropText'), warning: true,
        ask: 'elsewhere', cancel: false, buttons: [
          {text: pageText('elsewhereDropYes'), answer: true, name: 'drop'},
          {text: pageText('dropNo'), answer: false, name: 'keep', isDefault: true},
        ]});
      if (state !== 'running') return never();
      if (!give) {
        channel.postMessage({kind: 'declined', to: asker});
        return null;
      }
    }
    channel.postMessage({kind: 'yield', to: asker});
    endRun();
    // No further event reaches the module.
    return never();
  });
}

// The run was taken from this tab.
function lose() {
  if (state === 'running') endRun();
}

function endRun() {
  state = 'lost';
  release();
  between(never);
  // A box open here waits for ever, with the screen that asked.
  for (const box of document.querySelectorAll('dialog.msgbox')) {
    box.close();
    box.remove();
  }
  document.title = 'camsetup';
  showNotice('lost', 'elsewhereLost');
}

function noticeText() {
  return document.querySelector('#elsewhere .status');
}

function showNotice(how, key) {
  document.documentElement.dataset.elsewhere = how;
  const desk = document.getElementById('desk');
  let notice = document.getElementById('elsewhere');
  if (!notice) {
    notice = element('section', 'elsewhere');
    notice.id = 'elsewhere';
    const text = element('p', 'status', notice);
    text.setAttribute('role', 'status');
    const button = element('button', 'push', notice);
    button.type = 'button';
    button.dataset.action = 'continue-here';
    say(button, 'elsewhereContinue');
    button.addEventListener('click', continueHere);
  }
  desk.appendChild(notice);
  say(noticeText(), key);
  notice.querySelector('button').focus();
}
