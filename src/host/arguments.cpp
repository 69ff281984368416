/*
 * Matches the words of a command line against the caller's lists and writes the results straight
 * through the pointers those lists hold. read_arguments walks the words once and hands a number's
 * text to store, which picks a reader by the type of the target; bounds words the message when
 * that fails. The walk stops at the first fault, and places filled before it keep their new
 * values.
 */
#include "host/arguments.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <type_traits>

namespace zog {

namespace {

// The number's bounds as its type holds them, in words: "a number from 1 to 64".
std::string bounds(const NumberArgument& n) {
    const std::string range = std::visit(
        [&](auto* place) {
            using T = std::remove_pointer_t<decltype(place)>;
            char text[64];
            if constexpr (std::is_same_v<T, double>) {
                std::snprintf(text, sizeof text, "%g to %g", n.low, n.high);
            } else {
                // The default upper bound is infinity, which has no integer value to cast to. It
                // is replaced by the type's maximum, so an unbounded uint16_t reads "0 to 65535".
                const T high = n.high >= double(std::numeric_limits<T>::max())
                                   ? std::numeric_limits<T>::max()
                                   : T(n.high);
                std::snprintf(text, sizeof text, "%llu to %llu", (unsigned long long)n.low,
                              (unsigned long long)high);
            }
            return std::string(text);
        },
        n.value);
    return std::string(n.name) + ": a number from " + range;
}

// Digits only for the whole numbers; the decimal ones may have a fraction.
bool store(std::string_view text, const NumberArgument& n) {
    return std::visit(
        [&](auto* place) {
            using T = std::remove_pointer_t<decltype(place)>;
            if constexpr (std::is_same_v<T, double>) {
                return read_number(text, n.low, n.high, *place);
            } else {
                uint64_t v = 0;
                // The text is read in 64 bits and then held against the target's own maximum:
                // 70000 passes an infinite bound but does not fit a uint16_t, and the cast would
                // wrap it to 4464.
                if (!read_number(text, n.low, n.high, v) || v > std::numeric_limits<T>::max())
                    return false;
                *place = T(v);
                return true;
            }
        },
        n.value);
}

}  // namespace

bool read_number(std::string_view text, double low, double high, double& out) {
    const size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view part = dot == text.npos ? "" : text.substr(dot + 1);
    const auto digits = [](std::string_view s) {
        return s.find_first_not_of("0123456789") == s.npos;
    };
    // Digits are needed on both sides of a dot, so "5." and ".5" are refused. A second dot lands
    // in the fraction and fails the digit test.
    if (whole.empty() || !digits(whole) || !digits(part) || (dot != text.npos && part.empty()))
        return false;
    // Digit by digit: the browser build's library reads no decimals with from_chars.
    double v = 0, scale = 1;
    for (char c : whole) v = v * 10 + (c - '0');
    // scale shrinks before each use: "0.25" adds 2 * 0.1, then 5 * 0.01.
    for (char c : part) v += (c - '0') * (scale /= 10);
    // A very long run of digits overflows to infinity, which the default upper bound would let
    // through.
    if (!std::isfinite(v)) return false;
    if (v < low || v > high) return false;
    out = v;
    return true;
}

bool read_number(std::string_view text, double low, double high, uint64_t& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != text.npos) return false;
    uint64_t v = 0;
    // A number too large for 64 bits comes back as a fault here, not as a wrapped value.
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (fault != std::errc() || end != text.data() + text.size()) return false;
    if (double(v) < low || double(v) > high) return false;
    out = v;
    return true;
}

std::string read_arguments(const std::vector<std::string>& args, const ArgumentList& list) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (!word.starts_with("--")) {
            if (!list.operands) return word + ": not an option";
            list.operands->push_back(word);
            continue;
        }
        const bool has_value = i + 1 < args.size();
        bool known = false;
        for (const FlagArgument& f : list.flags) {
            if (f.name != word) continue;
            *f.set = true;
            known = true;
        }
        for (const TextArgument& t : list.texts) {
            if (t.name != word) continue;
            // The next word is taken as the value whatever it looks like, even when it starts with
            // "--".
            if (!has_value) return word + ": needs a value";
            *t.value = args[++i];
            known = true;
        }
        for (const NumberArgument& n : list.numbers) {
            if (n.name != word) continue;
            if (!has_value || !store(args[++i], n)) return bounds(n);
            known = true;
        }
        if (!known) return word + ": no such option";
    }
    return {};
}

}  // namespace zog
