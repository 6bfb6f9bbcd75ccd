// The main of every test executable: an offscreen Qt application, a private $TOLV_HOME, and the
// test database dropped at the end.

#include "platform/files/Paths.h"
#include "platform/testkit/TestDatabase.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                   : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir home;
    paths::setHomeForTests(home.path());
    qputenv("TOLV_HOME", home.path().toUtf8());
    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    testkit::dropDatabase();
    return rc;
}
