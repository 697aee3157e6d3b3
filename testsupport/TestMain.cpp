#include <QApplication>
#include <gmock/gmock.h>

// One QApplication per test binary, offscreen unless the caller chose a
// platform: widget tests must run on a machine without a display.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Tarvelo"));
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
