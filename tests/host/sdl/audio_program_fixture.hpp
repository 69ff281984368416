#pragma once
// The window host's arrangement without a window: a program whose PIT and FM card an audio
// clock runs, and the device's thread that renders it beside the main program.
#include <array>
#include <atomic>
#include <functional>
#include <span>
#include <thread>

#include "host/sdl/audio_clock.hpp"
#include "pc/fm_card.hpp"
#include "pc/pc.hpp"
#include "program/program.hpp"

namespace zog {

struct AudioProgram {
    Pc pc;
    Program p{pc};
    FmCard card{pc};
    AudioClock clock{pc, card};

    AudioProgram() {
        pc.attach_fm(&card);
        clock.start();
    }
    ~AudioProgram() {
        stop_device();
        clock.stop();
    }
    AudioProgram(const AudioProgram&) = delete;
    AudioProgram& operator=(const AudioProgram&) = delete;

    // The device's thread renders 256 samples at a time until stopped; heard sees each buffer.
    void start_device(std::function<void(std::span<const int16_t>)> heard = {}) {
        running_.store(true);
        device_ = std::thread([this, heard] {
            std::array<int16_t, 256> buffer{};
            while (running_.load()) {
                clock.render(buffer.data(), buffer.size());
                if (heard) heard(buffer);
            }
        });
    }
    void stop_device() {
        running_.store(false);
        if (device_.joinable()) device_.join();
    }

  private:
    std::atomic<bool> running_{false};
    std::thread device_;
};

}  // namespace zog
