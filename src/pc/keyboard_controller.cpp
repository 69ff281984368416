/*
 * Runs a ring buffer feeding a one-byte latch, which fill_output leaves alone until read_data has
 * released it.
 */
#include "pc/keyboard_controller.hpp"

namespace zog {

void KeyboardController::receive(uint8_t byte) {
    if (count_ == int(queue_.size())) return;
    queue_[std::size_t(head_ + count_) % queue_.size()] = byte;
    ++count_;
}

uint8_t KeyboardController::read_data() {
    // output_ keeps its byte, so reading again returns the same one.
    full_ = false;
    return output_;
}

bool KeyboardController::fill_output() {
    if (full_ || count_ == 0) return false;
    output_ = queue_[std::size_t(head_)];
    head_ = int(std::size_t(head_ + 1) % queue_.size());
    --count_;
    full_ = true;
    return true;
}

}  // namespace zog
