#pragma once

#include "core/catalogue/Catalogue.h"

#include <QIcon>
#include <QPixmap>

namespace tacticon {

// The pictures the main window shows, from one place: the tree's images by strip index (0 to
// 48), an object item's picture by its catalogue id, the application icon and the splash
// picture. A picture that does not exist gives a null icon or pixmap.
QIcon TreeImage(int index);
QPixmap ItemPicture(EntryId id, QSize size);
QIcon ApplicationIcon();
QPixmap SplashPicture(QSize size);

} // namespace tacticon
