#pragma once
// Small pictures for pixel comparisons: one character a pixel, a table of colours; whether a colour stands in a rectangle; whether a picture was drawn at two pixels per point or enlarged.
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

// How many device pixels of `image` differ from the same picture made at one pixel per point
// and enlarged two times (each point's top-left pixel spread over its four): none when the
// widget was drawn at one pixel per point.
inline int PixelsBeyondEnlarged(const QImage& image)
{
    const int w = image.width() / 2, h = image.height() / 2;
    QImage points(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            points.setPixel(x, y, image.pixel(2 * x, 2 * y));
    const QImage enlarged = points.scaled(2 * w, 2 * h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    int differ = 0;
    for (int y = 0; y < 2 * h; ++y)
        for (int x = 0; x < 2 * w; ++x)
            differ += image.pixel(x, y) != enlarged.pixel(x, y);
    return differ;
}

} // namespace uitest
