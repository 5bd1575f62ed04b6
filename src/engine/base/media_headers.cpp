/*
 * Finds a picture's size and a sound's length from a few header fields, without decoding the
 * content. Both public functions open the file, pick the format by its first bytes, and read
 * numbers at offsets that are fixed or found by walking from block to block. A read past the end
 * throws a DataError, which is also what stops a walk that never meets its block.
 */
#include "engine/base/media_headers.h"

#include <cerrno>
#include <fstream>

#include "engine/base/log.h"

namespace vex {
namespace {

// Keeps a reference to the path and a view of the kind, so both must outlive it.
class BinaryFile {
public:
    BinaryFile(const Path& file, std::string_view kind) : file(file), kind(kind), in(file, std::ios::binary) {
        if (!in) throw cannotRead(file.string(), errno);
    }

    [[noreturn]] void reject() const { throw DataError(file.string() + " is no " + std::string(kind)); }

    std::size_t size() const { return file_size(file); }

    std::string bytes(std::size_t offset, std::size_t count) {
        std::string content(count, '\0');
        if (!in.seekg(offset).read(content.data(), count)) reject();
        return content;
    }

    std::uint64_t bigEndian(std::size_t offset, std::size_t count) { return number(bytes(offset, count)); }

    std::uint64_t littleEndian(std::size_t offset, std::size_t count) {
        // Reversed, the bytes suit the same sum: 10 00 becomes 00 10, which gives 16.
        const std::string digits = bytes(offset, count);
        return number({digits.rbegin(), digits.rend()});
    }

private:
    static std::uint64_t number(const std::string& digits) {
        std::uint64_t value = 0;
        for (const unsigned char digit : digits) value = value << 8 | digit;
        return value;
    }

    const Path& file;
    std::string_view kind;
    std::ifstream in;
};

Vec2 jpegSize(BinaryFile& in) {
    // Segments follow each other until the one that starts a baseline, extended or progressive frame.
    for (std::size_t at = 2;; at += 2 + in.bigEndian(at + 2, 2)) {
        // A segment's length counts its own two bytes but not the marker's, hence the extra 2 in
        // the step: from 2, a length of 16 leads to 20.
        const std::uint64_t marker = in.bigEndian(at, 2);
        if (marker < 0xffc0) in.reject();
        if (marker <= 0xffc2) {
            // The height is stored before the width.
            return {static_cast<float>(in.bigEndian(at + 7, 2)), static_cast<float>(in.bigEndian(at + 5, 2))};
        }
    }
}

Seconds wavLength(BinaryFile& in) {
    double bytesPerSecond = 0;
    for (std::size_t at = 12;;) {
        const std::string chunk = in.bytes(at, 4);
        const std::uint64_t size = in.littleEndian(at + 4, 4);
        if (chunk == "fmt ") bytesPerSecond = in.littleEndian(at + 16, 4);
        // With 176400 bytes of data at 88200 a second, the sound lasts 2 seconds.
        if (chunk == "data" && bytesPerSecond > 0) return Seconds{size / bytesPerSecond};
        // Chunks start at even offsets, so an odd size is followed by a padding byte that it
        // doesn't count.
        at += 8 + size + size % 2;
    }
}

Seconds oggLength(BinaryFile& in) {
    // The first page gives the sample rate, and the last one the number of samples up to its end.
    constexpr std::size_t longestPage = 65307;
    const double samplesPerSecond = in.littleEndian(40, 4);
    // A last page no longer than the limit starts within this tail; a shorter file is taken whole.
    const std::size_t tail = in.size() - std::min(in.size(), longestPage);
    const std::size_t lastPage = in.bytes(tail, in.size() - tail).rfind("OggS");
    if (in.bytes(29, 6) != "vorbis" || samplesPerSecond == 0 || lastPage == std::string::npos) in.reject();
    return Seconds{in.littleEndian(tail + lastPage + 6, 8) / samplesPerSecond};
}

}  // namespace

Vec2 readPictureSize(const Path& file) {
    BinaryFile in(file, "PNG or JPEG picture");
    if (in.bytes(0, 2) == "\xff\xd8") return jpegSize(in);
    if (in.bytes(0, 4) != "\x89PNG") in.reject();
    // The signature takes 8 bytes and the first chunk's length and type 8 more, so the width
    // stands at 16.
    return {static_cast<float>(in.bigEndian(16, 4)), static_cast<float>(in.bigEndian(20, 4))};
}

Seconds readSoundLength(const Path& file) {
    BinaryFile in(file, "WAV or Ogg Vorbis sound");
    if (in.bytes(0, 4) == "OggS") return oggLength(in);
    if (in.bytes(0, 4) != "RIFF") in.reject();
    return wavLength(in);
}

}  // namespace vex
