/*
 * Reads all tiles and pictures from the compiled-in resources when an Artwork is built, and
 * afterwards only hands them out. The constructor's order matters: the resources are registered
 * before the first Load, and the icon comes last because its sizes are scaled from pictures
 * already stored. Load throws on a missing picture, so a finished Artwork has them all.
 */
#include "artwork.h"

#include <QPixmap>
#include <QString>
#include <stdexcept>
#include <string>

// The pictures are compiled into this static library, so nothing would pull their
// registration into the program unless it is named; Q_INIT_RESOURCE has to be used from
// the global namespace.
static void RegisterArtResources() {
    Q_INIT_RESOURCE(art);
}

namespace coilrun {
namespace {

// `name` is what PictureName returns; `file` is the resource's base name, without folder or
// extension.
struct PictureFile {
    const char* name;
    const char* file;
};

// In the order of Picture.
constexpr std::array<PictureFile, kPictureCount> kPictureFiles{{
    {"BM_STATUSBAR", "bm_statusbar"},
    {"BM_BORDERSIDE", "bm_borderside"},
    {"BM_BORDERBOTTOM", "bm_borderbottom"},
    {"BM_BORDERLCORNER", "bm_borderlcorner"},
    {"BM_BORDERRCORNER", "bm_borderrcorner"},
    {"1111", "logo_1111"},
    {"IC_COILRUN", "ic_coilrun"},
    {"CU_COILRUN", "cu_coilrun"},
    {"CU_PAINT", "cu_paint"},
    {"OK", "button_ok"},
    {"CANCEL", "button_cancel"},
    {"IC_COILRUN16", "ic_coilrun16"},
    {"IC_COILRUN24", "ic_coilrun24"},
}};

QImage Load(const QString& file) {
    QImage image(QStringLiteral(":/art/%1.xpm").arg(file), "XPM");
    if (image.isNull()) {
        throw std::runtime_error("picture missing from the resources: " + file.toStdString());
    }
    return image;
}

// Pictures listed here are converted to ARGB32 on loading; a new one with see-through pixels has
// to be added.
bool HasTransparency(Picture picture) {
    return picture == Picture::Icon || picture == Picture::SmallIcon ||
           picture == Picture::MediumIcon || picture == Picture::PlayCursor ||
           picture == Picture::PaintCursor;
}

}  // namespace

QImage Enlarged(const QImage& image, int factor) {
    // The fast transformation takes the nearest pixel and blends nothing, so a whole factor keeps
    // edges hard.
    return image.scaled(image.width() * factor, image.height() * factor, Qt::IgnoreAspectRatio,
                        Qt::FastTransformation);
}

const char* PictureName(Picture picture) {
    return kPictureFiles[static_cast<std::size_t>(picture)].name;
}

Artwork::Artwork() {
    RegisterArtResources();
    for (int code = 0; code < kTileCodeCount; ++code) {
        // Tile files are numbered from 1000: code 5 is read from tile_1005.
        tiles_[static_cast<std::size_t>(code)] = Load(QStringLiteral("tile_%1").arg(1000 + code));
    }
    unknownTile_ = Load(QStringLiteral("tile_unknown"));
    for (int k = 0; k < kPictureCount; ++k) {
        const auto picture = static_cast<Picture>(k);
        QImage image = Load(QString::fromLatin1(kPictureFiles[static_cast<std::size_t>(k)].file));
        if (HasTransparency(picture)) {
            image = image.convertToFormat(QImage::Format_ARGB32);
        }
        pictures_[static_cast<std::size_t>(k)] = image;
    }
    for (const IconSize& size : kIconSizes) {
        icon_.addPixmap(QPixmap::fromImage(IconImage(size)));
    }
}

const QImage& Artwork::Tile(std::uint8_t code) const {
    return code < kTileCodeCount ? tiles_[code] : unknownTile_;
}

QImage Artwork::IconImage(const IconSize& size) const {
    const QImage drawn = Enlarged(Image(size.picture), size.factor);
    // For size 22 the 24-pixel drawing gives a margin of (24 - 22) / 2 = 1, and the copy starts at
    // (1, 1). For 48 the doubled drawing is 48 wide, the margin is 0 and it is returned uncut. The
    // one margin serves both axes, so the drawings must be square.
    const int margin = (drawn.width() - size.pixels) / 2;
    return margin > 0 ? drawn.copy(margin, margin, size.pixels, size.pixels) : drawn;
}

const QImage& Artwork::Image(Picture picture) const {
    return pictures_[static_cast<std::size_t>(picture)];
}

}  // namespace coilrun
