// The playable in an ad host's frame, as ad networks test it with MRAID 2 and
// MRAID 3 hosts: it starts once the host is ready, and while the host says
// the ad cannot be seen the game stands still, silent, and counts no time
// towards its end card.
"use strict";
const assert = require("node:assert/strict");
const path = require("path");
const {after, before, describe, it} = require("node:test");
const {launch, GamePage, menuUp} = require("./browser");
const {installHost, hostRecord} = require("./mraid-host");

const build = path.resolve(process.env.CASHIER_WEB_BUILD || path.join(__dirname, "../../build-web"));
const file = "file://" + path.join(build, "cashier-playable.html");
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let browser;
before(async () => {
    browser = await launch();
});
after(async () => {
    await browser?.close();
});

const endCardAfter = (game) => game.read(() => {
    const card = document.getElementById("end-card");
    return card && !card.hidden ? Module.endCardShownAfter : null;
});

async function waitForEndCard(game, seconds) {
    for (let i = 0; i < seconds * 10; ++i) {
        const after = await endCardAfter(game);
        if (after !== null) return after;
        await sleep(100);
    }
    throw new Error("no end card in " + seconds + " s");
}

// Over `ms`, the frames the game stepped and the end card: none of either.
async function standsStill(game, ms, what) {
    const before = (await game.state()).frames;
    await sleep(ms);
    assert.equal((await game.state()).frames, before, `no frame is stepped ${what}`);
    assert.equal(await endCardAfter(game), null, `no end card ${what}`);
}

// The loudest sample the game's mixer has given the page's audio since the last call.
function listen(game) {
    return game.read(() => {
        const node = Module.SDL2.audio.scriptProcessorNode;
        const play = node.onaudioprocess;
        window.heard = 0;
        node.onaudioprocess = (event) => {
            play(event);
            for (let c = 0; c < event.outputBuffer.numberOfChannels; ++c)
                for (const v of event.outputBuffer.getChannelData(c)) window.heard = Math.max(window.heard, Math.abs(v));
        };
    });
}
const heardSince = (game) => game.read(() => {
    const loudest = window.heard;
    window.heard = 0;
    return loudest;
});

async function waitUntilHeard(game, what) {
    for (let i = 0; i < 100; ++i) {
        if ((await heardSince(game)) > 0.001) return;
        await sleep(100);
    }
    throw new Error("nothing heard " + what);
}

const listened = (record) => record.filter((c) => c[0] === "addEventListener").map((c) => c[1]);

describe("the playable in an ad host", () => {
    it("starts once an MRAID 2 host is ready, and stands still and counts no time while it is not viewable", async () => {
        const game = await GamePage.open(browser, file + "?endSeconds=3", {
            beforeLoad: (page) => installHost(page, {version: "2.0", ready: false, viewable: false}),
        });
        await sleep(1500);
        assert.equal((await game.state()).started, false, "nothing runs before the host is ready");
        await game.read(() => host.ready());
        await game.waitFor("the game to start", (s) => s.started);
        await standsStill(game, 4000, "while the ad has never been seen");

        await game.read(() => host.viewable(true));
        const after = await waitForEndCard(game, 20);
        assert.ok(after >= 3 && after < 3.5, `the card after ${after} s of play that could be seen`);
        const record = await hostRecord(game);
        assert.ok(record.some((c) => c[0] === "isViewable"), "the host is asked whether the ad is viewable");
        assert.deepEqual(listened(record).sort(), ["ready", "stateChange", "viewableChange"]);
        assert.deepEqual(game.errors, []);
        await game.page.close();
    });

    it("holds the payment's drops, drawing and sound while an MRAID 2 host says the ad is out of view", async () => {
        const game = await GamePage.open(browser, file, {
            beforeLoad: (page) => installHost(page, {version: "2.0", ready: true, viewable: true}),
        });
        const menu = await game.waitFor("the menu", menuUp);
        await listen(game);
        await game.tap(menu.cheapest); // the first tap starts the sound
        await game.waitFor("the choice to be taken", (s) => s.cheapest === null);
        const shape = await game.canvasShape();
        const hold = await game.pagePoint([shape.width / 2, shape.height * 0.42]);
        await game.page.touchscreen.touchStart(hold.x, hold.y);
        await waitUntilHeard(game, "while paying");

        await game.read(() => host.viewable(false));
        await sleep(300); // what the mixer had already given out plays
        await heardSince(game);
        await standsStill(game, 1500, "out of view");
        assert.equal(await heardSince(game), 0, "silence out of view");

        await game.read(() => host.viewable(true));
        const frames = (await game.state()).frames;
        await game.waitFor("frames again", (s) => s.frames > frames + 10);
        await waitUntilHeard(game, "back in view");
        await game.page.touchscreen.touchEnd();
        assert.ok(game.lines.includes("playable: the ad is out of view; the game is held"));
        assert.deepEqual(game.errors, []);
        await game.page.close();
    });

    it("follows an MRAID 3 host's exposure over its older viewable word, and a closed ad", async () => {
        const game = await GamePage.open(browser, file + "?endSeconds=2.5", {
            beforeLoad: (page) => installHost(page, {version: "3.0", ready: true, viewable: true}),
        });
        await game.waitFor("the game to start", (s) => s.started);
        await game.read(() => host.exposure(0));
        await standsStill(game, 3000, "with none of the ad on the screen");
        await game.read(() => host.viewable(true)); // the older word, after the exposure, is not the host's last say
        await standsStill(game, 1000, "when only the older word says viewable");

        await game.read(() => host.exposure(37.5));
        const after = await waitForEndCard(game, 20);
        assert.ok(after >= 2.5 && after < 3, `the card after ${after} s of play that could be seen`);
        assert.ok(listened(await hostRecord(game)).includes("exposureChange"));

        await game.read(() => host.exposure(100));
        await game.read(() => host.close());
        await game.read(() => document.getElementById("end-replay").click());
        await standsStill(game, 1000, "once the host has closed the ad");
        assert.deepEqual(game.errors, []);
        await game.page.close();
    });
});
