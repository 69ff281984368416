/*
 * Turns a Snapshot into the bytes of a saved state and back. StateFields walks the records field
 * by field, and one walk serves both directions: given an Out it appends each field, given an In
 * it reads the field and checks it. Nothing in a chunk's bytes marks where a field begins, so the
 * order and width of the fields are the format itself. write_state_file walks the PC, the FM card
 * and the program into a chunk each and hands them on with the content's identity; read_state_file
 * finds the chunks again and walks them in the same order.
 */
#include "program/state_file.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <variant>

#include "formats/byte_order.hpp"
#include "formats/level_set.hpp"
#include "formats/state_image.hpp"

namespace zog {

namespace {

// A tag is four characters, the short names padded with spaces. Writer and reader share these
// constants, so changing one makes the states already saved unreadable.
constexpr ChunkTag kPcChunk{'P', 'C', ' ', ' '};
constexpr ChunkTag kFmChunk{'F', 'M', ' ', ' '};
constexpr ChunkTag kProgramChunk{'P', 'R', 'O', 'G'};
// The block number of an empty view, which points nowhere.
constexpr uint32_t kNoBlock = 0xFFFFFFFF;
// A bird's obj_data names one of its class's animations.
constexpr uint16_t kBirdAnimations = 12;

using Blocks = std::array<std::span<const uint8_t>, 27>;
// Compares sizes only: a span added to Content stops the build until Blocks grows with it, but a
// block listed twice or out of place in content_blocks passes.
static_assert(sizeof(Content) == sizeof(Blocks), "a block of the content that is not numbered");

// StateFields names every field of these records: one added to a record is one to add there,
// and the format version to count up. Their sizes on a 64-bit host catch one forgotten.
#if UINTPTR_MAX == UINT64_MAX
static_assert(sizeof(PcState) == 327728 && sizeof(FmCardState) == 640 &&
              sizeof(ProgramState) == 71416);
#endif

// Every block of the content, numbered in this order in the file.
Blocks content_blocks(const Content& c) {
    // The position in this list is the number a view is saved with: level_set is block 5,
    // level_music block 19. content_identity hashes in the same order, so a block moved here
    // changes the identity too.
    return {c.sprite_directory,    c.sprite_banks[0],     c.sprite_banks[1],
            c.sprite_banks[2],     c.sprite_banks[3],     c.level_set,
            c.map_block,           c.game_palette,        c.water_surface,
            c.opening_pictures[0], c.opening_pictures[1], c.opening_pictures[2],
            c.opening_pictures[3], c.scene_scripts,       c.credits,
            c.credits_en,          c.level_titles_en,     c.menu_music,
            c.finale_music,        c.level_music,         c.game_over_jingle,
            c.level_intro_jingle,  c.effect_bird_call,    c.effect_bird_wings,
            c.effect_dino_breath,  c.effect_bonus,        c.effect_stone_drop};
}

// Writes each field as its little-endian bytes; the checks are the reader's.
class Out {
  public:
    // `expected`: about the bytes the fields take (the record's size), taken at once.
    Out(const Blocks& blocks, size_t expected) : blocks_(blocks) { bytes.reserve(expected); }
    std::vector<uint8_t> bytes;
    // Names the first view that lies in no block. The walk still runs to its end, and
    // write_state_file then throws the bytes away.
    std::string error;

    template <class T>
    void num(const T& v) {
        // A bool has no unsigned counterpart, and its byte needs a check of its own on reading, so
        // it goes through flag.
        static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
        // Converting to the unsigned type of the same width first keeps a negative number's bits:
        // an int16_t of -2 becomes 0xFFFE and is written as FE FF.
        const auto u = uint64_t(std::make_unsigned_t<T>(v));
        for (size_t i = 0; i < sizeof(T); ++i) bytes.push_back(uint8_t(u >> 8 * i));
    }
    // type_identity_t keeps the limits out of deduction: T comes from the field alone, and a plain
    // 0 or 511 converts to it.
    template <class T>
    void range(const T& v, std::type_identity_t<T>, std::type_identity_t<T>, const char*) {
        num(v);
    }
    template <class E>
    void choice(const E& e, E, const char*) {
        num(std::underlying_type_t<E>(e));
    }
    void flag(const bool& b, const char*) { bytes.push_back(b ? 1 : 0); }
    // A count of a table's entries, as 32 bits whatever the host's size_t.
    void count(const size_t& n, size_t, const char*) { num(uint32_t(n)); }
    // No length goes before the bytes. N is part of the format, so an array that changes size
    // shifts the fields behind it.
    template <size_t N>
    void raw(const std::array<uint8_t, N>& a) {
        bytes.insert(bytes.end(), a.begin(), a.end());
    }
    // Empty, but needed: the walk calls the same members on either class.
    void check(bool, const char*) {}
    // A view becomes three 32-bit numbers: block, offset and length. One of 40 bytes that starts
    // 100 bytes into level_music is written as 19, 100, 40; an empty one as kNoBlock, 0, 0,
    // wherever it pointed.
    void view(const std::span<const uint8_t>& s, const char* name) {
        uint32_t block = kNoBlock, offset = 0;
        if (!s.empty()) {
            const auto inside = [&](std::span<const uint8_t> b) {
                // The blocks may be unrelated arrays, for which the built-in <= on pointers has no
                // specified result; std::less_equal gives a total order.
                const std::less_equal<const uint8_t*> le;
                return !b.empty() && le(b.data(), s.data()) &&
                       le(s.data() + s.size(), b.data() + b.size());
            };
            // The view has to fit whole into one block. Where two blocks could hold it, the lower
            // number is taken.
            const auto found = std::find_if(blocks_.begin(), blocks_.end(), inside);
            if (found == blocks_.end()) {
                if (error.empty()) error = std::string(name) + " lies outside the game's content";
            } else {
                block = uint32_t(found - blocks_.begin());
                offset = uint32_t(s.data() - found->data());
            }
        }
        num(block);
        num(offset);
        // A view that was not found is written as an empty one too, which keeps the fields behind
        // it in step; error tells the two apart.
        num(uint32_t(block == kNoBlock ? 0 : s.size()));
    }

  private:
    // A reference, so the array has to outlive the writer. The same holds for In.
    const Blocks& blocks_;
};

// Reads the fields back in the same order, each checked; the first fault is kept.
class In {
  public:
    In(std::span<const uint8_t> bytes, const Blocks& blocks, const char* chunk)
        : bytes_(bytes), blocks_(blocks), chunk_(chunk) {}
    // The first failed check's message. A fault does not stop the walk: the fields after it are
    // still read.
    std::string why;

    template <class T>
    void num(T& v) {
        static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
        // at_ never passes the end, so the subtraction cannot wrap. When too little is left, at_
        // goes to the end, so that later numbers come out as zero as well; otherwise, with 3 bytes
        // left, a failed 4-byte number would let a following single byte read the first of them.
        if (bytes_.size() - at_ < sizeof(T)) {
            short_ = true;
            at_ = bytes_.size();
            v = T{};
            return;
        }
        uint64_t u = 0;
        for (size_t i = 0; i < sizeof(T); ++i) u |= uint64_t(bytes_[at_ + i]) << 8 * i;
        at_ += sizeof(T);
        // u is cut to T's width before the sign comes back, so that FE FF read as an int16_t gives
        // -2 again.
        v = T(std::make_unsigned_t<T>(u));
    }
    // The value is stored even when it fails the check, as in choice. A record is therefore fit
    // for use only once finish has returned an empty string.
    template <class T>
    void range(T& v, std::type_identity_t<T> low, std::type_identity_t<T> high, const char* name) {
        num(v);
        check(v >= low && v <= high, name);
    }
    template <class E>
    void choice(E& e, E last, const char* name) {
        std::underlying_type_t<E> u{};
        num(u);
        // Takes the enumerators to run from 0 up to `last` without a gap, so the walk has to name
        // the highest one. With Screen::shut_down 15 passes and 16 is refused; a screen added
        // behind it would be refused until the walk names that one.
        check(u <= std::underlying_type_t<E>(last), name);
        e = E(u);
    }
    void flag(bool& b, const char* name) {
        // Read as a byte first, because a bool may hold nothing but 0 or 1. A byte above 1 is
        // reported and leaves b false.
        uint8_t u = 0;
        num(u);
        check(u <= 1, name);
        b = u == 1;
    }
    void count(size_t& n, size_t most, const char* name) {
        uint32_t u = 0;
        num(u);
        check(u <= most, name);
        // Unlike range, a count too large is cut down as well as reported: with `most` at 8, a
        // stored 300 gives 8 and a fault.
        n = std::min<size_t>(u, most);
    }
    template <size_t N>
    void raw(std::array<uint8_t, N>& a) {
        // When too little is left the array keeps what it held before, where num would give zero.
        // Either way finish reports the chunk as cut short.
        if (bytes_.size() - at_ < N) {
            short_ = true;
            at_ = bytes_.size();
            return;
        }
        std::memcpy(a.data(), bytes_.data() + at_, N);
        at_ += N;
    }
    void check(bool ok, const char* name) {
        // After a short read the fields are zeros that the file never held, so their checks would
        // blame the wrong thing and are not noted.
        if (!ok && why.empty() && !short_) why = std::string("saved state damaged: ") + name;
    }
    void view(std::span<const uint8_t>& s, const char* name) {
        uint32_t block = 0, offset = 0, length = 0;
        num(block);
        num(offset);
        num(length);
        // Emptied first, so that a refused view leaves an empty span and not the one the record
        // held before.
        s = {};
        if (block == kNoBlock) {
            // An empty view has a single form, the one Out writes.
            check(offset == 0 && length == 0, name);
        } else if (block >= blocks_.size()) {
            check(false, name);
        } else {
            const std::span<const uint8_t> b = blocks_[block];
            // The offset is tested first, so b.size() - offset cannot wrap. Adding offset and
            // length instead would be a 32-bit sum, where 0xFFFFFFF0 + 0x20 comes to 0x10 and
            // seems to fit. In a block of 100 bytes, offset 60 passes with length 40 and fails
            // with 41.
            const bool inside = offset <= b.size() && length <= b.size() - offset;
            check(inside, name);
            if (inside) s = b.subspan(offset, length);
        }
    }
    // The chunk's verdict once its fields are read.
    std::string finish() {
        // A chunk that ended early is reported as such even when a check had failed before the end
        // was reached.
        if (short_) return "saved state damaged: chunk " + std::string(chunk_) + " cut short";
        // Bytes left over mean that the chunk was not written by this same walk, even if each
        // value read was in range.
        if (why.empty() && at_ != bytes_.size())
            return "saved state damaged: chunk " + std::string(chunk_) + " longer than its fields";
        return why;
    }

  private:
    std::span<const uint8_t> bytes_;
    const Blocks& blocks_;
    const char* chunk_;
    size_t at_ = 0;
    bool short_ = false;
};

// Walks a table of numbers without writing its length, so the number of entries is fixed by the
// record's type.
template <class Io, class A>
void nums(Io& io, A& a) {
    for (auto& v : a) io.num(v);
}

}  // namespace

// The fields of every record of a snapshot, in file order. V is the record, const when
// written; the reader's checks are those that keep the program's indices inside its tables.
struct StateFields {
    // The underscored members are private, here and in the other devices' walks; Vga lets this
    // struct in as a friend.
    template <class Io, class V>
    static void vga(Io& io, V& v) {
        for (auto& plane : v.planes_) io.raw(plane);
        io.raw(v.latch_);
        io.raw(v.seq_);
        io.raw(v.crtc_);
        io.raw(v.gc_);
        io.raw(v.attr_);
        // A DAC component has six bits. Vga scales it as v*255/63, where 63 gives 255 and 64 would
        // give 259, more than a byte holds.
        for (auto& colour : v.dac_)
            for (auto& c : colour) io.range(c, 0, 63, "DAC colour");
        // Each index is held to the length of its register file: 8 sequencer registers, 32 CRTC
        // registers, 16 graphics registers.
        io.range(v.seq_index_, 0, 7, "sequencer index");
        io.range(v.crtc_index_, 0, 31, "CRTC index");
        io.range(v.gc_index_, 0, 15, "graphics index");
        // Reaches 63 although attr_ has 32 entries, because bit 5 of this register is kept in it:
        // display_enabled reads it there. A limit of 31 would refuse any state saved with the
        // display on.
        io.range(v.attr_index_, 0, 63, "attribute index");
        io.flag(v.attr_data_next_, "attribute flip-flop");
        // The DAC has 256 colours, so no value of a byte is out of place in these two.
        io.num(v.dac_write_index_);
        io.num(v.dac_read_index_);
        io.range(v.dac_write_component_, 0, 2, "DAC write component");
        io.range(v.dac_read_component_, 0, 2, "DAC read component");
        for (auto& c : v.dac_pending_) io.range(c, 0, 63, "DAC colour");
        io.num(v.latched_start_);
        io.flag(v.graphics_mode_, "graphics mode");
    }

    template <class Io, class V>
    static void pit(Io& io, V& v) {
        // The 8253 takes a programmed count of 0 as 65536, so the top of this range is one more
        // than 16 bits can hold, and 0 itself is refused.
        io.range(v.divisor_, 1, 65536, "timer divisor");
        io.num(v.next_);
        io.num(v.pending_low_);
        io.flag(v.low_written_, "timer low byte written");
        io.flag(v.read_high_next_, "timer read high next");
        io.num(v.latched_);
        io.flag(v.latched_valid_, "timer latched");
    }

    template <class Io, class V>
    static void pic(Io& io, V& v) {
        io.num(v.request_);
        io.num(v.in_service_);
        io.num(v.mask_);
    }

    template <class Io, class V>
    static void keyboard_controller(Io& io, V& v) {
        io.raw(v.queue_);
        // The head is an index and stops one short of the queue's size; the count may equal the
        // size, when the queue is full.
        io.range(v.head_, 0, int(v.queue_.size()) - 1, "keyboard queue head");
        io.range(v.count_, 0, int(v.queue_.size()), "keyboard queue count");
        io.num(v.output_);
        io.flag(v.full_, "keyboard output full");
    }

    template <class Io, class V>
    static void game_port(Io& io, V& v) {
        for (auto& s : v.sticks_) {
            io.flag(s.connected, "stick connected");
            for (auto& a : s.axis) io.range(a, 0, 1000, "stick axis");
            for (auto& b : s.button) io.flag(b, "stick button");
        }
        io.num(v.fired_);
    }

    template <class Io, class V>
    static void pc(Io& io, V& s) {
        vga(io, s.vga);
        pit(io, s.pit);
        pic(io, s.pic);
        keyboard_controller(io, s.kbc);
        game_port(io, s.game_port);
        io.raw(s.bios.data);
        io.num(s.bios.mode);
        io.flag(s.bios.shift, "BIOS shift");
        io.flag(s.bios.prefix, "BIOS prefix");
        // The vectors hold enumerators and not code addresses, so they name the same handlers in
        // another run, as long as InterruptHandler keeps its order.
        for (auto& h : s.vectors)
            io.choice(h, InterruptHandler::calibration_second_tick, "interrupt handler");
        io.num(s.time.main);
        io.num(s.next_event);
        io.num(s.frame);
        io.num(s.frame_began);
        io.flag(s.status_polling, "status polling");
        io.raw(s.shown);
        io.flag(s.shown_pending, "shown pending");
        // Stands apart from time.main in the file; putting the two together would be a change of
        // format.
        io.num(s.time.device);
    }

    template <class Io, class V>
    static void opl2(Io& io, V& c) {
        for (auto& op : c.ops_) {
            io.num(op.r20);
            io.num(op.r40);
            io.num(op.r60);
            io.num(op.r80);
            io.num(op.rE0);
            // The phase accumulator has 19 bits, so its highest value is 524287.
            io.range(op.phase, 0, (1u << 19) - 1, "operator phase");
            io.range(op.level, 0, 511, "operator level");
            io.choice(op.state, Opl2::EgState::kRelease, "envelope state");
            io.num(op.inc);
            io.range(op.fixed_atten, 0, 511, "operator attenuation");
            // A range cannot allow 0 and 0xFF and refuse what lies between, so the byte is read
            // first and checked after.
            io.num(op.am_mask);
            io.check(op.am_mask == 0 || op.am_mask == 0xFF, "operator tremolo mask");
            io.range(op.attack_rate, 0, 63, "attack rate");
            io.range(op.decay_rate, 0, 63, "decay rate");
            io.range(op.release_rate, 0, 63, "release rate");
            io.range(op.sustain_level, 0, 31, "sustain level");
        }
        for (auto& ch : c.channels_) {
            io.num(ch.rA0);
            io.num(ch.rB0);
            io.num(ch.rC0);
            io.flag(ch.key_dropped, "key dropped");
            nums(io, ch.mod_out);
        }
        io.range(c.awake_, 0, Opl2::kAllChannels, "awake channels");
        for (auto& t : c.timers_) {
            io.num(t.preset);
            io.num(t.count);
            io.flag(t.running, "chip timer running");
            io.flag(t.masked, "chip timer masked");
            io.flag(t.flag, "chip timer flag");
        }
        io.num(c.index_);
        io.num(c.r01_);
        io.num(c.r08_);
        io.num(c.rBD_);
        io.flag(c.csm_pending_, "CSM pending");
        io.num(c.divider_);
        io.flag(c.eg_off_sample_, "envelope off sample");
        io.num(c.eg_counter_);
        io.range(c.eg_z_, 0, 13, "envelope clock");
        io.range(c.eg_t_, 0, 3, "envelope clock");
        io.range(c.vib_counter_, 0, 0x1FFF, "vibrato counter");
        io.range(c.am_sub_, 0, 63, "tremolo step");
        io.range(c.am_pos_, 0, 209, "tremolo position");
        nums(io, c.hh_phase_);
        // The noise comes from a 23-bit shift register fed back through exclusive-or, which would
        // never leave 0 again; hence the range starts at 1 and ends at 8388607.
        io.range(c.noise_, 1, (1u << 23) - 1, "noise register");
    }

    template <class Io, class V>
    static void fm(Io& io, V& s) {
        opl2(io, s.chip);
        io.raw(s.index);
        io.num(s.rendered);
    }

    template <class Io, class V>
    static void keyboard(Io& io, V& k) {
        io.num(k.last_scan_code);
        io.num(k.polled_scan_code);
        io.num(k.previous_scan_code);
        io.num(k.scan_code_change);
        io.num(k.match_position);
        // With W control words the highest slot is 2W - 1, which halves to W - 1. For two words
        // that is slot 3, which names word 1.
        for (auto& b : k.key_bindings) {
            io.raw(b.sequence);
            // The slot's half names a control word.
            io.range(b.slot, 0, uint8_t(2 * std::tuple_size_v<ControlFlags> - 1), "key slot");
            io.num(b.value);
            io.num(b.state);
        }
        io.choice(k.saved_vector, InterruptHandler::calibration_second_tick, "keyboard vector");
        io.flag(k.installed, "keyboard installed");
    }

    template <class Io, class V>
    static void joystick(Io& io, V& j) {
        nums(io, j.joystick_present);
        nums(io, j.joystick_axis);
        nums(io, j.joystick_buttons);
        for (auto& stick : j.thresholds)
            for (auto& t : stick) {
                io.num(t.axis_low);
                io.num(t.axis_high);
            }
        nums(io, j.doubled_centre);
        io.num(j.axis_mask);
        io.num(j.read_limit);
    }

    template <class Io, class V>
    static void level_block(Io& io, V& g) {
        io.raw(g.tile_map);
        nums(io, g.control_flags);
        io.num(g.water_redraw_pending);
        io.num(g.wave_delay);
        io.range(g.wave_phase, 0, 2, "wave phase");
        io.num(g.energy_bar_shown);
        // PlayStates tells a level in play from one that has ended by whether this is below 0, so
        // the sign has to survive the file.
        io.num(g.fade_level);
        io.num(g.fade_step);
        io.num(g.shown_lives);
        io.num(g.shown_score);
        io.num(g.shown_deliveries);
        io.num(g.shown_fare);
        io.num(g.shown_multiplier);
        io.num(g.frame_parity);
        io.num(g.fare_display_reset);
        io.num(g.level_result);
    }

    template <class Io, class V>
    static void crafts(Io& io, V& c) {
        // The file holds whole columns one after another, all of craft_x and then all of craft_y,
        // not craft by craft. The pointers in a braced list share one type, so a column with
        // another element type or length needs a nums call of its own.
        for (auto* column :
             {&c.craft_x, &c.craft_y, &c.craft_px, &c.craft_py, &c.craft_old_px, &c.craft_old_py,
              &c.craft_old_frame, &c.craft_frame, &c.craft_anim, &c.craft_effort, &c.craft_platform,
              &c.craft_vx, &c.craft_vy, &c.craft_impact, &c.cargo_icon, &c.cargo_destination,
              &c.cargo_fare, &c.cargo_min_fare, &c.shown_cargo_icon})
            nums(io, *column);
    }

    template <class Io, class V>
    static void platforms(Io& io, V& t) {
        for (auto* column : {&t.plat_left, &t.plat_right, &t.plat_y, &t.plat_door_x, &t.plat_wait_x,
                             &t.plat_object_x, &t.plat_number, &t.plat_occupant})
            nums(io, *column);
    }

    template <class Io, class V>
    static void passengers(Io& io, V& t) {
        nums(io, t.pass_class);
        nums(io, t.pass_route);
        nums(io, t.pass_handler);
        for (auto* column : {&t.pass_place, &t.pass_x, &t.pass_y, &t.pass_px, &t.pass_py,
                             &t.pass_old_px, &t.pass_old_py, &t.pass_sprite, &t.pass_old_sprite,
                             &t.pass_bubble, &t.pass_old_bubble})
            nums(io, *column);
        // A trip's ends index the platform table.
        for (auto& v : t.pass_from) io.range(v, 0, int16_t(kPlatformSlots - 1), "pass_from");
        for (auto& v : t.pass_to) io.range(v, 0, int16_t(kPlatformSlots - 1), "pass_to");
        for (auto* column : {&t.pass_timer, &t.pass_aux, &t.pass_anim_index, &t.pass_anim_count,
                             &t.pass_vy, &t.pass_bonus_timer})
            nums(io, *column);
    }

    template <class Io, class V>
    static void objects(Io& io, V& t) {
        nums(io, t.obj_class);
        nums(io, t.obj_data);
        // Needs both columns, so it stands behind them: any earlier and it would test what the
        // record held before. Only birds are held to the limit, where an obj_data of 11 passes and
        // 12 is refused.
        for (size_t i = 0; i < kObjectSlots; ++i)
            io.check(
                t.obj_class[i] != uint16_t(ObjectClassId::bird) || t.obj_data[i] < kBirdAnimations,
                "a bird's obj_data");
        nums(io, t.obj_handler);
        for (auto* column :
             {&t.obj_platform, &t.obj_x, &t.obj_y, &t.obj_timer, &t.obj_param, &t.obj_px, &t.obj_py,
              &t.obj_old_px, &t.obj_old_py, &t.obj_sprite, &t.obj_old_sprite, &t.obj_flag,
              &t.obj_count, &t.obj_anim_index, &t.obj_anim_count, &t.obj_channel})
            nums(io, *column);
    }

    template <class Io, class V>
    static void items(Io& io, V& t) {
        nums(io, t.item_class);
        nums(io, t.item_handler);
        for (auto* column :
             {&t.item_sprite, &t.item_x, &t.item_y, &t.item_px, &t.item_py, &t.item_old_px,
              &t.item_old_py, &t.item_old_sprite, &t.item_vx, &t.item_vy})
            nums(io, *column);
    }

    template <class Io, class V>
    static void game(Io& io, V& g) {
        level_block(io, g);
        io.range(g.player_count, 1, 2, "player_count");
        io.range(g.difficulty, 0, 2, "difficulty");
        for (auto& d : g.control_device) io.range(d, kKeyboard, 1, "control device");
        io.raw(g.code_buffer);
        io.num(g.level_index);
        io.num(g.score);
        io.num(g.lives);
        io.num(g.fare_multiplier);
        // The level's record goes in as the bytes it is made of, with no check on what they say.
        io.raw(g.level.bytes);
        io.num(g.deliveries_left);
        io.num(g.energy);
        io.num(g.water_level);
        io.num(g.water_y);
        io.num(g.water_old_y);
        io.num(g.water_row_offset);
        crafts(io, g.crafts);
        platforms(io, g.platforms);
        passengers(io, g.passengers);
        objects(io, g.objects);
        items(io, g.items);
        nums(io, g.particles.particle_offset);
        nums(io, g.particles.particle_old_offset);
        // The VGA's memory is four planes, numbered from 0.
        for (auto& p : g.particles.particle_plane) io.range(p, 0, 3, "particle plane");
        nums(io, g.random_state);
    }

    template <class Io, class V>
    static void timer_service(Io& io, V& t) {
        for (auto& s : t.slots) {
            io.num(s.period);
            io.num(s.countdown);
            io.flag(s.due, "timer due");
            io.choice(s.client, TimerClient::music_fade, "timer client");
            io.range(s.handle, 0, kTimerSlots - 1, "timer handle");
        }
        nums(io, t.handle_slot);
        // An entry is either a slot number or kFreeHandle, which a single range cannot say, so the
        // table is read whole and then checked.
        for (auto& h : t.handle_slot)
            io.check(h < kTimerSlots || h == kFreeHandle, "timer handle slot");
        io.range(t.last_slot, 0, kTimerSlots - 1, "timer last slot");
        io.num(t.elapsed_period);
        io.num(t.pit_period);
        io.num(t.programmed_divisor);
        io.choice(t.saved_vector, InterruptHandler::calibration_second_tick, "timer vector");
        io.flag(t.installed, "timer installed");
    }

    template <class Io, class V>
    static void fm_driver(Io& io, V& f) {
        // Both tables hold the same kind of voice record. The whole of voice_table comes before
        // the first voice of the backup.
        for (auto* table : {&f.voice_table, &f.music_backup_table})
            for (auto& v : *table) {
                io.raw(v.instrument);
                io.num(v.volume);
                io.num(v.volume_factor);
                // kMusicChannel is itself allowed, as the highest channel number; current_channel
                // in the sequencer has the same limits.
                io.range(v.owner, 0, kMusicChannel, "voice owner");
                io.num(v.frequency);
            }
        io.flag(f.initialised, "FM initialised");
        io.num(f.tick_handle);
        io.num(f.delay_factor);
        io.choice(f.calibration.saved_vector, InterruptHandler::calibration_second_tick,
                  "calibration vector");
        io.range(f.calibration.stage, 0, 2, "calibration stage");
        io.num(f.calibration.loops);
        io.num(f.calibration.stored);
    }

    template <class Io, class V>
    static void sequencer(Io& io, V& s) {
        for (auto& c : s.channels) {
            // The stream is a span into the built-in content. Its address would mean nothing in
            // another run, so it goes through view, and it is read first because the checks on the
            // positions need its size.
            io.view(c.block, "channel block");
            io.num(c.repeats);
            io.num(c.loop_start);
            io.num(c.stream_end);
            io.num(c.position);
            // loop_start and position may stand at stream_end but not behind it. In a block of 200
            // bytes with stream_end 180, position 180 passes and 181 fails; a stream_end of 201
            // fails by itself. A refused view is empty, so it allows no position but 0.
            io.check(c.stream_end <= c.block.size() && c.loop_start <= c.stream_end &&
                         c.position <= c.stream_end,
                     "channel stream past its block");
            io.num(c.volume);
            io.num(c.next_time);
            io.num(c.voice_count);
            io.num(c.first_voice);
            // The count is tested first, so the subtraction cannot go below 0. Were kVoices 9, a
            // channel with 4 voices could start at voice 5 at the latest and would use 5 to 8.
            io.check(c.voice_count <= kVoices && c.first_voice <= kVoices - c.voice_count,
                     "channel voices");
            io.num(c.tempo_factor);
            io.num(c.flags);
        }
        io.num(s.device_status);
        io.num(s.tick_count);
        io.num(s.tempo_base);
        io.flag(s.sound_lock, "sound lock");
        io.range(s.current_channel, 0, kMusicChannel, "current channel");
        io.range(s.voices_taken, 0, kVoices, "voices taken");
        io.flag(s.music_on, "music on");
        io.num(s.music_volume);
        io.num(s.music_fade.step);
        io.num(s.music_fade.steps);
        io.num(s.music_fade.from);
        io.num(s.music_fade.to);
        io.flag(s.music_fade.registered, "music fade registered");
        io.num(s.music_fade.handle);
        io.flag(s.initialised_once, "sound initialised once");
        io.flag(s.shut_down_once, "sound shut down once");
    }

    template <class Io, class V>
    static void front_end(Io& io, V& f) {
        io.raw(f.high_scores);
        io.raw(f.high_scores_in_file);
        io.raw(f.name_buffer);
        // All the actors are written, those beyond actor_count too, so the chunk's length does not
        // depend on the scene.
        for (auto& a : f.actors) {
            io.num(a.position);
            io.num(a.loop_start);
            io.num(a.loop_count);
            io.num(a.finished);
            io.num(a.fine_x);
            io.num(a.fine_y);
            io.num(a.px);
            io.num(a.py);
            io.num(a.old_px);
            io.num(a.old_py);
            io.num(a.countdown);
            io.num(a.speed);
            io.num(a.sprite);
            io.num(a.old_sprite);
            io.choice(a.handler, ActorHandler::clip_logo_width, "actor handler");
        }
        io.count(f.actor_count, kMaxActors, "actor_count");
        io.num(f.sequence_result);
        io.num(f.title_logo_width);
        io.choice(f.language, Language::en, "language");
    }

    // Follows the order in which ProgramState declares its members, with the sound split into its
    // timer, FM driver and sequencer. A field left out of the walk would keep, after a load,
    // whatever the Snapshot held before.
    template <class Io, class V>
    static void program(Io& io, V& p) {
        io.choice(p.screen, Screen::shut_down, "screen");
        io.num(p.saved_video_mode);
        for (auto* w : {&p.display.page_rows, &p.display.page_bytes, &p.display.row_bytes,
                        &p.display.status_area, &p.display.shown_page, &p.display.draw_page,
                        &p.display.background_page})
            io.num(*w);
        io.raw(p.palette.source_palette);
        io.raw(p.palette.work_palette);
        keyboard(io, p.keyboard);
        joystick(io, p.joystick);
        game(io, p.game);
        io.raw(p.picture_buffer);
        timer_service(io, p.sound.timer);
        fm_driver(io, p.sound.fm);
        sequencer(io, p.sound.sequencer);
        front_end(io, p.front_end);
        io.num(p.sprite_faults);
    }
};

// A number for the content as a whole, chained from block to block. Saved views name blocks by
// number and offset, which pick out the same bytes only in the same content, so a state carries
// this along.
uint64_t content_identity(const Content& content) {
    uint64_t h = state_checksum({});
    for (const std::span<const uint8_t> b : content_blocks(content)) {
        std::vector<uint8_t> length;
        // The length goes in ahead of the bytes, as 64 bits on any host. Without it the blocks
        // "AB", "C" and "A", "BC" would feed the same bytes to the checksum.
        put_le64(length, b.size());
        h = state_checksum(b, state_checksum(length, h));
    }
    return h;
}

// On success `error` comes back empty; when a view cannot be saved it holds the reason and the
// result is an empty vector.
std::vector<uint8_t> write_state_file(const Snapshot& state, const Content& content,
                                      std::string_view zog_version, std::string& error) {
    const Blocks blocks = content_blocks(content);
    Out pc(blocks, sizeof(PcState)), fm(blocks, sizeof(FmCardState)),
        program(blocks, sizeof(ProgramState));
    StateFields::pc(pc, state.pc);
    StateFields::fm(fm, state.fm);
    StateFields::program(program, state.program);
    // Views occur only in the sequencer's channels, which belong to the program's walk, so the
    // other two writers have no error to report.
    error = program.error;
    if (!error.empty()) return {};
    const std::array<StateChunk, 3> chunks{StateChunk{kPcChunk, pc.bytes},
                                           StateChunk{kFmChunk, fm.bytes},
                                           StateChunk{kProgramChunk, program.bytes}};
    // The frame goes into the image's own information as well as into the PC's chunk; the reader
    // compares the two.
    return write_state_image(
        StateImageInfo{std::string(zog_version), content_identity(content), state.pc.frame},
        chunks);
}

// Returns an empty string on success, else the reason. The fields go straight into `out` as they
// are read, so after a failure it can hold a mixture of old and new values and must not be put
// back into a program.
std::string read_state_file(std::span<const uint8_t> bytes, const Content& content,
                            std::string_view zog_version, Snapshot& out) {
    auto read = read_state_image(bytes, zog_version, content_identity(content));
    if (const std::string* why = std::get_if<std::string>(&read)) return *why;
    const StateImage& image = std::get<StateImage>(read);
    // The exact count also refuses a chunk with some other tag, which none of the lookups below
    // would ask for.
    if (image.chunks.size() != 3) return "saved state damaged: not its three chunks";
    const Blocks blocks = content_blocks(content);
    // Each chunk gets a reader of its own, so its position, its faults and its end are judged
    // apart from the others.
    const auto chunk = [&](ChunkTag tag, const char* name, auto fields) {
        In in(find_chunk(image, tag), blocks, name);
        fields(in);
        return in.finish();
    };
    std::string why = chunk(kPcChunk, "PC", [&](In& in) { StateFields::pc(in, out.pc); });
    // A later chunk is read only while the ones before it are in order, so the reason returned is
    // that of the first bad chunk.
    if (why.empty()) why = chunk(kFmChunk, "FM", [&](In& in) { StateFields::fm(in, out.fm); });
    if (why.empty())
        why = chunk(kProgramChunk, "PROG", [&](In& in) { StateFields::program(in, out.program); });
    // Needs the PC's chunk to have been read, so it comes last.
    if (why.empty() && image.frame != out.pc.frame)
        why = "saved state damaged: its frame differs from the PC's";
    return why;
}

}  // namespace zog
