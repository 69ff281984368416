#include "ice_pack.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include "formats/byte_order.hpp"
#include "formats/ice_depacker.hpp"

namespace zog {
namespace {

// Positions are counted as the depacker meets them: t bytes decoded so far, so the
// next byte written is data[n - 1 - t].

constexpr int32_t kFlagBits = 1;
constexpr int32_t kUnreachable = 1 << 28;

constexpr int32_t all_ones(int32_t bits) {
    return (1 << bits) - 1;
}

constexpr int32_t kMaxPairDistance =
    2 + kIcePairOffsets.back().base + all_ones(kIcePairOffsets.back().bits);
constexpr int32_t kMaxDistance =
    kIceMaxCopy + kIceOffsets.back().base + all_ones(kIceOffsets.back().bits);

struct Copy {
    int32_t length = 0;
    int32_t distance = 0;  // source - out: 1 repeats the byte written last
};

// Literal bytes, then a copy; the stream's last segment has no copy.
struct Segment {
    int32_t literals = 0;
    Copy copy;
};

// The bits that choose an offset class: 0 or 1 for pairs; 0, 10 or 11 for longer copies.
constexpr std::array<int32_t, 2> kPairPrefixBits{1, 1};
constexpr std::array<int32_t, 3> kOffsetPrefixBits{1, 2, 2};

struct OffsetCode {
    int32_t prefix = 0;  // index into the offset table in use
    int32_t bits = kUnreachable;
};

// The cheapest offset code for every length and distance, from the format's tables.
class OffsetCodes {
  public:
    OffsetCodes() : pair_(kMaxPairDistance + 1), long_(kMaxDistance + 1) {
        for (int32_t distance = 1; distance <= kMaxPairDistance; ++distance) {
            pair_[distance] = cheapest(kIcePairOffsets, distance - 2, kPairPrefixBits);
        }
        // Longer copies reach o = -1 (distance 1) and o >= 0 (distance >= length).
        long_[0] = cheapest(kIceOffsets, -1, kOffsetPrefixBits);
        for (int32_t offset = 0; offset <= kMaxDistance - 3; ++offset) {
            long_[offset + 1] = cheapest(kIceOffsets, offset, kOffsetPrefixBits);
        }
    }

    OffsetCode code(const Copy& copy) const {
        if (copy.length == 2) {
            return copy.distance <= kMaxPairDistance ? pair_[copy.distance] : OffsetCode{};
        }
        if (copy.distance == 1) return long_[0];
        const int32_t offset = copy.distance - copy.length;
        if (offset < 0 || offset + 1 >= static_cast<int32_t>(long_.size())) return {};
        return long_[offset + 1];
    }

  private:
    template <size_t N>
    static OffsetCode cheapest(const std::array<IceLevel, N>& table, int32_t offset,
                               const std::array<int32_t, N>& prefix_bits) {
        OffsetCode best;
        for (size_t i = 0; i < N; ++i) {
            const int32_t value = offset - table[i].base;
            const int32_t bits = prefix_bits[i] + table[i].bits;
            if (value >= 0 && value <= all_ones(table[i].bits) && bits < best.bits) {
                best = {static_cast<int32_t>(i), bits};
            }
        }
        return best;
    }

    std::vector<OffsetCode> pair_;  // by distance
    std::vector<OffsetCode> long_;  // by o + 1
};

size_t copy_length_class(int32_t length) {
    size_t k = kIceCopyLengths.size() - 1;
    while (length < kIceCopyLengths[k].base) --k;
    return k;
}

int32_t copy_length_bits(int32_t length) {
    const size_t k = copy_length_class(length);
    const int32_t prefix = static_cast<int32_t>(std::min(k + 1, kIceCopyLengths.size() - 1));
    return prefix + kIceCopyLengths[k].bits;
}

// A literal run's length code as the levels are read: a 0 for one byte, else a 1 and
// the levels up to the one whose value ends the run.
struct RunClass {
    int32_t shortest;
    int32_t longest;
    int32_t bits;  // flag and length code
};

std::vector<RunClass> literal_run_classes() {
    std::vector<RunClass> classes{{0, 0, kFlagBits}, {1, 1, kFlagBits + 1}};
    int32_t bits = kFlagBits + 1;
    for (size_t i = 0; i < kIceLiteralLevels.size(); ++i) {
        const IceLevel& level = kIceLiteralLevels[i];
        bits += level.bits;
        const bool last = i + 1 == kIceLiteralLevels.size();
        classes.push_back({level.base, level.base + all_ones(level.bits) - (last ? 0 : 1), bits});
    }
    return classes;
}

// For the byte about to be written, how far the bytes below it equal those `distance`
// above them, for every distance a copy can reach; rolled on as the position moves up.
class MatchLengths {
  public:
    explicit MatchLengths(std::span<const uint8_t> data)
        : data_(data), length_(kMaxDistance + 1, 0), shortest_(kIceMaxCopy + 1, 0) {}

    // Moves to the byte data[out], which must be one above the previous one, and
    // returns the longest copy length found; shortest_distance(L) is then valid for
    // every L from 2 up to it.
    int32_t move_to(int32_t out) {
        const int32_t above = static_cast<int32_t>(data_.size()) - 1 - out;
        const int32_t reach = std::min(kMaxDistance, above);
        const uint8_t byte = data_[out];
        const uint8_t* row = data_.data() + out;
        uint16_t* length = length_.data();
        uint32_t bound = 0;                     // at least the longest match: an OR of them all
        for (int32_t d = 1; d <= reach; ++d) {  // branch-free, so that it vectorises
            uint32_t grown = length[d];
            grown = (grown + (grown < kIceMaxCopy)) & (0u - (row[d] == byte));
            length[d] = static_cast<uint16_t>(grown);
            bound |= grown;
        }
        // A copy with distance d >= 2 can be at most d long, so each distance serves a
        // range of lengths from 2, and the first distance to serve a length is the
        // cheapest for it.
        const int32_t cap = std::min<int32_t>({static_cast<int32_t>(bound), kIceMaxCopy, out + 1});
        int32_t longest = 1;
        for (int32_t d = 1; d <= reach && longest < cap;) {
            if (d + kBlock <= reach + 1 && block_longest(length + d) <= longest) {
                d += kBlock;  // most distances match no further than one already seen
                continue;
            }
            const int32_t serves = d == 1 ? length[d] : std::min<int32_t>(length[d], d);
            for (; longest < serves; ++longest) shortest_[longest + 1] = d;
            ++d;
        }
        return longest;
    }

    int32_t shortest_distance(int32_t length) const { return shortest_[length]; }

  private:
    static constexpr int32_t kBlock = 16;
    static int32_t block_longest(const uint16_t* lengths) {
        uint16_t most = 0;
        for (int32_t i = 0; i < kBlock; ++i) most = std::max(most, lengths[i]);
        return most;
    }

    std::span<const uint8_t> data_;
    std::vector<uint16_t> length_;   // by distance
    std::vector<int32_t> shortest_;  // by copy length
};

// Minimum of cost[k] + 8k over k in [t + shortest, t + longest] while t moves down.
class WindowMinimum {
  public:
    WindowMinimum(RunClass run_class, int32_t n) : class_(run_class), index_(n + 1) {}

    // Takes position t into account; returns the best literal run from t, or -1.
    int32_t best_run(int32_t t, int32_t n, const std::vector<int32_t>& cost) {
        const int32_t entering = t + class_.shortest;
        if (entering <= n) {
            while (tail_ > head_ && weight(index_[tail_ - 1], cost) >= weight(entering, cost)) {
                --tail_;
            }
            index_[tail_++] = entering;
        }
        while (head_ < tail_ && index_[head_] > t + class_.longest) ++head_;
        return head_ < tail_ ? index_[head_] - t : -1;
    }

    int32_t bits(int32_t run) const { return class_.bits + 8 * run; }

  private:
    static int32_t weight(int32_t k, const std::vector<int32_t>& cost) { return cost[k] + 8 * k; }

    RunClass class_;
    std::vector<int32_t> index_;
    int32_t head_ = 0;
    int32_t tail_ = 0;
};

// The parse with the fewest stream bits: from the end of decoding backwards, the cost
// to finish from every position, either right after a copy (at a flag) or with a copy
// to come.
std::vector<Segment> shortest_parse(std::span<const uint8_t> data, const OffsetCodes& offsets) {
    const int32_t n = static_cast<int32_t>(data.size());
    std::vector<int32_t> from_flag(n + 1, kUnreachable);
    std::vector<int32_t> from_copy(n + 1, kUnreachable);
    std::vector<int32_t> run_at(n + 1, 0);
    std::vector<Copy> copy_at(n + 1);
    from_copy[n] = 0;  // the stream may end here

    std::vector<WindowMinimum> runs;
    for (const RunClass& run_class : literal_run_classes()) runs.emplace_back(run_class, n);
    std::vector<int32_t> length_bits(kIceMaxCopy + 1, 0);
    for (int32_t length = 2; length <= kIceMaxCopy; ++length) {
        length_bits[length] = copy_length_bits(length);
    }

    MatchLengths matches(data);
    for (int32_t t = n; t >= 0; --t) {
        if (t < n) {
            const int32_t longest = matches.move_to(n - 1 - t);
            for (int32_t length = 2; length <= longest; ++length) {
                const Copy copy{length, matches.shortest_distance(length)};
                const OffsetCode code = offsets.code(copy);
                if (code.bits == kUnreachable) continue;
                const int32_t bits = length_bits[length] + code.bits + from_flag[t + length];
                if (bits < from_copy[t]) {
                    from_copy[t] = bits;
                    copy_at[t] = copy;
                }
            }
        }
        for (WindowMinimum& window : runs) {
            const int32_t run = window.best_run(t, n, from_copy);
            if (run < 0) continue;
            const int32_t bits = window.bits(run) + from_copy[t + run];
            if (bits < from_flag[t]) {
                from_flag[t] = bits;
                run_at[t] = run;
            }
        }
    }
    if (from_flag[0] >= kUnreachable) {
        throw std::runtime_error("no copy breaks a literal run longer than " +
                                 std::to_string(kIceMaxLiteralRun) + " bytes");
    }
    std::vector<Segment> segments;
    for (int32_t t = 0;;) {
        Segment segment{run_at[t], {}};
        t += segment.literals;
        if (t < n) segment.copy = copy_at[t];
        segments.push_back(segment);
        if (t == n) return segments;
        t += segment.copy.length;
    }
}

// Bits and literal bytes in the order the depacker reads them; the first byte keeps
// room for the end mark.
class StreamWriter {
  public:
    void bits(int32_t value, int32_t count) {
        for (int32_t i = count - 1; i >= 0; --i) bit((value >> i) & 1);
    }
    void bit(int32_t value) {
        if (used_ == (bit_byte_ == 0 ? 7 : 8)) {
            bit_byte_ = bytes_.size();
            bytes_.push_back(0);
            used_ = 0;
        }
        ++used_;
        bytes_[bit_byte_] = static_cast<uint8_t>(bytes_[bit_byte_] | value << (8 - used_));
        if (bit_byte_ == 0) first_bits_ = used_;
    }
    void byte(uint8_t value) { bytes_.push_back(value); }

    // The header and the stream, placed so that the first byte read is the last.
    std::vector<uint8_t> block(int32_t unpacked) {
        bytes_[0] = static_cast<uint8_t>(bytes_[0] | 0x80 >> first_bits_);
        const uint32_t packed = static_cast<uint32_t>(kIceHeaderSize + bytes_.size());
        std::vector<uint8_t> out(kIceMagic.begin(), kIceMagic.end());
        put_be32(out, packed);
        put_be32(out, static_cast<uint32_t>(unpacked));
        out.insert(out.end(), bytes_.rbegin(), bytes_.rend());
        return out;
    }

  private:
    std::vector<uint8_t> bytes_{0};
    size_t bit_byte_ = 0;
    int32_t used_ = 0;
    int32_t first_bits_ = 0;
};

void write_literal_run(StreamWriter& writer, int32_t run) {
    writer.bit(run == 1 ? 0 : 1);
    for (size_t i = 0; run > 1 && i < kIceLiteralLevels.size(); ++i) {
        const IceLevel& level = kIceLiteralLevels[i];
        const bool ends =
            run - level.base < all_ones(level.bits) || i + 1 == kIceLiteralLevels.size();
        writer.bits(ends ? run - level.base : all_ones(level.bits), level.bits);
        if (ends) break;
    }
}

void write_copy(StreamWriter& writer, const Copy& copy, const OffsetCodes& offsets) {
    const size_t k = copy_length_class(copy.length);
    for (size_t i = 0; i < k; ++i) writer.bit(1);
    if (k + 1 < kIceCopyLengths.size()) writer.bit(0);
    writer.bits(copy.length - kIceCopyLengths[k].base, kIceCopyLengths[k].bits);

    const OffsetCode code = offsets.code(copy);
    const int32_t offset = copy.distance == 1 ? -1 : copy.distance - copy.length;
    if (copy.length == 2) {
        writer.bit(code.prefix);
        writer.bits(offset - kIcePairOffsets[code.prefix].base, kIcePairOffsets[code.prefix].bits);
        return;
    }
    // The prefixes 0, 10 and 11 of the three classes.
    writer.bit(code.prefix == 0 ? 0 : 1);
    if (code.prefix != 0) writer.bit(code.prefix - 1);
    writer.bits(offset - kIceOffsets[code.prefix].base, kIceOffsets[code.prefix].bits);
}

std::vector<uint8_t> write_block(std::span<const uint8_t> data,
                                 const std::vector<Segment>& segments, const OffsetCodes& offsets) {
    StreamWriter writer;
    int32_t out = static_cast<int32_t>(data.size()) - 1;
    for (const Segment& segment : segments) {
        writer.bit(segment.literals > 0 ? 1 : 0);
        if (segment.literals > 0) {
            write_literal_run(writer, segment.literals);
            for (int32_t i = 0; i < segment.literals; ++i) writer.byte(data[out--]);
        }
        if (segment.copy.length == 0) break;
        write_copy(writer, segment.copy, offsets);
        out -= segment.copy.length;
    }
    return writer.block(static_cast<int32_t>(data.size()));
}

void prove(std::span<const uint8_t> block, std::span<const uint8_t> data) {
    const auto buffer = std::make_unique<PictureBuffer>();
    if (!ice_unpack(block, *buffer) || !std::equal(data.begin(), data.end(), buffer->begin())) {
        throw std::runtime_error("packed block does not unpack to its input");
    }
}

}  // namespace

std::vector<uint8_t> ice_pack(std::span<const uint8_t> data) {
    if (data.size() > kPictureBufferSize) {
        throw std::runtime_error("input is " + std::to_string(data.size()) +
                                 " bytes, more than the " + std::to_string(kPictureBufferSize) +
                                 " of the picture buffer");
    }
    const OffsetCodes offsets;
    std::vector<uint8_t> block = write_block(data, shortest_parse(data, offsets), offsets);
    if (block.size() > 0xFFFF) {
        throw std::runtime_error("packed block is " + std::to_string(block.size()) +
                                 " bytes, more than a 16-bit length holds");
    }
    prove(block, data);
    return block;
}

}  // namespace zog
