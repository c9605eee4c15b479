// The web build's service worker under node, with the browser's caches and
// network played by this script: installing keeps every file of the build
// under its version, each file fetched past the browser's HTTP cache (which
// may still hold the previous build's), activating drops older builds' caches
// (and nobody else's), and a request is answered from the kept copy (whatever its query
// string) before the network, which answers the rest; only GET is handled.
"use strict";
const fs = require("fs");
const path = require("path");
const vm = require("vm");

const source = fs.readFileSync(path.join(__dirname, "../../web/service-worker.js"), "utf8")
    .replace("BUILD_VERSION", "b2")
    .replace("BUILD_FILES", JSON.stringify(["index.html", "game.wasm"]));

let failures = 0;
function check(ok, what) {
    if (!ok) {
        console.log("FAIL: " + what);
        failures++;
    }
}

// A fresh worker with its own caches (name -> Map of url -> response) and network.
function worker(existing) {
    const stores = new Map(existing.map((name) => [name, new Map()]));
    const handlers = {};
    const log = {skipped: false, claimed: false, fetched: [], cacheModes: []};
    const caches = {
        open: async (name) => {
            if (!stores.has(name)) stores.set(name, new Map());
            const store = stores.get(name);
            return {
                addAll: async (requests) => requests.forEach((r) => {
                    const url = typeof r === "string" ? r : r.url;
                    log.cacheModes.push(typeof r === "string" ? "default" : r.cache);
                    store.set(url, "kept " + url);
                }),
                match: async (request, options) => {
                    const url = options && options.ignoreSearch ? request.url.split("?")[0] : request.url;
                    return store.get(url);
                },
            };
        },
        keys: async () => [...stores.keys()],
        delete: async (name) => stores.delete(name),
    };
    const self = {
        addEventListener: (type, handler) => { handlers[type] = handler; },
        skipWaiting: () => { log.skipped = true; },
        clients: {claim: () => { log.claimed = true; }},
    };
    const fetch = async (request) => {
        log.fetched.push(request.url);
        return "network " + request.url;
    };
    // The browser's Request, as far as the worker uses it: a URL and a cache mode.
    class Request {
        constructor(url, init = {}) {
            this.url = url;
            this.cache = init.cache || "default";
        }
    }
    vm.runInNewContext(source, {self, caches, fetch, Request, Promise, JSON});
    // Dispatches an event and waits for what it asked to be waited for.
    const dispatch = async (type, fields) => {
        let waited;
        let answer;
        const event = Object.assign({
            waitUntil: (p) => { waited = p; },
            respondWith: (p) => { answer = p; },
        }, fields);
        handlers[type](event);
        await waited;
        return answer === undefined ? undefined : await answer;
    };
    return {stores, log, dispatch};
}

(async () => {
    const w = worker(["cashier-b1", "cashier-b2-old-tab", "someone-else"]);
    await w.dispatch("install", {});
    check(w.stores.has("cashier-b2"), "the build's cache is made under its version");
    const kept = w.stores.get("cashier-b2");
    check(kept && kept.size === 2 && kept.has("index.html") && kept.has("game.wasm"),
        "every file of the build is kept");
    check(w.log.cacheModes.length === 2 && w.log.cacheModes.every((m) => m === "reload"),
        "every file is fetched past the HTTP cache: " + w.log.cacheModes.join(", "));
    check(w.log.skipped, "the new worker does not wait for old pages to close");
    check(w.stores.has("cashier-b1"), "installing drops nothing");

    await w.dispatch("activate", {});
    check(!w.stores.has("cashier-b1") && !w.stores.has("cashier-b2-old-tab"),
        "older builds' caches are dropped");
    check(w.stores.has("cashier-b2"), "the build's own cache stays");
    check(w.stores.has("someone-else"), "a cache of another name stays");
    check(w.log.claimed, "the worker takes over the open pages");

    const get = (url) => w.dispatch("fetch", {request: {method: "GET", url}});
    check(await get("index.html") === "kept index.html", "a kept file comes from the cache");
    check(await get("index.html?seed=3&quality=low") === "kept index.html",
        "the page's settings in the query do not miss the kept copy");
    check(w.log.fetched.length === 0, "a kept file is not fetched");
    check(await get("sheet.json") === "network sheet.json", "other files come from the network");
    check(await w.dispatch("fetch", {request: {method: "POST", url: "index.html"}}) === undefined,
        "a POST is left to the browser");

    if (failures === 0) console.log("service worker: all cases passed");
    process.exit(failures > 0 ? 1 : 0);
})().catch((e) => {
    console.log("FAIL: " + e.stack);
    process.exit(1);
});
