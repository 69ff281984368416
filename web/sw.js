// Keeps the page and the program for playing offline: served from the cache,
// and refreshed from the server whenever it answers.
"use strict";
const cacheName = "zog-v1";
const files = ["./", "index.html", "page.js", "zog.js", "zog.wasm", "howto/flight.png",
               "howto/team.png"];

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)));
    self.skipWaiting();
});

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

// The network first, so that a new build is picked up at once; the cache when offline.
self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET") return;
    event.respondWith(
        fetch(event.request)
            .then((response) => {
                const copy = response.clone();
                caches.open(cacheName).then((cache) => cache.put(event.request, copy));
                return response;
            })
            .catch(() => caches.match(event.request)));
});
