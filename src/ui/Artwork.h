#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>

namespace tacticon {

// Serves the editor's artwork, all of it drawn as SVG and compiled in as resources: the 49
// images of the rules tree and the two glyphs of its key rows, the pictures of units and buildings
// (keyed by the id of the item's entry), the application icon, the splash picture and the About
// picture. Everything is drawn on demand at the size and pixel density asked for, so it stays sharp
// on any screen; the resources need no set-up by the caller.
class Artwork {
public:
    static constexpr int kTreeImageCount = 49;

    // Design sizes: tree images 16 x 15, item pictures 96 x 72 (the panel may show them at
    // 48 x 36 or larger, always 4:3), the splash picture 578 x 280, the About picture 128 x 128.
    static QSize TreeImageSize();
    static QSize ItemPictureSize();
    static QSize SplashSize();
    static QSize AboutSize();

    // The tree image at `index` (0 to 48, the order of the tree's image strip); a null icon for
    // any other index. At its design size its edges fall on whole pixels.
    static QIcon TreeIcon(int index);

    // The glyphs the tree draws for a key row in place of the strip's folder: a key, and a key
    // whose edit is not applied yet. Same design size as the strip's images.
    static QIcon KeyIcon();
    static QIcon PendingKeyIcon();

    static bool HasItemPicture(int itemId);
    // The item's picture fitted into `size` (logical pixels) keeping its shape, centred on an
    // otherwise transparent pixmap of exactly that size and drawn at `devicePixelRatio`. A null
    // pixmap for an item without a picture, an empty size or a ratio that is not positive.
    static QPixmap ItemPicture(int itemId, QSize size, qreal devicePixelRatio = 1.0);
    // Every item id that has a picture, in ascending order.
    static QList<int> ItemPictureIds();

    static QIcon AppIcon();
    // Fitted like ItemPicture.
    static QPixmap SplashPicture(QSize size, qreal devicePixelRatio = 1.0);
    static QPixmap AboutPicture(QSize size, qreal devicePixelRatio = 1.0);
};

} // namespace tacticon
