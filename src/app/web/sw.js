// The offline copy of one build of the game. Every file of the build is cached when this worker
// installs (its list and version are written in by the build); the game's files are answered from
// the cache, the page itself and the levels configuration beside it from the network first, so a new
// build or a replaced LevelsConfig.json is found while online and the last one still starts offline.
// A new build is a new worker with a cache of its own; the old cache is deleted when the new worker
// takes over. Only this game's cache is ever read.
"use strict";
const BUILD = "@BUILD@";
const CACHE = "tumbletap-" + BUILD;
const FILES = [@FILES@];
const SCOPE = new URL("./", self.location).pathname;
const PAGE = "./";  // the key the page is kept under, whatever its query
const LEVELS = SCOPE + "LevelsConfig.json";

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

// The network's answer, kept under `key` when it is a good one; the cached copy when the network fails.
function networkFirst(request, key) {
  return fetch(request).then((response) => {
    if (response.ok && !response.redirected) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(key, copy));
    }
    return response;
  }).catch(() => caches.open(CACHE).then((cache) => cache.match(key)).then((cached) => cached || Response.error()));
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  // Only this page's own files; downloads from elsewhere go to the network untouched.
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    // Any other address of this origin is not the game: the network answers it, and nothing is kept.
    if (url.pathname !== SCOPE && url.pathname !== SCOPE + "index.html") return;
    event.respondWith(networkFirst(request, PAGE));
    return;
  }
  if (url.pathname === LEVELS && url.search === "") {
    event.respondWith(networkFirst(request, request.url));
    return;
  }
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request)).then((cached) => cached || fetch(request)));
});
