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

    // 2000 x 3000 CSS pixels at three device pixels each would be a canvas of
    // 6000 x 9000: the canvas keeps within 4096 a side at the same shape, and
    // taps still land where the player sees the product.
    it("keeps the canvas within what the GPU draws on a huge screen, and plays there", async () => {
        const huge = {width: 2000, height: 3000, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
        const game = await GamePage.open(browser, url + "index.html", {viewport: huge});
        const menu = await game.waitFor("the menu", menuUp);
        const shape = await game.canvasShape();
        assert.deepEqual([shape.cssWidth, shape.cssHeight], [2000, 3000]);
        assert.ok(shape.height <= 4096 && shape.height >= 4000, `the canvas is ${shape.width} x ${shape.height}`);
        assert.ok(Math.abs(shape.width / shape.height - 2000 / 3000) < 0.002, `the canvas is ${shape.width} x ${shape.height}`);
        await game.tap(menu.cheapest);
        await game.waitFor("the choice to be taken", (s) => s.cheapest === null);
        assert.deepEqual(game.graphics, []);
        assert.deepEqual(game.errors, []);
        await game.page.close();
    });
});
