#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Test discovery runs the binary outside ctest's environment: never ask for a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef PELMAR_TEST_SCALE_FACTOR
    // The high-density tests: every screen at this device-pixel ratio.
    qputenv("QT_SCALE_FACTOR", PELMAR_TEST_SCALE_FACTOR);
#endif
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
