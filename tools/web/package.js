// Makes the pages of the browser build from web/shell.html and the linked
// index.js + index.wasm in <build dir>:
//   index.html             loads index.js, which fetches index.wasm
//   cashier-playable.html  one file: the module gzip-compressed and inlined as
//                          base64, the script inlined; it requests nothing.
// Usage: node tools/web/package.js <build dir>
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const dir = process.argv[2];
if (!dir) {
    console.error("usage: node tools/web/package.js <build dir>");
    process.exit(2);
}
const shell = fs.readFileSync(path.join(__dirname, "../../web/shell.html"), "utf8");
const marker = "<!-- game -->";
if (!shell.includes(marker)) throw new Error("web/shell.html has no " + marker + " line");
const script = fs.readFileSync(path.join(dir, "index.js"), "utf8");
const wasm = fs.readFileSync(path.join(dir, "index.wasm"));

function writeAtomically(file, text) {
    const temporary = file + ".tmp";
    fs.writeFileSync(temporary, text);
    fs.renameSync(temporary, file);
}

writeAtomically(path.join(dir, "index.html"),
                shell.replace(marker, '<script src="index.js"></script>'));

// The page's own decompressor (DecompressionStream) unpacks the module, and
// emscripten's instantiateWasm hook hands it over instead of a fetch.
const packed = zlib.gzipSync(wasm, {level: 9}).toString("base64");
const loader = `<script>
Module.instantiateWasm = function (imports, receive) {
  var packed = "${packed}";
  var bytes = Uint8Array.from(atob(packed), function (c) { return c.charCodeAt(0); });
  var stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
  new Response(stream).arrayBuffer()
    .then(function (buffer) { return WebAssembly.instantiate(buffer, imports); })
    .then(function (result) { receive(result.instance, result.module); })
    .catch(function (error) { console.error("the game cannot start: " + error); });
  return {};
};
</script>
<script>${script.replace(/<\/script/gi, "<\\/script")}</script>`;
writeAtomically(path.join(dir, "cashier-playable.html"), shell.replace(marker, () => loader));
