// The playable ad as an ad network runs it: one file, from its end card to the
// store, through the host's MRAID where there is one and a new window where not;
// the store and the end point from the content or the page's address.
"use strict";
const assert = require("node:assert/strict");
const path = require("path");
const {after, before, describe, it} = require("node:test");
const {launch, GamePage, menuUp, playLevel} = require("./browser");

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

async function tapButton(game, id) {
    const box = await game.page.evaluate((id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return {x: r.left + r.width / 2, y: r.top + r.height / 2};
    }, id);
    await game.page.touchscreen.tap(box.x, box.y);
}

describe("the playable ad", () => {
    it("ends after its levels with a card whose button opens the store through MRAID once it is ready", async () => {
        const store = "https://store.example.com/campaign?id=7";
        const game = await GamePage.open(browser, `${file}?endLevels=1&store=${encodeURIComponent(store)}`, {
            beforeLoad: (page) => page.evaluateOnNewDocument(() => {
                // The host's MRAID, which becomes ready a moment after the page loads.
                const listeners = [];
                let state = "loading";
                window.mraid = {
                    opened: [],
                    getState: () => state,
                    addEventListener: (name, f) => name === "ready" && listeners.push(f),
                    removeEventListener: () => {},
                    open: (url) => window.mraid.opened.push(url),
                };
                window.mraidReady = () => {
                    state = "default";
                    listeners.forEach((f) => f());
                };
            }),
        });
        const complete = await playLevel(game);
        const card = await waitForEndCard(game.page, 10);
        assert.equal(card.title, content.Title);
        assert.ok(card.after > 0, "the card says when it came");

        // "Play now" before the host is ready waits for it, and opens the store once.
        await tapButton(game, "end-play");
        await tapButton(game, "end-play");
        await sleep(300);
        assert.deepEqual(await game.page.evaluate(() => window.mraid.opened), []);
        await game.page.evaluate(() => window.mraidReady());
        await sleep(100);
        assert.deepEqual(await game.page.evaluate(() => window.mraid.opened), [store]);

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
        const game = await GamePage.open(browser, `${file}?endSeconds=4&endLevels=many&store=javascript:alert(1)`, {
            beforeLoad: (page) => page.evaluateOnNewDocument(() => {
                window.opened = [];
                window.open = (...args) => window.opened.push(args) && null;
            }),
        });
        await game.waitFor("the menu", menuUp);
        const card = await waitForEndCard(game.page, 15);
        assert.ok(card.after >= 4 && card.after < 5, `shown after ${card.after} s of play`);
        assert.equal((await game.state()).won, false, "time, not a level, ended it");
        await tapButton(game, "end-play");
        await sleep(200);
        assert.deepEqual(await game.page.evaluate(() => window.opened), [[content.StoreUrl, "_blank"]]);
        for (const name of ["store", "endLevels"])
            assert.ok(game.lines.some((l) => l.startsWith(`warning: playable: the page's ${name}`)),
                      `a warning for the bad ${name}`);
        assert.deepEqual(game.errors, []);
        await game.page.close();
    });
});
