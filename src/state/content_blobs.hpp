#pragma once
// The compiled content as the build embeds it: a blob per name of the build's
// content list. The names come generated with the blobs (Blob), so a blob the
// build does not make, or a name misspelt, fails to compile.
#include <cstdint>
#include <span>

#include "content_blob_names.hpp"

namespace zog {

// Defined in the file that the build generates from data/.
std::span<const uint8_t> content_blob(Blob b);

}  // namespace zog
