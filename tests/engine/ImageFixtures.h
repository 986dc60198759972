/*
 * Builds PNG files in memory with zlib and writes files to disk, so that tests can make images of
 * a chosen size. pngBytes joins the signature and three chunks made by putChunk, which uses
 * putBigEndian for the length and checksum around the data. writeFile then saves those or other
 * bytes.
 */
#pragma once

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fixtures {

// PNG wants the most significant byte first: 17 becomes 00 00 00 11 in hex.
inline void putBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFFu));
}

inline void putChunk(std::string& out, const char* type, const std::string& data) {
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    // The checksum covers type and data but not the length.
    const std::string body = std::string(type, 4) + data;
    out += body;
    putBigEndian(out, static_cast<uint32_t>(
                          crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// A complete RGBA PNG of the given size, all pixels transparent.
inline std::string pngBytes(int width, int height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBigEndian(header, static_cast<uint32_t>(width));
    putBigEndian(header, static_cast<uint32_t>(height));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    putChunk(png, "IHDR", header);
    // A row is one filter byte plus four bytes per pixel, so 17 by 9 needs 9 * 69 = 621 bytes.
    const std::vector<Bytef> raw(static_cast<std::size_t>(height) * (1 + static_cast<std::size_t>(width) * 4), 0);
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<Bytef> packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    putChunk(png, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize));
    putChunk(png, "IEND", "");
    return png;
}

// Writes the file, making its folders; returns the path.
inline std::string writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return path;
}

}  // namespace fixtures
