// A dialog placed on the screen it shows on: where the template puts each
// control on a wide screen with a mouse; reflowed (reflow.js) on a screen
// narrower than the dialog and on a touch screen. Shared by dialogs.js and
// by Main Setup drawn by the page before the module runs (drawn.js), so
// both lay the screen out alike.

import {arrange} from './reflow.js';

export function place(node, px, height) {
  node.style.left = px[0] + 'px';
  node.style.top = px[1] + 'px';
  node.style.width = px[2] + 'px';
  node.style.height = (height === undefined ? px[3] : height) + 'px';
}

const coarse = window.matchMedia ? window.matchMedia('(pointer: coarse)') : null;

// Calls `refit` whenever a touch screen starts or stops being one.
export function onPointerChange(refit) {
  if (coarse && coarse.addEventListener) coarse.addEventListener('change', refit);
}

// `dialog`: {root, client, template: {px}, controls: Map of {spec: {id, kind},
// node, box, home}, bitmaps: Map of boxes with their `home`}.
export function fit(dialog) {
  if (dialog.root.hidden || !dialog.root.isConnected) return;
  const size = dialog.template.px;
  const style = getComputedStyle(dialog.root);
  const borders = parseFloat(style.borderLeftWidth) + parseFloat(style.borderRightWidth);
  const pad = parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--desk-pad'));
  const room = document.documentElement.clientWidth;
  const flow = size[2] + 2 * (pad || 0) + borders > room;
  const touch = coarse !== null && coarse.matches;
  dialog.root.classList.toggle('flow', flow);
  dialog.root.classList.toggle('touch', touch);
  document.getElementById('desk').classList.toggle('flow', flow);
  const items = [];
  for (const control of dialog.controls.values()) {
    if (!control.node.hidden) items.push({id: control.spec.id, kind: control.spec.kind,
                                          rect: control.home});
  }
  const pictures = Array.from(dialog.bitmaps, ([id, picture]) => ({id, rect: picture.home}));
  const measure = (id, width) => {
    const control = dialog.controls.get(id);
    const node = control.box || control.node;
    node.classList.add('narrowed');
    node.style.width = width + 'px';
    node.style.height = 'auto';
    return node.scrollHeight;
  };
  const laid = arrange({items, pictures, client: [size[2], size[3]], touch, measure,
                        width: flow ? room - borders : null});
  for (const control of dialog.controls.values()) {
    const rect = laid.places.get(control.spec.id) || control.home;
    place(control.box || control.node, rect);
    // A label made narrower takes the lines it needs.
    control.node.classList.toggle('narrowed', rect[2] < control.home[2]);
  }
  // A picture scaled down keeps its own box, drawn smaller.
  for (const [id, picture] of dialog.bitmaps) {
    const rect = laid.pictures.get(id) || picture.home;
    place(picture, [rect[0], rect[1], picture.home[2], picture.home[3]]);
    const scale = rect[2] / picture.home[2];
    picture.style.transform = scale < 1 ? 'scale(' + scale + ')' : '';
  }
  dialog.client.style.width = laid.client[0] + 'px';
  dialog.client.style.height = laid.client[1] + 'px';
}
