/*
 * Plays a script against the PC, a batch of commands at a time, and asks for shutdown when the
 * script, the demo or the frame limit ends the run. start or release_script runs the first batch;
 * a wait or half a typed character sets wait_left_ and returns, and retrace counts it down and
 * resumes at next_. A shot or dump that fails leaves its message in failure_ while the script
 * plays on.
 */
#include "host/headless/headless_host.hpp"

#include <fstream>

#include "capture/png_writer.hpp"
#include "host/headless/screenshot.hpp"
#include "pc/pc.hpp"

namespace zog {

namespace {

// Writes `text` and a line end; true only when the file was closed whole.
bool write_text_file(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text << "\n";
    // Closing flushes the stream, so a full disk may show in fail() only after this.
    out.close();
    return !out.fail();
}

}  // namespace

HeadlessHost::HeadlessHost(const Script* script, uint64_t frame_limit, StateDump state)
    : script_(script), frame_limit_(frame_limit), state_(std::move(state)) {}

void HeadlessHost::set_screenshots(std::string folder, int scale) {
    screenshot_folder_ = std::move(folder);
    screenshot_scale_ = scale;
}

void HeadlessHost::start(Pc& pc, bool hold_script) {
    // Shots are taken from retrace() only, and most retraces have none.
    pc.scan_out_on_demand(true);
    script_held_ = hold_script;
    if (!script_held_) run_commands(pc);
}

void HeadlessHost::release_script(Pc& pc) {
    if (!script_held_) return;
    script_held_ = false;
    run_commands(pc);
}

void HeadlessHost::retrace(Pc& pc) {
    if (frame_limit_ && pc.frame() >= frame_limit_) pc.request_shutdown();
    // Counts down before it tests: wait 2 leaves 1 at the first retrace and returns, then 0 at the
    // second and runs on.
    if (script_held_ || (wait_left_ > 0 && --wait_left_ > 0)) return;
    run_commands(pc);
}

void HeadlessHost::input_ended(Pc& pc) {
    if (!script_ || script_done_) pc.request_shutdown();
}

// typed_ and key_down_ keep the place between calls: "ab" takes four calls that return true, and a
// fifth resets typed_ for the next type command and returns false.
bool HeadlessHost::type_step(Pc& pc, const std::string& text) {
    if (typed_ == text.size()) {
        typed_ = 0;
        return false;
    }
    bool shifted = false;
    // Script::parse refuses text with a character that has no key, so the result is dereferenced
    // unchecked.
    const Key k = *key_for_char(text[typed_], &shifted);
    const Key shift = *key_by_name("LSHIFT");
    // Each character: down for a frame, up for a frame.
    if (!key_down_) {
        // Shift goes down before the key and comes up after it, so the key is not down without it.
        if (shifted) pc.key(shift, true);
        pc.key(k, true);
    } else {
        pc.key(k, false);
        if (shifted) pc.key(shift, false);
        ++typed_;
    }
    key_down_ = !key_down_;
    wait_left_ = 1;
    return true;
}

void HeadlessHost::run_commands(Pc& pc) {
    if (!script_ || script_done_) return;
    while (next_ < script_->commands.size()) {
        const ScriptCommand& c = script_->commands[next_];
        if (c.kind == ScriptCommand::Kind::type) {
            if (type_step(pc, c.text)) return;
            ++next_;
            continue;
        }
        // Stepped past before it runs, so that a return from wait resumes at the command after it;
        // type, above, steps only once its text is typed.
        ++next_;
        switch (c.kind) {
            case ScriptCommand::Kind::wait:
                if (c.frames == 0) continue;
                wait_left_ = c.frames;
                return;
            case ScriptCommand::Kind::press:
                pc.key(c.key, true);
                break;
            case ScriptCommand::Kind::release:
                pc.key(c.key, false);
                break;
            case ScriptCommand::Kind::type:
                break;
            case ScriptCommand::Kind::shot: {
                RgbFrame rgb;
                pc.shown_rgb(rgb);
                if (!write_png(c.text, rgb.data(), kScreenWidth, kScreenHeight)) fail(c.text);
                break;
            }
            case ScriptCommand::Kind::screenshot: {
                std::string error;
                // save_screenshot stands first in the condition, so the shot is taken even after
                // an earlier failure.
                if (!save_screenshot(pc, screenshot_folder_, shot_size(screenshot_scale_), error) &&
                    failure_.empty())
                    failure_ = error;
                break;
            }
            case ScriptCommand::Kind::dump:
                if (!write_text_file(c.text, state_ ? state_() : std::string("{}"))) fail(c.text);
                break;
            case ScriptCommand::Kind::save_state:
            case ScriptCommand::Kind::load_state:
                state_file_ask_(c.kind == ScriptCommand::Kind::save_state, c.text);
                break;
            case ScriptCommand::Kind::stick:
                // Maps -100..100 to 0..1000: -100 gives 0, 0 gives 500 and 100 gives 1000. Buttons
                // 3 sets both flags.
                pc.set_stick(c.stick, Stick{true,
                                            {uint16_t(500 + 5 * c.x), uint16_t(500 + 5 * c.y)},
                                            {bool(c.buttons & 1), bool(c.buttons & 2)}});
                break;
            case ScriptCommand::Kind::quit:
                pc.request_power_off();
                return;
        }
    }
    // The run ends with its script, through the program's own shutdown.
    script_done_ = true;
    pc.request_shutdown();
}

void HeadlessHost::fail(const std::string& path) {
    if (failure_.empty()) failure_ = path + ": cannot be written";
}

}  // namespace zog
