// The full build as a new player meets it on a phone: touch only, under the
// browser's real audio policy, and once installed, again with no network.
"use strict";
const assert = require("node:assert/strict");
const path = require("path");
const {after, before, describe, it} = require("node:test");
const {launch, GamePage, menuUp} = require("./browser");
const {start} = require("./serve");

const build = path.resolve(process.env.CASHIER_WEB_BUILD || path.join(__dirname, "../../build-web"));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let browser;
before(async () => {
    browser = await launch();
});
after(async () => {
    await browser?.close();
});

// SDL's audio context and the sample frames its script node has been asked for.
function countAudioFrames(game) {
    return game.read(() => {
        const node = Module.SDL2.audio.scriptProcessorNode;
        const play = node.onaudioprocess;
        window.audioFrames = 0;
        node.onaudioprocess = (event) => {
            window.audioFrames += event.outputBuffer.length;
            play(event);
        };
    });
}
const audio = (game) => game.read(() => ({state: Module.SDL2.audioContext.state,
                                               time: Module.SDL2.audioContext.currentTime,
                                               frames: window.audioFrames}));

describe("the game on a touch phone", () => {
    it("sounds from the first tap, by touch alone, under the phone's audio policy", async () => {
        const {server, url} = await start(build, 0);
        try {
            const game = await GamePage.open(browser, url + "index.html");
            const menu = await game.waitFor("the menu", menuUp);
            await countAudioFrames(game);
            await sleep(300);
            const before = await audio(game);
            assert.equal(before.state, "suspended", "no sound before a gesture");
            assert.equal(before.frames, 0);

            await game.tap(menu.cheapest); // the first tap: touchstart, then touchend
            let now = before;
            for (let i = 0; i < 30 && now.state !== "running"; ++i) {
                await sleep(100);
                now = await audio(game);
            }
            assert.equal(now.state, "running", "the first tap starts the sound");
            await sleep(500);
            const later = await audio(game);
            assert.ok(later.time > now.time, `the audio clock runs (${now.time} then ${later.time})`);
            assert.ok(later.frames > now.frames, "the game's mixer is asked for sound");
            await game.waitFor("the choice to be taken", (s) => s.cheapest === null);
            assert.deepEqual(game.errors, []);
            await game.page.close();
        } finally {
            server.close();
        }
    });

    it("starts and plays with the network cut, once a first visit has kept the build", async () => {
        const {server, url} = await start(build, 0);
        const game = await GamePage.open(browser, url + "index.html");
        await game.waitFor("the menu", menuUp);
        // The page names its manifest and the game's own icons.
        const manifest = await game.page.evaluate(async () => {
            const link = document.querySelector('link[rel="manifest"]');
            return (await fetch(link.href)).json();
        });
        assert.equal(manifest.display, "fullscreen");
        assert.equal(manifest.orientation, "portrait");
        assert.deepEqual(manifest.icons.map((i) => i.sizes), ["192x192", "512x512"]);
        const kept = await game.page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            for (let i = 0; i < 100 && !navigator.serviceWorker.controller; ++i)
                await new Promise((resolve) => setTimeout(resolve, 100));
            const names = await caches.keys();
            const cache = await caches.open(names.find((n) => n.startsWith("cashier-")));
            return (await cache.keys()).map((r) => new URL(r.url).pathname).sort();
        });
        assert.deepEqual(kept, ["/", "/cashier.webmanifest", "/icon-192.png", "/icon-512.png",
                                "/index.html", "/index.js", "/index.wasm"]);

        // No server, and the browser offline besides.
        const closed = new Promise((resolve) => server.close(resolve));
        server.closeAllConnections();
        await closed;
        await game.page.setOfflineMode(true);
        await game.page.reload();
        const menu = await game.waitFor("the menu with the network cut", menuUp);
        await game.tap(menu.cheapest);
        await game.waitFor("the choice to be taken", (s) => s.cheapest === null);
        assert.deepEqual(game.errors, []);
        await game.page.close();
    });
});
