#include "display/picture.hpp"

#include <algorithm>

#include "formats/ice_depacker.hpp"

namespace zog {

void unpack_picture(PictureBuffer& picture, Palette& palette, std::span<const uint8_t> block) {
    // A refused block leaves the buffer as it was; its palette is taken all the same.
    ice_unpack(block, picture);
    std::copy_n(picture.begin() + kPicturePixels, kPaletteBytes, palette.source_palette.begin());
}

}  // namespace zog
