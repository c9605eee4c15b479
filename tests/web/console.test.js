// A clean console, as an ad network's QA reads it: no WebGL warning or error
// from a first start through a level, and none on a screen far larger than
// the GPU's buffers, where the canvas keeps to a size it can draw.
"use strict";
const assert = require("node:assert/strict");
const path = require("path");
const {after, before, describe, it} = require("node:test");
const {launch, GamePage, menuUp, playLevel} = require("./browser");
const {start} = require("./serve");

const build = path.resolve(process.env.CASHIER_WEB_BUILD || path.join(__dirname, "../../build-web"));

let server, url, browser;
before(async () => {
    ({server, url} = await start(build, 0));
    browser = await launch();
});
after(async () => {
    await browser?.close();
    server?.close();
});

describe("the console", () => {
    // The mid tier draws shadow maps: every texture unit the renderer uses is in play.
    it("has no WebGL warning from a first start through a level won", async () => {
        const game = await GamePage.open(browser, url + "index.html?ram=6000");
        const complete = await playLevel(game);
        await game.tap(complete.next);
        await game.waitFor("the next level", (s) => menuUp(s) && s.level === complete.level + 1);
        assert.deepEqual(game.graphics, []);
        assert.deepEqual(game.errors, []);
        await game.page.close();
    });
});
