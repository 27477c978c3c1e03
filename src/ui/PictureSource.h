#pragma once

#include "core/catalogue/Catalogue.h"

#include <QIcon>
#include <QPixmap>

class QWidget;

namespace tacticon {

// The pictures the main window shows, drawn for the screen of `widget`: the tree's images by
// strip index (0 to 48), an object item's picture by its catalogue id, the application icon and
// the splash and About pictures. A picture that does not exist gives a null icon or pixmap.
QIcon TreeImage(int index);
// A key row's glyph, drawn in place of the folder the strip gives keys; `pending` for a key whose
// edit is not applied yet.
QIcon KeyRowImage(bool pending);
QPixmap ItemPicture(EntryId id, QSize size, const QWidget* widget);
QIcon ApplicationIcon();
QPixmap SplashPicture(QSize size, const QWidget* widget);
QPixmap AboutPicture(QSize size, const QWidget* widget);

} // namespace tacticon
