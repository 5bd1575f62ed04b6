#include "encode.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <zlib.h>

#include <array>
#include <fstream>

namespace bake {
namespace {

using Rgba = std::array<uint8_t, 4>;

/// PNG files larger than this are reduced to a palette unless their output says otherwise.
constexpr uintmax_t kPaletteThreshold = 40'000;
constexpr int kDefaultJpegQuality = 88;

/// The colour of a pixel; for a transparent one, that of its neighbours, because the game's linear
/// filtering mixes it into the picture's edge.
Rgba straightColour(const Image& image, int x, int y) {
    const int reach = image.alpha(x, y) == 0 ? 1 : 0;
    std::array<uint32_t, 4> sum{};
    for (int row = std::max(y - reach, 0); row <= std::min(y + reach, image.height - 1); ++row) {
        for (int column = std::max(x - reach, 0); column <= std::min(x + reach, image.width - 1); ++column) {
            for (int channel = 0; channel < 4; ++channel) {
                sum[channel] += image.at(column, row) >> (8 * channel) & 255;
            }
        }
    }
    if (sum[3] == 0) return {};
    const auto straight = [&](int channel) {
        return static_cast<uint8_t>(std::min(255u, (sum[channel] * 255 + sum[3] / 2) / sum[3]));
    };
    return {straight(2), straight(1), straight(0), static_cast<uint8_t>(image.alpha(x, y))};
}

void save(const fs::path& path, const Image& image, const char* type, const char* option, int value) {
    const bool alpha = std::string_view(type) == "png";
    const int channels = alpha ? 4 : 3;
    std::vector<uint8_t> bytes;
    bytes.reserve(image.pixels.size() * channels);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgba colour = straightColour(image, x, y);
            bytes.insert(bytes.end(), colour.begin(), colour.begin() + channels);
        }
    }
    fs::create_directories(path.parent_path());
    g_autoptr(GdkPixbuf) pixbuf =
        gdk_pixbuf_new_from_data(bytes.data(), GDK_COLORSPACE_RGB, alpha, 8, image.width, image.height,
                                 image.width * channels, nullptr, nullptr);
    g_autoptr(GError) error = nullptr;
    if (!gdk_pixbuf_save(pixbuf, path.c_str(), type, &error, option, std::to_string(value).c_str(),
                         nullptr)) {
        fail("{}", error->message);
    }
}

/// The mean colour of the faint pixels along the picture's edges.
Rgba fringeColour(const Image& image) {
    std::array<uint64_t, 4> sum{};
    for (uint32_t pixel : image.pixels) {
        if (pixel >> 24 > 96) continue;
        for (int channel = 0; channel < 4; ++channel) sum[channel] += pixel >> (8 * channel) & 255;
    }
    if (sum[3] == 0) return {};
    const auto straight = [&](int channel) { return static_cast<uint8_t>(sum[channel] * 255 / sum[3]); };
    return {straight(2), straight(1), straight(0), 0};
}

/// pngquant colours its transparent palette entry green, which filtering would show as a fringe.
void recolourTransparentEntry(const fs::path& path, Rgba colour) {
    std::ifstream file(path, std::ios::binary);
    std::string png(std::istreambuf_iterator<char>(file), {});
    auto* bytes = reinterpret_cast<uint8_t*>(png.data());
    const auto lengthAt = [&](size_t chunk) {
        return uint32_t(bytes[chunk]) << 24 | bytes[chunk + 1] << 16 | bytes[chunk + 2] << 8 |
               bytes[chunk + 3];
    };
    // A chunk is its length, its name, its data and a checksum of the name and the data.
    size_t palette = 0, alphas = 0;
    for (size_t chunk = 8; chunk + 12 <= png.size(); chunk += lengthAt(chunk) + 12) {
        if (png.compare(chunk + 4, 4, "PLTE") == 0) palette = chunk;
        if (png.compare(chunk + 4, 4, "tRNS") == 0) alphas = chunk;
    }
    if (palette == 0 || alphas == 0) return;
    for (size_t entry = 0; entry < lengthAt(alphas); ++entry) {
        if (bytes[alphas + 8 + entry] == 0) std::copy_n(colour.begin(), 3, bytes + palette + 8 + 3 * entry);
    }
    const uLong checksum = crc32(0, bytes + palette + 4, lengthAt(palette) + 4);
    for (int i = 0; i < 4; ++i) bytes[palette + 8 + lengthAt(palette) + i] = checksum >> (24 - 8 * i) & 255;
    writeFile(path, png);
}

void reduceToPalette(const fs::path& path, int colours) {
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
    const int colours = output.value("colours", fs::file_size(path) > kPaletteThreshold ? 256 : 0);
    if (colours == 0) return;
    reduceToPalette(path, colours);
    recolourTransparentEntry(path, fringeColour(image));
}

}  // namespace bake
