/*
 * Draws the painted controls of the given windows with the Qt widgets' own paint code and packs
 * the results into one atlas per DPI, along with a generated C++ index and an icon file.
 * exportArtwork() first turns descriptions and live widgets into entries that can draw themselves
 * at a given size. It draws each entry for each atlas and adds the images to that atlas's packer.
 * Places are final only after every image is added and the packer has laid them out, so the index
 * is written last. The output must be repeatable, because a test compares it with the committed
 * files.
 */
#include "ArtworkExport.h"

#include "forms/Forms.h"
#include "widgets/Artwork.h"
#include "widgets/ButtonPlus.h"
#include "widgets/FramePlus.h"
#include "widgets/Shape.h"
#include "widgets/pictures/PictureIndex.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <sstream>

namespace artworkexport {

namespace {

using widgets::pictures::kAtlasCount;
using widgets::pictures::kAtlasDpi;
using Look = widgets::pictures::Look;

// The icon file and the icon table of the index both follow this order, and the drift test expects
// the same list.
constexpr int kIconSides[] = {16, 20, 24, 32, 48, 256};
// In pixels, at each DPI; a wider picture widens its atlas.
constexpr int kAtlasWidth = 1024;

using Paint = std::function<void(QPainter&, const QSizeF&)>;

// One picture at one DPI, painted in the logical size that fills its device pixels.
QImage paintAt(const QSize& device, qreal scale, const Paint& paint)
{
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // From here the painter works in logical units: an image of 120 by 60 pixels at scale 1.5 is
    // painted as 80 by 40.
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint(painter, QSizeF(device) / scale);
    // Painting has to end before the image is changed and returned.
    painter.end();
    // Back to one unit per pixel. With the scale left on, the packer would draw the picture
    // smaller than the room it reserved.
    image.setDevicePixelRatio(1);
    return image;
}

// Translates the look of the index into the widget's own. Normal leaves the switch and takes the
// last return.
ButtonPlus::Look buttonLook(Look look)
{
    switch (look) {
    case Look::Hover: return ButtonPlus::Look::Hover;
    case Look::Pressed: return ButtonPlus::Look::Pressed;
    case Look::Disabled: return ButtonPlus::Look::Disabled;
    case Look::Normal: break;
    }
    return ButtonPlus::Look::Normal;
}

// The text is written after "Look::" in the generated source, so it must match the enumerator's
// name exactly.
const char* lookName(Look look)
{
    switch (look) {
    case Look::Hover: return "Hover";
    case Look::Pressed: return "Pressed";
    case Look::Disabled: return "Disabled";
    case Look::Normal: break;
    }
    return "Normal";
}

// One picture to be made: form, name and look identify it in the index, and width and height are
// the unscaled size from the description.
struct Entry {
    std::string form;
    std::string name;
    Look look;
    // True for a button that has no picture of its own, whose face is drawn here without the text.
    bool caption;
    int width, height;
    // The picture at `device` pixels for `scale`.
    std::function<QImage(const QSize& device, qreal scale)> draw;
};

// This order is also the order of a button's rows in the index.
std::vector<Look> buttonLooks()
{
    return {Look::Normal, Look::Hover, Look::Pressed, Look::Disabled};
}

void addButton(std::vector<Entry>& entries, const std::string& form, const forms::Control& c, ButtonPlus* button)
{
    const std::string name = c.name;
    const bool picture = !button->icon().isNull();
    for (Look look : buttonLooks()) {
        // The lambda runs later, from exportArtwork(), when this loop and its look are gone, so it
        // captures copies. It holds the description and not the widget.
        entries.push_back({form, name, look, !picture, c.width, c.height, [=](const QSize& device, qreal scale) {
                               if (!picture)
                                   return paintAt(device, scale, [look](QPainter& p, const QSizeF& size) {
                                       ButtonPlus::paintFace(p, size, buttonLook(look));
                                   });
                               // The plain picture is stored as the Normal pixmap and the lit one
                               // as Active; paintPicture() is told through lit which is wanted.
                               // Hover and Pressed use the lit one.
                               QIcon icon;
                               icon.addPixmap(QPixmap::fromImage(artwork::picture(name, device, scale, false)),
                                              QIcon::Normal);
                               icon.addPixmap(QPixmap::fromImage(artwork::picture(name, device, scale, true)),
                                              QIcon::Active);
                               // In logical units, since paintAt() has already scaled the painter.
                               const QRect area(0, 0, c.width, c.height);
                               const bool lit = look == Look::Hover || look == Look::Pressed;
                               // Capturing by reference is enough here, because paintAt() calls
                               // the function before it returns.
                               return paintAt(device, scale, [&](QPainter& p, const QSizeF&) {
                                   ButtonPlus::paintPicture(p, area, icon, buttonLook(look), lit);
                               });
                           }});
    }
}

// Measured in bold, from the frame's own font, to give the height used for both the title area and
// the card painting.
int titleHeightOf(const QWidget* frame)
{
    QFont bold = frame->font();
    bold.setBold(true);
    return QFontMetrics(bold).height();
}

// Every picture of every window, in the order of the descriptions.
std::vector<Entry> entriesOf(const std::vector<QWidget*>& windows, std::vector<widgets::pictures::Frame>& frames,
                             std::vector<std::string>& frameNames)
{
    std::vector<Entry> entries;
    const auto described = forms::allForms();
    // Windows and descriptions are paired by position, so the caller must pass the windows in the
    // order of allForms(). The shorter list ends the loop.
    for (std::size_t w = 0; w < described.size() && w < windows.size(); ++w) {
        const std::string form = described[w]->name;
        for (const forms::Control& c : described[w]->controls) {
            // Searches nested children too, by object name. A control with no widget is left out
            // of the index.
            QWidget* widget = windows[w]->findChild<QWidget*>(QString::fromUtf8(c.name));
            if (!widget)
                continue;
            const std::string kind = c.kind;
            // The widget's class and the described kind must agree; otherwise the branches below
            // are tried.
            if (auto* button = qobject_cast<ButtonPlus*>(widget); button && kind == "ButtonPlus") {
                addButton(entries, form, c, button);
            } else if (auto* frame = qobject_cast<FramePlus*>(widget); frame && kind == "FramePlus") {
                const int cardTop = frame->bodyRect().top();
                const int titleHeight = titleHeightOf(frame);
                const QRect title = FramePlus::titleArea(c.width, cardTop, titleHeight);
                // The names are kept beside the frames, two strings for each, because a Frame
                // holds only pointers to them. Frame f has its form at 2 * f and its name at 2 * f
                // + 1.
                frameNames.push_back(form);
                frameNames.push_back(c.name);
                // The two null pointers stand where the generated table will have the names.
                frames.push_back({nullptr, nullptr, cardTop, title.left(), title.top(), title.width(), title.height()});
                // A panel has no hover or pressed look, so two entries are enough.
                for (Look look : {Look::Normal, Look::Disabled})
                    entries.push_back({form, c.name, look, false, c.width, c.height, [=](const QSize& device, qreal scale) {
                                           return paintAt(device, scale, [&](QPainter& p, const QSizeF& size) {
                                               FramePlus::paintCard(p, size, cardTop, titleHeight,
                                                                    look == Look::Normal);
                                           });
                                       }});
            } else if (auto* shape = qobject_cast<Shape*>(widget); shape && kind == "Shape") {
                const bool rounded = shape->rounded();
                entries.push_back({form, c.name, Look::Normal, false, c.width, c.height,
                                   [=](const QSize& device, qreal scale) {
                                       return paintAt(device, scale, [&](QPainter& p, const QSizeF& size) {
                                           Shape::paintOutline(p, size, rounded);
                                       });
                                   }});
            } else if (auto* label = qobject_cast<QLabel*>(widget); label && !label->pixmap().isNull()) {
                const std::string name = c.name;
                // A one-pixel trial: a label whose picture isn't drawn by the artwork gives a null
                // image and is skipped.
                if (artwork::picture(name, QSize(1, 1), 1).isNull())
                    continue;
                entries.push_back({form, name, Look::Normal, false, c.width, c.height,
                                   [=](const QSize& device, qreal scale) {
                                       QImage image = artwork::picture(name, device, scale);
                                       // Same reset as in paintAt(), needed because this image
                                       // does not pass through it.
                                       image.setDevicePixelRatio(1);
                                       // The packer compares whole images, so they share one
                                       // format.
                                       return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
                                   }});
            }
        }
    }
    return entries;
}

// Places pictures in rows, tallest first, in an atlas kAtlasWidth wide (or as wide as the
// widest picture); the same picture twice is placed once.
class Packer {
public:
    // The place of `image`.
    widgets::pictures::Place add(const QImage& image)
    {
        // Compares pixels, not names: two controls that look the same at this DPI share one place.
        for (std::size_t i = 0; i < m_images.size(); ++i)
            if (m_images[i] == image)
                return m_places[i];
        m_images.push_back(image);
        // Keeps m_places the same length as m_images, with equal indexes belonging together.
        m_places.push_back({});
        return {};
    }

    // Lays the pictures out; each add() before gave a provisional place that place() maps.
    void layout()
    {
        // Sorts indexes and leaves the images where they are, so that m_images and m_places still
        // match.
        std::vector<std::size_t> order(m_images.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Stable, so pictures of equal height stay in the order they were added and the same input
        // gives the same atlas.
        std::stable_sort(order.begin(), order.end(),
                         [this](std::size_t a, std::size_t b) { return m_images[a].height() > m_images[b].height(); });
        m_width = kAtlasWidth;
        for (const QImage& image : m_images)
            m_width = std::max(m_width, image.width());
        int x = 0;
        int y = 0;
        int rowHeight = 0;
        for (std::size_t i : order) {
            const QImage& image = m_images[i];
            // Starts a new row when the picture would pass the right edge: at x 1000, one 30 wide
            // would end at 1030, beyond 1024. Since the tallest come first, the first picture of a
            // row sets its height.
            if (x + image.width() > m_width) {
                x = 0;
                y += rowHeight;
                rowHeight = 0;
            }
            // Places are stored in 16 bits, so an atlas must stay below 65536 pixels each way.
            m_places[i] = {std::uint16_t(x), std::uint16_t(y)};
            x += image.width();
            rowHeight = std::max(rowHeight, image.height());
        }
        m_height = y + rowHeight;
    }

    // Valid after layout(). It finds the image by its pixels again, so the caller must keep the
    // images it added. An image that was not added gives the zero place, which looks like the
    // atlas's top left corner.
    widgets::pictures::Place place(const QImage& image) const
    {
        for (std::size_t i = 0; i < m_images.size(); ++i)
            if (m_images[i] == image)
                return m_places[i];
        return {};
    }

    QImage atlas() const
    {
        // A height of at least 1 keeps the image valid when there are no pictures.
        QImage atlas(m_width, std::max(1, m_height), QImage::Format_ARGB32_Premultiplied);
        atlas.fill(Qt::transparent);
        QPainter painter(&atlas);
        // Copies pixels with their alpha as they are instead of blending them.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (std::size_t i = 0; i < m_images.size(); ++i)
            painter.drawImage(QPoint(m_places[i].x, m_places[i].y), m_images[i]);
        return atlas;
    }

private:
    std::vector<QImage> m_images;
    std::vector<widgets::pictures::Place> m_places;
    int m_width = 0;
    int m_height = 0;
};

// Adds quotes but escapes nothing, so names must not hold quotes or backslashes.
std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// The mask drops the alpha byte, leaving red, green and blue: white becomes 0xFFFFFFu.
std::string hexColour(const QColor& colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%06Xu", unsigned(colour.rgb() & 0xFFFFFFu));
    return text;
}

// Writes the lowest byte first whatever the machine's own order: 40 in 4 bytes is 28 00 00 00 in
// hex.
void putLittle(QByteArray& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char(value >> (8 * i) & 0xFF));
}

// One icon image as an .ico entry: a PNG at 256 pixels, a 32-bit bitmap with its mask below.
QByteArray iconEntry(const QImage& premultiplied)
{
    // Icon bitmaps store colours that are not multiplied by alpha, unlike the images drawn here.
    const QImage image = premultiplied.convertToFormat(QImage::Format_ARGB32);
    QByteArray data;
    if (image.width() >= 256) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        // For PNG, 0 asks Qt for the smallest file; the format loses no pixels either way.
        image.save(&buffer, "PNG", 0);
        return data;
    }
    const int side = image.width();
    // Mask rows have one bit per pixel and are padded to 4 bytes: side 20 gives 4 bytes and side
    // 48 gives 8.
    const int maskStride = ((side + 31) / 32) * 4;
    // The header's own size in bytes; the fields after it must keep this order and width.
    putLittle(data, 40, 4);
    putLittle(data, std::uint32_t(side), 4);
    // The height counts the colour rows and the mask rows together, so a 16-pixel icon says 32.
    putLittle(data, std::uint32_t(side * 2), 4);
    putLittle(data, 1, 2);
    putLittle(data, 32, 2);
    putLittle(data, 0, 4);
    // Bytes of colours plus mask: for side 16, 16 * 16 * 4 + 4 * 16 = 1088.
    putLittle(data, std::uint32_t(side * side * 4 + maskStride * side), 4);
    data.append(16, '\0'); // resolution and colour counts: none
    // Rows go from the bottom up, as the positive height says. Written low byte first, each pixel
    // comes out as blue, green, red, alpha.
    for (int y = side - 1; y >= 0; --y)
        for (int x = 0; x < side; ++x)
            putLittle(data, image.pixel(x, y), 4);
    for (int y = side - 1; y >= 0; --y) {
        QByteArray row(maskStride, 0);
        for (int x = 0; x < side; ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        data.append(row);
    }
    return data;
}

QByteArray iconFile(const std::vector<QImage>& images)
{
    QByteArray out;
    // The file starts with a zero word, type 1 for icons, and the number of images.
    putLittle(out, 0, 2);
    putLittle(out, 1, 2);
    putLittle(out, std::uint32_t(images.size()), 2);
    std::vector<QByteArray> entries;
    for (const QImage& image : images)
        entries.push_back(iconEntry(image));
    // Image data begins after the 6-byte header and 16 bytes per image: six images put the first
    // at 6 + 96 = 102.
    std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int side = images[i].width();
        // Width and height have one byte each, and 0 stands for 256.
        out.append(char(side >= 256 ? 0 : side));
        out.append(char(side >= 256 ? 0 : side));
        out.append(char(0));
        out.append(char(0));
        putLittle(out, 1, 2);
        putLittle(out, 32, 2);
        putLittle(out, std::uint32_t(entries[i].size()), 4);
        putLittle(out, offset, 4);
        offset += std::uint32_t(entries[i].size());
    }
    // Must follow the order of the directory above, whose offsets were added up in that order.
    for (const QByteArray& entry : entries)
        out.append(entry);
    return out;
}

} // namespace

// The exporter's index header and the drift test both take the file name from here: 96 gives
// pictures-96.png.
std::string atlasFile(unsigned dpi)
{
    return "pictures-" + std::to_string(dpi) + ".png";
}

Export exportArtwork(const std::vector<QWidget*>& windows)
{
    std::vector<widgets::pictures::Frame> frames;
    std::vector<std::string> frameNames;
    const std::vector<Entry> entries = entriesOf(windows, frames, frameNames);

    std::vector<QImage> icons;
    for (int side : kIconSides)
        icons.push_back(artwork::iconImage(side).convertToFormat(QImage::Format_ARGB32_Premultiplied));

    std::array<Packer, kAtlasCount> packers;
    // Indexed by entry, then by atlas. The images are kept until the index is written, as place()
    // needs them to find their positions.
    std::vector<std::array<QImage, kAtlasCount>> images(entries.size());
    for (std::size_t a = 0; a < kAtlasCount; ++a) {
        const unsigned dpi = kAtlasDpi[a];
        for (std::size_t e = 0; e < entries.size(); ++e) {
            const QSize device(widgets::pictures::deviceLength(entries[e].width, dpi),
                               widgets::pictures::deviceLength(entries[e].height, dpi));
            // 144 DPI gives a scale of 1.5.
            images[e][a] = entries[e].draw(device, dpi / 96.0);
            // The returned place is ignored: nothing is laid out yet.
            packers[a].add(images[e][a]);
        }
    }
    // Icons have fixed pixel sizes and go into the first atlas alone. They must be added before
    // the layout below.
    for (const QImage& icon : icons)
        packers[0].add(icon);

    Export out;
    for (Packer& packer : packers) {
        packer.layout();
        out.atlases.push_back(packer.atlas());
    }

    // The drift test compares this text byte for byte, so changing even a space here means
    // exporting the files again.
    std::ostringstream index;
    index << "// The index of the atlases";
    for (unsigned dpi : kAtlasDpi)
        index << " " << atlasFile(dpi);
    index << ",\n// written with them by tools/artwork-export from the Qt artwork (src/widgets/README.md):\n"
             "// not edited by hand.\n\n"
             "#include \"widgets/pictures/PictureIndex.h\"\n\n"
             "namespace widgets::pictures {\n\nnamespace {\n\n"
             "constexpr Picture kPictures[] = {\n";
    for (std::size_t e = 0; e < entries.size(); ++e) {
        const Entry& entry = entries[e];
        index << "    {" << quoted(entry.form) << ", " << quoted(entry.name) << ", Look::" << lookName(entry.look)
              << ", " << (entry.caption ? "true" : "false") << ", " << entry.width << ", " << entry.height << ", {";
        for (std::size_t a = 0; a < kAtlasCount; ++a) {
            // Looked up for each atlas separately, since rows break at different points when the
            // pictures grow.
            const widgets::pictures::Place place = packers[a].place(images[e][a]);
            index << (a ? ", " : "") << "{" << place.x << ", " << place.y << "}";
        }
        index << "}},\n";
    }
    index << "};\n\nconstexpr Frame kFrames[] = {\n";
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const widgets::pictures::Frame& frame = frames[f];
        index << "    {" << quoted(frameNames[2 * f]) << ", " << quoted(frameNames[2 * f + 1]) << ", " << frame.cardTop
              << ", " << frame.titleLeft << ", " << frame.titleTop << ", " << frame.titleWidth << ", "
              << frame.titleHeight << "},\n";
    }
    index << "};\n\nconstexpr Icon kIcons[] = {\n";
    for (const QImage& icon : icons) {
        // The same atlas the icons were added to above.
        const widgets::pictures::Place place = packers[0].place(icon);
        index << "    {" << icon.width() << ", {" << place.x << ", " << place.y << "}},\n";
    }
    // These values fill the struct by position, so their order must be that of its fields.
    index << "};\n\nconstexpr TextColours kTextColours = {" << hexColour(ButtonPlus::captionColour(true)) << ", "
          << hexColour(ButtonPlus::captionColour(false)) << ", " << hexColour(FramePlus::titleColour(true)) << ", "
          << hexColour(FramePlus::titleColour(false)) << ", " << hexColour(ButtonPlus::focusColour(false)) << ", "
          << hexColour(ButtonPlus::focusColour(true)) << "};\n\n"
          << "} // namespace\n\n"
             "std::span<const Picture> allPictures()\n{\n    return kPictures;\n}\n\n"
             "std::span<const Frame> allFrames()\n{\n    return kFrames;\n}\n\n"
             "std::span<const Icon> allIcons()\n{\n    return kIcons;\n}\n\n"
             "const TextColours& textColours()\n{\n    return kTextColours;\n}\n\n"
             "} // namespace widgets::pictures\n";
    out.index = index.str();
    out.icon = iconFile(icons);
    return out;
}

} // namespace artworkexport
