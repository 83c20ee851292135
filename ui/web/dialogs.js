// The dialogs: each drawn from the layout generated out of the dialog
// templates, the user's actions turned into the dialog's notifications, the
// keys the dialog manager handles, the reflow on narrow and touch screens,
// and the operations of ControlSurface (ui/web/surface.cpp) on them.

import {CAM_CODES, CAM_LAYOUT} from './globals.js';
import {element} from './dom.js';
import {fit, onPointerChange, place} from './fit.js';
import {forgetWithin, say, setLanguage, unsay} from './texts.js';
import {between, post} from './queue.js';
import {folderName} from './storage.js';

// Notification codes, command ids, event kinds and operation numbers are
// the C++ side's own (ui/shared_codes.h), generated into layout.js.
const codes = CAM_CODES;
const {BN_CLICKED, CBN_SEL_CHANGE, CBN_SEL_END_OK, CBN_EDIT_CHANGE, CBN_EDIT_UPDATE,
       EN_SET_FOCUS, EN_KILL_FOCUS, EN_CHANGE, ID_OK, ID_CANCEL} = codes;
const COMMAND = codes.EVENT_COMMAND;
const TIMER = codes.EVENT_TIMER;
const CLOSE = codes.EVENT_CLOSE;
const SET_TEXT = codes.EVENT_SET_TEXT;
// The closed height of a combo box with the dialog font; the template's
// height is that of the dropped list.
const COMBO_HEIGHT = 21;
// The dialog font's line (page.css), and half of it.
const LINE_HEIGHT = 13;
const GROUP_TOP = 6;

const layout = CAM_LAYOUT;
const dialogs = new Map();

// Whether the page has the layout of `templateId` yet (later.js).
/** @type {import('./globals.js').CamPage['hasTemplate']} */
export function hasTemplate(templateId) {
  return templateId in layout.dialogs;
}

// Main Setup as the page's HTML draws it before the module runs (drawn.js;
// the HTML is written by scripts/layout/first_paint.py): the first opening
// of that screen takes its nodes over as they are, so nothing is drawn
// twice. Null once taken over, or where something else has replaced it.
function drawnRoot(serial, templateId) {
  const root = document.querySelector('#desk > .dialog[data-drawn]');
  if (!root || root.dataset.template !== String(templateId)) return null;
  return root.querySelector('[id^="d' + serial + '-"]') ? root : null;
}

// Hands out the drawn dialog's nodes in the order build() makes its own,
// each left where it is (the logo comes with the screen's paint). A node
// that is not the one asked for sets `failed` and a loose one stands in.
function takeFrom(root) {
  const nodes = Array.from(root.querySelectorAll('*'))
      .filter((node) => !node.closest('.bitmap') && node.tagName !== 'OPTION');
  let next = 0;
  const take = (tag, className) => {
    const node = nodes[next++];
    const classes = (className || '').split(' ').filter(Boolean);
    if (node && node.tagName === tag.toUpperCase() &&
        classes.every((name) => node.classList.contains(name))) {
      return node;
    }
    take.failed = true;
    return element(tag, className);
  };
  take.failed = false;
  return take;
}

/** @type {import('./globals.js').CamPage['openDialog']} */
export function openDialog(serial, templateId) {
  const template = layout.dialogs[templateId];
  if (!template) return false;
  const drawn = drawnRoot(serial, templateId);
  const dialog = (drawn && takeOver(serial, template, drawn)) ||
                 makeDialog(serial, template, element, element('div', 'dialog'));
  dialogs.set(serial, dialog);
  return true;
}

// The dialog record and its nodes, made by `make`: element(), or a hand-out
// of the drawn dialog's nodes (then the texts stay as drawn, the screen
// sets its own). Null where the drawn nodes are not what the template makes.
function makeDialog(serial, template, make, root) {
  const taking = make !== element;
  root.setAttribute('role', 'dialog');
  root.dataset.template = String(template.id);
  // The title bar's parts are the dialog's own children: icon, caption,
  // close box.
  const icon = make('img', 'icon', root);
  const caption = make('span', 'caption', root);
  const close = make('button', 'close', root);
  // The client area is a form, so the browser sees the password fields
  // where it expects them (a form may not be the dialog itself: a form
  // takes no such role); it is never submitted.
  const client = make('form', 'client', root);
  icon.alt = '';
  if (!taking) {
    root.hidden = true;
    root.setAttribute('aria-label', template.caption);
    icon.hidden = true;
    caption.textContent = template.caption;
    client.style.width = template.px[2] + 'px';
    client.style.height = template.px[3] + 'px';
  }
  close.type = 'button';
  close.dataset.id = 'close';
  say(close, 'close', 'aria-label');
  close.tabIndex = -1;
  close.textContent = '\u2715';
  close.addEventListener('click', () => post(serial, CLOSE, 0, 0));
  client.autocomplete = 'off';
  client.noValidate = true;
  client.addEventListener('submit', (event) => event.preventDefault());

  const dialog = {serial, template, root, caption, icon, client, controls: new Map(),
                  timers: new Map(), bitmaps: new Map(), make, taking, drawnBitmaps: [],
                  early: []};
  for (const spec of template.controls) build(dialog, spec);
  if (make.failed) return null;
  root.addEventListener('keydown', (event) => onKey(dialog, event));
  // Joins the document only once the screen has opened, so what a test or
  // a user finds there is always a screen ready for input.
  return dialog;
}

// The drawn Main Setup becomes the module's: drawn.js stops keeping input
// and answers with what it kept, the lists are emptied for the rows the
// screen adds, and the logo waits for the screen's paint. Where its nodes
// are not the template's it goes, and the module's own dialog replaces it.
function takeOver(serial, template, root) {
  const request = new CustomEvent('camsetup-takeover', {detail: {actions: []}});
  root.dispatchEvent(request);
  const dialog = makeDialog(serial, template, takeFrom(root), root);
  if (!dialog) {
    root.remove();
    return null;
  }
  dialog.drawnBitmaps = Array.from(root.querySelectorAll('.client > .bitmap'));
  dialog.early = request.detail.actions;
  for (const list of root.querySelectorAll('select')) list.length = 0;
  return dialog;
}

// The dialog `serial`'s box, in the document or not yet; null once it has
// gone.
export function dialogRoot(serial) {
  const dialog = dialogs.get(serial);
  return dialog ? dialog.root : null;
}

// The document id of the text that control `id` of dialog `serial` shows.
function textId(serial, id) { return 'd' + serial + '-' + id; }

function build(dialog, spec) {
  const serial = dialog.serial;
  const id = spec.id;
  const make = dialog.make;
  let node;
  let box = null;  // what is placed, when not the control itself
  let label = null;  // where the text goes, when not the control itself
  let edit = null;  // the edit field of a list that can be typed into
  switch (spec.kind) {
    case 'ltext':
    case 'ctext':
    case 'rtext':
      node = make('div', 'static ' + spec.kind);
      // A label of one line runs on past its box rather than wrap out of
      // sight where the browser's font is wider than the dialog font.
      if (spec.px[3] < 2 * LINE_HEIGHT) node.classList.add('line');
      label = node;
      label.id = textId(serial, id);
      break;
    case 'groupbox':
      node = make('div', 'group');
      label = make('span', 'legend', node);
      label.id = textId(serial, id);
      break;
    case 'edit':
      node = make('input', 'edit');
      node.type = 'text';
      node.autocomplete = 'off';
      node.spellcheck = false;
      if (spec.style & codes.ES_CENTER) node.style.textAlign = 'center';
      else if (spec.style & codes.ES_RIGHT) node.style.textAlign = 'right';
      if (spec.style & codes.ES_NUMBER) {
        // Typing takes digits only (pasting is not checked).
        node.inputMode = 'numeric';
        node.addEventListener('beforeinput', (event) => {
          if (event.inputType === 'insertText' && event.data && /\D/.test(event.data)) {
            event.preventDefault();
          }
        });
      }
      if (spec.style & codes.ES_PASSWORD) node.type = 'password';
      if (spec.style & codes.ES_READONLY) node.readOnly = true;
      // An input method's text counts once it is committed, as the edit
      // receives it then. An input event that is no user's input (a
      // script or an assistive technology set the value) sets the whole
      // text, as WM_SETTEXT does: the screen's filter sees it before the
      // byte limit.
      node.addEventListener('input', (event) => {
        unsay(node);
        delete node.dataset.given;
        if (event.isComposing) return;
        const entry = event instanceof InputEvent && Boolean(event.inputType);
        post(serial, entry ? COMMAND : SET_TEXT, id, EN_CHANGE);
      });
      node.addEventListener('compositionstart', () => { node.dataset.composing = '1'; });
      node.addEventListener('compositionend', () => {
        delete node.dataset.composing;
        post(serial, COMMAND, id, EN_CHANGE);
      });
      node.addEventListener('focus', () => post(serial, COMMAND, id, EN_SET_FOCUS));
      node.addEventListener('blur', () => post(serial, COMMAND, id, EN_KILL_FOCUS));
      break;
    case 'combobox':
      if ((spec.style & codes.CBS_DROPDOWNLIST) === codes.CBS_DROPDOWN) {
        // CBS_DROPDOWN: an edit field over the list's own field takes
        // typed text; typing leaves the list without a selection.
        box = make('div', 'combo-box');
        node = make('select', 'combo', box);
        edit = make('input', 'combo-edit', box);
        edit.type = 'text';
        edit.autocomplete = 'off';
        edit.spellcheck = false;
        edit.addEventListener('input', (event) => {
          node.selectedIndex = -1;
          if (event.isComposing) return;
          post(serial, COMMAND, id, CBN_EDIT_UPDATE);
          post(serial, COMMAND, id, CBN_EDIT_CHANGE);
        });
        edit.addEventListener('compositionend', () => {
          post(serial, COMMAND, id, CBN_EDIT_UPDATE);
          post(serial, COMMAND, id, CBN_EDIT_CHANGE);
        });
        // Up and Down step through the rows, Alt+Down and F4 open them.
        edit.addEventListener('keydown', (event) => {
          if ((event.altKey && event.key === 'ArrowDown') || event.key === 'F4') {
            event.preventDefault();
            if (typeof node.showPicker === 'function') node.showPicker();
            return;
          }
          if (event.altKey || event.ctrlKey || event.metaKey) return;
          const step = {ArrowDown: 1, ArrowUp: -1}[event.key];
          if (!step) return;
          event.preventDefault();
          const row = Math.max(0, Math.min(node.selectedIndex + step, node.options.length - 1));
          if (row === node.selectedIndex || node.options.length === 0) return;
          node.selectedIndex = row;
          node.dispatchEvent(new Event('change'));
        });
      } else {
        node = make('select', 'combo');
      }
      node.addEventListener('change', () => {
        if (edit) edit.value = rowTextOf(node, node.selectedIndex);
        post(serial, COMMAND, id, CBN_SEL_END_OK);
        post(serial, COMMAND, id, CBN_SEL_CHANGE);
      });
      break;
    case 'pushbutton':
    case 'defpushbutton':
      node = make('button', spec.kind === 'defpushbutton' ? 'push default' : 'push');
      node.type = 'button';
      label = node;
      node.addEventListener('click', () => post(serial, COMMAND, id, BN_CLICKED));
      break;
    case 'checkbox':
      box = make('label', 'check');
      node = make('input', '', box);
      node.type = 'checkbox';
      label = make('span', '', box);
      node.addEventListener('click', () => post(serial, COMMAND, id, BN_CLICKED));
      break;
    default:
      return;
  }
  node.dataset.id = String(id);
  const placed = box || node;
  // Where the template puts what is seen of the control. The frame's top
  // line runs through the middle of its text.
  let home = spec.px;
  if (spec.kind === 'groupbox') {
    home = [spec.px[0], spec.px[1] + GROUP_TOP, spec.px[2], spec.px[3] - GROUP_TOP];
  } else if (spec.kind === 'combobox') {
    home = [spec.px[0], spec.px[1], spec.px[2], COMBO_HEIGHT];
  }
  if (!dialog.taking) place(placed, home);
  if ('tabIndex' in node && node.tagName !== 'DIV') node.tabIndex = spec.tabstop ? 0 : -1;
  if (edit) {
    // The edit field is where the focus goes, as on Windows.
    edit.tabIndex = node.tabIndex;
    node.tabIndex = -1;
  }
  // Named by the label an owner reads beside it, or from its frame
  // (make_layout.py); a part of a field, such as the clock's year, by the
  // page's own text.
  if (spec.labels && spec.labels.length > 0) {
    const names = spec.labels.map((label) =>
      typeof label === 'number' ? textId(serial, label) : partName(dialog, label));
    for (const named of [node, edit]) {
      if (named) named.setAttribute('aria-labelledby', names.join(' '));
    }
  }
  const control = {spec, node, box, label, edit, home};
  if (dialog.taking) {
    // Already drawn with the screen's own texts, where it stands.
  } else if (label) {
    label.textContent = spec.text;
  } else if (spec.kind === 'edit') {
    node.value = spec.text;
  }
  setDisabled(control, spec.disabled);
  setHidden(control, !spec.visible);
  if (placed.parentNode !== dialog.client) dialog.client.appendChild(placed);
  dialog.controls.set(id, control);
}

// The id of a hidden text of the dialog that reads the page's text `key`.
function partName(dialog, key) {
  const id = 'd' + dialog.serial + '-' + key;
  if (!dialog.root.querySelector('#' + id)) {
    const part = element('span', 'part', dialog.root);
    part.id = id;
    part.hidden = true;
    say(part, key);
  }
  return id;
}

function setDisabled(control, disabled) {
  const node = control.node;
  if ('disabled' in node) node.disabled = disabled;
  else node.toggleAttribute('disabled', disabled);
  if (control.edit) control.edit.disabled = disabled;
  if (control.box) control.box.classList.toggle('disabled', disabled);
}

function isDisabled(control) { return control.node.hasAttribute('disabled'); }

function setHidden(control, hidden) {
  control.node.hidden = hidden;
  if (control.box) control.box.hidden = hidden;
}
// A dialog wider than the screen is reflowed (fit.js); on a touch screen
// its controls grow to a finger's size. Otherwise every control stays where
// the template puts it.
// Text and shown controls change in bursts while a screen sets itself up:
// one reflow after the burst.
function refit(dialog) {
  if (dialog.refit) return;
  dialog.refit = true;
  queueMicrotask(() => {
    dialog.refit = false;
    const root = dialog.root;
    if (root.classList.contains('flow') || root.classList.contains('touch')) fit(dialog);
  });
}

function fitAll() {
  for (const dialog of dialogs.values()) fit(dialog);
}
window.addEventListener('resize', fitAll);
onPointerChange(fitAll);
// Texts made narrower are measured: again once the fonts are in.
if (document.fonts) document.fonts.ready.then(fitAll);

/** @type {import('./globals.js').CamPage['presentDialog']} */
export function presentDialog(serial) {
  const dialog = dialogs.get(serial);
  if (!dialog) return;
  dialog.root.hidden = false;
  const desk = document.getElementById('desk');
  if (dialog.root.parentNode !== desk) desk.appendChild(dialog.root);
  fit(dialog);
  document.title = dialog.caption.textContent;
  // As WM_INITDIALOG returning TRUE: the first tab stop takes the focus;
  // on the drawn Main Setup it has it already, or has gone where the owner
  // put it.
  const stops = tabStops(dialog);
  if (stops.length > 0 && !(dialog.taking && dialog.root.contains(document.activeElement))) {
    stops[0].focus();
  }
  if (dialog.taking) {
    delete dialog.root.dataset.drawn;
    replayEarly(dialog);
  }
  if (document.documentElement.dataset.ready !== '1') {
    document.documentElement.dataset.ready = '1';
    // For measurements: the time from navigation to a usable first screen.
    if (performance.mark) performance.mark('camsetup-ready');
  }
}

/** @type {import('./globals.js').CamPage['closeDialog']} */
export function closeDialog(serial) {
  const dialog = dialogs.get(serial);
  if (!dialog) return;
  for (const timer of dialog.timers.values()) clearInterval(timer);
  forgetWithin(dialog.root);
  dialogs.delete(serial);
  dialog.root.remove();
}

// What the owner did on the drawn Main Setup before the module ran (kept
// by drawn.js), done again in order now that the screen runs: each waits
// for the events before it, and once one has changed the screen the rest
// are dropped. A chosen row shows at once; its events go with its turn.
function replayEarly(dialog) {
  const actions = dialog.early;
  dialog.early = [];
  for (const action of actions) showEarly(dialog, action);
  const done = () => {
    for (const node of [dialog.root, ...dialog.root.querySelectorAll('[aria-busy]')]) {
      node.removeAttribute('aria-busy');
    }
  };
  const step = (at) => between(() => {
    if (at >= actions.length || dialogs.get(dialog.serial) !== dialog) {
      done();
      return;
    }
    doEarly(dialog, actions[at]);
    step(at + 1);
  });
  if (actions.length > 0) step(0);
}

function earlyControl(dialog, action) {
  return action.id === 'close' ? {node: dialog.root.querySelector('.close')}
                               : dialog.controls.get(action.id);
}

function showEarly(dialog, action) {
  const control = earlyControl(dialog, action);
  if (!control || !control.spec || control.spec.kind !== 'combobox') return;
  if (action.type === 'select') selectRow(control, action.row, false);
  if (action.type === 'text' && control.edit) {
    control.node.selectedIndex = -1;
    control.edit.value = action.value;
  }
}

function doEarly(dialog, action) {
  const control = earlyControl(dialog, action);
  if (action.type === 'key') {
    const target = control ? (control.edit || control.node) : dialog.root;
    target.dispatchEvent(new KeyboardEvent('keydown', {key: action.key, shiftKey: action.shift,
                                                       bubbles: true, cancelable: true}));
    return;
  }
  if (!control) return;
  const node = control.node;
  if (action.type === 'click') {
    node.click();
  } else if (action.type === 'select') {
    node.selectedIndex = action.row;
    node.dispatchEvent(new Event('change'));
  } else if (action.type === 'text' && control.edit) {
    control.edit.value = action.value;
    control.edit.dispatchEvent(new InputEvent('input', {inputType: 'insertText'}));
  }
}

function tabStops(dialog) {
  const stops = [];
  for (const control of dialog.controls.values()) {
    if (control.spec.tabstop && !control.node.hidden && !isDisabled(control)) {
      stops.push(control.edit || control.node);
    }
  }
  return stops;
}

// Tab, Enter and Escape as the dialog manager handles them.
function onKey(dialog, event) {
  if (event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey) return;
  if (event.key === 'Tab') {
    // Round the dialog's tab stops in template order, never out of it.
    const stops = tabStops(dialog);
    if (stops.length === 0) return;
    event.preventDefault();
    const at = stops.indexOf(document.activeElement);
    const step = event.shiftKey ? -1 : 1;
    const next = at < 0 ? (step > 0 ? 0 : stops.length - 1) : (at + step + stops.length) % stops.length;
    stops[next].focus();
    // An edit reached by Tab has its text selected, as in a dialog.
    if (stops[next].tagName === 'INPUT' && stops[next].type !== 'checkbox') stops[next].select();
  } else if (event.key === 'Escape') {
    event.preventDefault();
    post(dialog.serial, COMMAND, ID_CANCEL, BN_CLICKED);
  } else if (event.key === 'Enter') {
    // A focused push button is the default one: the browser clicks it.
    if (event.target.tagName === 'BUTTON') return;
    event.preventDefault();
    let fallback = ID_OK;
    for (const control of dialog.controls.values()) {
      if (control.spec.kind !== 'defpushbutton') continue;
      if (isDisabled(control)) return;
      fallback = control.spec.id;
      break;
    }
    post(dialog.serial, COMMAND, fallback, BN_CLICKED);
  }
}

function find(serial, id) {
  const dialog = dialogs.get(serial);
  return dialog ? dialog.controls.get(id) : undefined;
}

/** @type {import('./globals.js').CamPage['setCaption']} */
export function setCaption(serial, text) {
  const dialog = dialogs.get(serial);
  if (!dialog) return;
  dialog.caption.textContent = text;
  dialog.root.setAttribute('aria-label', text);
  if (!dialog.root.hidden) document.title = text;
}

function resource(id) { return (layout.resources || {})[id]; }

/** @type {import('./globals.js').CamPage['setIcon']} */
export function setIcon(serial, iconId) {
  const dialog = dialogs.get(serial);
  const file = resource(iconId);
  if (!dialog || !file) return;
  // The same picture again would be decoded again.
  if (dialog.icon.getAttribute('src') !== file) dialog.icon.src = file;
  dialog.icon.hidden = false;
}

// Returns true for an edit, which then notifies its change.
/** @type {import('./globals.js').CamPage['setText']} */
export function setText(serial, id, text) {
  const control = find(serial, id);
  if (!control) return false;
  if (control.spec.kind === 'edit') {
    const node = control.node;
    // A save folder's key shows as the folder's name, the browser's own
    // folder in the interface language; a one-line edit cannot hold a line
    // break, where the template's edit keeps it. The screens get back the
    // text they gave in both cases, until the owner types.
    const name = folderName(text);
    unsay(node);
    delete node.dataset.given;
    if (name !== undefined || /[\r\n]/.test(text)) node.dataset.given = text;
    if (name === null) say(node, 'browserFolder', 'value');
    else node.value = name === undefined ? text : name;
    node.setSelectionRange(0, 0);
    return true;
  }
  if (control.edit) control.edit.value = text;
  else if (control.label) control.label.textContent = text;
  refit(dialogs.get(serial));
  return false;
}

/** @type {import('./globals.js').CamPage['getText']} */
export function getText(serial, id) {
  const control = find(serial, id);
  if (!control) return '';
  const node = control.node;
  if (control.spec.kind === 'edit') {
    return node.dataset.given !== undefined ? node.dataset.given : node.value;
  }
  if (control.edit) return control.edit.value;
  if (control.spec.kind === 'combobox') return rowTextOf(node, node.selectedIndex);
  return control.label ? control.label.textContent : '';
}

function rowTextOf(list, row) {
  const option = row >= 0 ? list.options[row] : undefined;
  return option ? option.text : '';
}

/** @type {import('./globals.js').CamPage['rowText']} */
export function rowText(serial, id, row) {
  const control = find(serial, id);
  if (!control || control.spec.kind !== 'combobox') return '';
  return rowTextOf(control.node, row);
}

/** @type {import('./globals.js').CamPage['addRow']} */
export function addRow(serial, id, text) {
  const control = find(serial, id);
  if (!control || control.spec.kind !== 'combobox') return;
  // A select picks its first row by itself; a list keeps no selection.
  const selected = control.node.selectedIndex;
  control.node.add(new Option(text));
  control.node.selectedIndex = selected;
}

// The small operations of ControlSurface (js_control).
/** @type {import('./globals.js').CamPage['control']} */
export function control(serial, what, id, value) {
  const item = find(serial, id);
  if (!item) return what === codes.OP_SELECTED_ROW ? -1 : 0;
  const node = item.node;
  const list = item.spec.kind === 'combobox';
  const edit = item.spec.kind === 'edit';
  switch (what) {
    case codes.OP_ENABLE: setDisabled(item, value === 0); return 0;
    case codes.OP_IS_ENABLED: return isDisabled(item) ? 0 : 1;
    case codes.OP_SHOW:
      setHidden(item, value === 0);
      refit(dialogs.get(serial));
      return 0;
    case codes.OP_IS_SHOWN: return node.hidden ? 0 : 1;
    case codes.OP_MASK: if (edit) node.type = value ? 'password' : 'text'; return 0;
    case codes.OP_IS_MASKED: return edit && node.type === 'password' ? 1 : 0;
    case codes.OP_LIMIT:
      // UTF-16 units: never tighter than the byte limit the module applies
      // to each entry (ui/web/surface.cpp). Text set by code is not cut.
      if (!edit) return 0;
      if (value > 0) node.maxLength = value;
      else node.removeAttribute('maxlength');
      return 0;
    case codes.OP_CARET:
      if (edit) {
        const at = Math.max(0, Math.min(value, node.value.length));
        node.setSelectionRange(at, at);
      }
      return 0;
    case codes.OP_CLEAR_ROWS:
      // Emptying a list empties its edit field too.
      if (list) selectRow(item, -1, true);
      return 0;
    case codes.OP_ROW_COUNT: return list ? node.options.length : 0;
    case codes.OP_SELECT_ROW: if (list) selectRow(item, value, false); return 0;
    case codes.OP_SELECTED_ROW: return list ? node.selectedIndex : -1;
    case codes.OP_CHECK: if (node.type === 'checkbox') node.checked = value !== 0; return 0;
    case codes.OP_IS_CHECKED: return node.type === 'checkbox' && node.checked ? 1 : 0;
    case codes.OP_IS_COMPOSING: return edit && node.dataset.composing === '1' ? 1 : 0;
    case codes.OP_CARET_AT: return edit ? (node.selectionEnd || 0) : 0;
    default: return 0;
  }
}

// A row out of range clears the selection, and the edit field of a list
// that has one shows the selected row's text.
function selectRow(item, row, clear) {
  const list = item.node;
  if (clear) list.length = 0;
  list.selectedIndex = row >= 0 && row < list.options.length ? row : -1;
  if (item.edit) item.edit.value = rowTextOf(list, list.selectedIndex);
}

/** @type {import('./globals.js').CamPage['labelColor']} */
export function labelColor(serial, id, red, green, blue) {
  const item = find(serial, id);
  if (item) item.node.style.color = 'rgb(' + red + ',' + green + ',' + blue + ')';
}

// A bitmap copied to the client area: no more than the bitmap holds. Where
// the resources have it at twice the size (its own id plus the offset), zoomed and
// high-density screens get that one, as the Windows program does.
/** @type {import('./globals.js').CamPage['paintBitmap']} */
export function paintBitmap(serial, bitmapId, x, y, width, height) {
  const dialog = dialogs.get(serial);
  const file = resource(bitmapId);
  if (!dialog || !file) return;
  let picture = dialog.bitmaps.get(bitmapId);
  if (!picture) {
    // The drawn Main Setup's logo, or a box of its own.
    picture = dialog.drawnBitmaps.shift() || element('div', 'bitmap');
    const large = resource(bitmapId + codes.DOUBLE_SIZE_BITMAP_OFFSET);
    picture.style.backgroundImage = 'url("' + file + '")';
    if (large) {
      picture.style.backgroundImage =
          'image-set(url("' + file + '") 1x, url("' + large + '") 2x)';
    }
    if (picture.parentNode !== dialog.client) {
      dialog.client.insertBefore(picture, dialog.client.firstChild);
    }
    dialog.bitmaps.set(bitmapId, picture);
  }
  picture.home = [x, y, width, height];
  place(picture, picture.home);
  refit(dialog);
}

/** @type {import('./globals.js').CamPage['timer']} */
export function timer(serial, timerId, periodMs) {
  const dialog = dialogs.get(serial);
  if (!dialog) return;
  clearInterval(dialog.timers.get(timerId));
  dialog.timers.delete(timerId);
  if (periodMs > 0) {
    dialog.timers.set(timerId, setInterval(() => post(serial, TIMER, timerId, 0), periodMs));
  }
}

/** @type {import('./globals.js').CamPage['runEnded']} */
export function runEnded(code, language) {
  document.title = 'camsetup';
  const note = element('div', 'ended', document.getElementById('desk'));
  note.id = 'ended';
  setLanguage(language);
  say(element('p', '', note), code === 0 ? 'ended' : 'failed');
  const again = element('button', 'push', note);
  again.type = 'button';
  say(again, 'again');
  again.addEventListener('click', () => location.reload());
  again.focus();
  document.documentElement.dataset.ended = String(code);
}
