// Keeps the page's own files, so that the page opens and works with the
// network slow or gone once it has been loaded. Nothing else is stored.
'use strict';
const CACHE = 'zuhyoro-@VERSION@';
const FILES = ['./', 'index.html', 'page.css', 'page.js', 'zuhyoro.js', 'zuhyoro.wasm', 'manifest.webmanifest',
  'icon-192.png', 'icon-512.png'];

self.addEventListener('install', ev => {
  ev.waitUntil(caches.open(CACHE).then(c => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', ev => {
  ev.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(k => k !== CACHE).map(k => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The kept copy first; the network only for what is not kept.
self.addEventListener('fetch', ev => {
  if (ev.request.method !== 'GET') return;
  ev.respondWith(caches.match(ev.request, {ignoreSearch: true}).then(hit => hit || fetch(ev.request)));
});
