// What the player sees when something under the game fails: a browser without
// WebGL 2 or without DecompressionStream, a crash, storage that never answers,
// and a WebGL context taken away and given back.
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

// The page's message over the canvas, when one shows.
const status = (page) => page.evaluate(() => {
    const s = document.getElementById("status");
    return s && !s.hidden ? s.textContent : null;
});

async function waitForStatus(page, pattern) {
    for (let i = 0; i < 150; ++i) {
        const text = await status(page);
        if (text && pattern.test(text)) return text;
        await sleep(100);
    }
    throw new Error("no message matching " + pattern + "; last: " + (await status(page)));
}

// The page as a small picture, from the browser's own screenshot: RGB rows.
async function picture(page) {
    const png = await page.screenshot({encoding: "base64"});
    return page.evaluate(async (png) => {
        const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
        const image = await createImageBitmap(new Blob([bytes], {type: "image/png"}));
        const canvas = new OffscreenCanvas(39, 84);
        const context = canvas.getContext("2d");
        context.drawImage(image, 0, 0, 39, 84);
        return Array.from(context.getImageData(0, 0, 39, 84).data).filter((_, i) => i % 4 !== 3);
    }, png);
}
const difference = (a, b) => a.reduce((sum, v, i) => sum + Math.abs(v - b[i]), 0) / a.length;

async function playsOn(game) {
    const menu = await game.waitFor("the menu", menuUp);
    await game.tap(menu.cheapest);
    await game.waitFor("the choice to be taken", (s) => s.cheapest === null);
}

describe("faults under the game", () => {
    it("says so on the page when the browser has no WebGL 2", async () => {
        const game = await GamePage.open(browser, url + "index.html", {
            beforeLoad: (page) => page.evaluateOnNewDocument(() => {
                const getContext = HTMLCanvasElement.prototype.getContext;
                HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
                    return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
                };
            }),
        });
        await waitForStatus(game.page, /no WebGL 2/);
        assert.deepEqual(game.unexpectedErrors([/OpenGL ES 3\.0 context/]), []);
        await game.page.close();
    });

    it("shows a crash as a message over the game", async () => {
        const game = await GamePage.open(browser, url + "index.html");
        await game.waitFor("the menu", menuUp);
        await game.page.evaluate(() => {
            try {
                abort("a test crash");
            } catch {
            }
        });
        assert.match(await waitForStatus(game.page, /stopped/), /The game stopped \(.*a test crash.*\)\. Reloading/);
        assert.deepEqual(game.unexpectedErrors([/a test crash/]), []);
        await game.page.close();
    });

    it("starts without saving when the browser's storage never answers", async () => {
        const game = await GamePage.open(browser, url + "index.html", {
            beforeLoad: (page) => page.evaluateOnNewDocument(() => {
                IDBFactory.prototype.open = () => ({}); // a request whose events never come
            }),
        });
        await playsOn(game);
        assert.ok(game.lines.some((l) => /storage: the browser's storage cannot be used \(no answer within 3 s\); saves last until the page is closed/.test(l)),
                  game.lines.filter((l) => l.includes("storage")).join("\n"));
        assert.deepEqual(game.errors, []);
        await game.page.close();
    });

    it("draws again after the WebGL context is lost and restored, and plays on", async () => {
        const game = await GamePage.open(browser, url + "index.html");
        await game.waitFor("the menu", menuUp);
        await sleep(1000);
        const first = await picture(game.page);
        await sleep(500);
        const still = difference(first, await picture(game.page)); // what the menu's own motion changes
        await game.page.evaluate(() => {
            window.loseContext = Module.canvas.getContext("webgl2").getExtension("WEBGL_lose_context");
            window.loseContext.loseContext();
        });
        await sleep(1000);
        const level = (await game.state()).level;
        await game.page.evaluate(() => window.loseContext.restoreContext());
        for (let i = 0; i < 50 && !game.lines.some((l) => l.includes("WebGL context is back")); ++i) await sleep(100);
        await sleep(1000);
        const restored = difference(first, await picture(game.page));
        assert.ok(restored <= still + 3, `the picture comes back (differs by ${restored.toFixed(1)}, ` +
                                         `the menu by itself by ${still.toFixed(1)})`);
        assert.equal((await game.state()).level, level);
        await playsOn(game);
        assert.deepEqual(game.errors, []);
        await game.page.close();
    });

    it("unpacks the playable without DecompressionStream", async () => {
        const file = "file://" + path.join(build, "cashier-playable.html");
        const game = await GamePage.open(browser, file, {
            beforeLoad: (page) => page.evaluateOnNewDocument(() => {
                delete window.DecompressionStream;
            }),
        });
        await playsOn(game);
        assert.deepEqual(game.requests, [file]);
        assert.deepEqual(game.errors, []);
        await game.page.close();
    });
});
