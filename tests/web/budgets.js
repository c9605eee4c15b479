// The browser build's budgets, measured here and printed (never asserted):
//   the single-file playable's size          limit 5 MB, goal 2 MB
//   navigation to the first menu frame        limit 1.5 s (headless chromium)
//   the heaviest level's game step, wasm vs native, in this one run: within 2x
//   the playable's end card: seconds of play before it shows, by the content's end point
// Usage: node tests/web/budgets.js <build-web dir> <native cashier program>
"use strict";
const {execFileSync} = require("child_process");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const {launch, phone, GamePage, playLevel} = require("./browser");
const {start} = require("./serve");

const [build, native] = process.argv.slice(2);
if (!build || !native) {
    console.error("usage: node tests/web/budgets.js <build-web dir> <native cashier program>");
    process.exit(2);
}
const MB = 1024 * 1024;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Milliseconds from navigation to the first frame drawn and to the first menu frame.
async function firstFrames(browser, url) {
    const game = await GamePage.open(browser, url, {viewport: phone});
    const until = Date.now() + 30000;
    let ms;
    while (Date.now() < until && ms === undefined) {
        ms = await game.page.evaluate(() => typeof Module !== "undefined" && Module.firstMenuFrameMs !== undefined
                                                ? {frame: Module.firstFrameMs, menu: Module.firstMenuFrameMs}
                                                : undefined);
        if (ms === undefined) await new Promise((resolve) => setTimeout(resolve, 50));
    }
    await game.page.close();
    if (ms === undefined) throw new Error("no menu frame within 30 s at " + url);
    return ms;
}

async function wasmStepTiming(browser, url) {
    const game = await GamePage.open(browser, url + "?measure=step");
    const until = Date.now() + 120000;
    while (Date.now() < until) {
        const line = game.lines.find((l) => l.startsWith("Step timing: "));
        if (line) {
            await game.page.close();
            return JSON.parse(line.slice("Step timing: ".length));
        }
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
    throw new Error("the browser build's step timing never came");
}

// Plays the playable as a player does, level after level, until its end card
// shows; the seconds of play it counted, and the levels it took.
async function endCardReach(browser, file) {
    const game = await GamePage.open(browser, file, {viewport: phone});
    const shown = () => game.read(() => Module.endCardShownAfter);
    let levels = 0;
    while ((await shown()) === undefined && levels < 10) {
        const complete = await playLevel(game);
        ++levels;
        for (let i = 0; i < 30 && (await shown()) === undefined; ++i) await new Promise((r) => setTimeout(r, 100));
        if ((await shown()) === undefined) await game.tap(complete.next);
    }
    const seconds = await shown();
    await game.page.close();
    if (seconds === undefined) throw new Error("the playable's end card never showed");
    return {seconds, levels};
}

(async () => {
    const playable = fs.readFileSync(path.join(build, "cashier-playable.html"));
    const {server, url} = await start(build, 0);
    const browser = await launch();
    try {
        // Fresh pages, one after another; the browser's compiled-code cache is
        // what a returning player has too, so the first run counts as well.
        const loads = [];
        for (let i = 0; i < 5; ++i) loads.push(await firstFrames(browser, url + "index.html"));
        const playableLoad = await firstFrames(browser, "file://" + path.resolve(build, "cashier-playable.html"));
        const menu = median(loads.map((l) => l.menu));
        const frame = median(loads.map((l) => l.frame));
        const reach = await endCardReach(browser, "file://" + path.resolve(build, "cashier-playable.html"));
        const wasm = await wasmStepTiming(browser, url + "index.html");
        const nativeRun = JSON.parse(execFileSync(native, ["step-timing"], {encoding: "utf8"}).trim());
        const ratio = wasm.mean_step_ms / nativeRun.mean_step_ms;
        const verdict = (ok) => (ok ? "within budget" : "OVER BUDGET");
        const size = playable.length;
        console.log("Budgets of the browser build:");
        console.log(`  single-file playable   ${(size / MB).toFixed(2)} MB (${(zlib.gzipSync(playable).length / MB).toFixed(2)} MB gzipped)` +
                    `  limit 5 MB: ${verdict(size <= 5 * MB)}; goal 2 MB: ${size <= 2 * MB ? "met" : "not met"}`);
        // The start-up scene waits two seconds of game time for the platform
        // SDKs before it opens the game scene: the menu cannot come sooner.
        console.log(`  first menu frame       ${menu.toFixed(0)} ms median of ${loads.length} loads` +
                    ` (${loads.map((l) => l.menu.toFixed(0)).join(", ")}); playable from a file ${playableLoad.menu.toFixed(0)} ms` +
                    `  limit 1500 ms: ${verdict(menu <= 1500)}`);
        console.log(`    of which loading     ${frame.toFixed(0)} ms to the first frame drawn (the start-up scene),` +
                    ` then ${(menu - frame).toFixed(0)} ms of the start-up scene's 2 s wait` +
                    `; without that wait: ${verdict(menu - 2000 <= 1500)}`);
        console.log(`  end card               after ${reach.seconds.toFixed(1)} s of play (${reach.levels} levels won, as the content says)`);
        console.log(`  heaviest level step    wasm ${wasm.mean_step_ms.toFixed(3)} ms, native ${nativeRun.mean_step_ms.toFixed(3)} ms` +
                    ` mean over ${wasm.frames} and ${nativeRun.frames} frames: ${ratio.toFixed(2)}x  limit 2x: ${verdict(ratio <= 2)}`);
    } finally {
        await browser.close();
        server.close();
    }
})().catch((error) => {
    console.error("error: " + error.message);
    process.exit(1);
});
