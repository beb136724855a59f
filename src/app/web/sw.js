// The offline copy of one build of the game. Every file of the build but the icons and the level
// studio's is cached when this worker installs (its list and version are written in by the build);
// those are kept when the browser first asks for them. The game's files are answered from the cache,
// the page itself and the levels configuration beside it from the network first, so a new build or a replaced
// LevelsConfig.json is found while online and the last one still starts offline. A network that
// takes connections but never answers (a captive portal, a train's wifi) waits no longer than
// PATIENCE: then the cached copy answers, and the network's answer, if it comes, is kept for next time.
// A new build is a new worker with a cache of its own; the old cache is deleted when the new worker
// takes over. Only this game's cache is ever read.
"use strict";
const BUILD = "@BUILD@";
const CACHE = "tumbletap-" + BUILD;
const FILES = [@FILES@];
const SCOPE = new URL("./", self.location).pathname;
const PAGE = "./";  // the key the page is kept under, whatever its query
const LEVELS = SCOPE + "LevelsConfig.json";
const ICONS = SCOPE + "icons/";
const STUDIO = /^(tumbletap-)?studio[^/]*$/;  // the level studio's files, kept when first used
const PATIENCE = 3000;  // milliseconds the network has before a cached copy answers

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

// The network's answer, kept under `key` when it is a good one; the cached copy when the network fails
// or has not answered within PATIENCE (without a cached copy, the network is waited for).
function networkFirst(event, key) {
  const fromNetwork = fetch(event.request);
  // Kept even when the cached copy has answered first: the next start has the newer one.
  event.waitUntil(fromNetwork.then((response) => {
    if (response.ok && !response.redirected) {
      const copy = response.clone();
      return caches.open(CACHE).then((cache) => cache.put(key, copy));
    }
  }).catch(() => {}));
  const cached = () => caches.open(CACHE).then((cache) => cache.match(key));
  const late = new Promise((resolve) => setTimeout(resolve, PATIENCE)).then(cached);
  return new Promise((resolve) => {
    let settled = false;
    const answer = (response) => { if (!settled) { settled = true; resolve(response); } };
    fromNetwork.then(answer, () => cached().then((copy) => answer(copy || Response.error())));
    late.then((copy) => { if (copy) answer(copy); });
  });
}

// The cached copy, else the network's, kept when it is a good one.
function keptOnFirstUse(request) {
  return caches.open(CACHE).then((cache) => cache.match(request).then((cached) => cached || fetch(request).then((response) => {
    if (response.ok && !response.redirected) cache.put(request, response.clone());
    return response;
  })));
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  // Only this page's own files; downloads from elsewhere go to the network untouched.
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    // Any other address of this origin is not the game: the network answers it, and nothing is kept.
    if (url.pathname !== SCOPE && url.pathname !== SCOPE + "index.html") return;
    event.respondWith(networkFirst(event, PAGE));
    return;
  }
  if (url.pathname === LEVELS && url.search === "") {
    event.respondWith(networkFirst(event, request.url));
    return;
  }
  if (url.pathname.startsWith(ICONS) || STUDIO.test(url.pathname.slice(SCOPE.length))) {
    event.respondWith(keptOnFirstUse(request));
    return;
  }
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request)).then((cached) => cached || fetch(request)));
});
