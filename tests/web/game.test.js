// The browser build in a real browser: played by touch at a phone's size, the
// save kept across a reload, the single-file playable from a file URL, and the
// page's own settings (developer tools, memory, viewport, background).
"use strict";
const assert = require("node:assert/strict");
const path = require("path");
const {after, before, describe, it} = require("node:test");
const {launch, GamePage, menuUp, playLevel} = require("./browser");
const {start} = require("./serve");

const build = path.resolve(process.env.CASHIER_WEB_BUILD || path.join(__dirname, "../../build-web"));
// A first start finds no save yet: the game logs that, as no error, and starts a fresh record.
const firstRun = /Game Data Loading Error = save file \/data\/GameData\.qrln does not exist/;

let server, url, browser;
before(async () => {
    ({server, url} = await start(build, 0));
    browser = await launch();
});
after(async () => {
    await browser?.close();
    server?.close();
});

// The page as the browser sees it when its tab goes to the background.
function hideTab(page) {
    return page.evaluate(() => {
        Object.defineProperty(document, "hidden", {configurable: true, get: () => true});
        Object.defineProperty(document, "visibilityState", {configurable: true, get: () => "hidden"});
        document.dispatchEvent(new Event("visibilitychange"));
    });
}

describe("the game in a phone's browser", () => {
    it("plays a level by touch, goes on to the next, and starts there again after a reload", async () => {
        const game = await GamePage.open(browser, url + "index.html", {
            beforeLoad: (page) => page.evaluateOnNewDocument(() => {
                window.vibrations = [];
                navigator.vibrate = (pattern) => window.vibrations.push(pattern) > 0;
            }),
        });
        const first = await game.waitFor("the menu", menuUp);
        assert.equal(first.development, false, "the player's build is the default");
        const complete = await playLevel(game);
        // The game's haptics reach the phone's vibrator as the back end's patterns:
        // light taps for the pieces dropped on the counter, among others.
        const played = [...new Set((await game.page.evaluate(() => window.vibrations)).map((p) => JSON.stringify(p)))];
        const patterns = ["[10]", "[15]", "[20,60,40]", "[50,50,50,50,50]", "[400]"];
        assert.ok(played.includes("[10]") && played.every((p) => patterns.includes(p)), played.join(" "));
        await game.tap(complete.next);
        const second = await game.waitFor("the next level", (s) => menuUp(s) && s.level === first.level + 1);
        await game.storageSettled();

        await game.page.reload();
        const again = await game.waitFor("the menu after the reload", menuUp);
        assert.equal(again.level, second.level, "the saved level goes on");
        // The save in the browser's storage is the same binary record as on a desktop.
        const header = await game.page.evaluate(() => Array.from(Module.FS.readFile("/data/GameData.qrln").slice(0, 5)));
        assert.deepEqual(header, [0, 1, 0, 0, 0]);
        assert.ok(game.lines.some((l) => l.startsWith("Analytics: {")), "analytics lines reach the console");
        assert.deepEqual(game.errors, []);
        assert.equal(game.lines.filter((l) => firstRun.test(l)).length, 1, "only the first start lacks a save");
        await game.page.close();
    });

    it("runs the single-file playable from a file URL without a single request", async () => {
        const file = "file://" + path.join(build, "cashier-playable.html");
        const game = await GamePage.open(browser, file);
        const menu = await game.waitFor("the menu", menuUp);
        await game.tap(menu.cheapest);
        await game.waitFor("the choice to be taken", (s) => s.cheapest === null);
        assert.deepEqual(game.requests, [file]);
        assert.deepEqual(game.errors, []);
        await game.page.close();
    });

    it("takes the mouse as one finger on a high-density desktop screen", async () => {
        const desktop = {width: 1280, height: 800, deviceScaleFactor: 2, isMobile: false, hasTouch: false};
        const game = await GamePage.open(browser, url + "index.html", {viewport: desktop});
        const menu = await game.waitFor("the menu", menuUp);
        const p = await game.pagePoint(menu.cheapest);
        await game.page.mouse.click(p.x, p.y);
        await game.waitFor("the choice to be taken", (s) => s.cheapest === null);
        assert.deepEqual(game.errors, []);
        await game.page.close();
    });

    it("keeps playing when the browser's storage is denied", async () => {
        const game = await GamePage.open(browser, url + "index.html", {
            beforeLoad: (page) => page.evaluateOnNewDocument(() => {
                IDBFactory.prototype.open = () => { throw new DOMException("denied", "SecurityError"); };
            }),
        });
        const menu = await game.waitFor("the menu", menuUp);
        assert.ok(game.lines.some((l) => l.includes("storage: the browser's storage cannot be used")));
        await game.tap(menu.cheapest);
        await game.waitFor("the choice to be taken", (s) => s.cheapest === null);
        assert.deepEqual(game.errors, []);
        await game.page.close();
    });

    it("keeps playing when the browser's storage is full, and says so once", async () => {
        const game = await GamePage.open(browser, url + "index.html");
        const menu = await game.waitFor("the menu", menuUp);
        await game.storageSettled(0);
        await game.page.evaluate(() => {
            IDBObjectStore.prototype.put = () => { throw new DOMException("full", "QuotaExceededError"); };
        });
        await game.tap(menu.cheapest); // the choice saves the game
        await game.waitFor("the choice to be taken", (s) => s.cheapest === null);
        await hideTab(game.page); // and so does the pause
        await new Promise((resolve) => setTimeout(resolve, 500));
        const full = /storage: the save could not be kept in the browser's storage \(QuotaExceededError/;
        assert.equal(game.errors.filter((e) => full.test(e)).length, 1);
        assert.deepEqual(game.unexpectedErrors([full]), []);
        await game.page.close();
    });

    it("follows the page: developer tools, device memory, rotation and a hidden tab", async () => {
        const game = await GamePage.open(browser, url + "index.html?dev=1&ram=1536");
        const menu = await game.waitFor("the menu", menuUp);
        assert.equal(menu.development, true);
        assert.ok(game.lines.includes("Device Ram = 1.5"), "the ram parameter sets the device's memory");

        // Upright, the canvas fills the viewport at the pixel ratio; turned, it
        // stays an upright column the height of the screen.
        let shape = await game.canvasShape();
        assert.deepEqual([shape.cssWidth, shape.cssHeight, shape.width, shape.height], [390, 844, 1170, 2532]);
        await game.page.setViewport({width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
        await game.waitFor("the turn", () => true, 1);
        await new Promise((resolve) => setTimeout(resolve, 300));
        shape = await game.canvasShape();
        assert.deepEqual([shape.cssWidth, shape.cssHeight, shape.width, shape.height], [292, 390, 876, 1170]);
        assert.equal(shape.left, (844 - 292) / 2);

        // A hidden tab is the application pause: the game saves at once.
        const before = (await game.storage()).copies;
        await hideTab(game.page);
        await game.storageSettled(before + 1); // the pause's save reaches the browser's storage
        assert.deepEqual(game.errors, []);
        await game.page.close();
    });
});
