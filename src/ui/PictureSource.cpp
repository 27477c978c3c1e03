/*
 * Passes each picture request to Artwork, turning the widget into the device pixel ratio of its
 * screen so that pixmaps are drawn sharp there.
 */
#include "ui/PictureSource.h"

#include "ui/Artwork.h"

#include <QWidget>

namespace tacticon {

namespace {

// A null widget draws at ratio 1.0, one device pixel for each logical pixel.
qreal RatioOf(const QWidget* widget) {
    return widget != nullptr ? widget->devicePixelRatioF() : 1.0;
}

} // namespace

QIcon TreeImage(int index) {
    return Artwork::TreeIcon(index);
}

QIcon KeyRowImage(bool pending) {
    return pending ? Artwork::PendingKeyIcon() : Artwork::KeyIcon();
}

QPixmap ItemPicture(EntryId id, QSize size, const QWidget* widget) {
    return Artwork::ItemPicture(id, size, RatioOf(widget));
}

QIcon ApplicationIcon() {
    return Artwork::AppIcon();
}

QPixmap SplashPicture(QSize size, const QWidget* widget) {
    return Artwork::SplashPicture(size, RatioOf(widget));
}

QPixmap AboutPicture(QSize size, const QWidget* widget) {
    return Artwork::AboutPicture(size, RatioOf(widget));
}

} // namespace tacticon
