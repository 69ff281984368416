// Headless Chromium driven through the DevTools protocol on a pipe (fd 3 to it, fd 4 from
// it), with its profile and temporary files in a scratch folder of the caller's.
import { spawn } from "node:child_process";
import fs from "node:fs";
import path from "node:path";

function findChromium() {
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    for (const dir of (process.env.PATH || "").split(":"))
        for (const name of ["chromium", "chromium-browser", "google-chrome"])
            if (fs.existsSync(path.join(dir, name))) return path.join(dir, name);
    throw new Error("no chromium on PATH (set CHROMIUM)");
}

// { process, send(method, params, sessionId), log(), close() }
export function launchChromium(scratch) {
    const flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update",
                   "--disable-sync", "--mute-audio", "--autoplay-policy=no-user-gesture-required",
                   `--user-data-dir=${path.join(scratch, "profile")}`, "--remote-debugging-pipe"];
    // Chromium will not start as root with its sandbox on.
    if (process.getuid?.() === 0) flags.push("--no-sandbox");
    // Its temporary files go into the scratch folder too, which goes when the run is over.
    const browserTmp = path.join(scratch, "tmp");
    fs.mkdirSync(browserTmp);
    const browser = spawn(findChromium(), [...flags, "about:blank"], {
        stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"],
        env: { ...process.env, TMPDIR: browserTmp },
    });
    let browserLog = "";
    browser.stderr.on("data", (d) => { browserLog = (browserLog + d).slice(-4000); });
    const pending = new Map();
    let nextId = 1, incoming = "";
    // A browser that dies answers nothing more: every call waiting for it fails.
    browser.on("exit", (code, signal) => {
        for (const waiting of pending.values())
            waiting.reject(new Error(`chromium ended (${code ?? signal})`));
        pending.clear();
    });
    browser.stdio[3].on("error", () => {});
    browser.stdio[4].on("data", (chunk) => {
        incoming += chunk;
        let end;
        while ((end = incoming.indexOf("\0")) >= 0) {
            const message = JSON.parse(incoming.slice(0, end));
            incoming = incoming.slice(end + 1);
            const waiting = pending.get(message.id);
            if (!waiting) continue;
            pending.delete(message.id);
            if (message.error) waiting.reject(new Error(JSON.stringify(message.error)));
            else waiting.resolve(message.result);
        }
    });
    function send(method, params = {}, sessionId = undefined) {
        if (browser.exitCode !== null || browser.signalCode !== null)
            return Promise.reject(new Error("chromium has ended"));
        const id = nextId++;
        browser.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + "\0");
        return new Promise((resolve, reject) => pending.set(id, { resolve, reject }));
    }
    // The profile is Chromium's until it has gone: asked to close, it takes its helpers along.
    async function close() {
        if (browser.exitCode !== null || browser.signalCode !== null) return;
        const gone = new Promise((r) => browser.once("exit", r));
        send("Browser.close").catch(() => {});
        const timer = setTimeout(() => browser.kill(), 5000);
        await gone;
        clearTimeout(timer);
    }
    return { process: browser, send, log: () => browserLog, close };
}

// The page's tab, attached: { command(method, params), evaluate(expression) }. An expression's
// promise is awaited, and an exception thrown in the page is thrown here.
export async function attachPage(chromium) {
    const { targetInfos } = await chromium.send("Target.getTargets");
    const target = targetInfos.find((t) => t.type === "page");
    const { sessionId } = await chromium.send("Target.attachToTarget",
                                              { targetId: target.targetId, flatten: true });
    const command = (method, params) => chromium.send(method, params, sessionId);
    await command("Page.enable");
    await command("Runtime.enable");
    await command("Emulation.setFocusEmulationEnabled", { enabled: true });
    async function evaluate(expression) {
        const r = await command("Runtime.evaluate",
                                { expression, returnByValue: true, awaitPromise: true });
        if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.text}`);
        return r.result.value;
    }
    return { command, evaluate };
}

// Checks counted: check(ok, what) prints each, end(name) the tally and the exit status.
export function checks() {
    let failed = 0, passed = 0;
    return {
        check(ok, what) {
            console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
            if (ok) ++passed; else ++failed;
            return ok;
        },
        failed: () => failed > 0,
        end(name) {
            console.log(`${name}: ${passed} passed, ${failed} failed`);
            process.exit(failed > 0 ? 1 : 0);
        },
    };
}
