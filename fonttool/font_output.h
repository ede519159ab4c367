// Writing a QL font in each output format, as the bytes of the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/result.h"
#include "font/ql_font.h"
#include "fontformats/file_format.h"

namespace fonttool {

struct OutputSettings {
    // The codes written, first and last (last below first: on past 255 to
    // 0); by default all 256 for QL, C, PSF and PNG, and the codes the font
    // holds for BDF.
    std::optional<std::pair<unsigned, unsigned>> range;
    bool unicode = false;       // BDF and PSF: name the characters by Unicode code points
    std::string family = "QL";  // BDF: the family name
    unsigned scale = 2;         // PNG: screen pixels per font pixel
    unsigned psf_version = 2;
    unsigned psf_height = 9;         // PSF: the cell height, the 9 QL rows centred in it
    bool psf_unicode_table = false;  // PSF: add the table of Unicode characters (.psfu)
};

// The bytes of the output file; an error when the picture cannot be
// encoded, or for a format that is no font (the screen dump).
base::Result<std::vector<std::uint8_t>> font_output_bytes(const font::QlFont& font,
                                                          fontformats::FileFormat format,
                                                          const OutputSettings& settings);

}  // namespace fonttool
