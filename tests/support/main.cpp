/*
 * Runs the linked Google Test cases under one QApplication, after setting environment defaults
 * that nonempty values from the caller override.
 */
#include "support/entorno.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Must come before the QApplication, which loads its platform plugin during construction;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    // Commits need not reach the disk platter in tests.
    if (qgetenv("TARVION_SQLITE_SYNC").isEmpty())
        qputenv("TARVION_SQLITE_SYNC", "OFF");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
