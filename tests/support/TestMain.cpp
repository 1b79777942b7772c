// Shared main of the test programs: a Qt application object, isolated settings and
// temporary folders, and a pinned locale so that no test depends on the machine.
#include <QCoreApplication>
#ifdef PLENMARK_WIDGET_TESTS
#include <QApplication>
#endif
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>

namespace
{

const char *const kPinnedLocale = "en_US.UTF-8";

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    // Settings, temporary files and the user's folders of a test run live in a folder of its own.
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("TMPDIR", (home.path() + "/tmp").toUtf8());
    QDir().mkpath(home.path() + "/tmp");
    // The system locale decides the program's number separators at start-up: pin it too. A fresh
    // machine has only C and C.UTF-8; the C library finds the pinned locale where the
    // make_test_locales test compiled it.
    const QString locales = QStringLiteral(PLENMARK_TEST_LOCALES);
    if (QFileInfo::exists(locales + QLatin1Char('/') + QLatin1String(kPinnedLocale)))
        qputenv("LOCPATH", locales.toLocal8Bit());
    qputenv("LC_ALL", kPinnedLocale);
    qputenv("LANG", kPinnedLocale);
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Sets the C library's locale from the environment.
#ifdef PLENMARK_WIDGET_TESTS
    // Widget tests run real widgets on the offscreen platform.
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    const char *inForce = std::setlocale(LC_ALL, nullptr);
    if (!inForce || std::strcmp(inForce, kPinnedLocale) != 0)
        std::fprintf(stderr,
                     "TestMain: the C library runs in the locale \"%s\", not %s: run the make_test_locales "
                     "test (ctest does so first) to compile it into %s.\n",
                     inForce ? inForce : "", kPinnedLocale, qPrintable(locales));
    QCoreApplication::setOrganizationName("KORVANE");
    QCoreApplication::setApplicationName("PLMKIND-test");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
