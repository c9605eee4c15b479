// Starting Debian's chromium headless with WebGL 2 on SwiftShader, and a page
// of the game that a test plays by touch and reads back.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const chromium = process.env.CHROMIUM || "/usr/bin/chromium";

async function launch() {
    // A phone's audio policy: no sound until a gesture that carries the
    // page's activation, and the sound really played (not muted).
    const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                  "--autoplay-policy=document-user-activation-required"];
    // Chromium's sandbox refuses to run as root; anyone else keeps it.
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "cashier-chromium-"));
    const browser = await puppeteer.launch({executablePath: chromium, headless: true, args,
                                            ignoreDefaultArgs: ["--mute-audio"], userDataDir: profile});
    // Chromium may still be writing its profile as it exits; what it leaves in /tmp is harmless.
    browser.once("disconnected", () => {
        try {
            fs.rmSync(profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 100});
        } catch {
        }
    });
    return browser;
}

// A phone held upright: 390 x 844 CSS pixels at three device pixels each.
const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

// What the browser says about the page's WebGL calls (its warnings come as
// "[.WebGL-0x...]GL_INVALID_OPERATION: ..." lines, then "WebGL: too many
// errors"), and the game's own word for a frame it cannot draw into.
const graphicsFault = /^\[\.WebGL-|^WebGL: |GL_INVALID_|GL ERROR|framebuffer is incomplete/;

// The console and the page's errors. Every error fails a test unless the
// test expects it by its text.
class GamePage {
    constructor(page) {
        this.page = page;
        this.lines = [];
        this.errors = [];
        this.graphics = []; // every line about a faulty WebGL call, of any level
        this.requests = [];
        page.on("console", (message) => {
            this.lines.push(message.text());
            // A WebGL warning is an error to the tests: the draw it names was dropped.
            if (message.type() === "error" || graphicsFault.test(message.text())) this.errors.push(message.text());
            if (graphicsFault.test(message.text())) this.graphics.push(message.text());
        });
        page.on("pageerror", (error) => this.errors.push("page error: " + error.message));
        page.on("request", (request) => this.requests.push(request.url()));
        page.on("requestfailed", (request) => this.errors.push("request failed: " + request.url()));
    }

    static async open(browser, url, {viewport = phone, beforeLoad} = {}) {
        const page = await browser.newPage();
        await page.setViewport(viewport);
        const game = new GamePage(page);
        if (beforeLoad) await beforeLoad(page);
        await page.goto(url);
        return game;
    }

    // Runs `fn(...args)` in the page as the page's own code would. Puppeteer's
    // evaluate counts as a user gesture, which would give the page the
    // activation that only the player's own tap may give.
    async read(fn, ...args) {
        this.session ??= await this.page.createCDPSession();
        const {result, exceptionDetails} = await this.session.send("Runtime.evaluate", {
            expression: `(${fn})(...${JSON.stringify(args)})`,
            returnByValue: true, awaitPromise: true, userGesture: false,
        });
        if (exceptionDetails) throw new Error(exceptionDetails.exception?.description || exceptionDetails.text);
        return result.value;
    }

    // The errors not matched by any of the expected patterns.
    unexpectedErrors(expected = []) {
        return this.errors.filter((text) => !expected.some((pattern) => pattern.test(text)));
    }

    async state() {
        return this.read(() =>
            typeof Module !== "undefined" && Module.calledRun && Module._game_state_json
                ? JSON.parse(Module.ccall("game_state_json", "string", [], []))
                : {started: false});
    }

    // Polls the game's state until `predicate` holds; fails after `seconds`.
    async waitFor(what, predicate, seconds = 30) {
        const until = Date.now() + seconds * 1000;
        let state;
        while (Date.now() < until) {
            state = await this.state();
            if (predicate(state)) return state;
            await new Promise((resolve) => setTimeout(resolve, 100));
        }
        throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(state)}; ` +
                        `errors ${JSON.stringify(this.errors)}`);
    }

    // A canvas pixel (origin bottom-left) as a CSS point of the page.
    async pagePoint([x, y]) {
        return this.read((x, y) => {
            const canvas = document.getElementById("canvas");
            const box = canvas.getBoundingClientRect();
            return {x: box.left + (x * box.width) / canvas.width,
                    y: box.top + ((canvas.height - y) * box.height) / canvas.height};
        }, x, y);
    }

    async canvasShape() {
        return this.read(() => {
            const canvas = document.getElementById("canvas");
            const box = canvas.getBoundingClientRect();
            return {width: canvas.width, height: canvas.height, cssWidth: box.width,
                    cssHeight: box.height, left: box.left};
        });
    }

    async tap(canvasPoint) {
        const p = await this.pagePoint(canvasPoint);
        await this.page.touchscreen.tap(p.x, p.y);
    }

    async storage() {
        return this.read(() => Module.engineStorage);
    }

    // Until every change made so far has been copied to IndexedDB, and at
    // least `copies` copies have been made since the page loaded.
    async storageSettled(copies = 1) {
        for (let i = 0; i < 100; ++i) {
            const s = await this.storage();
            if (s && !s.busy && s.copies >= copies) return s;
            await new Promise((resolve) => setTimeout(resolve, 100));
        }
        throw new Error("the storage copy never settled");
    }
}

const menuUp = (s) => s.started && s.scene === 1 && Array.isArray(s.cheapest);

// Taps the cheapest product, holds a finger on the counter until the level is
// paid, and waits for the Next button.
async function playLevel(game) {
    const menu = await game.waitFor("the product row", menuUp);
    await game.tap(menu.cheapest);
    await game.waitFor("the choice to be taken", (s) => s.cheapest === null);
    const shape = await game.canvasShape();
    const hold = await game.pagePoint([shape.width / 2, shape.height * 0.42]);
    await game.page.touchscreen.touchStart(hold.x, hold.y);
    const complete = await game.waitFor("the level to be paid", (s) => s.won && Array.isArray(s.next), 300);
    await game.page.touchscreen.touchEnd();
    return complete;
}

module.exports = {launch, phone, GamePage, menuUp, playLevel};
