// Runs the browser tests (node's own test runner) against build-web/.
"use strict";
const {run} = require("node:test");
const {tap} = require("node:test/reporters");
const fs = require("fs");
const path = require("path");

const files = fs.readdirSync(__dirname).filter((f) => f.endsWith(".test.js")).sort().map((f) => path.join(__dirname, f));
const stream = run({files, concurrency: 1, timeout: 20 * 60 * 1000});
stream.on("test:fail", () => { process.exitCode = 1; });
stream.compose(tap).pipe(process.stdout);
