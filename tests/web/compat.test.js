// Builds tests/web/compat/compat_test.cpp with em++ and runs it under node:
// the headers that stand in for what emscripten's C++ library lacks.
"use strict";
const assert = require("node:assert/strict");
const {execFileSync} = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const {it} = require("node:test");

const root = path.resolve(__dirname, "../..");

it("stands in for bit_cast, float to_chars and from_chars, and <coroutine> as the desktop has them", () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "cashier-compat-"));
    try {
        const out = path.join(dir, "compat.js");
        execFileSync("em++", ["-std=c++20", "-O1", "-Wall", "-Wextra", "-Wno-deprecated-experimental-coroutine",
                              "-I", root, "-I", path.join(root, "engine/backend/web/compat"),
                              "-sENVIRONMENT=node", "-sSINGLE_FILE=1",
                              path.join(__dirname, "compat/compat_test.cpp"), "-o", out],
                     {env: {...process.env, NODE_PATH: process.env.NODE_PATH || "/usr/share/nodejs"}, stdio: "pipe"});
        const result = require("child_process").spawnSync("node", [out], {encoding: "utf8"});
        assert.equal(result.status, 0, result.stdout + result.stderr);
    } finally {
        fs.rmSync(dir, {recursive: true, force: true});
    }
});
