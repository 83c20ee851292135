// What the first-paint tests share (e2e/first_paint.test.js in Chromium,
// webkit/first_paint.test.js).
'use strict';

// In the page: the dialog rastered afresh, then its box in device pixels. A
// part drawn again (a text set to what it was) may round its edges'
// anti-aliasing a shade apart from a whole redraw, which no one sees and a
// pixel comparison should not count.
function rasterAfresh() {
  return new Promise((done) => {
    const root = document.querySelector('#desk > .dialog');
    const frame = () => new Promise((next) =>
      requestAnimationFrame(() => requestAnimationFrame(next)));
    root.style.visibility = 'hidden';
    frame().then(() => {
      root.style.visibility = '';
      return frame();
    }).then(() => {
      const r = root.getBoundingClientRect();
      const scale = devicePixelRatio;
      done({x: Math.round(r.x * scale), y: Math.round(r.y * scale),
            width: Math.round(r.width * scale), height: Math.round(r.height * scale)});
    });
  });
}

module.exports = {rasterAfresh};
