// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the site in the browser after its first visit, so that the page opens again without the
// network. page.py writes the site's files and its version into this text: a changed site is a
// changed worker, which the browser installs beside the old one on the next visit.
"use strict";
const CACHE = "lumenica-@VERSION@";
const FILES = @FILES@;

self.addEventListener("install", event => {
  // The page has loaded these already: they come from the browser's cache, not the network.
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(key => key.startsWith("lumenica-") && key !== CACHE).map(key => caches.delete(key))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", event => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin)
    return;
  if (request.mode === "navigate") {
    // The page from the network while there is one (a changed site shows at once, and its new
    // files are fetched by their new names); the kept page without it.
    event.respondWith(fetch(request).catch(() =>
      caches.open(CACHE).then(cache => cache.match(request, {ignoreSearch: true}).then(kept => kept || cache.match("./")))
        .then(kept => kept || Response.error())));
    return;
  }
  // Every other file's name says its content: the kept copy is the file.
  event.respondWith(caches.open(CACHE).then(cache => cache.match(request)).then(kept => kept || fetch(request)));
});
