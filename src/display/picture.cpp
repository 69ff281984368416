#include "display/picture.hpp"

#include <algorithm>

#include "formats/ice_depacker.hpp"
#include "program/program.hpp"

namespace zog {

void unpack_picture(Program& p, std::span<const uint8_t> block) {
    // A refused block leaves the buffer as it was; its palette is taken all the same.
    ice_unpack(block, p.picture_buffer);
    std::copy_n(p.picture_buffer.begin() + kPicturePixels, kPaletteBytes,
                p.palette.source_palette.begin());
}

}  // namespace zog
