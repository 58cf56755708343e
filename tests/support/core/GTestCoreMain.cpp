// GoogleTest main with a QCoreApplication, for the tests of the layers
// below the window: event loops and timers work, no widget can be made.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
