#include "images/png_image.h"

#include <png.h>

#include <array>
#include <memory>
#include <vector>

#include "files/files.h"

namespace platform {
namespace {

// libpng reports errors through longjmp by default; these callbacks turn
// them into a flag checked after each call instead, so no C++ frame is
// jumped over.
struct PngFailure {
    bool failed = false;
    std::string message;
};

[[noreturn]] void on_png_error(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    failure->failed = true;
    failure->message = message;
    png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

// No frame between the setjmp and libpng's longjmp holds a C++ object, so a
// longjmp out of libpng skips no destructor.
// The encoder's output goes into memory; the file is written in one piece
// through the safe save afterwards.
void append_to_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

void flush_nothing(png_structp) {}

bool encode(std::vector<std::uint8_t>& bytes, const Surface& surface, PngFailure& failure) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, on_png_error, on_png_warning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, append_to_bytes, flush_nothing);
    png_set_IHDR(png, info, surface_width, surface_height, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t rgb = palette_rgb[static_cast<std::size_t>(i)];
        colours[i].red = static_cast<png_byte>(rgb >> 16);
        colours[i].green = static_cast<png_byte>(rgb >> 8);
        colours[i].blue = static_cast<png_byte>(rgb);
    }
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    for (int y = 0; y < surface_height; ++y)
        png_write_row(png, surface.pixels.data() + static_cast<std::size_t>(y * surface_width));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The described picture as a PNG file's bytes. The simplified API writes
// without longjmp: first the size, then the file; the error is libpng's.
base::Result<std::vector<std::uint8_t>> written_to_memory(png_image& description,
                                                          const void* pixels,
                                                          const void* colour_map) {
    png_alloc_size_t size = 0;
    std::vector<std::uint8_t> bytes;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) bytes.resize(size);
        if (png_image_write_to_memory(&description, pass == 0 ? nullptr : bytes.data(), &size, 0,
                                      pixels, 0, colour_map) == 0) {
            base::Error failure{description.message};
            png_image_free(&description);
            return failure;
        }
    }
    bytes.resize(size);
    return bytes;
}

}  // namespace

base::Result<void> write_png(const Surface& surface, const std::string& path) {
    std::vector<std::uint8_t> bytes;
    PngFailure failure;
    if (!encode(bytes, surface, failure))
        return base::error("cannot write " + path + ": " + failure.message);
    // The same save as every other output: only a regular file (or a new
    // one) is written, through a temporary renamed over it once complete;
    // nothing but that temporary is ever removed.
    auto stream = open_host_stream(path, "wb");
    if (!stream) return base::error("cannot write " + path + ": " + unwritable_reason(path));
    const bool written = stream->write(bytes) == bytes.size();
    if (stream->close() && written) return base::ok();
    return base::error("cannot write " + path + " (it is unchanged)");
}

base::Result<std::vector<std::uint8_t>> png_bytes(const IndexedImage& image) {
    png_image description{};
    description.version = PNG_IMAGE_VERSION;
    description.width = static_cast<png_uint_32>(image.width);
    description.height = static_cast<png_uint_32>(image.height);
    description.format = PNG_FORMAT_RGB_COLORMAP;
    description.colormap_entries = static_cast<png_uint_32>(palette_rgb.size());
    std::array<png_byte, 3 * palette_rgb.size()> colours{};
    for (std::size_t i = 0; i < palette_rgb.size(); ++i) {
        colours[3 * i] = static_cast<png_byte>(palette_rgb[i] >> 16);
        colours[3 * i + 1] = static_cast<png_byte>(palette_rgb[i] >> 8);
        colours[3 * i + 2] = static_cast<png_byte>(palette_rgb[i]);
    }
    return written_to_memory(description, image.pixels.data(), colours.data());
}

std::unique_ptr<Surface> read_png(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return nullptr;
    if (image.width != surface_width || image.height != surface_height) {
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return nullptr;
    auto surface = std::make_unique<Surface>();
    for (std::size_t i = 0; i < surface->pixels.size(); ++i) {
        const std::uint32_t colour = (std::uint32_t{rgb[3 * i]} << 16) |
                                     (std::uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
        std::size_t index = 0;
        while (index < palette_rgb.size() && palette_rgb[index] != colour) ++index;
        if (index == palette_rgb.size()) return nullptr;
        surface->pixels[i] = static_cast<std::uint8_t>(index);
    }
    return surface;
}

base::Result<std::vector<std::uint8_t>> encode_png(const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3)
        return base::error("the picture's sizes do not match its bytes");
    png_image info{};
    info.version = PNG_IMAGE_VERSION;
    info.width = static_cast<png_uint_32>(image.width);
    info.height = static_cast<png_uint_32>(image.height);
    info.format = PNG_FORMAT_RGB;
    return written_to_memory(info, image.rgb.data(), nullptr);
}

std::optional<RgbImage> decode_png(std::span<const std::uint8_t> bytes) {
    png_image info{};
    info.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&info, bytes.data(), bytes.size()) == 0)
        return std::nullopt;
    // A picture larger than any screen this program deals with is refused
    // before its memory is taken.
    constexpr std::uint64_t max_pixels = std::uint64_t{1} << 26;
    if (std::uint64_t{info.width} * info.height > max_pixels) {
        png_image_free(&info);
        return std::nullopt;
    }
    info.format = PNG_FORMAT_RGB;
    RgbImage image;
    image.width = static_cast<int>(info.width);
    image.height = static_cast<int>(info.height);
    image.rgb.resize(PNG_IMAGE_SIZE(info));
    if (png_image_finish_read(&info, nullptr, image.rgb.data(), 0, nullptr) == 0) {
        png_image_free(&info);
        return std::nullopt;
    }
    return image;
}

}  // namespace platform
