// The page's scripts, asked for once the Main Setup drawn by the HTML has
// been painted: asked for sooner, they took the logo's bandwidth and held up
// the first paint on a slow network. Taps meanwhile are kept
// (first_paint.js). They run in this order (async = false keeps it): the
// Module object (start.js), the layout, the page's side of the binding
// (bridge.js, which reads the layout's globals as it starts), the program
// (camsetup.js, which calls CamPage from its start). Inline in index.html,
// allowed by its hash.
(function () {
  'use strict';
  function load() {
    ['start.js', 'layout.js', 'bridge.js', 'camsetup.js'].forEach(function (name) {
      var script = document.createElement('script');
      script.src = name;
      script.async = false;
      document.body.appendChild(script);
    });
  }
  // A tab opened in the background paints nothing and runs no frame.
  if (document.visibilityState === 'hidden') load();
  else requestAnimationFrame(function () { setTimeout(load, 0); });
})();
