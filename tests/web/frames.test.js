// The browser's paying frames against the desktop build's at the same seed,
// size and quality tier: no stray thin triangles (dark or green tails, lines
// across the counter) in the counter's band below the cashier's hands, where
// the desktop frame shows only wood, money and the product.
"use strict";
const assert = require("node:assert/strict");
const {execFileSync} = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const {after, before, describe, it} = require("node:test");
const {launch, GamePage, menuUp} = require("./browser");
const {decodePng} = require("./png");
const {start} = require("./serve");

const root = path.join(__dirname, "../..");
const build = path.resolve(process.env.CASHIER_WEB_BUILD || path.join(root, "build-web"));
const native = path.resolve(process.env.CASHIER_NATIVE || path.join(root, "build/cashier"));
const seed = 7;
const viewport = {width: 390, height: 844, deviceScaleFactor: 1.5, isMobile: true, hasTouch: true};
const size = [585, 1266];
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

// Pixels no part of that band has: near black but not the blue of the
// player's sleeve in shade, or green over red and blue (the product's leaf is
// the desktop's count too).
function strayPixels({width, height, rgba}) {
    let count = 0;
    for (let y = Math.floor(height * 0.66); y < Math.floor(height * 0.84); ++y)
        for (let x = 0; x < width; ++x) {
            const i = (y * width + x) * 4;
            const [r, g, b] = [rgba[i], rgba[i + 1], rgba[i + 2]];
            if ((Math.max(r, g, b) < 40 && b <= r + 10) || (g > r + 30 && g > b + 30)) ++count;
        }
    return count;
}

function nativePaying(ram) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "cashier-frames-"));
    try {
        execFileSync(native, ["--data-dir", dir, "--seed", String(seed), "--device-ram-mb", String(ram),
                              "screenshot", "--size", size.join("x"), "--autoplay", "--at", "paying",
                              "--out", path.join(dir, "paying.png")], {stdio: "ignore"});
        return decodePng(fs.readFileSync(path.join(dir, "paying.png")));
    } finally {
        fs.rmSync(dir, {recursive: true, force: true});
    }
}

async function browserPaying(ram, frames) {
    const game = await GamePage.open(browser, `${url}index.html?seed=${seed}&ram=${ram}`, {viewport});
    const menu = await game.waitFor("the menu", menuUp);
    await game.tap(menu.cheapest);
    await game.waitFor("the choice to be taken", (s) => s.cheapest === null);
    await sleep(2500); // the product reaches the counter
    const shape = await game.canvasShape();
    const hold = await game.pagePoint([shape.width / 2, shape.height * 0.42]);
    await game.page.touchscreen.touchStart(hold.x, hold.y);
    const shots = [];
    for (let i = 0; i < frames; ++i) {
        await sleep(400);
        shots.push(decodePng(await game.page.screenshot()));
    }
    await game.page.touchscreen.touchEnd();
    assert.deepEqual(game.errors, []);
    await game.page.close();
    return shots;
}

describe("paying frames in the browser", () => {
    // The tiers without shadows, whose dark patches would move with the hands.
    for (const ram of [3000, 8000])
        it(`show no stray triangles that the desktop's frame lacks (${ram} MB)`, async () => {
            const reference = nativePaying(ram);
            assert.deepEqual([reference.width, reference.height], size);
            // The browser's frames come at other moments than the desktop's: money
            // resting (with its contact shadow) or still falling, the hand up or down,
            // move the band's dark pixels by a fifth or so either way. A stray tail
            // from every coin is far more than that.
            const allowed = 1.25 * strayPixels(reference) + 0.0005 * size[0] * size[1];
            const found = (await browserPaying(ram, 8)).map(strayPixels);
            assert.ok(found.every((n) => n <= allowed),
                      `stray pixels per frame ${found.join(", ")}; the desktop frame has ${strayPixels(reference)}`);
        });
});
