// Runs the browser tests (node's own test runner) against build-web/.
"use strict";
const {run} = require("node:test");
const {tap} = require("node:test/reporters");
const path = require("path");

const stream = run({files: [path.join(__dirname, "compat.test.js"), path.join(__dirname, "game.test.js")], concurrency: 1, timeout: 20 * 60 * 1000});
stream.on("test:fail", () => { process.exitCode = 1; });
stream.compose(tap).pipe(process.stdout);
