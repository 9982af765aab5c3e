// Keeps the page's own files, so that the page opens and works with the
// network slow or gone once it has been loaded. Nothing else is stored.
//
// A version is kept only whole: every file is fetched afresh and checked
// against the hashes the build wrote here, so that a server caught between
// two versions (a new page, an old program) is refused and the version kept
// before goes on serving until the next try.
'use strict';
const CACHE = 'zuhyoro-@VERSION@';
const FILES = @FILES@;  // each file with its SHA-256
const PAGE = 'index.html';

async function sha256(buffer) {
  const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(hash, b => b.toString(16).padStart(2, '0')).join('');
}

async function fetchChecked(name, hash) {
  const response = await fetch(name, {cache: 'no-store'});
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  if (await sha256(await response.clone().arrayBuffer()) !== hash) throw new Error(`${name}: not of this version`);
  return response;
}

async function install() {
  const checked = await Promise.all(Object.entries(FILES).map(async ([name, hash]) => [name, await fetchChecked(name, hash)]));
  const cache = await caches.open(CACHE);
  for (const [name, response] of checked) {
    if (name === PAGE) await cache.put('./', response.clone());
    await cache.put(name, response);
  }
}

self.addEventListener('install', ev => {
  ev.waitUntil(install().then(() => self.skipWaiting()));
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
