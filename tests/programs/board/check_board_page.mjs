// The board's page in headless Chromium: a board of its own on a loopback port over a fresh
// SQLite file, sent two runs of a level (one claiming what it did not do) and a whole game;
// the page must list both boards in order, the recent runs, and "watch" links to the demos.
// With the browser build (--web), the board serves it: a run watched there finishes its
// level, and the page offers that level to the board, which verifies it to the same frames.
//   node tests/programs/board/check_board_page.mjs ZOG_BOARD DEMO_DIR [--web BUILD_WEB] [--shot SHOT.png]
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { attachPage, launchChromium } from "../web/chromium.mjs";

const [boardBinary, demoDir, ...rest] = process.argv.slice(2);
const option = (name) => (rest.indexOf(name) >= 0 ? rest[rest.indexOf(name) + 1] : undefined);
const webDir = option("--web"), shotFile = option("--shot");
if (!boardBinary || !demoDir) {
    console.error("usage: check_board_page.mjs ZOG_BOARD DEMO_DIR [--web BUILD_WEB] [--shot SHOT.png]");
    process.exit(2);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "zog-board-page-"));
let failed = 0, passed = 0;
function check(ok, what) {
    console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
    if (ok) ++passed; else ++failed;
    return ok;
}

// The board, which prints its address once it listens.
const board = spawn(boardBinary, ["--db", path.join(scratch, "board.sqlite"), "--listen",
                                  "127.0.0.1:0", "--workers", "2",
                                  ...(webDir ? ["--web-dir", webDir] : ["--web", "/play/"])],
                    { stdio: ["ignore", "pipe", "inherit"] });
const origin = await new Promise((resolve, reject) => {
    let out = "";
    board.stdout.on("data", (d) => {
        out += d;
        const m = out.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
        if (m) resolve(`http://127.0.0.1:${m[1]}`);
    });
    board.on("exit", (code) => reject(new Error(`zog-board ended (${code})`)));
});
async function submit(name, demo) {
    const res = await fetch(`${origin}/api/runs?name=${encodeURIComponent(name)}`,
                            { method: "POST", body: demo, headers: { "Content-Type": "text/plain" } });
    return { status: res.status, body: await res.json() };
}

const chromium = launchChromium(scratch);
// A browser that stops answering must not hold the suite up: the check ends within two
// minutes whatever happens, failed, with what the browser said last.
const watchdog = setTimeout(() => {
    console.log(`FAILED: the check did not end within 120 s\n${chromium.log()}`);
    chromium.process.kill("SIGKILL");
    board.kill("SIGKILL");
    process.exit(1);
}, 120000);
try {
    const demo = fs.readFileSync(path.join(demoDir, "1p-03-windy_gorge-medium.demo"), "utf8");
    const boast = demo.replace(/# result .*\n/, "# result frames 1 energy 32000 score 999999\n");
    const honest = await submit("ace", demo);
    check(honest.status === 201, `a run of level 3 stored (${honest.status})`);
    const boaster = await submit("boaster", boast);
    check(boaster.status === 201 && boaster.body.frames === honest.body.frames,
          "a run claiming 1 frame is stored with the frames of its replay");
    const first = fs.readFileSync(path.join(demoDir, "1p-01-first_flight-medium.demo"), "utf8");
    check((await submit("zoe 1", first)).status === 201, "a run of level 1 stored");
    check((await submit("<b>x</b>", first)).status === 422, "markup for a name is refused");

    const { command } = await attachPage(chromium);
    await command("Emulation.setDeviceMetricsOverride",
                  { width: 1000, height: 760, deviceScaleFactor: 1, mobile: false });
    const loaded = new Promise((resolve) => {
        const poll = async () => {
            const r = await command("Runtime.evaluate",
                                    { expression: "document.readyState", returnByValue: true });
            if (r.result.value === "complete") resolve();
            else setTimeout(poll, 50);
        };
        poll();
    });
    await command("Page.navigate", { url: `${origin}/` });
    await loaded;
    const page = (await command("Runtime.evaluate", { returnByValue: true, expression: `(() => ({
        title: document.title,
        boards: [...document.querySelectorAll("h2")].map((h) => h.textContent),
        tables: [...document.querySelectorAll("table")].map((t) =>
            [...t.querySelectorAll("tr")].map((r) => r.querySelector("td.name").textContent)),
        watch: [...document.querySelectorAll("a.watch")].map((a) => a.getAttribute("href")),
        bold: document.querySelectorAll("b").length,
    }))()` })).result.value;
    check(page.title === "ZOG! boards", `the page's title (${page.title})`);
    check(page.boards[0] === "Level 1 (one player, medium) · 1 run" &&
          page.boards[1] === "Level 3 (one player, medium) · 2 runs" &&
          page.boards[2] === "Recent runs", `the boards, then the recent runs (${page.boards})`);
    check(JSON.stringify(page.tables[1]) === '["ACE","BOASTER"]',
          `level 3 ranked by the replay, ties earlier first (${page.tables[1]})`);
    check(JSON.stringify(page.tables[2]) === '["ZOE 1","BOASTER","ACE"]',
          `the recent runs, the last first (${page.tables[2]})`);
    check(page.watch.includes("/play/?demo=/api/runs/2/demo"), "a watch link for each run");
    check(page.bold === 0, "no markup of a name on the page");
    const demoBack = await fetch(`${origin}${page.watch[0].replace("/play/?demo=", "")}`);
    check(demoBack.status === 200 && (await demoBack.text()).startsWith("zog-demo 1"),
          "the watch link's demo is served");
    if (shotFile) {
        const shot = await command("Page.captureScreenshot", { format: "png" });
        fs.writeFileSync(shotFile, Buffer.from(shot.data, "base64"));
    }

    if (webDir) {
        const evaluate = async (expression) => (await command("Runtime.evaluate",
            { expression, returnByValue: true, awaitPromise: true })).result.value;
        async function waitFor(what, test, seconds) {
            const until = Date.now() + seconds * 1000;
            let last;
            while (Date.now() < until) {
                try { last = await evaluate(test); } catch (e) { last = e.message; }
                if (last === true) return check(true, what);
                await sleep(100);
            }
            return check(false, `${what} (last seen: ${last})`);
        }
        // The run of level 1 watched in the browser build that the board serves, the
        // board named for the levels finished.
        const url = `${origin}/play/index.html?demo=/api/runs/3/demo&board=${origin}`;
        await command("Page.navigate", { url });
        await waitFor("the watched run is fetched",
                      "document.getElementById('note').textContent.startsWith('Watching a run')", 30);
        await waitFor("the watched run plays at its level, with no front end",
                      "document.body.dataset.screen === 'game'", 30);
        await waitFor("once the level is finished the page offers to submit the run",
                      "!document.getElementById('submit').hidden", 60);
        check(await evaluate("document.getElementById('submit-what').textContent") ===
              "Level 1 finished:", "the page names the level");
        await evaluate("document.getElementById('name').value = 'page'; " +
                       "document.getElementById('send').click(); true");
        await waitFor("the board answers the page", "!!document.body.dataset.submitted", 30);
        const said = await evaluate("document.body.dataset.submitted");
        const frames = first.match(/# result frames (\d+)/)[1];
        check(said.startsWith(`The board verified it: level 1 in ${frames} frames`),
              `the board verified the page's run to the watched run's frames (${said})`);
        const runs = await (await fetch(`${origin}/api/boards?level=1&players=1&difficulty=1`)).json();
        check(runs.runs.length === 2 && runs.runs[1].name === "PAGE",
              "the page's run is on the board under its name");
    }
} catch (error) {
    check(false, `${error.stack || error}`);
} finally {
    await chromium.close();
    board.kill("SIGTERM");
    await new Promise((r) => (board.exitCode !== null ? r() : board.once("exit", r)));
    fs.rmSync(scratch, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
}
clearTimeout(watchdog);
console.log(`board page: ${passed} passed, ${failed} failed`);
process.exit(failed > 0 ? 1 : 0);
