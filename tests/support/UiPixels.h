#pragma once
// Small pictures for pixel comparisons: one character a pixel, a table of colours; whether a colour stands in a rectangle.
#include "platform/Colors.h"

#include <QImage>
#include <QRect>
#include <map>
#include <string>
#include <vector>

namespace uitest {

inline QImage Picture(const std::vector<std::string>& rows,
                      const std::map<char, platform::TColor>& colours)
{
    QImage img(int(rows[0].size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, platform::ToQRgb(colours.at(rows[size_t(y)][size_t(x)])));
    return img;
}

// The rows of an image written back with the same table (unknown colours as '?').
inline std::vector<std::string> Rows(const QImage& image,
                                     const std::map<char, platform::TColor>& colours)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            char c = '?';
            for (const auto& [key, colour] : colours)
                if ((image.pixel(x, y) & 0xFFFFFF) == (platform::ToQRgb(colour) & 0xFFFFFF))
                    c = key;
            row += c;
        }
        rows.push_back(row);
    }
    return rows;
}

inline platform::TColor PixelColor(const QImage& image, int x, int y)
{
    return platform::FromQRgb(image.pixel(x, y));
}

// Whether any pixel of r holds exactly rgb.
inline bool HasColour(const QImage& image, const QRect& r, QRgb rgb)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixel(x, y) == rgb)
                return true;
    return false;
}

} // namespace uitest
