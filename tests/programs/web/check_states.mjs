// The page's quick save, quick load and rewind in headless Chromium, driven by the frames the
// page counts (the PC's display frames, which go back when a moment is put back), never by
// the wall clock:
//   node tests/programs/web/check_states.mjs BUILD_WEB [--shots DIR]
// Outside a level each key says why it does nothing. In level 1 the Save button keeps the
// moment; the craft then flies off, and F9 puts the moment back: every picture from then on
// is the one shown at the same frame after the save. Holding the Rewind button runs the
// frames back; while paused nothing is saved. A watchdog ends a check that hangs.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { attachPage, checks, launchChromium } from "./chromium.mjs";
import { serveFolder } from "./serve.mjs";

const [webDir, ...rest] = process.argv.slice(2);
const shotDir = rest.indexOf("--shots") >= 0 ? rest[rest.indexOf("--shots") + 1] : undefined;
if (!webDir) {
    console.error("usage: check_states.mjs BUILD_WEB [--shots DIR]");
    process.exit(2);
}
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "zog-states-"));
const { check, failed, end } = checks();
class Stop extends Error {}

const server = await serveFolder(webDir);
const chromium = launchChromium(scratch);
const watchdog = setTimeout(() => {
    console.log(`FAILED: the check did not end within 120 s\n${chromium.log()}`);
    chromium.process.kill("SIGKILL");
    process.exit(1);
}, 120000);

let command, evaluate;
// Asks again as soon as the browser has answered: the page's own frames set the pace.
async function waitFor(what, test) {
    let last;
    for (;;) {
        try {
            last = await test();
        } catch (e) {
            last = e.message;
        }
        if (last === true) return;
        if (last !== undefined && typeof last === "object" && last.stop) {
            check(false, `${what} (last seen: ${last.stop})`);
            throw new Stop();
        }
        await evaluate("new Promise((r) => requestAnimationFrame(() => r(true)))");
    }
}
const frame = () => evaluate("Number(document.body.dataset.frame || 0)");
async function framesPass(n) {
    const until = (await frame()) + n;
    await waitFor(`frame ${until}`, async () => (await frame()) >= until);
}
const screen = () => evaluate("document.body.dataset.screen || ''");
async function waitScreen(name) {
    await waitFor(`the screen ${name}`, async () => {
        const now = await screen();
        // The program has ended or failed: nothing more will come.
        if (now === "ended" || now === "failed") return { stop: now };
        return now === name || now;
    });
}
// Until the status line has shown `text` (however briefly); the notes seen then start afresh.
async function waitNote(text) {
    await waitFor(`the note "${text}"`, async () => {
        const seen = await evaluate("window.notesSeen");
        return seen.includes(text) || { toString: () => seen.join(" | ") };
    });
    check(true, `the status line said "${text}"`);
    await evaluate("window.notesSeen = []; true");
}

const keyCodes = { Escape: 27, F1: 112, F6: 117, F8: 119, F9: 120, Space: 32, KeyP: 80,
                   ArrowUp: 38 };
async function key(code, down) {
    const name = code === "Space" ? " " : code.startsWith("Key") ? code.slice(3).toLowerCase()
                                                                   : code;
    await command("Input.dispatchKeyEvent", { type: down ? "rawKeyDown" : "keyUp", code,
                                              key: name, windowsVirtualKeyCode: keyCodes[code] });
}
// Down for two of the page's frames, then up.
async function tap(code) {
    await key(code, true);
    await framesPass(2);
    await key(code, false);
    await framesPass(2);
}
async function mouse(type, id) {
    const { x, y } = await evaluate(`(() => {
        const r = document.getElementById("${id}").getBoundingClientRect();
        return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    })()`);
    await command("Input.dispatchMouseEvent",
                  { type, x, y, button: "left", buttons: type === "mousePressed" ? 1 : 0,
                    clickCount: 1 });
}
async function shot(name) {
    if (!shotDir) return;
    fs.mkdirSync(shotDir, { recursive: true });
    const s = await command("Page.captureScreenshot", { format: "png" });
    fs.writeFileSync(path.join(shotDir, `${name}.png`), Buffer.from(s.data, "base64"));
}

try {
    ({ command, evaluate } = await attachPage(chromium));
    await command("Emulation.setDeviceMetricsOverride",
                  { width: 1000, height: 700, deviceScaleFactor: 1, mobile: false });
    // Every note, and a hash of every picture presented with the frame it was shown at.
    await command("Page.addScriptToEvaluateOnNewDocument", { source: `
        window.notesSeen = [];
        window.shown = [];
        document.addEventListener("DOMContentLoaded", () => {
            const note = document.getElementById("note");
            new MutationObserver(() => {
                if (note.textContent) window.notesSeen.push(note.textContent);
            }).observe(note, { childList: true, characterData: true, subtree: true });
            const present = page.present;
            page.present = (rgba) => {
                let h = 2166136261;
                for (let i = 0; i < rgba.length; i += 4)
                    h = Math.imul(h ^ (rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16), 16777619);
                window.shown.push([Number(document.body.dataset.frame), h >>> 0]);
                present(rgba);
            };
        });` });
    await command("Page.navigate", { url: `${server.origin}/index.html` });
    await waitScreen("opening_pictures");
    await framesPass(30);

    // Outside a level: nothing to save, load or rewind, and the note says so.
    await tap("F6");
    await waitNote("no save outside a level");
    await tap("F9");
    await waitNote("nothing saved to load");
    await key("F8", true);
    await waitNote("no rewind outside a level");
    await key("F8", false);

    // Into level 1, each key once the screen has been up for a second.
    await key("Escape", true);
    await key("Escape", false);
    await waitScreen("title_sequence");
    await framesPass(70);
    await tap("Escape");
    await waitScreen("menu");
    await framesPass(70);
    await tap("F1");
    await waitScreen("game_intro");
    await framesPass(70);
    await tap("Space");
    await waitScreen("level_intro");
    await framesPass(70);
    await tap("Space");
    await waitScreen("game");
    await framesPass(70);

    // Saved by the button; 60 frames of the craft left alone, then 40 of flying up.
    await evaluate(`document.getElementById("save").click(); window.shown = []; true`);
    await waitNote("saved");
    await framesPass(60);
    const before = await evaluate("window.shown");
    await key("ArrowUp", true);
    await framesPass(40);
    await key("ArrowUp", false);
    await shot("flown");
    const flown = await frame();
    await evaluate("window.shown = []; true");
    await tap("F9");
    await waitNote("loaded");
    await waitFor("the frames after the load reach those after the save",
                  async () => (await frame()) > before[before.length - 1][0] + 10);
    await shot("loaded");
    const after = await evaluate("window.shown");
    const saved = new Map(before);
    const back = after.filter(([f]) => f < flown && saved.has(f));
    check(back.length >= 20 && back.every(([f, h]) => saved.get(f) === h),
          `after the load every picture is the one shown at its frame after the save ` +
          `(${back.filter(([f, h]) => saved.get(f) === h).length} of ${back.length} alike)`);

    // The Rewind button held: the frames run back, and on again once it is let go.
    await framesPass(200);
    const held = await frame();
    await mouse("mousePressed", "rewind");
    await waitNote("rewinding");
    await waitFor("the frames run back", async () => (await frame()) < held - 100);
    await shot("rewinding");
    await mouse("mouseReleased", "rewind");
    const low = await frame();
    check(low < held, `holding Rewind took the page from frame ${held} back to ${low}`);
    await framesPass(20);
    check((await frame()) > low, "let go, the game goes on");

    // Paused, nothing is saved; going on, it is again.
    await tap("KeyP");
    await framesPass(10);
    await tap("F6");
    await waitNote("no save while paused");
    await tap("F9");
    await waitNote("no load while paused");
    await tap("Space");
    await tap("F6");
    await waitNote("saved");
} catch (error) {
    if (!(error instanceof Stop)) check(false, `${error.stack || error}`);
} finally {
    clearTimeout(watchdog);
    await chromium.close();
    server.close();
    fs.rmSync(scratch, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
}
if (failed() && chromium.log()) console.log(`chromium said:\n${chromium.log()}`);
end("states");
