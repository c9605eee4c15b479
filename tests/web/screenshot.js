// A picture of the browser build in chromium at a phone's size, while the
// player pays: node tests/web/screenshot.js <build-web dir> <out.png>
"use strict";
const path = require("path");
const {launch, GamePage} = require("./browser");
const {start} = require("./serve");

const [build, out] = process.argv.slice(2);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

(async () => {
    const {server, url} = await start(path.resolve(build), 0);
    const browser = await launch();
    try {
        const viewport = {width: 390, height: 844, deviceScaleFactor: 1.5, isMobile: true, hasTouch: true};
        const game = await GamePage.open(browser, url + "index.html?seed=7", {viewport});
        const menu = await game.waitFor("the menu", (s) => s.scene === 1 && Array.isArray(s.cheapest));
        await game.tap(menu.cheapest);
        await game.waitFor("the choice", (s) => s.cheapest === null);
        await sleep(2500); // the product reaches the counter
        const shape = await game.canvasShape();
        const hold = await game.pagePoint([shape.width / 2, shape.height * 0.42]);
        await game.page.touchscreen.touchStart(hold.x, hold.y);
        await sleep(3000);
        await game.page.screenshot({path: out});
        await game.page.touchscreen.touchEnd();
    } finally {
        await browser.close();
        server.close();
    }
})().catch((error) => {
    console.error("error: " + error.message);
    process.exit(1);
});
