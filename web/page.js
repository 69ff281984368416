// The page's side of the game: the canvas, the keyboard and gamepads, the sound,
// the stored files. The program (zog.js) calls Module.page once a turn.
"use strict";

const page = (() => {
    const canvas = document.getElementById("screen");
    const context = canvas.getContext("2d", { alpha: false });
    const picture = context.createImageData(320, 200);
    const note = document.getElementById("note");
    const muteButton = document.getElementById("mute");

    // ---- keyboard ----
    // The codes the game has keys for; the others are the browser's.
    const gameCodes = /^(Key[A-Z]|Digit\d|Numpad(\d|Enter)|F([1-9]|10)|Arrow\w+|Escape|Enter|Backspace|Tab|Space|(Control|Shift|Alt)(Left|Right)|Home|End|PageUp|PageDown|Insert|Delete)$/;
    const keys = [];
    function onKey(event, down) {
        if (!gameCodes.test(event.code) || event.metaKey) return;
        if (event.target instanceof HTMLTextAreaElement) return;  // the keys being written
        event.preventDefault();
        const typed = down && event.key.length === 1 ? event.key.charCodeAt(0) & 0xff : 0;
        keys.push({ code: event.code, down, repeat: event.repeat, typed, blur: false });
        startSound();
    }
    window.addEventListener("keydown", (e) => onKey(e, true));
    window.addEventListener("keyup", (e) => onKey(e, false));
    window.addEventListener("blur", () => keys.push({ code: "", down: false, repeat: false,
                                                      typed: 0, blur: true }));
    canvas.addEventListener("pointerdown", () => { canvas.focus(); startSound(); });
    // A double click takes the picture to the whole screen and back.
    canvas.addEventListener("dblclick", () => {
        if (document.fullscreenElement) document.exitFullscreen();
        else if (canvas.requestFullscreen) canvas.requestFullscreen().catch(() => {});
    });

    // ---- the saved states' buttons: the keys F6 and F9, and F8 while held ----
    // They go the way of the keys, so that the program sees one thing whichever is used.
    function stateKey(code, down) {
        keys.push({ code, down, repeat: false, typed: 0, blur: false });
    }
    for (const [id, code] of [["save", "F6"], ["load", "F9"]]) {
        document.getElementById(id).addEventListener("click", (event) => {
            event.stopPropagation();
            stateKey(code, true);
            stateKey(code, false);
            canvas.focus();
        });
    }
    // The rewind runs while a finger or the mouse stays on its button.
    const rewindButton = document.getElementById("rewind");
    let rewindHeld = false;
    function holdRewind(held, event) {
        event.preventDefault();
        if (held === rewindHeld) return;
        rewindHeld = held;
        rewindButton.classList.toggle("held", held);
        stateKey("F8", held);
        if (held) rewindButton.setPointerCapture(event.pointerId);
        else canvas.focus();
    }
    rewindButton.addEventListener("pointerdown", (e) => { startSound(); holdRewind(true, e); });
    for (const type of ["pointerup", "pointercancel", "lostpointercapture"])
        rewindButton.addEventListener(type, (e) => holdRewind(false, e));
    rewindButton.addEventListener("contextmenu", (e) => e.preventDefault());

    // ---- the program's notes (what a saved-state key did), for two seconds ----
    let noteTimer = null;
    function showNote(text) {
        note.textContent = text;
        clearTimeout(noteTimer);
        noteTimer = setTimeout(() => { if (note.textContent === text) note.textContent = ""; },
                               2000);
    }

    // ---- gamepads: the first two, as sticks A and B ----
    // The game looks for sticks once, at start-up: a gamepad seen on the page is
    // remembered, and connected from the next start on.
    const padsKey = "zog/sticks";
    const sticksAtStart = Number(safeLoad(padsKey) || 0) & 3;
    function rememberSticks(change) {
        safeStore(padsKey, String(change(Number(safeLoad(padsKey) || 0) & 3)));
    }
    window.addEventListener("gamepadconnected", (event) => {
        if (event.gamepad.index > 1) return;
        const bit = 1 << event.gamepad.index;
        rememberSticks((sticks) => sticks | bit);
        if (!(sticksAtStart & bit))
            note.textContent = "Gamepad found: reload the page to play with it.";
    });
    // A stick left connected without its gamepad would keep its player off the keyboard.
    window.addEventListener("gamepaddisconnected", (event) => {
        if (event.gamepad.index > 1) return;
        rememberSticks((sticks) => sticks & ~(1 << event.gamepad.index));
    });
    function readPad(index) {
        const pads = navigator.getGamepads ? navigator.getGamepads() : [];
        const pad = pads[index];
        if (!pad || !pad.connected) return null;
        const pressed = (i) => pad.buttons[i] !== undefined && pad.buttons[i].pressed;
        const axis = (i, low, high) => {
            if (pressed(low)) return 0;
            if (pressed(high)) return 1000;
            const v = pad.axes[i] || 0;
            return Math.max(0, Math.min(1000, Math.round((v + 1) * 500)));
        };
        // The standard mapping: d-pad 12..15 beside the left stick, A/X and B/Y as the two buttons.
        return { x: axis(0, 14, 15), y: axis(1, 12, 13),
                 buttons: (pressed(0) || pressed(2) ? 1 : 0) | (pressed(1) || pressed(3) ? 2 : 0) };
    }

    // ---- sound: the chip's samples, resampled to the device's rate ----
    const chipRate = 49716;
    let audio = null;
    let muted = safeLoad("zog/muted") === "1";
    const ring = new Float32Array(chipRate);  // one second
    let readPos = 0, count = 0;
    // The program hands samples over once a turn, in bursts of a frame or more: a device
    // callback starts only with that much in hand beyond what it takes, and what piles up
    // beyond a tenth of a second more (the device started late or stalled) is dropped.
    const cushion = Math.round(chipRate * 0.04);
    const most = cushion + Math.round(chipRate * 0.1);
    let playing = false;
    function startSound() {
        if (audio || muted) return;
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        audio = new Context();
        const node = audio.createScriptProcessor(1024, 0, 1);
        const step = chipRate / audio.sampleRate;
        let phase = 0;
        node.onaudioprocess = (event) => {
            const out = event.outputBuffer.getChannelData(0);
            const needed = Math.ceil(out.length * step) + 2;
            if (!playing && count >= cushion + needed) playing = true;
            if (!playing || count < needed) {
                playing = false;
                out.fill(0);
                return;
            }
            // Linear interpolation between the chip's samples.
            for (let i = 0; i < out.length; ++i) {
                const a = ring[readPos], b = ring[(readPos + 1) % ring.length];
                out[i] = a + (b - a) * phase;
                phase += step;
                while (phase >= 1) {
                    phase -= 1;
                    readPos = (readPos + 1) % ring.length;
                    --count;
                }
            }
        };
        node.connect(audio.destination);
        audio.resume();
        showSound();
    }
    function samples(data) {
        for (let i = 0; i < data.length; ++i) {
            ring[(readPos + count) % ring.length] = data[i] / 32768;
            if (count < ring.length) ++count;
            else readPos = (readPos + 1) % ring.length;
        }
        if (count > most) {
            readPos = (readPos + count - cushion) % ring.length;
            count = cushion;
        }
    }
    function showSound() {
        muteButton.textContent = muted ? "Sound: muted" : audio ? "Sound: on" : "Sound: off";
    }
    // The volume slider: the output stage's 0..100, 80 the game's own level, kept.
    const volumeSlider = document.getElementById("volume");
    const storedVolume = Number(safeLoad("zog/volume"));
    let volume = safeLoad("zog/volume") !== null && storedVolume >= 0 && storedVolume <= 100
        ? Math.round(storedVolume) : 80;
    volumeSlider.value = String(volume);
    volumeSlider.addEventListener("input", () => {
        volume = Number(volumeSlider.value);
        safeStore("zog/volume", String(volume));
    });
    // Arrows and the like stay the slider's; a click on it does not take the game's keys away.
    volumeSlider.addEventListener("keydown", (event) => event.stopPropagation());
    volumeSlider.addEventListener("change", () => canvas.focus());
    muteButton.addEventListener("click", (event) => {
        event.stopPropagation();
        muted = !muted;
        safeStore("zog/muted", muted ? "1" : "0");
        if (muted && audio) audio.suspend();
        if (!muted) { if (audio) audio.resume(); else startSound(); }
        count = 0;
        showSound();
        canvas.focus();
    });
    showSound();

    // ---- storage ----
    function safeLoad(key) {
        try { return window.localStorage.getItem(key); } catch (e) { return null; }
    }
    function safeStore(key, value) {
        try { window.localStorage.setItem(key, value); } catch (e) { /* full or forbidden */ }
    }

    // ---- the players' keys: lines `GAME_KEY = KEY`, read by the program at start-up ----
    const keymap = document.getElementById("keymap");
    keymap.value = safeLoad("zog/keys") || "";
    document.getElementById("savekeys").addEventListener("click", () => {
        safeStore("zog/keys", keymap.value);
        location.reload();
    });

    // ---- the language of the game's texts: Czech, or English; read at start-up ----
    const languageButton = document.getElementById("language");
    const english = safeLoad("zog/language") === "en";
    languageButton.textContent = english ? "Česky" : "English";
    languageButton.title = english ? "Hra v češtině" : "The game in English";
    languageButton.addEventListener("click", () => {
        safeStore("zog/language", english ? "cs" : "en");
        location.reload();
    });

    // ---- pacing ----
    function wait(ms) {
        const due = performance.now() + ms;
        return new Promise((resolve) => {
            const frame = (time) => {
                if (time + 1 >= due || performance.now() + 1 >= due) resolve();
                else requestAnimationFrame(frame);
            };
            requestAnimationFrame(frame);
        });
    }

    // ---- the leaderboard: ?demo=URL watches a run, ?board=URL takes finished levels ----
    const query = new URLSearchParams(location.search);
    const demoUrl = query.get("demo"), boardUrl = query.get("board");
    const submitBar = document.getElementById("submit");
    const nameInput = document.getElementById("name");
    let keptDemo = null;
    async function watchedDemo() {
        if (!demoUrl) return null;
        try {
            const res = await fetch(demoUrl);
            if (!res.ok) throw new Error(`HTTP ${res.status}`);
            pageApi.watched = await res.text();
            note.textContent = "Watching a run: the keys do nothing until it ends.";
            return pageApi.watched;
        } catch (e) {
            note.textContent = `The run to watch cannot be fetched (${e.message}).`;
            return null;
        }
    }
    function levelKept(demo, level) {
        keptDemo = demo;
        document.getElementById("submit-what").textContent = `Level ${level} finished:`;
        submitBar.hidden = false;
    }
    // The board says whether it takes the name, as the high-score table would.
    async function submitRun() {
        const demo = keptDemo;
        if (!demo) return;
        submitBar.hidden = true;
        note.textContent = "Sending the run to the board...";
        try {
            const name = encodeURIComponent(nameInput.value.trim() || "INCOGNITUS");
            const res = await fetch(`${boardUrl.replace(/\/+$/, "")}/api/runs?name=${name}`,
                                    { method: "POST", body: demo });
            const answer = await res.json();
            note.textContent = res.status === 201
                ? `The board verified it: level ${answer.level} in ${answer.frames} frames, ` +
                  `score ${answer.score} (run ${answer.id}).`
                : `The board refused the run: ${answer.error}`;
        } catch (e) {
            note.textContent = `The board cannot be reached (${e.message}).`;
        }
        document.body.dataset.submitted = note.textContent;
        canvas.focus();
    }
    document.getElementById("send").addEventListener("click", submitRun);
    // Typing a name is the page's, not the game's.
    nameInput.addEventListener("keydown", (e) => e.stopPropagation());
    nameInput.addEventListener("keyup", (e) => e.stopPropagation());

    // Works offline once loaded.
    if ("serviceWorker" in navigator && location.protocol !== "file:")
        navigator.serviceWorker.register("sw.js").catch(() => {});

    const pageApi = {
        watched: null,
        watchedDemo,
        hasBoard: () => !!boardUrl,
        levelKept,
        present(rgba) {
            picture.data.set(rgba);
            context.putImageData(picture, 0, 0);
        },
        wait,
        takeKey: () => keys.shift() || null,
        readPad,
        sticksAtStart: () => sticksAtStart,
        soundOn: () => audio !== null && !muted && audio.state === "running",
        volume: () => volume,
        samples,
        load: safeLoad,
        store: safeStore,
        screen(name) { document.body.dataset.screen = name; },
        frame(n) { document.body.dataset.frame = n; },
        note: showNote,
        ended() {
            document.body.dataset.screen = "ended";
            note.textContent = "The game has ended. Reload the page to play again.";
        },
        // The program's one-line warnings (a key that cannot be moved) for the player.
        warn(text) {
            console.warn(text);
            if (text.startsWith("zog: ")) note.textContent = text.slice(5);
        },
        failed(what) {
            document.body.dataset.screen = "failed";
            note.textContent = `The game has stopped (${what}). Reload the page to start again.`;
        },
    };
    return pageApi;
})();

var Module = {
    page,
    canvas: document.getElementById("screen"),
    print: (text) => console.log(text),
    printErr: (text) => page.warn(text),
    onAbort: (what) => page.failed(what),
};
document.getElementById("screen").focus();
