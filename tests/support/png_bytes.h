#pragma once
// PNG files made in memory for tests: real pictures, and a bare header claiming any size.
#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

/// A `width` x `height` PNG of one colour (0xRRGGBBAA).
inline std::string pngBytes(int width, int height, uint32_t rgba) {
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = uint8_t(rgba >> 24);
        pixels[i + 1] = uint8_t(rgba >> 16);
        pixels[i + 2] = uint8_t(rgba >> 8);
        pixels[i + 3] = uint8_t(rgba);
    }
    std::string file;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), size_t(size));
        },
        &file, width, height, 4, pixels.data(), width * 4);
    return file;
}

/// The signature and header chunk of a PNG that claims `width` x `height` RGBA pixels, and a
/// few bytes of nothing after it: what a hostile server sends to make a decoder allocate.
inline std::string pngHeaderClaiming(uint32_t width, uint32_t height) {
    auto be32 = [](std::string& s, uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            s += char((v >> shift) & 0xFF);
    };
    std::string chunk = "IHDR";
    be32(chunk, width);
    be32(chunk, height);
    chunk += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, no interlace
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : chunk) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    std::string file("\x89PNG\r\n\x1a\n", 8);
    be32(file, 13);
    file += chunk;
    be32(file, ~crc);
    file += std::string(64, '\0');
    return file;
}
