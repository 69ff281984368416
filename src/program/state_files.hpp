#pragma once
// Saved states in files, asked for between frames (by a script's commands, or once by the
// command line for the start) and done at the next frame top of play, the one point where a
// snapshot is whole. The bytes go to and come from the caller's functions: the program
// itself touches no host file.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "pc/fm_card.hpp"
#include "program/program.hpp"
#include "program/snapshot.hpp"

namespace zog {

class StateFiles final : public FrameTap {
  public:
    // Each returns empty when done, else a one-line reason naming the file.
    using Write = std::function<std::string(const std::string& path, std::span<const uint8_t>)>;
    using Read = std::function<std::string(const std::string& path, std::vector<uint8_t>&)>;

    // card: the FM card whose chip the states hold, or nullptr for none.
    StateFiles(FmCard* card, std::string zog_version, Write write, Read read);

    // Ask for a save or a load at the next frame top: empty, or why nothing will be done.
    std::string ask_save(const Program& p, const std::string& path);
    std::string ask_load(const Program& p, const std::string& path);
    // The state to put in place of the first frame top's: checked now, so that a file that
    // is refused ends the run before it begins. Empty, or why it is refused.
    std::string start_from(const Program& p, const std::string& path);

    void frame_top(Program& p) override;

    // What sees the frame tops after this (the window's quick saves), or nullptr.
    FrameTap* then = nullptr;
    // Called whenever a state from a file has been put in place.
    std::function<void()> put_back = [] {};
    // The first save or load that failed at its frame top (the run was then ended), else empty.
    const std::string& failure() const { return failure_; }

  private:
    struct Ask {
        bool save;
        std::string path;
    };
    // The file's state decoded into buffer_: empty, or why it is refused.
    std::string decode(const Program& p, const std::string& path);

    FmCard* card_;
    std::string version_;
    Write write_;
    Read read_;
    std::vector<Ask> asks_;
    std::unique_ptr<Snapshot> buffer_;  // 390 KiB, made at the first use
    bool start_pending_ = false;
    std::string failure_;
};

}  // namespace zog
