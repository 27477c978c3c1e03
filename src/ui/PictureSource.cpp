#include "ui/PictureSource.h"

#include <QApplication>
#include <QStyle>

namespace tacticon {

QIcon TreeImage(int index) {
    QStyle* style = QApplication::style();
    switch (index) {
    case 3:
        return style->standardIcon(QStyle::SP_DirClosedIcon);
    case 4:
        return style->standardIcon(QStyle::SP_DirOpenIcon);
    default:
        return style->standardIcon(QStyle::SP_FileIcon);
    }
}

QPixmap ItemPicture(EntryId /*id*/, QSize /*size*/) {
    return {};
}

QIcon ApplicationIcon() {
    return QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
}

QPixmap SplashPicture(QSize /*size*/) {
    return {};
}

} // namespace tacticon
