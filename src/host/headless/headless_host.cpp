#include "host/headless/headless_host.hpp"

#include <fstream>

#include "host/headless/png_writer.hpp"
#include "pc/pc.hpp"

namespace zog {

HeadlessHost::HeadlessHost(const Script* script, uint64_t frame_limit, StateDump state)
    : script_(script), frame_limit_(frame_limit), state_(std::move(state)) {}

void HeadlessHost::start(Pc& pc) {
    // Shots are taken from retrace() only, and most retraces have none.
    pc.scan_out_on_demand(true);
    run_commands(pc);
}

void HeadlessHost::retrace(Pc& pc) {
    if (frame_limit_ && pc.frame() >= frame_limit_) pc.request_shutdown();
    if (wait_left_ > 0 && --wait_left_ > 0) return;
    run_commands(pc);
}

void HeadlessHost::run_commands(Pc& pc) {
    if (!script_ || script_done_) return;
    while (next_ < script_->commands.size()) {
        const ScriptCommand& c = script_->commands[next_++];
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
            case ScriptCommand::Kind::shot: {
                RgbFrame rgb;
                pc.shown_rgb(rgb);
                if (!write_png(c.path, rgb.data(), kScreenWidth, kScreenHeight) && failure_.empty())
                    failure_ = c.path + ": cannot be written";
                break;
            }
            case ScriptCommand::Kind::dump: {
                std::ofstream out(c.path);
                out << (state_ ? state_() : std::string("{}")) << "\n";
                if (!out && failure_.empty()) failure_ = c.path + ": cannot be written";
                break;
            }
            case ScriptCommand::Kind::quit:
                pc.request_power_off();
                return;
        }
    }
    // The run ends with its script, through the program's own shutdown.
    script_done_ = true;
    pc.request_shutdown();
}

}  // namespace zog
