#pragma once
// A font as the class library keeps it (name, point size or pixel height, colour, style) that
// tells its owner of every real change. Font names of the original systems map onto the
// installed Liberation families.
#include "platform/Colors.h"
#include "platform/Object.h"

#include <QFont>
#include <QString>

namespace platform {

enum FontStyle : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// "Arial", "MS Sans Serif", "Tahoma" -> "Liberation Sans"; "Courier New" -> "Liberation Mono";
// "Times New Roman" -> "Liberation Serif"; other names are kept (case of the table ignored).
QString MapFontName(const QString& name);

// Screen resolution the sizes are computed with, fixed so that layouts match everywhere.
constexpr int PixelsPerInch = 96;

class Font : public QObject {
public:
    explicit Font(QObject* parent = nullptr);
    Font(const Font& other); // a new object with the same properties (no owner, no handler)
    Font& operator=(const Font& other) = delete; // copy with Assign, which notifies

    const QString& Name() const { return name_; }
    void SetName(const QString& name);
    // Points; a negative pixel Height converts to the nearest point size.
    int Size() const;
    void SetSize(int points);
    // Pixels: negative = character height, positive = cell height (with internal leading).
    int Height() const { return height_; }
    void SetHeight(int pixels);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    int Style() const { return style_; }
    void SetStyle(int styles);
    // Escapement of the text base line in tenths of a degree, counter-clockwise.
    int Orientation() const { return orientation_; }
    void SetOrientation(int tenths);

    // Copies every property and notifies once when anything differed.
    void Assign(const Font& source);
    bool SameAs(const Font& other) const;

    // The Qt font to draw with (mapped family, pixel size, style; orientation not included).
    QFont ToQFont() const;

    TNotifyEvent OnChange;

protected:
    virtual void Changed();

private:
    template <typename T> void Set(T& field, const T& value);

    QString name_ = "MS Sans Serif";
    int height_ = -11; // 8 points at 96 pixels per inch
    TColor color_ = clWindowText;
    int style_ = 0;
    int orientation_ = 0;
};

} // namespace platform
