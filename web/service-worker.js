// The full build's service worker: it keeps the build's files, so that the
// game starts and plays with no network after the first visit. The files of a
// build are kept under that build's version; a new build's worker fills its
// own cache, then drops the older ones.
"use strict";
const version = "cashier-BUILD_VERSION";
const files = BUILD_FILES;

// Each file straight from the server: the browser's HTTP cache may still hold
// the previous build's copies (a static host's "max-age" keeps them for a
// day), which would be kept under this build's name and run on.
self.addEventListener("install", (event) => {
    const fresh = files.map((file) => new Request(file, {cache: "reload"}));
    event.waitUntil(caches.open(version).then((cache) => cache.addAll(fresh)).then(() => self.skipWaiting()));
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
