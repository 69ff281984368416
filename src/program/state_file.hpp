#pragma once
// A snapshot as a file: a state image (formats/state_image.hpp) whose three chunks, "PC  ",
// "FM  " and "PROG", hold the snapshot's fields one by one, little-endian, in a fixed order.
// Never the records' raw bytes: padding would make two saves of one state differ, and a
// record read from outside must not be trusted. A view into the built-in data is written as
// the number of the content block it lies in, its offset and length; the reader checks every
// field (enums, flags, counts, indices, views) and refuses the file whole at the first that
// is out of range.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "program/snapshot.hpp"
#include "state/content.hpp"

namespace zog {

// What a saved state's content identity is made of: every block of the built-in data.
uint64_t content_identity(const Content& content);

// The file's bytes; empty, with `error` set, when a view of the state lies outside the content.
std::vector<uint8_t> write_state_file(const Snapshot& state, const Content& content,
                                      std::string_view zog_version, std::string& error);

// Fills `out` from the bytes; empty when they were a whole, sound state of this zog version
// and this content, else a one-line reason (and `out` is left half filled).
std::string read_state_file(std::span<const uint8_t> bytes, const Content& content,
                            std::string_view zog_version, Snapshot& out);

}  // namespace zog
