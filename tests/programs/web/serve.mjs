// A folder served on the loopback address, as the page's tests need it: the page and the
// program with their types, nothing outside the folder, and a switch that takes the server
// off the network (the page's service worker must then serve it).
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };

// { origin, offline (settable), close() }
export async function serveFolder(dir) {
    const served = { origin: "", offline: false, close: () => server.close() };
    const server = http.createServer((req, res) => {
        if (served.offline) return req.socket.destroy();
        const name = decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/^\/+/, "");
        const file = path.join(dir, name || "index.html");
        if (name.includes("..") || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            res.writeHead(404);
            return res.end("not here");
        }
        res.writeHead(200,
                      { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
        fs.createReadStream(file).pipe(res);
    });
    await new Promise((r) => server.listen(0, "127.0.0.1", r));
    served.origin = `http://127.0.0.1:${server.address().port}`;
    return served;
}
