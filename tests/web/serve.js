// Serves a folder on 127.0.0.1 (loopback only), for the browser build.
//   node tests/web/serve.js <folder> [port]     prints the address and serves
// As a module: start(folder, port, {cacheControl}) resolves to {server, url}; port 0
// picks a free one; every answer carries the Cache-Control header given
// (default "no-store"; a static host's is often "max-age=86400").
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");

const types = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
};

function start(folder, port, {cacheControl = "no-store"} = {}) {
    const root = path.resolve(folder);
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
        const file = path.join(root, name.endsWith("/") ? name + "index.html" : name);
        if (!file.startsWith(root + path.sep)) {
            response.writeHead(403).end();
            return;
        }
        fs.readFile(file, (error, bytes) => {
            if (error) {
                response.writeHead(404).end();
                return;
            }
            response.writeHead(200, {
                "Content-Type": types[path.extname(file)] || "application/octet-stream",
                "Cache-Control": cacheControl,
            });
            response.end(bytes);
        });
    });
    return new Promise((resolve, reject) => {
        server.once("error", reject);
        server.listen(port, "127.0.0.1", () =>
            resolve({server, url: `http://127.0.0.1:${server.address().port}/`}));
    });
}

module.exports = {start};

if (require.main === module) {
    const [folder, port] = process.argv.slice(2);
    if (!folder) {
        console.error("usage: node tests/web/serve.js <folder> [port]");
        process.exit(2);
    }
    start(folder, Number(port || 8080)).then(({url}) => console.log(`Serving ${folder} at ${url}`));
}
