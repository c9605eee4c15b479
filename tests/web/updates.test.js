// A returning player gets the new build: served as static hosts often serve
// files, kept for a day by the browser's HTTP cache, the installed game still
// moves to the next build within a couple of loads.
"use strict";
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const {after, before, describe, it} = require("node:test");
const {launch, GamePage, menuUp} = require("./browser");
const {start} = require("./serve");

const build = path.resolve(process.env.CASHIER_WEB_BUILD || path.join(__dirname, "../../build-web"));
const files = ["index.html", "index.js", "index.wasm", "sw.js", "cashier.webmanifest", "icon-192.png", "icon-512.png"];

let site, server, url, browser;
before(async () => {
    site = fs.mkdtempSync(path.join(os.tmpdir(), "cashier-site-"));
    for (const f of files) fs.copyFileSync(path.join(build, f), path.join(site, f));
    ({server, url} = await start(site, 0, {cacheControl: "public, max-age=86400"}));
    browser = await launch();
});
after(async () => {
    await browser?.close();
    server?.close();
    if (site) fs.rmSync(site, {recursive: true, force: true});
});

// A next build on the same site: another script, and so a worker of another version.
function publishNextBuild() {
    fs.appendFileSync(path.join(site, "index.js"), '\nModule.buildName = "next";\n');
    const worker = path.join(site, "sw.js");
    fs.writeFileSync(worker, fs.readFileSync(worker, "utf8").replace(/"cashier-([0-9a-f]+)"/, '"cashier-$1next"'));
}

// Until the page is controlled by a worker whose cache is the only one kept.
const installed = (game) => game.read(async () => {
    await navigator.serviceWorker.ready;
    for (let i = 0; i < 150; ++i) {
        const names = (await caches.keys()).filter((n) => n.startsWith("cashier-"));
        if (navigator.serviceWorker.controller && names.length === 1) return names[0];
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
    return null;
});

describe("an installed game", () => {
    it("runs the next build within two loads although the host lets the browser cache files for a day", async () => {
        const game = await GamePage.open(browser, url + "index.html");
        await game.waitFor("the menu", menuUp);
        const first = await installed(game);
        assert.ok(first, "the first build is kept");
        assert.equal(await game.read(() => Module.buildName ?? null), null);

        publishNextBuild();
        await game.page.reload(); // the kept build starts; its worker finds the next one
        await game.waitFor("the menu", menuUp);
        for (let i = 0; i < 100 && (await installed(game)) === first; ++i) await new Promise((r) => setTimeout(r, 100));
        const next = await installed(game);
        assert.equal(next, first + "next", "the next build is kept in place of the first");

        await game.page.reload();
        await game.waitFor("the menu of the next build", menuUp);
        assert.equal(await game.read(() => Module.buildName ?? null), "next");
        assert.deepEqual(game.errors, []);
        await game.page.close();
    });
});
