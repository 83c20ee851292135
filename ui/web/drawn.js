// Main Setup as the page's HTML draws it, before the program has loaded:
// the build writes the screen's first state into index.html
// (scripts/layout/first_paint.py) and a script at the end of the body
// (first_paint.js, this module bundled with the state) puts in the
// interface language's texts, lays the dialog out for the screen as
// dialogs.js does (fit.js) and shows it, all before the first paint. Until
// the program takes the dialog over (dialogs.js, the event
// 'camsetup-takeover') it keeps what the owner does on it, marking the
// control busy, for dialogs.js to do again once the screen runs.

import {fit, onPointerChange} from './fit.js';

// `state`: {serial, size, controls: [{id, kind, home}], bitmaps: [{id, home}],
// focus, languages: [Chinese, English] of {caption, close, texts: [[id, text]],
// rows: [[id, row]]}}.
export function drawFirst(state) {
  const root = document.querySelector('#desk > .dialog[data-drawn]');
  if (!root) return;
  const client = root.querySelector('.client');
  const controls = new Map();
  for (const spec of state.controls) {
    const node = client.querySelector('[data-id="' + spec.id + '"]');
    if (!node) return;
    const box = node.parentElement === client ? null : node.parentElement;
    const edit = box && box.querySelector('.combo-edit');
    controls.set(spec.id, {spec, node, box, edit, home: spec.home});
  }
  const pictures = client.querySelectorAll(':scope > .bitmap');
  const bitmaps = new Map(state.bitmaps.map((bitmap, at) => {
    pictures[at].home = bitmap.home;
    return [bitmap.id, pictures[at]];
  }));

  const shown = state.languages[document.documentElement.lang === 'zh-CN' ? 0 : 1];
  root.querySelector('.caption').textContent = shown.caption;
  root.setAttribute('aria-label', shown.caption);
  document.title = shown.caption;
  root.querySelector('.close').setAttribute('aria-label', shown.close);
  for (const [id, text] of shown.texts) {
    const label = document.getElementById('d' + state.serial + '-' + id);
    (label || controls.get(id).node).textContent = text;
  }
  for (const [id, row] of shown.rows) selectRow(controls.get(id), row);

  const dialog = {root, client, template: {px: state.size}, controls, bitmaps};
  fit(dialog);
  root.dataset.drawn = 'shown';
  const first = controls.get(state.focus);
  if (first) (first.edit || first.node).focus();

  const refit = () => fit(dialog);
  addEventListener('resize', refit);
  onPointerChange(refit);
  const actions = keep(root, controls);
  root.addEventListener('camsetup-takeover', (event) => {
    removeEventListener('resize', refit);
    actions.stop();
    event.detail.actions = actions.list;
  }, {once: true});
}

function selectRow(control, row) {
  control.node.selectedIndex = row;
  if (control.edit) control.edit.value = control.node.options[row].text;
}

// What the owner does on the drawn dialog, as actions dialogs.js can do
// again: a button clicked, a row chosen, text typed into a list, and the
// keys the dialog manager acts on (Enter, Escape; Up and Down in a list).
// The control acted on shows busy until then.
function keep(root, controls) {
  const list = [];
  const idOf = (node) => {
    const control = node && node.closest('[data-id], .combo-box');
    if (!control) return null;
    const id = (control.querySelector('.combo') || control).dataset.id;
    return id === 'close' ? id : Number(id);
  };
  // A key pressed outside the controls is the dialog's.
  const busy = (id) => {
    const control = controls.get(id);
    const node = control ? (control.box || control.node) :
      id === 'close' ? root.querySelector('.close') : root;
    node.setAttribute('aria-busy', 'true');
  };
  const add = (action) => {
    if (action.id === null && action.type !== 'key') return;
    const last = list[list.length - 1];
    // Typing: the text as it stands is what counts.
    if (action.type === 'text' && last && last.type === 'text' && last.id === action.id) {
      list.pop();
    }
    list.push(action);
    busy(action.id);
  };
  const on = {
    click: (event) => {
      const button = event.target.closest('button');
      if (button) add({type: 'click', id: idOf(button)});
    },
    change: (event) => {
      const id = idOf(event.target);
      const control = controls.get(id);
      if (!control || event.target !== control.node) return;
      if (control.edit) control.edit.value = control.node.options[control.node.selectedIndex].text;
      add({type: 'select', id, row: control.node.selectedIndex});
    },
    input: (event) => {
      const id = idOf(event.target);
      const control = controls.get(id);
      if (!control || event.target !== control.edit) return;
      control.node.selectedIndex = -1;
      add({type: 'text', id, value: control.edit.value});
    },
    keydown: (event) => {
      if (event.altKey || event.ctrlKey || event.metaKey) return;
      const inList = event.target.classList.contains('combo-edit');
      const acts = event.key === 'Escape' ||
                   (event.key === 'Enter' && event.target.tagName !== 'BUTTON') ||
                   (inList && (event.key === 'ArrowDown' || event.key === 'ArrowUp'));
      if (!acts) return;
      event.preventDefault();
      add({type: 'key', id: idOf(event.target), key: event.key, shift: event.shiftKey});
    },
  };
  for (const [type, listener] of Object.entries(on)) root.addEventListener(type, listener, true);
  return {
    list,
    stop: () => {
      for (const [type, listener] of Object.entries(on)) {
        root.removeEventListener(type, listener, true);
      }
    },
  };
}
