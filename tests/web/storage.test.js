// A returning player's save when the browser's storage fails under it: writes
// that abort at their commit (as a full quota does) are said once, the save
// stays in memory and the next save keeps it; a browser without IndexedDB
// plays without saving and says so.
"use strict";
const assert = require("node:assert/strict");
const path = require("path");
const {after, before, describe, it} = require("node:test");
const {launch, GamePage, menuUp} = require("./browser");
const {start} = require("./serve");

const build = path.resolve(process.env.CASHIER_WEB_BUILD || path.join(__dirname, "../../build-web"));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let server, url, browser;
before(async () => {
    ({server, url} = await start(build, 0));
    browser = await launch();
});
after(async () => {
    await browser?.close();
    server?.close();
});

// The tab's visibility as the browser reports it: hidden is the application
// pause, on which the game saves.
function setTabHidden(page, hidden) {
    return page.evaluate((hidden) => {
        Object.defineProperty(document, "hidden", {configurable: true, get: () => hidden});
        Object.defineProperty(document, "visibilityState", {configurable: true, get: () => (hidden ? "hidden" : "visible")});
        document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
}

async function storageWhen(game, what, predicate) {
    for (let i = 0; i < 100; ++i) {
        const s = await game.storage();
        if (s && predicate(s)) return s;
        await sleep(100);
    }
    throw new Error(`the storage never came to ${what}: ${JSON.stringify(await game.storage())}`);
}

const savedBytes = (game) => game.read(() => Array.from(Module.FS.readFile("/data/GameData.qrln")));

describe("the save in the browser's storage", () => {
    it("says a commit that aborts once, keeps the save in memory and stores it at the next save", async () => {
        const game = await GamePage.open(browser, url + "index.html", {
            beforeLoad: (page) => page.evaluateOnNewDocument(() => {
                // While window.commitsFail is set, every write transaction is
                // aborted after its writes went in, before its commit, with
                // the error a full quota gives.
                window.commitsFail = false;
                const put = IDBObjectStore.prototype.put;
                IDBObjectStore.prototype.put = function (...args) {
                    const request = put.apply(this, args);
                    const transaction = this.transaction;
                    if (window.commitsFail)
                        request.addEventListener("success", () => {
                            Object.defineProperty(transaction, "error", {
                                configurable: true, value: new DOMException("The quota has been exceeded.", "QuotaExceededError")});
                            try {
                                transaction.abort();
                            } catch {
                            }
                        });
                    return request;
                };
            }),
        });
        const menu = await game.waitFor("the menu", menuUp);
        const settled = await game.storageSettled(0);
        await game.read(() => { window.commitsFail = true; });

        await setTabHidden(game.page, true); // the pause saves the game
        let s = await storageWhen(game, "a failed copy", (x) => !x.busy && x.failures > settled.failures);
        await setTabHidden(game.page, false);
        await game.tap(menu.cheapest); // the game goes on
        await game.waitFor("the choice to be taken", (x) => x.cheapest === null);
        await setTabHidden(game.page, true);
        s = await storageWhen(game, "a second failed copy", (x) => !x.busy && x.failures > s.failures);
        const full = /^error: storage: the save could not be kept in the browser's storage \(QuotaExceededError: The quota has been exceeded\.\); the game goes on with it in memory and tries again at the next save$/;
        assert.equal(game.errors.filter((e) => full.test(e)).length, 1, game.errors.join("\n"));
        assert.equal(s.copies, settled.copies, "no copy was counted as kept");

        // The storage takes writes again: the next save keeps what memory held.
        await game.read(() => { window.commitsFail = false; });
        await setTabHidden(game.page, false);
        await setTabHidden(game.page, true);
        await storageWhen(game, "a copy kept", (x) => !x.busy && x.copies > s.copies);
        assert.ok(game.lines.includes("storage: the browser's storage takes the save again"));
        const kept = await savedBytes(game);
        await game.page.reload();
        await game.waitFor("the menu after the reload", menuUp);
        assert.deepEqual(await savedBytes(game), kept, "the save read back is the one in memory before");
        assert.deepEqual(game.unexpectedErrors([full]), []);
        await game.page.close();
    });

    it("plays without saving, and says so, in a browser without IndexedDB", async () => {
        const game = await GamePage.open(browser, url + "index.html", {
            beforeLoad: (page) => page.evaluateOnNewDocument(() => {
                Object.defineProperty(window, "indexedDB", {configurable: true, value: undefined});
            }),
        });
        const menu = await game.waitFor("the menu", menuUp);
        assert.ok(game.lines.includes("warning: storage: the browser's storage cannot be used (this browser has no " +
                                      "IndexedDB); saves last until the page is closed"),
                  game.lines.filter((l) => l.includes("storage")).join("\n"));
        await game.tap(menu.cheapest); // a save, to memory only
        await game.waitFor("the choice to be taken", (s) => s.cheapest === null);
        assert.deepEqual(game.errors, []);
        await game.page.close();
    });
});
