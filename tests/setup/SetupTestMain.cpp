#include <QCoreApplication>
#include <gtest/gtest.h>

// Setup's logic uses QSettings and the end-to-end tests QProcess, which want an application
// object.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
