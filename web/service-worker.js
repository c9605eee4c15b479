// The full build's service worker: it keeps the build's files, so that the
// game starts and plays with no network after the first visit. The files of a
// build are kept under that build's version; a new build's worker fills its
// own cache, then drops the older ones.
"use strict";
const version = "cashier-BUILD_VERSION";
const files = BUILD_FILES;

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(version).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((n) => n.startsWith("cashier-") && n !== version)
                                          .map((n) => caches.delete(n))))
        .then(() => self.clients.claim()));
});

// The kept copy first (the page's own settings in the query string do not
// change the files), the network for anything else.
self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET") return;
    event.respondWith(caches.open(version)
        .then((cache) => cache.match(event.request, {ignoreSearch: true}))
        .then((kept) => kept || fetch(event.request)));
});
