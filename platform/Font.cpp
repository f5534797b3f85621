/*
 * Keeps a font's properties and turns them into a Qt font for drawing. The setters go through Set,
 * and Assign compares everything first, so Changed, and with it OnChange, runs only when a value
 * really differs. Height is the stored measure; Size and SetSize convert it to and from points.
 */
#include "platform/Font.h"

#include <QHash>
#include <cmath>

namespace platform {

namespace {

const QHash<QString, QString>& FontNameTable()
{
    // Keys must be lower case, because MapFontName lowers the name before the lookup.
    static const QHash<QString, QString> table{
        {"arial", "Liberation Sans"},
        {"ms sans serif", "Liberation Sans"},
        {"tahoma", "Liberation Sans"},
        {"courier new", "Liberation Mono"},
        {"times new roman", "Liberation Serif"},
        {"system", "Liberation Sans"}, // drawn bold, as that font was
    };
    return table;
}

} // namespace

QString MapFontName(const QString& name)
{
    // A name without an entry comes back as given, blanks and capitals included.
    return FontNameTable().value(name.trimmed().toLower(), name);
}

Font::Font(QObject* parent) : QObject(parent) {}

Font::Font(const Font& other)
    : QObject(), name_(other.name_), height_(other.height_), color_(other.color_),
      style_(other.style_), orientation_(other.orientation_)
{
}

template <typename T> void Font::Set(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    Changed();
}

void Font::SetName(const QString& name) { Set(name_, name); }
void Font::SetHeight(int pixels) { Set(height_, pixels); }
void Font::SetColor(TColor color) { Set(color_, color); }
void Font::SetStyle(int styles) { Set(style_, styles); }
void Font::SetOrientation(int tenths) { Set(orientation_, tenths); }

int Font::Size() const
{
    return int(std::lround(-double(height_) * 72.0 / PixelsPerInch));
}

void Font::SetSize(int points)
{
    // The minus sign marks a character height: 8 points give 8 * 96 / 72 = 10.67, stored as -11,
    // and Size turns that into 8.25, so 8 again.
    SetHeight(-int(std::lround(double(points) * PixelsPerInch / 72.0)));
}

bool Font::SameAs(const Font& other) const
{
    return name_ == other.name_ && height_ == other.height_ && color_ == other.color_
        && style_ == other.style_ && orientation_ == other.orientation_;
}

void Font::Assign(const Font& source)
{
    if (&source == this || SameAs(source))
        return;
    // Fields are written directly, since the setters would notify once for each changed one.
    name_ = source.name_;
    height_ = source.height_;
    color_ = source.color_;
    style_ = source.style_;
    orientation_ = source.orientation_;
    Changed();
}

void Font::Changed()
{
    if (OnChange)
        OnChange(this);
}

QFont Font::ToQFont() const
{
    QFont f(MapFontName(name_));
    // A positive height counts the internal leading too; the character height is about 7/8 of it.
    const int pixels = height_ < 0 ? -height_ : std::max(1, int(std::lround(height_ * 0.875)));
    // Qt takes only pixel sizes above zero, so height 0 becomes 1; height 16 becomes 14.
    f.setPixelSize(std::max(1, pixels));
    f.setBold((style_ & fsBold) || name_.trimmed().compare(QLatin1String("System"), Qt::CaseInsensitive) == 0);
    f.setItalic(style_ & fsItalic);
    f.setUnderline(style_ & fsUnderline);
    f.setStrikeOut(style_ & fsStrikeOut);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

} // namespace platform
