/*
 * Connects the interrupt handler ids to the sound code: the timer interrupt runs the timer
 * service, which calls back through a small adapter into the sequencer and the music fade, all on
 * one set of records.
 */
#include "pc/pc.hpp"
#include "sound/sound.hpp"

namespace zog {

namespace {

struct SoundClients final : TimerClients {
    Sound& sound;
    explicit SoundClients(Sound& s) : sound(s) {}
    void call(Pc& pc, TimerClient client) override {
        // Other ids do nothing here; the system handler's id never arrives, since timer_interrupt
        // runs that handler itself.
        if (client == TimerClient::sequencer_tick) sequencer_tick(pc, sound);
        if (client == TimerClient::music_fade) music_fade_step(pc, sound);
    }
};

}  // namespace

bool run_sound_routine(Pc& pc, Sound& sound, InterruptHandler h) {
    switch (h) {
        case InterruptHandler::timer_service: {
            SoundClients clients(sound);
            timer_interrupt(pc, sound.timer, clients);
            return true;
        }
        case InterruptHandler::calibration_first_tick:
            first_calibration_tick(pc, sound.fm.calibration);
            return true;
        case InterruptHandler::calibration_second_tick:
            second_calibration_tick(pc, sound.fm.calibration);
            return true;
        default:
            return false;
    }
}

SoundRoutines::SoundRoutines(Pc& pc, Sound& sound) : pc_(pc), sound_(sound) {
    pc_.attach_routines(this);
}

SoundRoutines::~SoundRoutines() {
    // Leaves no routines attached; a set attached before this one is not put back.
    pc_.attach_routines(nullptr);
}

void SoundRoutines::run(Pc& pc, InterruptHandler h) {
    run_sound_routine(pc, sound_, h);
}

}  // namespace zog
