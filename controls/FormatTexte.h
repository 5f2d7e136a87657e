// Colours and text-format flags shared by the controls: a colour is packed 0x00BBGGRR (red in
// the low byte), a text format is the platform's DrawText flag word.
#pragma once

#include <cstdint>

using COLORREF = std::uint32_t;  // 0x00BBGGRR

constexpr std::uint32_t DT_TOP = 0x0;
constexpr std::uint32_t DT_LEFT = 0x0;
constexpr std::uint32_t DT_CENTER = 0x1;
constexpr std::uint32_t DT_RIGHT = 0x2;
constexpr std::uint32_t DT_VCENTER = 0x4;
constexpr std::uint32_t DT_BOTTOM = 0x8;
constexpr std::uint32_t DT_SINGLELINE = 0x20;
constexpr std::uint32_t DT_HIDEPREFIX = 0x100000;

constexpr std::uint8_t RougeDe(COLORREF c) { return c & 0xFF; }
constexpr std::uint8_t VertDe(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr std::uint8_t BleuDe(COLORREF c) { return (c >> 16) & 0xFF; }
constexpr COLORREF RGBVE(unsigned r, unsigned g, unsigned b) {
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}
