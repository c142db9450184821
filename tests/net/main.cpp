#include <QCoreApplication>

#include <gtest/gtest.h>

// The network tests run Qt's event loop, which needs the application object.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
