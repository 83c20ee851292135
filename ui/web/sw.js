// Keeps the page usable offline and whole: at install the worker keeps a
// copy of every file of its build, and answers from that copy. A newer build
// (its own worker, since the build's stamp below differs) installs beside it
// and waits: it takes over only once no page of the old build is open, at
// the next visit, so a run never mixes two builds' files.
'use strict';

// Filled in at build time by make_sw.py.
const BUILD = '@BUILD@';
const FILES = ['@FILES@'];
const PREFIX = 'camsetup-page';
const CACHE = PREFIX + '-' + BUILD;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((name) => new Request(name, {cache: 'reload'})))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
    // The first visit: the page just loaded is this build's.
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(request, {ignoreSearch: true});
    return kept || fetch(request);
  })());
});
