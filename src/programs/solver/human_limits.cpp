/*
 * Turns a pilot's wishes into key states within a person's limits, and checks or disturbs the key
 * timing of demos. HumanHands::press works in two stages: every few frames it decides changes and
 * queues them with a random lag, and on each call it lets due ones through to the keys. Its queues
 * are pruned from the front, so frames must be passed in rising order. beyond_limits tests a
 * demo's events against the same hold and rate, and jittered moves them at random.
 */
#include "programs/solver/human_limits.hpp"

#include <algorithm>
#include <map>

#include "pc/keys.hpp"

namespace zog {

namespace {

// The order here is that of the indices in meant_, held_, moved_ and Pending::key.
std::array<bool, 5> keys_of(const Controls& c) {
    return {c.up, c.down, c.left, c.right, c.fire};
}

}  // namespace

HumanHands::HumanHands(const HumanLimits& limits, uint32_t seed) : limits_(limits), random_(seed) {}

Controls HumanHands::press(uint64_t frame, const Controls& wanted) {
    for (std::deque<uint64_t>* q : {&changes_, &delivered_})
        while (!q->empty() && q->front() + kFramesPerSecond <= frame) q->pop_front();
    if (frame >= next_look_) {
        next_look_ = frame + uint64_t(limits_.decide_every);
        const std::array<bool, 5> want = keys_of(wanted);
        for (size_t k = 0; k < want.size(); ++k) {
            // Compared with what was decided, not with held_: a change still waiting in pending_
            // would otherwise be queued again at the next look.
            if (want[k] == meant_[k]) continue;
            // Changes over the count are not queued; meant_ stays as it was, so a later look takes
            // them up if still wanted.
            if (changes_.size() >= size_t(limits_.changes_per_second)) break;
            meant_[k] = want[k];
            changes_.push_back(frame);
            std::uniform_int_distribution<int> lag(0, 2 * limits_.jitter);
            pending_.push_back({frame + uint64_t(lag(random_)), k, want[k]});
        }
    }
    // Due changes reach the keys, none sooner than `hold` frames after the
    // key last moved nor past the second's count; a later change of the
    // same key waits behind it.
    std::array<bool, 5> blocked{};
    for (auto it = pending_.begin(); it != pending_.end();) {
        const size_t k = it->key;
        // Decisions are already counted, but lags can bunch them: one made at frame 0 with lag 4
        // and one at frame 70 with lag 0 arrive only 66 frames apart.
        const bool due = it->at <= frame && frame >= moved_[k] + uint64_t(limits_.hold) &&
                         delivered_.size() < size_t(limits_.changes_per_second);
        // Keeps a release from overtaking its press. If both are due at frame 12 and hold is 4,
        // the press goes through at 12 and the release at 16 at the earliest.
        if (blocked[k] || !due) {
            blocked[k] = true;
            ++it;
            continue;
        }
        blocked[k] = true;  // one move of a key per frame
        if (held_[k] != it->down) {
            held_[k] = it->down;
            moved_[k] = frame;
            delivered_.push_back(frame);
        }
        it = pending_.erase(it);
    }
    return {held_[0], held_[1], held_[2], held_[3], held_[4]};
}

std::string beyond_limits(const Demo& demo, PitTime start, const HumanLimits& limits) {
    static const char* const kControls[2][5] = {{"UP", "DOWN", "LEFT", "RIGHT", "RCTRL"},
                                                {"W", "Z", "A", "S", "LCTRL"}};
    std::map<int, int> player_of;
    for (int p = 0; p < 2; ++p)
        for (const char* name : kControls[p]) player_of[int(*key_by_name(name))] = p;
    const auto frame = [](PitTime t) { return int64_t(frame_at(t)); };
    std::map<int, int64_t> last;  // key -> frame of its last change
    std::array<std::deque<int64_t>, 2> second;
    for (const InputEvent& e : demo.events) {
        if (e.time < start || e.stick >= 0) continue;
        const auto p = player_of.find(int(e.key));
        if (p == player_of.end()) continue;
        const int64_t f = frame(e.time);
        const std::string at = " at frame " + std::to_string(f - frame(start));
        // Presses and releases count alike: with a hold of 4, a key pressed at frame 100 may be
        // released at 104, not at 103.
        if (const auto l = last.find(int(e.key)); l != last.end() && f - l->second < limits.hold)
            return std::string(key_info(e.key).name) + " changed " + std::to_string(f - l->second) +
                   " frames after its last change" + at;
        last[int(e.key)] = f;
        std::deque<int64_t>& q = second[size_t(p->second)];
        // Added before the pruning, so the queue cannot run empty there.
        q.push_back(f);
        while (q.front() + kFramesPerSecond <= f) q.pop_front();
        if (q.size() > size_t(limits.changes_per_second))
            return "player " + std::to_string(p->second + 1) + " changed keys " +
                   std::to_string(q.size()) + " times within a second" + at;
    }
    return {};
}

Demo jittered(const Demo& demo, PitTime start, int frames, uint32_t seed) {
    Demo out = demo;
    std::mt19937 random(seed);
    // The largest shift in timer ticks: at 1193182 Hz and 70 frames a second, 2 frames give 34090.
    const int64_t most = int64_t(frames) * int64_t(kPitHz) / kFramesPerSecond;
    std::uniform_int_distribution<int64_t> shift(-most, most);
    std::map<std::pair<int, int>, PitTime> last;  // (stick, key) -> time of its last event
    for (InputEvent& e : out.events) {
        if (e.time < start) continue;
        const int64_t t = std::max<int64_t>(int64_t(start), int64_t(e.time) + shift(random));
        PitTime moved = PitTime(t);
        const auto key = std::make_pair(e.stick, int(e.key));
        // A release that would land on or before its press goes one tick after it: press moved to
        // 2200, release to 1900, so the release becomes 2201.
        if (const auto it = last.find(key); it != last.end() && moved <= it->second)
            moved = it->second + 1;
        last[key] = moved;
        e.time = moved;
    }
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.time < b.time; });
    if (!out.events.empty()) out.end = std::max(out.end, out.events.back().time + 1);
    return out;
}

}  // namespace zog
