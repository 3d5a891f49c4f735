// The desktop palettes the window is checked under, and the contrast between two colours
// as the accessibility guidelines reckon it, for pixel checks of what the window paints.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace harness {

// Supplies named palettes to paint the window under and the arithmetic to judge the colours that
// come out. DesktopPalettes builds its table through PaletteOf, which lays the disabled colours
// over the general ones. A pixel check then passes two colours to Contrast, which turns each into
// a luminance with RelativeLuminance and compares the two. Nothing is shared or cached between
// calls, so the helpers can be called in whatever order suits, and each call to DesktopPalettes
// builds a fresh list.
struct DesktopPalette {
    QString name;
    QPalette palette;
};

// Every group gets the active colours, then the disabled ones where given.
inline QPalette PaletteOf(const std::vector<std::pair<QPalette::ColorRole, QColor>>& active,
                          const std::vector<std::pair<QPalette::ColorRole, QColor>>& disabled)
{
    // Roles named in neither list keep whatever a default-constructed QPalette holds.
    QPalette palette;
    // Without a group argument setColor writes the active, inactive and disabled groups together,
    // so this loop must come first; run second, it would overwrite the disabled colours. In the
    // light palette WindowText ends as 0x000000 for active and inactive and as 0xbebebe for
    // disabled.
    for (const auto& [role, colour] : active) palette.setColor(role, colour);
    for (const auto& [role, colour] : disabled) palette.setColor(QPalette::Disabled, role, colour);
    return palette;
}

// Fusion's own light palette; Adwaita-dark as Debian's GTK platform theme hands it to Qt;
// and qt6ct's "darker" scheme. The colours were read from QApplication::palette() under
// each.
inline std::vector<DesktopPalette> DesktopPalettes()
{
    using R = QPalette::ColorRole;
    // Each number is 0xRRGGBB, and fromRgb makes the colour opaque. The disabled lists do not
    // cover the same roles: the first two palettes replace Base but not HighlightedText, while
    // "qt6ct darker" does the reverse, so its disabled Base stays 0x3d3d3d. A role missing from a
    // disabled list therefore keeps its active colour and is not dimmed.
    return {
        {QStringLiteral("light"), PaletteOf({{R::WindowText, QColor::fromRgb(0x000000)},
                                             {R::Button, QColor::fromRgb(0xefefef)},
                                             {R::Light, QColor::fromRgb(0xffffff)},
                                             {R::Midlight, QColor::fromRgb(0xcacaca)},
                                             {R::Dark, QColor::fromRgb(0x9f9f9f)},
                                             {R::Mid, QColor::fromRgb(0xb8b8b8)},
                                             {R::Text, QColor::fromRgb(0x000000)},
                                             {R::ButtonText, QColor::fromRgb(0x000000)},
                                             {R::Base, QColor::fromRgb(0xffffff)},
                                             {R::Window, QColor::fromRgb(0xefefef)},
                                             {R::Shadow, QColor::fromRgb(0x767676)},
                                             {R::Highlight, QColor::fromRgb(0x308cc6)},
                                             {R::HighlightedText, QColor::fromRgb(0xffffff)}},
                                            {{R::WindowText, QColor::fromRgb(0xbebebe)},
                                             {R::Text, QColor::fromRgb(0xbebebe)},
                                             {R::ButtonText, QColor::fromRgb(0xbebebe)},
                                             {R::Base, QColor::fromRgb(0xefefef)}})},
        {QStringLiteral("Adwaita-dark"), PaletteOf({{R::WindowText, QColor::fromRgb(0xf0f0f0)},
                                                    {R::Button, QColor::fromRgb(0x323232)},
                                                    {R::Light, QColor::fromRgb(0x4b4b4b)},
                                                    {R::Midlight, QColor::fromRgb(0x2a2a2a)},
                                                    {R::Dark, QColor::fromRgb(0x212121)},
                                                    {R::Mid, QColor::fromRgb(0x262626)},
                                                    {R::Text, QColor::fromRgb(0xf0f0f0)},
                                                    {R::ButtonText, QColor::fromRgb(0xf0f0f0)},
                                                    {R::Base, QColor::fromRgb(0x242424)},
                                                    {R::Window, QColor::fromRgb(0x323232)},
                                                    {R::Shadow, QColor::fromRgb(0x191919)},
                                                    {R::Highlight, QColor::fromRgb(0x308cc6)},
                                                    {R::HighlightedText, QColor::fromRgb(0xf0f0f0)}},
                                                   {{R::WindowText, QColor::fromRgb(0x828282)},
                                                    {R::Text, QColor::fromRgb(0x828282)},
                                                    {R::ButtonText, QColor::fromRgb(0x828282)},
                                                    {R::Base, QColor::fromRgb(0x323232)}})},
        {QStringLiteral("qt6ct darker"), PaletteOf({{R::WindowText, QColor::fromRgb(0xffffff)},
                                                    {R::Button, QColor::fromRgb(0x424245)},
                                                    {R::Light, QColor::fromRgb(0x979797)},
                                                    {R::Midlight, QColor::fromRgb(0x5e5c5b)},
                                                    {R::Dark, QColor::fromRgb(0x302f2e)},
                                                    {R::Mid, QColor::fromRgb(0x4a4947)},
                                                    {R::Text, QColor::fromRgb(0xffffff)},
                                                    {R::ButtonText, QColor::fromRgb(0xffffff)},
                                                    {R::Base, QColor::fromRgb(0x3d3d3d)},
                                                    {R::Window, QColor::fromRgb(0x222020)},
                                                    {R::Shadow, QColor::fromRgb(0xe7e4e0)},
                                                    {R::Highlight, QColor::fromRgb(0x12608a)},
                                                    {R::HighlightedText, QColor::fromRgb(0xf9f9f9)}},
                                                   {{R::WindowText, QColor::fromRgb(0x808080)},
                                                    {R::Text, QColor::fromRgb(0x808080)},
                                                    {R::ButtonText, QColor::fromRgb(0x808080)},
                                                    {R::HighlightedText, QColor::fromRgb(0x808080)}})},
    };
}

// The result runs from 0 for black to 1 for white. Alpha is ignored, so a translucent colour has
// to be blended with its background before it is passed in.
inline double RelativeLuminance(const QColor& colour)
{
    // Undoes the sRGB encoding of one channel, because luminance adds up amounts of light and not
    // stored values. Channel 128 is about 0.502 of the range but only about 0.216 of the light.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        // Very dark channels take the straight-line part of the curve: 10 gives 0.0392 and is
        // divided, 11 gives 0.0431 and goes through the power.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, which keeps white at 1; green counts most because the eye is most
    // sensitive to it.
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

// From 1 (the same) to 21 (black on white).
inline double Contrast(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // Taking the larger luminance on top makes the order of the arguments irrelevant and keeps the
    // ratio from falling below 1. The 0.05 also keeps the divisor above zero for black. Disabled
    // text 0xbebebe on the light window 0xefefef has luminances of about 0.515 and 0.863, so the
    // ratio is 0.913 / 0.565, about 1.62.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace harness
