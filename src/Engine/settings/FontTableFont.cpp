#include "Engine/settings/FontTable.h"

#include "Engine/settings/ColorTable.h"
#include "platform/xml/XmlValues.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include <utility>

namespace FontTableFont {

// The macOS user-interface font has no family of that name elsewhere; the system's general font
// takes its place whenever a QFont is made.
QString qtFamily(const std::string& face)
{
    if (face == ".AppleSystemUIFont")
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return QString::fromStdString(face);
}

} // namespace FontTableFont

FontTable::Font::Font(std::string face_, bool bold_, double size96)
    : face(std::move(face_)), size(pointsToPixels(size96)), bold(bold_)
{
}

void FontTable::Font::set(const std::string& newFace, bool newBold, double newSize)
{
    face = newFace;
    bold = newBold;
    size = newSize;
}

double FontTable::Font::pointsToPixels(double x)
{
    // Multiply before dividing: whole 96-dpi sizes divisible by 3 give exact results (9 -> 12).
    return x * 4.0 / 3.0;
}

double FontTable::Font::pixelsToPoints(double x)
{
    return x * 0.75;
}

void FontTable::Font::readXML(const XmlElement& element)
{
    getXmlNonEmptyString(face, element, "face");
    getXmlDouble(size, element, "size");
    getXmlBool(bold, element, "bold");
    // Only this platform family writes "osx"; other writers give 96-dpi points.
    const XmlAttribute os = element.findAttribute("os");
    if (!os || os.value() != "osx")
        size = pointsToPixels(size);
}

void FontTable::Font::toQFont(QFont& out, bool scaled, double factor) const
{
    out = QFont();
    out.setFamily(FontTableFont::qtFamily(face));
    double pointSize = factor * size;
    if (scaled)
        pointSize *= ColorTable::displayScaleFactor();
    out.setPointSizeF(pointSize);
    out.setWeight(bold ? QFont::Bold : QFont::Normal);
}

QFont FontTable::Font::toScaledQFont() const
{
    QFont font;
    toQFont(font, true, 1.0);
    return font;
}

int FontTable::Font::height() const
{
    return fontHeight(toScaledQFont());
}

void FontTable::Font::fitToHeight(QFont& out, int height) const
{
    out.setFamily(FontTableFont::qtFamily(face));
    out.setPointSize(height);
    int pointSize = height;
    while (fontHeight(out) > height && pointSize >= 2) {
        --pointSize;
        out.setPointSize(pointSize);
    }
}

int FontTable::fontHeight(const QFont& font)
{
    return QFontMetrics(font).height();
}
