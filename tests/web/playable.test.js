// The playable ad as an ad network runs it: one file, from its end card to the
// store, through the host's MRAID where there is one and a new window where not;
// the store and the end point from the content or the page's address.
"use strict";
const assert = require("node:assert/strict");
const path = require("path");
const {after, before, describe, it} = require("node:test");
const {launch, GamePage, menuUp, playLevel} = require("./browser");
const {installHost, opened} = require("./mraid-host");
const {decodePng} = require("./png");

const build = path.resolve(process.env.CASHIER_WEB_BUILD || path.join(__dirname, "../../build-web"));
const file = "file://" + path.join(build, "cashier-playable.html");
const content = require("../../assets/Resources/Content/PlayableAd.json");
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let browser;
before(async () => {
    browser = await launch();
});
after(async () => {
    await browser?.close();
});

const endCard = (page) => page.evaluate(() => {
    const card = document.getElementById("end-card");
    return card && !card.hidden ? {title: document.getElementById("end-title").textContent,
                                   after: Module.endCardShownAfter} : null;
});

async function waitForEndCard(page, seconds) {
    for (let i = 0; i < seconds * 10; ++i) {
        const card = await endCard(page);
        if (card) return card;
        await sleep(100);
    }
    throw new Error("no end card in " + seconds + " s");
}

// Turns the phone to `viewport` and reads the page's picture: the mean
// brightness of the canvas's column, and of the bare page beside it (null
// where the canvas is the whole width).
async function brightness(game, {width, height}) {
    await game.page.setViewport({width, height, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
    await sleep(600);
    const shape = await game.canvasShape();
    const {width: w, height: h, rgba} = decodePng(await game.page.screenshot());
    const mean = (x0, x1) => {
        let sum = 0, count = 0;
        for (let y = 0; y < h; y += 4)
            for (let x = Math.max(0, Math.round(x0)); x < Math.min(w, Math.round(x1)); x += 4) {
                const i = (y * w + x) * 4;
                sum += (rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3;
                ++count;
            }
        return count ? sum / count : null;
    };
    const left = shape.left, right = shape.left + shape.cssWidth;
    return {column: mean(left + 8, right - 8), sides: left > 16 ? mean(0, left - 8) : null};
}

async function tapButton(game, id) {
    const box = await game.page.evaluate((id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return {x: r.left + r.width / 2, y: r.top + r.height / 2};
    }, id);
    await game.page.touchscreen.tap(box.x, box.y);
}

describe("the playable ad", () => {
    it("starts once the host is ready, ends after its levels with a card whose button opens the store through MRAID", async () => {
        const store = "https://store.example.com/campaign?id=7";
        const game = await GamePage.open(browser, `${file}?endLevels=1&store=${encodeURIComponent(store)}`, {
            beforeLoad: (page) => installHost(page, {ready: false}),
        });
        await sleep(1000);
        assert.equal((await game.state()).started, false, "the game waits for the host");
        await game.read(() => host.ready());
        const complete = await playLevel(game);
        const card = await waitForEndCard(game.page, 10);
        assert.equal(card.title, content.Title);
        assert.ok(card.after > 0, "the card says when it came");
        await tapButton(game, "end-play");
        await sleep(200);
        assert.deepEqual(await opened(game), [store]);

        // The replay plays on: the card goes, the level's Next button works.
        await tapButton(game, "end-replay");
        assert.equal(await endCard(game.page), null);
        await game.tap(complete.next);
        await game.waitFor("the next level", (s) => menuUp(s) && s.level === complete.level + 1);
        assert.deepEqual(game.requests, [game.page.url()]);
        assert.deepEqual(game.errors, []);
        await game.page.close();
    });

    it("ends after its seconds without MRAID, opens the content's store in a new window, and keeps the content's values for bad ones", async () => {
        const game = await GamePage.open(browser, `${file}?endSeconds=3.5&endLevels=many&store=http://store.example.com/a`, {
            beforeLoad: (page) => page.evaluateOnNewDocument(() => {
                window.opened = [];
                window.open = (...args) => window.opened.push(args) && null;
            }),
        });
        const card = await waitForEndCard(game.page, 20);
        assert.ok(card.after >= 3.5 && card.after < 4.2, `shown after ${card.after} s of play`);
        assert.equal((await game.state()).won, false, "time, not a level, ended it");
        await tapButton(game, "end-play");
        await sleep(200);
        assert.deepEqual(await game.page.evaluate(() => window.opened), [[content.StoreUrl, "_blank"]]);
        for (const name of ["store", "endLevels"])
            assert.ok(game.lines.some((l) => l.startsWith(`warning: playable: the page's ${name}`)),
                      `a warning for the bad ${name}`);
        assert.ok(game.lines.some((l) => /the page's store: .*'http:\/\/store\.example\.com\/a' is no https address/.test(l)));
        assert.deepEqual(game.errors, []);
        await game.page.close();
    });

    it("draws its held picture behind the card again at every size as the phone turns", async () => {
        // A megabyte of bad store address is refused, and named by its start only.
        const huge = "https://" + "x".repeat(1 << 20);
        const game = await GamePage.open(browser, `${file}?endSeconds=2&store=${huge}`);
        await waitForEndCard(game.page, 20);
        const warning = game.lines.filter((l) => l.startsWith("warning: playable: the page's store"));
        assert.equal(warning.length, 1);
        assert.ok(warning[0].length < 300, `a warning of ${warning[0].length} characters`);

        const upright = await brightness(game, {width: 390, height: 844});
        for (const turned of [{width: 844, height: 390}, {width: 600, height: 900}, {width: 390, height: 844}]) {
            const seen = await brightness(game, turned);
            // Behind the card's veil the game's picture is far brighter than
            // the bare page beside it, and as bright as it was upright.
            assert.ok(seen.column > upright.column * 0.8, `the picture at ${turned.width} x ${turned.height}: ` +
                      `${seen.column.toFixed(0)} against ${upright.column.toFixed(0)} upright`);
            if (seen.sides !== null) assert.ok(seen.column > seen.sides + 20, JSON.stringify(seen));
        }
        assert.equal((await game.state()).frames > 0, true);
        assert.deepEqual(game.errors, []);
        await game.page.close();
    });

    // The pages that say why the game cannot start still lead to the store: in
    // a new window without a host, through the host's MRAID once it is ready.
    const faults = [
        {name: "no WebGL 2", message: /no WebGL 2/, ready: true, fault: () => {
            const getContext = HTMLCanvasElement.prototype.getContext;
            HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
                return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
            };
        }, expected: [/OpenGL ES 3\.0 context/]},
        {name: "no WebAssembly", message: /no WebAssembly/, ready: false, fault: () => { delete window.WebAssembly; },
         expected: [/WebAssembly is not defined/]},
    ];
    for (const f of faults)
        it(`shows a way to the store on its page for ${f.name}`, async () => {
            const game = await GamePage.open(browser, file, {
                beforeLoad: async (page) => {
                    if (!f.ready) await installHost(page, {ready: false});
                    await page.evaluateOnNewDocument(f.fault);
                    await page.evaluateOnNewDocument(() => {
                        window.opened = [];
                        window.open = (...args) => window.opened.push(args) && null;
                    });
                },
            });
            for (let i = 0; i < 100 && !(await game.page.$("#problem-play")); ++i) await sleep(100);
            assert.match(await game.page.evaluate(() => document.getElementById("status").textContent), f.message);
            await tapButton(game, "problem-play");
            if (!f.ready) await tapButton(game, "problem-play"); // while the host gets ready
            await sleep(300);
            if (f.ready) {
                assert.deepEqual(await game.page.evaluate(() => window.opened), [[content.StoreUrl, "_blank"]]);
            } else {
                assert.deepEqual(await opened(game), [], "the store waits for the host");
                await game.read(() => host.ready());
                await sleep(100);
                assert.deepEqual(await opened(game), [content.StoreUrl], "two taps, one store page");
            }
            assert.deepEqual(game.unexpectedErrors(f.expected), []);
            await game.page.close();
        });
});
