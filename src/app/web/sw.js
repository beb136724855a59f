// The offline copy of one build of the game. Every file of the build is cached when this worker
// installs (its list and version are written in by the build); the game's files are answered from
// the cache, the page itself from the network first, so a new build is found while online and the
// last one still starts offline. A new build is a new worker with a cache of its own; the old cache
// is deleted when the new worker takes over.
"use strict";
const BUILD = "@BUILD@";
const CACHE = "tumbletap-" + BUILD;
const FILES = [@FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith("tumbletap-") && name !== CACHE)
                                         .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  // Only this page's own files; the levels download and anything else go to the network untouched.
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(
      fetch(request).then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put("./", copy));
        }
        return response;
      }).catch(() => caches.match("./", {cacheName: CACHE}).then((cached) => cached || caches.match("index.html"))));
    return;
  }
  event.respondWith(caches.match(request, {cacheName: CACHE}).then((cached) => cached || fetch(request)));
});
