/*
 * Writes a window's client area as an uncompressed PNG. SaveWindowPicture copies the pixels into a
 * 32-bit DIB section, turns each row into a filter byte plus RGB triples, and wraps the result in
 * IHDR, IDAT and IEND chunks. StoredZlib packs the IDAT data, and AddChunk frames every chunk with
 * its length and CRC-32.
 */
#include "window_picture.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "temp_dir.h"

namespace vx::testing {
namespace {

// Table-driven CRC-32 over the bytes from the offset to the end; the table is filled once, on
// first use.
uint32_t Crc32(const std::string& bytes, size_t from) {
    static uint32_t table[256];
    static const bool made = [] {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return true;
    }();
    (void)made;
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = from; i < bytes.size(); ++i) crc = table[(crc ^ static_cast<uint8_t>(bytes[i])) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void PutBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The CRC covers the chunk type and data but not the length, so it starts at the offset just after
// the length.
void AddChunk(std::string& png, const char* kind, const std::string& data) {
    PutBigEndian(png, static_cast<uint32_t>(data.size()));
    const size_t start = png.size();
    png += kind;
    png += data;
    PutBigEndian(png, Crc32(png, start));
}

// A zlib stream of stored (uncompressed) blocks.
std::string StoredZlib(const std::string& raw) {
    std::string out("\x78\x01", 2);
    size_t pos = 0;
    // Each stored block holds at most 65535 bytes and starts with a final-block flag, then its
    // length and that length's ones' complement, low byte first. For example, 100000 bytes give a
    // block of 65535 and a final one of 34465.
    do {
        const size_t length = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<char>(length & 0xFF));
        out.push_back(static_cast<char>(length >> 8));
        out.push_back(static_cast<char>(~length & 0xFF));
        out.push_back(static_cast<char>((~length >> 8) & 0xFF));
        out.append(raw, pos, length);
        pos += length;
    } while (pos < raw.size());
    // The Adler-32 of the uncompressed bytes ends the stream, big-endian.
    uint32_t a = 1, b = 0;
    for (char c : raw) {
        a = (a + static_cast<uint8_t>(c)) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian(out, (b << 16) | a);
    return out;
}

}  // namespace

bool SaveWindowPicture(HWND window, const wchar_t* fileName) {
    RECT client{};
    GetClientRect(window, &client);
    const int width = client.right, height = client.bottom;
    if (width <= 0 || height <= 0) return false;
    HDC source = GetDC(window);
    HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info{};
    // A negative height makes the DIB top-down, so row 0 is the top row, the same order PNG uses.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    // Lets the BitBlt finish before the bits are read.
    GdiFlush();
    std::string raw;
    raw.reserve(static_cast<size_t>(height) * (1 + 3 * static_cast<size_t>(width)));
    const auto* pixels = static_cast<const uint8_t*>(bits);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = pixels + 4 * (static_cast<size_t>(y) * width + x);
            // The DIB holds blue, green, red and an unused byte per pixel, while PNG wants red,
            // green, blue; a 10 by 2 window gives 2 × (1 + 30) = 62 bytes.
            raw.push_back(static_cast<char>(p[2]));
            raw.push_back(static_cast<char>(p[1]));
            raw.push_back(static_cast<char>(p[0]));
        }
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, source);

    std::string png("\x89PNG\r\n\x1a\n", 8), header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
    AddChunk(png, "IHDR", header);
    AddChunk(png, "IDAT", StoredZlib(raw));
    AddChunk(png, "IEND", {});

    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring path(program);
    // Keeps the running program's folder up to its last slash and appends the file name.
    path = path.substr(0, path.find_last_of(L"\\/") + 1) + fileName;
    return WriteBytes(path, png);
}

}  // namespace vx::testing
