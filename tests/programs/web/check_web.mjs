// The browser build in headless Chromium, driven through the DevTools protocol on a pipe:
//   node tests/programs/web/check_web.mjs BUILD_WEB ZOG_BINARY
// The page is served from a server of our own on the loopback address. Its pictures are
// compared with the headless host's shots of the same screens, reached with the same keys:
// the first opening picture, the menu, a level intro, the game over, the name entry and
// the high-score table. A name entered on the page is kept in local storage, and after a
// reload with the server gone (the page's service worker serves it) it is in the table.
// Then a gamepad stands in for stick A, and a quick Q ends the program.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { attachPage, checks, launchChromium } from "./chromium.mjs";
import { serveFolder } from "./serve.mjs";

const [webDir, zogBinary] = process.argv.slice(2);
if (!webDir || !zogBinary) {
    console.error("usage: check_web.mjs BUILD_WEB ZOG_BINARY");
    process.exit(2);
}
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "zog-web-"));
const { check, failed, end } = checks();
// A step that did not come: the rest of the run cannot follow.
class Stop extends Error {}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- the headless host's pictures ----
const kMask = 0xa7;
// A table whose last two scores are blank, so that a game given up at once (score 0) enters it.
const startTable = "FRED           20000\rBARNEY         10000\rWILMA           5000\r" +
                   "PEBBLES             \rKALKI               \r\0\xff";
const tableFile = Buffer.from([...startTable].map((c) => c.charCodeAt(0) ^ kMask));

// From the first picture through a game given up to a name in the table, a shot before each key.
function script(name) {
    return ["wait 100", "shot first.png", "tap ESC", "wait 296", "tap ESC", "wait 296",
            "shot menu.png", "tap F1", "wait 296", "tap SPACE", "wait 296", "shot level.png",
            "tap SPACE", "wait 296", "tap ESC", "wait 446", "shot over.png", "tap SPACE",
            "wait 296", "shot entry.png", `type ${name}`, "tap ENTER", "wait 296",
            "shot table.png", ""].join("\n");
}

function headless(dir, table, lines, shotNames, options = []) {
    fs.mkdirSync(dir);
    fs.writeFileSync(path.join(dir, "ZOG!.HI"), table);
    fs.writeFileSync(path.join(dir, "s.txt"), lines);
    const r = spawnSync(path.resolve(zogBinary), ["--headless", ...options, "--script", "s.txt"],
                        { cwd: dir, encoding: "utf8" });
    if (r.status !== 0) throw new Error(`headless run failed: ${r.stderr}`);
    const shots = {};
    for (const shot of shotNames) shots[shot] = readPng(path.join(dir, `${shot}.png`));
    return { shots, table: fs.readFileSync(path.join(dir, "ZOG!.HI")) };
}
const gameShots = ["first", "menu", "level", "over", "entry", "table"];

// An 8-bit RGB or RGBA PNG as 320x200 RGBA bytes.
function readPng(file) {
    const bytes = fs.readFileSync(file);
    let width = 0, height = 0, channels = 0;
    const data = [];
    for (let at = 8; at < bytes.length;) {
        const length = bytes.readUInt32BE(at);
        const type = bytes.toString("latin1", at + 4, at + 8);
        const body = bytes.subarray(at + 8, at + 8 + length);
        if (type === "IHDR") {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6)) throw new Error(`${file}: format`);
            channels = body[9] === 2 ? 3 : 4;
        } else if (type === "IDAT") {
            data.push(body);
        }
        at += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const pixels = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        for (let x = 0; x < stride; ++x) {
            const v = raw[y * (stride + 1) + 1 + x];
            const a = x >= channels ? pixels[y * stride + x - channels] : 0;
            const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
            const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
            const p = a + b - c;
            const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
            const paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            const predicted = [0, a, b, (a + b) >> 1, paeth][filter];
            pixels[y * stride + x] = (v + predicted) & 0xff;
        }
    }
    const rgba = Buffer.alloc(width * height * 4);
    for (let i = 0; i < width * height; ++i) {
        for (let k = 0; k < 3; ++k) rgba[i * 4 + k] = pixels[i * channels + k];
        rgba[i * 4 + 3] = 255;
    }
    return rgba;
}

// ---- the page's server, which can be taken off the network ----
const server = await serveFolder(webDir);
const origin = server.origin;

// ---- the browser ----
const chromium = launchChromium(scratch);
let command, evaluate;

const keyCodes = { Escape: 27, F1: 112, Space: 32, Enter: 13, KeyQ: 81 };
// `held`: how long the key stays down; 0 sends its release right behind its press.
async function press(code, held = 60) {
    const key = code === "Space" ? " " : code.replace(/^Key/, "").toLowerCase();
    const base = { code, key: code.startsWith("Key") ? key : code,
                   windowsVirtualKeyCode: keyCodes[code] };
    await command("Input.dispatchKeyEvent", { type: "rawKeyDown", ...base });
    await sleep(held);
    await command("Input.dispatchKeyEvent", { type: "keyUp", ...base });
    await sleep(60);
}
async function type(text) {
    for (const c of text) {
        const base = { code: `Key${c.toUpperCase()}`, key: c,
                       windowsVirtualKeyCode: c.toUpperCase().charCodeAt(0) };
        await command("Input.dispatchKeyEvent", { type: "keyDown", text: c, ...base });
        await sleep(60);
        await command("Input.dispatchKeyEvent", { type: "keyUp", ...base });
        await sleep(60);
    }
}

async function waitFor(what, test, seconds) {
    const until = Date.now() + seconds * 1000;
    let last;
    while (Date.now() < until) {
        // While a page is still being replaced its document can be missing or gone.
        try {
            last = await test();
        } catch (e) {
            last = e.message;
        }
        if (last === true) return true;
        await sleep(50);
    }
    check(false, `${what} (last seen: ${last})`);
    throw new Stop();
}
const screen = () => evaluate("(document.body && document.body.dataset.screen) || ''");
async function waitScreen(name) {
    return waitFor(`the screen ${name}`, async () => (await screen()) === name || await screen(),
                   30);
}
// Until the canvas holds exactly the headless host's picture; the answer is the count of
// pixels that differ while it does not.
async function waitPicture(what, rgba) {
    await evaluate(`window.expected = Uint8Array.from(atob("${rgba.toString("base64")}"),
                                                      (c) => c.charCodeAt(0)); true`);
    const ok = await waitFor(`${what}: the canvas shows the headless host's picture`, () =>
        evaluate(`(() => {
            const canvas = document.getElementById("screen");
            const got = canvas.getContext("2d").getImageData(0, 0, 320, 200).data;
            let differ = 0;
            for (let i = 0; i < got.length; i += 4)
                if (got[i] !== expected[i] || got[i + 1] !== expected[i + 1] ||
                    got[i + 2] !== expected[i + 2]) ++differ;
            return differ === 0 ? true : differ + " pixels differ";
        })()`), 30);
    if (ok) check(true, `${what}: identical to the headless host's picture`);
    return ok;
}

// From the first picture through a game given up to the table with the new name.
async function play(shots, name) {
    await waitPicture("the first opening picture", shots.first);
    await press("Escape");
    await waitScreen("title_sequence");
    await sleep(800);
    await press("Escape");
    await waitPicture("the menu", shots.menu);
    await press("F1");
    await waitScreen("game_intro");
    await sleep(800);
    await press("Space");
    await waitPicture("the level intro", shots.level);
    await press("Space");
    if (await waitScreen("game")) check(true, "F1 started a game");
    await sleep(800);
    await press("Escape");
    await waitPicture("the game over", shots.over);
    await press("Space");
    await waitPicture("the name entry", shots.entry);
    await type(name);
    await press("Enter");
    await waitPicture(`the table with ${name.toUpperCase()}`, shots.table);
}

const hex = (bytes) => Buffer.from(bytes).toString("hex");
try {
    const first = headless(path.join(scratch, "first"), tableFile, script("web"), gameShots);
    const second = headless(path.join(scratch, "second"), first.table, script("two"), gameShots);
    // A stick's button goes on from the first picture to the second.
    const stick = headless(path.join(scratch, "stick"), tableFile,
                           "wait 100\nstick A 0 0 1\nwait 4\nstick A 0 0\nwait 196\n" +
                           "shot second.png\n", ["second"], ["--joysticks", "A"]);
    // The same game in English, after the second: its table is the one the page keeps then.
    const english = headless(path.join(scratch, "english"), second.table, script("en"), gameShots,
                             ["--language", "en"]);

    ({ command, evaluate } = await attachPage(chromium));
    // A table left by an earlier visit, in the page's storage before the page loads.
    await command("Page.navigate", { url: `${origin}/nothing` });
    await sleep(300);
    await evaluate(`localStorage.setItem("zog/ZOG!.HI", "${hex(tableFile)}"); true`);
    const started = Date.now();
    await command("Page.navigate", { url: `${origin}/index.html` });
    if (await waitScreen("opening_pictures"))
        console.log(`page: the first picture began ${Date.now() - started} ms after loading`);
    await play(first.shots, "web");
    await sleep(300);
    check(await evaluate(`localStorage.getItem("zog/ZOG!.HI")`) === hex(first.table),
          "the stored table holds the bytes of the headless host's file");

    // Offline: the service worker brings the page back, and the table with it.
    await waitFor("the service worker keeps the program",
                  () => evaluate(`caches.open("zog-v1").then((c) => c.match("zog.wasm"))
                                      .then((r) => !!r)`), 20);
    server.offline = true;
    // Keys moved in the page's storage: T is player 1's up, yet types T in a name; an entry
    // that cannot be used is named at the top of the page.
    await evaluate(`localStorage.setItem("zog/keys", "up = T\\njump = X"); true`);
    await command("Page.reload", { ignoreCache: false });
    await waitScreen("opening_pictures");
    check(await evaluate(`document.getElementById("note").textContent`) ===
          "[keys] jump = X: no game key jump (up, down, left, right, fire; up2 ... fire2 for " +
          "player 2); left out", "a key that cannot be moved is named on the page");
    check(await evaluate(`document.getElementById("keymap").value`) === "up = T\njump = X",
          "the page shows the keys as kept");
    await play(second.shots, "two");

    // A gamepad the page has seen before is stick A from the start, and its button is the
    // stick's: the page's own gamepads stand in for it, with button 0 held while asked.
    await command("Page.addScriptToEvaluateOnNewDocument", { source: `
        window.heldButton = false;
        Object.defineProperty(Navigator.prototype, "getGamepads", { value: () => [{
            index: 0, connected: true, axes: [0, 0],
            buttons: Array.from({ length: 16 },
                                (_, i) => ({ pressed: i === 0 && window.heldButton }))
        }] });` });
    await evaluate(`localStorage.setItem("zog/sticks", "1"); true`);
    await command("Page.reload", { ignoreCache: false });
    await waitScreen("opening_pictures");
    await waitPicture("the first opening picture with stick A", first.shots.first);
    await evaluate("window.heldButton = true");
    await sleep(150);
    await evaluate("window.heldButton = false");
    await waitPicture("the second opening picture after the gamepad's button", stick.shots.second);

    // The page's language button: the game again, every screen in English.
    await evaluate(`localStorage.setItem("zog/sticks", "0"); true`);
    await evaluate(`document.getElementById("language").click(); true`);
    await waitScreen("opening_pictures");
    check(await evaluate(`localStorage.getItem("zog/language")`) === "en",
          "the language button keeps English");
    await play(english.shots, "en");

    // Q on the menu, tapped quicker than a frame, ends the program.
    await press("Escape");
    await waitScreen("title_sequence");
    await sleep(800);
    await press("Escape");
    await waitScreen("menu");
    await sleep(2500);
    await press("KeyQ", 0);
    if (await waitScreen("ended")) check(true, "a quick Q on the menu ended the program");
} catch (error) {
    if (!(error instanceof Stop)) check(false, `${error.stack || error}`);
} finally {
    await chromium.close();
    server.close();
    fs.rmSync(scratch, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
}
if (failed() && chromium.log()) console.log(`chromium said:\n${chromium.log()}`);
end("web");
