/*
 * Checks QtSetupSettings against real files. QSettings' user-scope path is pointed at a temporary
 * folder before the object is built, so Write lands there and the test reads the stored file back
 * as INI.
 */
#include "setup/QtSetupSettings.h"

#include "SetupTestSupport.h"

#include <QSettings>
#include <QString>
#include <gtest/gtest.h>

namespace tacticon {
namespace {

using namespace tacticon::testing;

TEST(QtSetupSettings, WritesTheEditorsSettingsUnderTacticonAndTacticon) {
    TempFolder config;
    // This is done before QtSetupSettings is built, so its store resolves under the temporary
    // folder and not under the user's own configuration.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(config.Path().string()));
    QtSetupSettings settings;

    ASSERT_TRUE(settings.Write(SetupSettingValues(
        {"/opt/Tacticon", "/opt/Tacticon/Files", "/wine/drive_c/Westwood/Red Alert"})));

    const std::string file = config / "Tacticon/tacticon.conf";
    EXPECT_EQ(settings.Location(), file);
    QSettings stored(QString::fromStdString(file), QSettings::IniFormat);
    EXPECT_EQ(stored.value("Setting/RA_dir").toString(), "/wine/drive_c/Westwood/Red Alert");
    // Game is derived from the game folder, so ".../Red Alert" gives ".../Red Alert/RA95.exe".
    EXPECT_EQ(stored.value("Setting/Game").toString(), "/wine/drive_c/Westwood/Red Alert/RA95.exe");
    EXPECT_EQ(stored.value("Setting/Work").toString(), "/opt/Tacticon/Files");
    // Exactly three keys are stored; the install folder "/opt/Tacticon" is not among them.
    EXPECT_EQ(stored.allKeys().size(), 3);
}

TEST(QtSetupSettings, ReportsAFolderItCannotWriteTo) {
    TempFolder config;
    // A plain file named Tacticon sits where the settings folder must go, so the folder cannot be
    // made and Write has to return false.
    WriteBytes(config / "Tacticon", "a file where the folder should be");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(config.Path().string()));
    QtSetupSettings settings;
    EXPECT_FALSE(settings.Write(SetupSettingValues({"/a", "/a/Files", "/g"})));
}

} // namespace
} // namespace tacticon
