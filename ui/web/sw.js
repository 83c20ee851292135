// Keeps the page usable offline once it has been loaded: every file of the
// page is fetched from the server as usual, and a copy kept; when the
// server cannot be reached, the kept copy answers. Network first, so a new
// build is always what a reachable server gives.
'use strict';

// One cache per release (the build fills in the version); a new release's
// worker drops the copies of the older ones.
const CACHE = 'camsetup-page-@CAMSETUP_RELEASE_VERSION@';

self.addEventListener('install', () => self.skipWaiting());
self.addEventListener('activate', (event) => event.waitUntil((async () => {
  for (const name of await caches.keys())
    if (name.startsWith('camsetup-page') && name !== CACHE) await caches.delete(name);
  await self.clients.claim();
})()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    try {
      const response = await fetch(request);
      if (response.ok) {
        const copy = response.clone();
        event.waitUntil(caches.open(CACHE).then((cache) => cache.put(request, copy)));
      }
      return response;
    } catch (error) {
      const kept = await caches.match(request, {ignoreSearch: true});
      if (kept) return kept;
      throw error;
    }
  })());
});
