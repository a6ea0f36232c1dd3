/*
 * Converts a bar's font and picture to text and back, and supplies the default font. Each pair of
 * functions shares one format, so a change to a writer needs the matching change in its reader.
 * Text that cannot be read gives no font or a null picture, not an exception.
 */
#include "BarPersistence.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QStringList>

namespace progressbar {

namespace {

constexpr double kDefaultPointSize = 8.25;
constexpr double kLargestPointSize = 1638; // the largest size a saved font may hold
constexpr int kNormalWeight = 400;
constexpr int kBoldWeight = 700;
constexpr int kBoldFrom = 600;
constexpr int kNumberFields = 5;

const char* flag(bool on)
{
    return on ? "-1" : "0";
}

std::optional<int> number(const QString& field)
{
    bool ok = false;
    // The whole field must be an integer: " 700 " gives 700, while "700.5" or an empty field gives
    // nullopt.
    const int value = field.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

QFont defaultFont()
{
    // A static initialiser, so the substitution is registered once, before the first font is built
    // here.
    static const bool substituted = (QFont::insertSubstitution(QStringLiteral("Arial"),
                                                               QStringLiteral("Liberation Sans")),
                                     true);
    (void)substituted;
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(kDefaultPointSize);
    return font;
}

std::string fontToText(const QFont& font)
{
    // QString::number ignores the locale, so the size never gains a decimal comma that would split
    // the field. Bold Arial at 8.25 points becomes "Arial,8.25,700,0,0,0".
    return font.family().toStdString() + "," + QString::number(font.pointSizeF()).toStdString() + ","
        + std::to_string(font.bold() ? kBoldWeight : kNormalWeight) + "," + flag(font.italic()) + ","
        + flag(font.underline()) + "," + flag(font.strikeOut());
}

std::optional<QFont> fontFromText(const std::string& text)
{
    QStringList fields = QString::fromStdString(text).split(QLatin1Char(','));
    if (fields.size() < kNumberFields + 1)
        return std::nullopt;
    // Counting from the end lets the face keep its commas: "A,B,8.25,400,0,-1,0" gives the face
    // "A,B", underlined. The numbers are copied out before the list is shortened.
    const QStringList numbers = fields.mid(fields.size() - kNumberFields);
    fields.resize(fields.size() - kNumberFields);
    const QString face = fields.join(QLatin1Char(',')).trimmed();
    bool ok = false;
    const double points = numbers[0].trimmed().toDouble(&ok);
    const auto weight = number(numbers[1]);
    const auto italic = number(numbers[2]);
    const auto underline = number(numbers[3]);
    const auto strikeOut = number(numbers[4]);
    // The negated range test also refuses a size that parses as NaN.
    if (face.isEmpty() || !ok || !(points > 0 && points <= kLargestPointSize) || !weight || !italic || !underline
        || !strikeOut)
        return std::nullopt;
    QFont font;
    font.setFamily(face); // one face, even with commas in its name
    font.setPointSizeF(points);
    font.setBold(*weight >= kBoldFrom);
    font.setItalic(*italic != 0);
    font.setUnderline(*underline != 0);
    font.setStrikeOut(*strikeOut != 0);
    return font;
}

std::string imageToText(const QImage& image)
{
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to choose it by.
    image.save(&buffer, "PNG");
    return png.toBase64().toStdString();
}

QImage imageFromText(const std::string& text)
{
    if (text.empty())
        return {};
    // fromBase64 skips invalid characters instead of failing, so damaged text shows up only when
    // the reader returns a null picture.
    QByteArray png = QByteArray::fromBase64(QByteArray::fromStdString(text));
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    return reader.read();
}

} // namespace progressbar
