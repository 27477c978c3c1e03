/*
 * Checks the drawn artwork: tree icons by index, item pictures by catalogue id, the application
 * icon, and the splash and about pictures. It also checks that running the Python art tool again
 * reproduces the committed resource files byte for byte. The helpers in the anonymous namespace
 * supply the expected id list, a coverage measure (the share of pixels with any alpha) and a SHA-1
 * of the pixels, which is used to tell images apart. Most checks render at a given size and device
 * pixel ratio, then test the pixel size or the alpha of the result. The last test starts `python3`
 * and reads files under TACTICON_SOURCE_DIR.
 */
#include "ui/Artwork.h"
#include "ui/Legibility.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using tacticon::Artwork;

namespace {

// The items that carry a picture: the infantry, vehicles, ships, aircraft and buildings the
// game shows in its build bars, less those it draws no cameo for.
QList<int> ExpectedPictureIds() {
    QList<int> ids;
    // Both ends are inclusive, so addRange(2301, 2301) adds the single id 2301. The ranges add up
    // to 2+7+13+5+1+12+15+2+1+5+4+2+9 = 78 ids, the count the tests below check.
    const auto addRange = [&ids](int first, int last) {
        for (int id = first; id <= last; ++id) {
            ids.append(id);
        }
    };
    addRange(2100, 2101);
    addRange(2103, 2109);
    addRange(2201, 2213);
    addRange(2215, 2219);
    addRange(2301, 2301);
    addRange(2303, 2314);
    addRange(2316, 2330);
    addRange(2332, 2333);
    addRange(2336, 2336);
    addRange(2341, 2345);
    addRange(2400, 2403);
    addRange(2405, 2406);
    addRange(2500, 2508); // the expansion's units
    return ids;
}

// The share of pixels that are not fully transparent.
double CoveredShare(const QImage& image) {
    // The image is converted to ARGB32 so that qAlpha reads a real alpha channel whatever format
    // the pixmap had.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    qsizetype covered = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            covered += qAlpha(argb.pixel(x, y)) > 0 ? 1 : 0;
        }
    }
    // The result lies in 0..1, and 1.0 means every pixel has some alpha. For example, 12 covered
    // pixels of a 4x4 image give 0.75.
    return static_cast<double>(covered) / (static_cast<double>(argb.width()) * argb.height());
}

QByteArray Fingerprint(const QImage& image) {
    // The raw bits are hashed after conversion to one format, so two images give the same
    // fingerprint only when their sizes and every ARGB value agree.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    return QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char*>(argb.constBits()), argb.sizeInBytes()),
        QCryptographicHash::Sha1);
}

// Every file below `folder`, by its path relative to it, sorted.
QStringList RelativeFiles(const QString& folder) {
    QStringList files;
    // QDir::Files skips directories, and Subdirectories walks the whole tree. Making each path
    // relative lets the listings of two different roots be compared, and sorting removes any
    // dependence on iteration order.
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

} // namespace

class ArtworkTest : public QObject {
    Q_OBJECT

private slots:
    void treeIconDrawsSomethingAtItsDesignSize_data();
    void treeIconDrawsSomethingAtItsDesignSize();
    void treeIconIsSharpOnADoubleDensityScreen();
    void treeIconsAreAllDifferent();
    void weaponIconKeepsItsShapeOnADarkPalette();
    void treeIconOutsideTheStripIsNull_data();
    void treeIconOutsideTheStripIsNull();

    void picturesBelongToExactlyTheListedItems();
    void everyPictureIdReportsAPicture();
    void noOtherItemIdHasAPicture();
    void itemPictureFillsItsFrame_data();
    void itemPictureFillsItsFrame();
    void itemPicturesAreAllDifferent();
    void itemPictureIsDrawnAtTheScreensDensity();
    void itemPictureKeepsItsShapeInsideAWiderBox();
    void itemPictureOfAnItemWithoutOneIsNull();
    void itemPictureOfAnEmptySizeIsNull();

    void appIconDrawsAtWindowAndTaskBarSizes();
    void splashAndAboutPicturesAreDrawn();

    void artworkRegeneratesUnchangedFromTheTools();
};

void ArtworkTest::treeIconDrawsSomethingAtItsDesignSize_data() {
    QTest::addColumn<int>("index");
    // Each index from 0 to kTreeImageCount - 1 gets its own row, so a failure names the image that
    // failed.
    for (int index = 0; index < Artwork::kTreeImageCount; ++index) {
        QTest::addRow("image %d", index) << index;
    }
}

void ArtworkTest::treeIconDrawsSomethingAtItsDesignSize() {
    QFETCH(int, index);
    const QIcon icon = Artwork::TreeIcon(index);
    QVERIFY(!icon.isNull());
    // At ratio 1.0 the pixel size equals the design size, which the next comparison relies on.
    const QPixmap pixmap = icon.pixmap(Artwork::TreeImageSize(), 1.0);
    QCOMPARE(pixmap.size(), Artwork::TreeImageSize());
    // Even the sparsest image (the dotted line) covers a few percent of its square.
    QVERIFY2(CoveredShare(pixmap.toImage()) > 0.05, qPrintable(QString::number(index)));
}

void ArtworkTest::treeIconIsSharpOnADoubleDensityScreen() {
    // At ratio 2.0 the logical size stays the design size while the pixel size doubles: a W x H
    // design comes back as 2W x 2H pixels.
    const QPixmap pixmap = Artwork::TreeIcon(3).pixmap(Artwork::TreeImageSize(), 2.0);
    QCOMPARE(pixmap.deviceIndependentSize().toSize(), Artwork::TreeImageSize());
    QCOMPARE(pixmap.size(), Artwork::TreeImageSize() * 2);
}

void ArtworkTest::weaponIconKeepsItsShapeOnADarkPalette() {
    // The rim of the drawing (its opaque pixels next to clear ones) must stand out from a dark
    // window's base, as the labels beside it do.
    constexpr int kWeaponTypes = 45;
    const QColor base("#2b2b2b");
    const QImage icon = Artwork::TreeIcon(kWeaponTypes)
                            .pixmap(Artwork::TreeImageSize(), 1.0)
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32);
    QImage shown(icon.size(), QImage::Format_ARGB32);
    shown.fill(base);
    QPainter(&shown).drawImage(0, 0, icon);
    // Anything outside the image counts as not opaque, so an opaque pixel on the image's edge is a
    // rim pixel. Alpha above 128 is the threshold.
    const auto opaque = [&icon](int x, int y) {
        return x >= 0 && y >= 0 && x < icon.width() && y < icon.height() &&
               qAlpha(icon.pixel(x, y)) > 128;
    };
    int rim = 0;
    int seen = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            // A pixel is skipped unless it is opaque and at least one of its four neighbours is
            // not, which leaves only the rim.
            if (!opaque(x, y) ||
                (opaque(x - 1, y) && opaque(x + 1, y) && opaque(x, y - 1) && opaque(x, y + 1)))
                continue;
            ++rim;
            // Contrast is measured on the pixel as it shows composited over the dark base, not on
            // the icon's own colour.
            if (tacticon::ContrastRatio(QColor(shown.pixel(x, y)), base) >= 3.0)
                ++seen;
        }
    }
    QVERIFY(rim > 0);
    // At least half the rim must stand out: with 40 rim pixels, 20 or more must reach a ratio of
    // 3.0.
    QVERIFY2(seen * 2 >= rim,
             qPrintable(QString("%1 of %2 rim pixels stand out").arg(seen).arg(rim)));
}

void ArtworkTest::treeIconsAreAllDifferent() {
    QSet<QByteArray> seen;
    for (int index = 0; index < Artwork::kTreeImageCount; ++index) {
        // A set keeps one entry per distinct hash, so its size reaches kTreeImageCount only if no
        // two icons render identically at 32x30.
        seen.insert(Fingerprint(Artwork::TreeIcon(index).pixmap(QSize(32, 30), 1.0).toImage()));
    }
    QCOMPARE(seen.size(), Artwork::kTreeImageCount);
}

void ArtworkTest::treeIconOutsideTheStripIsNull_data() {
    QTest::addColumn<int>("index");
    // These are the indices just outside the valid range 0..kTreeImageCount-1.
    QTest::newRow("one before the first") << -1;
    QTest::newRow("one past the last") << Artwork::kTreeImageCount;
}

void ArtworkTest::treeIconOutsideTheStripIsNull() {
    QFETCH(int, index);
    QVERIFY(Artwork::TreeIcon(index).isNull());
}

void ArtworkTest::picturesBelongToExactlyTheListedItems() {
    // QList equality also compares order, so ItemPictureIds must return the ids in exactly this
    // ascending order.
    QCOMPARE(Artwork::ItemPictureIds(), ExpectedPictureIds());
    QCOMPARE(Artwork::ItemPictureIds().size(), 78);
}

void ArtworkTest::everyPictureIdReportsAPicture() {
    for (int id : ExpectedPictureIds()) {
        QVERIFY2(Artwork::HasItemPicture(id), qPrintable(QString::number(id)));
    }
}

void ArtworkTest::noOtherItemIdHasAPicture() {
    const QList<int> expectedList = ExpectedPictureIds();
    const QSet<int> expected(expectedList.begin(), expectedList.end());
    // Every item entry id of the catalogue lies in 2100 to 2999 or 3000 to 42999.
    for (int id = 2100; id <= 42999; ++id) {
        if (Artwork::HasItemPicture(id) != expected.contains(id)) {
            QFAIL(qPrintable(QStringLiteral("item %1 picture mismatch").arg(id)));
        }
    }
    // 0 and a negative id lie outside the scanned range, so they are checked separately.
    QVERIFY(!Artwork::HasItemPicture(0));
    QVERIFY(!Artwork::HasItemPicture(-2101));
}

void ArtworkTest::itemPictureFillsItsFrame_data() {
    QTest::addColumn<int>("id");
    for (int id : ExpectedPictureIds()) {
        QTest::addRow("item %d", id) << id;
    }
}

void ArtworkTest::itemPictureFillsItsFrame() {
    QFETCH(int, id);
    const QPixmap pixmap = Artwork::ItemPicture(id, QSize(48, 36));
    QCOMPARE(pixmap.size(), QSize(48, 36));
    // A share of exactly 1.0 means the picture covers every pixel of the 48x36 frame and leaves no
    // transparent border.
    QCOMPARE(CoveredShare(pixmap.toImage()), 1.0);
}

void ArtworkTest::itemPicturesAreAllDifferent() {
    QSet<QByteArray> seen;
    for (int id : ExpectedPictureIds()) {
        // All 78 pictures must give different hashes at ItemPictureSize.
        seen.insert(Fingerprint(Artwork::ItemPicture(id, Artwork::ItemPictureSize()).toImage()));
    }
    QCOMPARE(seen.size(), 78);
}

void ArtworkTest::itemPictureIsDrawnAtTheScreensDensity() {
    // A logical size of 96x72 at ratio 2.0 comes back as 192x144 pixels, and the pixmap carries
    // that ratio.
    const QPixmap pixmap = Artwork::ItemPicture(2202, QSize(96, 72), 2.0);
    QCOMPARE(pixmap.size(), QSize(192, 144));
    QCOMPARE(pixmap.devicePixelRatio(), 2.0);
}

void ArtworkTest::itemPictureKeepsItsShapeInsideAWiderBox() {
    // The 200x72 box is far wider than the 48x36 and 96x72 frames used above. Columns 10 and 189,
    // ten pixels in from each side, must stay clear while the middle column is opaque, so the
    // picture is not stretched across the full width.
    const QImage image = Artwork::ItemPicture(2101, QSize(200, 72)).toImage();
    QCOMPARE(image.size(), QSize(200, 72));
    QCOMPARE(qAlpha(image.pixel(10, 36)), 0);
    QCOMPARE(qAlpha(image.pixel(189, 36)), 0);
    QCOMPARE(qAlpha(image.pixel(100, 36)), 255);
}

void ArtworkTest::itemPictureOfAnItemWithoutOneIsNull() {
    // 2102 and 2214 fall in the gaps between the expected ranges.
    QVERIFY(Artwork::ItemPicture(2102, QSize(96, 72)).isNull());
    QVERIFY(Artwork::ItemPicture(2214, QSize(96, 72)).isNull());
}

void ArtworkTest::itemPictureOfAnEmptySizeIsNull() {
    // Both a zero width and a zero device pixel ratio must give a null pixmap.
    QVERIFY(Artwork::ItemPicture(2101, QSize(0, 36)).isNull());
    QVERIFY(Artwork::ItemPicture(2101, QSize(48, 36), 0.0).isNull());
}

void ArtworkTest::appIconDrawsAtWindowAndTaskBarSizes() {
    const QIcon icon = Artwork::AppIcon();
    QVERIFY(!icon.isNull());
    // These sizes run from the smallest window icon to the largest task bar icon, and each must be
    // more than 70 % covered.
    for (int side : {16, 32, 48, 256}) {
        const QPixmap pixmap = icon.pixmap(QSize(side, side), 1.0);
        QCOMPARE(pixmap.size(), QSize(side, side));
        QVERIFY(CoveredShare(pixmap.toImage()) > 0.7);
    }
}

void ArtworkTest::splashAndAboutPicturesAreDrawn() {
    const QPixmap splash = Artwork::SplashPicture(QSize(289, 140));
    QCOMPARE(splash.size(), QSize(289, 140));
    QVERIFY(CoveredShare(splash.toImage()) > 0.95);
    // A 64x64 logical size at ratio 2.0 gives 128x128 pixels.
    const QPixmap about = Artwork::AboutPicture(QSize(64, 64), 2.0);
    QCOMPARE(about.size(), QSize(128, 128));
    QVERIFY(CoveredShare(about.toImage()) > 0.5);
}

// The artwork is drawn by tools/art; drawing it again into a temporary folder must give the
// committed files byte for byte, and no file more or less, so that a change to the drawing
// scripts or to a committed picture cannot drift apart silently.
void ArtworkTest::artworkRegeneratesUnchangedFromTheTools() {
    QTemporaryDir output;
    QVERIFY(output.isValid());
    QProcess python;
    // -B stops Python from writing bytecode files. The script writes into the temporary folder, so
    // the committed resources are only read.
    python.start("python3", {"-B", QString(TACTICON_SOURCE_DIR) + "/tools/art/make_art.py",
                             "--output", output.path()});
    // The wait lasts up to 120 s. It returns false on a timeout or when python3 cannot be started.
    QVERIFY(python.waitForFinished(120000));
    QCOMPARE(python.exitStatus(), QProcess::NormalExit);
    // On a nonzero exit, the script's standard error becomes the failure message.
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());

    const QString committed = QString(TACTICON_SOURCE_DIR) + "/src/ui/resources";
    const QStringList files = RelativeFiles(committed);
    // If the committed folder were empty or missing, both listings would be empty and compare
    // equal. This floor keeps that case from passing.
    QVERIFY(files.size() > 100);
    // Equal sorted listings mean the tool wrote no file too many and left none out.
    QCOMPARE(RelativeFiles(output.path()), files);
    for (const QString& file : files) {
        QFile drawn(output.filePath(file));
        QFile kept(committed + "/" + file);
        QVERIFY(drawn.open(QIODevice::ReadOnly) && kept.open(QIODevice::ReadOnly));
        QVERIFY2(drawn.readAll() == kept.readAll(), qPrintable(file + " differs"));
    }
}

QTEST_MAIN(ArtworkTest)
#include "ArtworkTest.moc"
