#include "ui/Artwork.h"

#include <QDir>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#ifdef TACTICON_ART_PNG
#include <QImage>
#else
#include <QSvgRenderer>
#endif

#include <algorithm>
#include <cmath>
#include <utility>

// The resource initialiser of a static library is a global function; it has to be named from
// outside any namespace.
static void InitArtResources() {
    Q_INIT_RESOURCE(art);
}

namespace tacticon {

namespace {

// The drawings are SVG; a build without Qt Svg carries them rendered to PNG at twice their size
// (the application icon larger), under the same names.
#ifdef TACTICON_ART_PNG
constexpr const char* kArtSuffix = ".png";
#else
constexpr const char* kArtSuffix = ".svg";
#endif

void EnsureResources() {
    static const bool initialised = [] {
        InitArtResources();
        return true;
    }();
    (void)initialised;
}

QString TreePath(int index) {
    return QStringLiteral(":/art/tree/%1%2").arg(index, 2, 10, QLatin1Char('0')).arg(kArtSuffix);
}

QString ItemPath(int itemId) {
    return QStringLiteral(":/art/items/%1%2").arg(itemId).arg(kArtSuffix);
}

// A tree drawing that has a name instead of an image-list index.
QString NamedTreePath(const char* name) {
    return QStringLiteral(":/art/tree/%1%2").arg(QLatin1String(name)).arg(kArtSuffix);
}

// Draws the SVG at `path` into a transparent pixmap of `size` device pixels, scaled to fit and
// centred. The offsets are whole pixels, so a picture drawn at its design size (or a whole
// multiple of it) keeps its edges on pixel boundaries.
QPixmap Render(const QString& path, QSize size, qreal opacity = 1.0) {
    if (size.isEmpty()) {
        return {};
    }
#ifdef TACTICON_ART_PNG
    const QImage drawing(path);
    if (drawing.isNull()) {
        return {};
    }
    const QSizeF design = drawing.size();
#else
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) {
        return {};
    }
    const QSizeF design = renderer.viewBoxF().size();
#endif
    const qreal scale = std::min(size.width() / design.width(), size.height() / design.height());
    const QSizeF drawn = design * scale;
    const QRectF target(std::floor((size.width() - drawn.width()) / 2),
                        std::floor((size.height() - drawn.height()) / 2), drawn.width(),
                        drawn.height());
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(opacity);
#ifdef TACTICON_ART_PNG
    painter.drawImage(target, drawing);
#else
    renderer.render(&painter, target);
#endif
    return pixmap;
}

QPixmap RenderLogical(const QString& path, QSize size, qreal devicePixelRatio) {
    if (size.isEmpty() || !(devicePixelRatio > 0)) {
        return {};
    }
    QPixmap pixmap = Render(path, (QSizeF(size) * devicePixelRatio).toSize());
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

// An icon that draws its SVG afresh for every size asked for, so tree images and the window
// icon stay crisp at any scale; renders are kept in the pixmap cache.
class SvgIconEngine : public QIconEngine {
public:
    explicit SvgIconEngine(QString path) : m_path(std::move(path)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const QString key = QStringLiteral("tacticon-art:%1:%2x%3:%4")
                                .arg(m_path)
                                .arg(size.width())
                                .arg(size.height())
                                .arg(static_cast<int>(mode));
        QPixmap pixmap;
        if (QPixmapCache::find(key, &pixmap)) {
            return pixmap;
        }
        // A disabled image is the same drawing, faded.
        pixmap = Render(m_path, size, mode == QIcon::Disabled ? 0.4 : 1.0);
        QPixmapCache::insert(key, pixmap);
        return pixmap;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap image = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        image.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, image);
    }

    QIconEngine* clone() const override { return new SvgIconEngine(m_path); }

    QString key() const override { return QStringLiteral("tacticon-svg"); }

private:
    QString m_path;
};

QIcon SvgIcon(const QString& path) {
    if (!QFile::exists(path)) {
        return {};
    }
    return QIcon(new SvgIconEngine(path));
}

} // namespace

QSize Artwork::TreeImageSize() {
    return {16, 15};
}

QSize Artwork::ItemPictureSize() {
    return {96, 72};
}

QSize Artwork::SplashSize() {
    return {578, 280};
}

QSize Artwork::AboutSize() {
    return {128, 128};
}

QIcon Artwork::TreeIcon(int index) {
    EnsureResources();
    if (index < 0 || index >= kTreeImageCount) {
        return {};
    }
    return SvgIcon(TreePath(index));
}

QIcon Artwork::KeyIcon() {
    EnsureResources();
    return SvgIcon(NamedTreePath("key"));
}

QIcon Artwork::PendingKeyIcon() {
    EnsureResources();
    return SvgIcon(NamedTreePath("pending"));
}

bool Artwork::HasItemPicture(int itemId) {
    EnsureResources();
    return itemId > 0 && QFile::exists(ItemPath(itemId));
}

QPixmap Artwork::ItemPicture(int itemId, QSize size, qreal devicePixelRatio) {
    if (!HasItemPicture(itemId)) {
        return {};
    }
    return RenderLogical(ItemPath(itemId), size, devicePixelRatio);
}

QList<int> Artwork::ItemPictureIds() {
    EnsureResources();
    QList<int> ids;
    const QStringList names =
        QDir(QStringLiteral(":/art/items")).entryList({QString("*") + kArtSuffix}, QDir::Files);
    for (const QString& name : names) {
        bool ok = false;
        const int id = name.chopped(4).toInt(&ok);
        if (ok) {
            ids.append(id);
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

QIcon Artwork::AppIcon() {
    EnsureResources();
    return SvgIcon(QString(":/art/app") + kArtSuffix);
}

QPixmap Artwork::SplashPicture(QSize size, qreal devicePixelRatio) {
    EnsureResources();
    return RenderLogical(QString(":/art/splash") + kArtSuffix, size, devicePixelRatio);
}

QPixmap Artwork::AboutPicture(QSize size, qreal devicePixelRatio) {
    EnsureResources();
    return RenderLogical(QString(":/art/about") + kArtSuffix, size, devicePixelRatio);
}

} // namespace tacticon
