// The offline worker: keeps every file of one version of the game (the page, the program, the
// start screen's pictures, the icons and every resource package) so that the installed game
// starts and plays without a network. The web build fills in the version and the lists.
'use strict';
const VERSION = /*@VERSION@*/null;
const SHELL = /*@SHELL@*/null;              // the page and what it is made of
const FIRST_PACKAGES = /*@FIRST_PACKAGES@*/null;  // the packages of the start screen
const LATER_PACKAGES = /*@LATER_PACKAGES@*/null;  // the others, in the order a child goes
const SHELL_CACHE = 'cakeparade-shell-' + VERSION;
// Package files carry a hash of their content in their names, so one cache serves every version.
const PACKAGE_CACHE = 'cakeparade-packages';

function scoped(path) { return new URL(path, self.registration.scope).href; }

async function keep(cacheName, paths) {
  const cache = await caches.open(cacheName);
  for (const path of paths) {
    const url = scoped(path);
    if (await cache.match(url)) continue;
    // The browser's own cache usually has the file already: the page fetched it moments ago.
    const response = await fetch(url, {cache: 'no-cache'});
    if (!response.ok) throw new Error(path + ': ' + response.status);
    await cache.put(url, response);
  }
}

self.addEventListener('install', (event) => {
  // A first visit: the page fetches the later packages itself and the worker keeps them as they
  // pass. An update: the page running now knows nothing of the new packages, so the worker
  // fetches them all before the new version may take over.
  const update = !!self.registration.active;
  event.waitUntil((async () => {
    const shell = await caches.open(SHELL_CACHE);
    await Promise.all(SHELL.map(async (path) => {
      const response = await fetch(scoped(path), {cache: 'no-cache'});
      if (!response.ok) throw new Error(path + ': ' + response.status);
      await shell.put(scoped(path), response);
    }));
    await keep(PACKAGE_CACHE, update ? FIRST_PACKAGES.concat(LATER_PACKAGES) : FIRST_PACKAGES);
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('cakeparade-shell-') && name !== SHELL_CACHE) await caches.delete(name);
    const wanted = new Set(FIRST_PACKAGES.concat(LATER_PACKAGES).map(scoped));
    const packages = await caches.open(PACKAGE_CACHE);
    for (const request of await packages.keys())
      if (!wanted.has(request.url)) await packages.delete(request);
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  const data = event.data || {};
  // The page at its start screen lets a waiting version take over.
  if (data.take) self.skipWaiting();
  // The page names every package: whatever of them is not kept yet is fetched and kept.
  if (Array.isArray(data.keep)) {
    const known = new Set(FIRST_PACKAGES.concat(LATER_PACKAGES));
    event.waitUntil(keep(PACKAGE_CACHE, data.keep.filter((p) => known.has(p)))
      .catch((error) => console.warn('offline worker: ' + error)));
  }
});

async function answer(request) {
  const url = new URL(request.url);
  const isPackage = url.pathname.includes('/packages/') && url.pathname.endsWith('.pack');
  // The page is the same file whatever its query (?seed=1 ...).
  const key = request.mode === 'navigate' ? scoped('index.html') : request;
  const kept = await caches.match(key, {ignoreSearch: request.mode === 'navigate'});
  if (kept) return kept;
  const response = await fetch(request);
  if (response.ok && isPackage) {
    const copy = response.clone();
    caches.open(PACKAGE_CACHE).then((cache) => cache.put(request, copy));
  }
  return response;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(request));
});
