// Keeps the page usable offline once it has been loaded: every file of the
// page is fetched from the server as usual, and a copy kept; when the
// server cannot be reached, the kept copy answers. Network first, so a new
// build is always what a reachable server gives.
'use strict';

const CACHE = 'camsetup-page';

self.addEventListener('install', () => self.skipWaiting());
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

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
