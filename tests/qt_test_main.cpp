// Test entry for anything that draws or shows widgets: one QApplication on the offscreen platform.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // What the windows remember goes into a folder of this run's own, never the user's.
    QTemporaryDir config;
    if (!config.isValid()) return 1;
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // Each test chooses its decimal separator; start from the C locale's full stop.
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
