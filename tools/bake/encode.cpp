/*
 * Turns premultiplied pixels into picture files and creates the folders that lead to them. Both
 * picture formats go through one routine, which undoes the premultiplication and hands plain bytes
 * to gdk-pixbuf. A PNG is first written in full colour; its size on disk, or the output's own
 * fields, then decides whether pngquant rewrites it in place.
 */
#include "encode.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <array>
#include <fstream>

namespace bake {
namespace {

using Rgba = std::array<uint8_t, 4>;

/// PNG files larger than this are reduced to a palette unless their output says otherwise.
constexpr uintmax_t kPaletteThreshold = 40'000;
constexpr int kDefaultJpegQuality = 88;

// Half of alpha is added so that the division rounds to the nearest: 0x80400000 has alpha 128 and
// red 64, and (64 * 255 + 64) / 128 gives 128. Alpha 0 returns early because it would be the
// divisor.
Rgba straightColour(uint32_t pixel) {
    const uint32_t alpha = pixel >> 24;
    if (alpha == 0) return {};
    const auto channel = [&](int shift) {
        return static_cast<uint8_t>(std::min(255u, ((pixel >> shift & 255) * 255 + alpha / 2) / alpha));
    };
    return {channel(16), channel(8), channel(0), static_cast<uint8_t>(alpha)};
}

void save(const fs::path& path, const Image& image, const char* type, const char* option, int value) {
    // A JPEG just drops the alpha byte and blends with no background, so a fully transparent pixel
    // comes out black.
    const bool alpha = std::string_view(type) == "png";
    const int channels = alpha ? 4 : 3;
    std::vector<uint8_t> bytes;
    bytes.reserve(image.pixels.size() * channels);
    for (uint32_t pixel : image.pixels) {
        const Rgba colour = straightColour(pixel);
        bytes.insert(bytes.end(), colour.begin(), colour.begin() + channels);
    }
    fs::create_directories(path.parent_path());
    // The pixbuf borrows `bytes` without copying or freeing them, so the vector has to stay alive
    // and unchanged until the save is over.
    g_autoptr(GdkPixbuf) pixbuf =
        gdk_pixbuf_new_from_data(bytes.data(), GDK_COLORSPACE_RGB, alpha, 8, image.width, image.height,
                                 image.width * channels, nullptr, nullptr);
    g_autoptr(GError) error = nullptr;
    if (!gdk_pixbuf_save(pixbuf, path.c_str(), type, &error, option, std::to_string(value).c_str(),
                         nullptr)) {
        fail("{}", error->message);
    }
}

void reduceToPalette(const fs::path& path, int colours) {
    // Kept in a named string because `command` holds only a pointer to its characters.
    const std::string count = std::to_string(colours);
    // On several threads pngquant's palette varies from run to run.
    std::array<const char*, 13> command{
        "env",      "OMP_NUM_THREADS=1", "pngquant",    "--force", "--strip",    "--speed=3", "--floyd=0.6",
        "--output", path.c_str(),        count.c_str(), "--",      path.c_str(), nullptr};
    int status = 0;
    if (!g_spawn_sync(nullptr, const_cast<char**>(command.data()), nullptr, G_SPAWN_SEARCH_PATH, nullptr,
                      nullptr, nullptr, nullptr, &status, nullptr) ||
        status != 0) {
        fail("pngquant failed on {}", path.string());
    }
}

}  // namespace

void writeFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    // Flushing here brings a late write error, such as a full disk, into the check.
    if (!(file << bytes << std::flush)) fail("cannot write {}", path.string());
}

void writePng(const fs::path& path, const Image& image) {
    save(path, image, "png", "compression", 6);
}

void writePicture(const fs::path& path, const Image& image, const Json& output) {
    if (path.extension() == ".jpg") {
        save(path, image, "jpeg", "quality", output.value("quality", kDefaultJpegQuality));
        return;
    }
    if (path.extension() != ".png") fail("{} is neither .png nor .jpg", path.string());
    writePng(path, image);
    // The size can be measured only after writePng. An explicit "colours" wins over it, and 0
    // keeps full colour however large the file is.
    const int colours = output.value("colours", fs::file_size(path) > kPaletteThreshold ? 256 : 0);
    if (colours > 0) reduceToPalette(path, colours);
}

}  // namespace bake
