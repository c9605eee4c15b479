// Makes the pages of the browser build from web/shell.html and the linked
// index.js + index.wasm in <build dir>:
//   index.html             the full, endless game: loads index.js, which fetches
//                          index.wasm; installable (cashier.webmanifest, the
//                          icons icon-192.png and icon-512.png that web.sh has the
//                          game paint, and sw.js, which keeps the build for offline play)
//   cashier-playable.html  the playable ad, one file: the module gzip-compressed and
//                          inlined as base64, the script inlined, the end card from
//                          web/end-card.html; it requests nothing.
// Usage: node tools/web/package.js <build dir>
"use strict";
const crypto = require("crypto");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const dir = process.argv[2];
if (!dir) {
    console.error("usage: node tools/web/package.js <build dir>");
    process.exit(2);
}
const web = path.join(__dirname, "../../web");
const shell = fs.readFileSync(path.join(web, "shell.html"), "utf8");
for (const marker of ["<!-- game -->", "<!-- app -->", "<!-- end card -->"])
    if (!shell.includes(marker)) throw new Error("web/shell.html has no " + marker + " line");
const script = fs.readFileSync(path.join(dir, "index.js"), "utf8");
const wasm = fs.readFileSync(path.join(dir, "index.wasm"));
const icons = [192, 512].map((size) => ({size, file: `icon-${size}.png`}));
for (const icon of icons)
    if (!fs.existsSync(path.join(dir, icon.file))) throw new Error(`${dir} has no ${icon.file} (web.sh paints it)`);

function writeAtomically(file, text) {
    const temporary = file + ".tmp";
    fs.writeFileSync(temporary, text);
    fs.renameSync(temporary, file);
}

// Fills the shell's markers; functions, so that no "$" in the text is a pattern.
function page(parts) {
    return shell.replace("<!-- app -->", () => parts.app)
        .replace("<!-- end card -->", () => parts.endCard)
        .replace("<!-- game -->", () => parts.game);
}

const inlineScript = (text) => `<script>${text.replace(/<\/script/gi, "<\\/script")}</script>`;

// The full build.
const manifest = {
    name: "Cashier",
    short_name: "Cashier",
    start_url: "./index.html",
    scope: "./",
    display: "fullscreen",
    orientation: "portrait",
    background_color: "#101418",
    theme_color: "#101418",
    icons: icons.map((i) => ({src: i.file, sizes: `${i.size}x${i.size}`, type: "image/png", purpose: "any maskable"})),
};
writeAtomically(path.join(dir, "cashier.webmanifest"), JSON.stringify(manifest, null, 2) + "\n");

// The worker keeps exactly this build; a new build names a new cache, which
// replaces the old one once it is complete.
const kept = ["./", "index.html", "index.js", "index.wasm", "cashier.webmanifest", ...icons.map((i) => i.file)];
const version = crypto.createHash("sha256").update(script).update(wasm).update(shell).digest("hex").slice(0, 16);
const worker = fs.readFileSync(path.join(web, "service-worker.js"), "utf8")
    .replace("BUILD_VERSION", () => version)
    .replace("BUILD_FILES", () => JSON.stringify(kept));
writeAtomically(path.join(dir, "sw.js"), worker);

const app = `<link rel="manifest" href="cashier.webmanifest">
<link rel="icon" href="icon-192.png">
<link rel="apple-touch-icon" href="icon-192.png">
<meta name="theme-color" content="#101418">`;
// The page works without the worker (a browser without one, a private
// window): it only misses the offline copy, which is no error.
const register = `<script>
if ("serviceWorker" in navigator && location.protocol.startsWith("http"))
  navigator.serviceWorker.register("sw.js").catch(function (e) { console.warn("no offline copy: " + e); });
</script>`;
writeAtomically(path.join(dir, "index.html"),
                page({app, endCard: "", game: '<script src="index.js"></script>\n' + register}));

// The playable. The page's own decompressor (DecompressionStream) unpacks the
// module where the browser has one, else fflate's inflate, inlined; emscripten's
// instantiateWasm hook then hands the module over instead of a fetch.
// Its browser bundle, which the package does not export by name: beside its main file.
const fflateMain = require.resolve("fflate", {paths: [path.join(__dirname, "../../tests/web")]});
const fflate = fs.readFileSync(path.join(path.dirname(fflateMain), "../umd/index.js"), "utf8");
const packed = zlib.gzipSync(wasm, {level: 9}).toString("base64");
// The game starts once the ad's host is ready (web/ad-host.js); the module is
// unpacked and compiled meanwhile.
const loader = `<script>
if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
  Module.showProblem("This browser cannot play the game: it runs no WebAssembly. A recent browser plays it.");
  Module.onAbort = function () {}; // the module's own stop that follows says less
}
Module.instantiateWasm = function (imports, receive) {
  var packed = "${packed}";
  var bytes = Uint8Array.from(atob(packed), function (c) { return c.charCodeAt(0); });
  var unpacked = typeof DecompressionStream === "function"
    ? new Response(new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"))).arrayBuffer()
    : Promise.resolve().then(function () { return fflate.gunzipSync(bytes); });
  unpacked
    .then(function (module) { return Promise.all([WebAssembly.instantiate(module, imports), Module.adHost.ready]); })
    .then(function (done) { receive(done[0].instance, done[0].module); })
    .catch(function (error) {
      console.error("the game cannot start: " + error);
      Module.showProblem("The game cannot start in this browser (" + error + ").");
    });
  return {};
};
</script>
${inlineScript(fflate)}
${inlineScript(script)}`;
// The content's store page, for the pages that say why the game cannot start
// (the game's own check of it may never run there).
const ad = JSON.parse(fs.readFileSync(path.join(__dirname, "../../assets/Resources/Content/PlayableAd.json"), "utf8"));
if (typeof ad.StoreUrl !== "string" || !/^https:\/\/[^/?#]/.test(ad.StoreUrl))
    throw new Error("Content/PlayableAd.json: the StoreUrl is no https address");
const endCard = inlineScript(fs.readFileSync(path.join(web, "ad-host.js"), "utf8")) + "\n" +
    fs.readFileSync(path.join(web, "end-card.html"), "utf8").replace("STORE_URL", () => JSON.stringify(ad.StoreUrl).replace(/</g, "\\u003c"));
writeAtomically(path.join(dir, "cashier-playable.html"),
                page({app: '<link rel="icon" href="data:,">', endCard, game: loader}));
