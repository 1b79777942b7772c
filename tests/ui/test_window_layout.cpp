// Windows the user sees whole: fitted into the available area of their screen, the help window
// over the window that asked for it, and no empty rows in the drive panel of the editor.
#include "DriveCatalog.h"
#include "MainWindowTest.h"
#include "ScreenFit.h"
#include "TCustomHelp.h"
#include "THelpSystem.h"
#include "THelpWindow.h"
#include "TMainWindowHelp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// A rectangle larger than the area shrinks to it; one outside moves in as little as it takes.
TEST(ScreenFit, RectanglesGoInsideTheArea)
{
    struct Case {
        const char *name;
        QRect frame;
        QRect expected;
    };
    const QRect area(100, 50, 800, 600); // a screen beside another, below a panel
    const Case cases[] = {
        {"inside", {200, 100, 400, 300}, {200, 100, 400, 300}},
        {"taller", {200, 100, 400, 900}, {200, 50, 400, 600}},
        {"larger, far away", {-3000, 4000, 1600, 1200}, {100, 50, 800, 600}},
        {"past the bottom right", {700, 500, 400, 300}, {500, 350, 400, 300}},
        {"above the top left", {0, 0, 400, 300}, {100, 50, 400, 300}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitRectInto(c.frame, area), c.expected);
    }
    EXPECT_EQ(FitRectInto({1, 2, 3, 4}, QRect()), QRect(1, 2, 3, 4)) << "no area known";
}

class WindowLayout : public MainWindowTest
{
  protected:
    void SetUp() override { makeWindow(); }

    QRect available() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // The geometry of a window of `size` at `place`, as the window stores it when it closes.
    void storeGeometry(const QPoint &place, const QSize &size)
    {
        QWidget other;
        other.move(place);
        other.resize(size);
        m_store->WriteString(QStringLiteral("WINDOW"), QStringLiteral("GEOMETRY"),
                             QString::fromLatin1(other.saveGeometry().toBase64()));
    }
};

// Whatever was stored or asked for, the main window opens whole on the screen, its bottom buttons
// and status bar included, with room for a title bar.
TEST_F(WindowLayout, TheMainWindowOpensInsideTheScreen)
{
    struct Case {
        const char *name;
        bool stored;
        QPoint place;
        QSize size;
    };
    const QRect area = available();
    const Case cases[] = {
        {"default larger than the screen", false, {}, area.size() * 2},
        {"default as large as the screen", false, {}, area.size()},
        {"stored larger than the screen", true, {40, 40}, area.size() + QSize(400, 300)},
        {"stored past the bottom", true, area.bottomLeft() - QPoint(0, 100), area.size() / 2},
    };
    ASSERT_TRUE(m_window->FormCreate());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored)
            storeGeometry(c.place, c.size);
        else
            m_store->WriteString(QStringLiteral("WINDOW"), QStringLiteral("GEOMETRY"), QString());
        m_window->PlaceOnScreen(c.size);
        EXPECT_TRUE(area.contains(m_window->frameGeometry())) << m_window->frameGeometry().height();
        // A title bar above the client area fits too.
        EXPECT_LE(m_window->height(), area.height() - m_window->fontMetrics().height());
    }
    m_window->show();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(m_window->frameGeometry()));
    const QRect status(m_window->statusBar()->mapToGlobal(QPoint()), m_window->statusBar()->size());
    EXPECT_TRUE(area.contains(status));
}

// The help window opens over the window that asked, whole on its screen, wherever that window is.
TEST_F(WindowLayout, TheHelpWindowOpensInsideTheScreenOfItsOwner)
{
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    for (const char *name : {"PLMKMAIN.help"}) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(PLENMARK_RESOURCES "/") + name, program.filePath(name)));
    }
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("help")));
    for (const QString &page : QDir(QStringLiteral(PLENMARK_RESOURCES "/help")).entryList(QDir::Files))
        QFile::copy(QStringLiteral(PLENMARK_RESOURCES "/help/") + page, program.filePath("help/" + page));
    THelpSystem help(program.filePath(QStringLiteral("PLMKMAIN.help")));

    const QRect area = available();
    struct Case {
        const char *name;
        QPoint place;
    };
    const Case cases[] = {
        {"owner at the top left", area.topLeft()},
        {"owner at the bottom right", area.bottomRight() - QPoint(200, 150)},
        {"owner in the middle", area.center() - QPoint(100, 75)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget owner;
        owner.resize(200, 150);
        owner.move(c.place);
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
        QApplication::setActiveWindow(&owner);
        ASSERT_EQ(help.DisplayTopic(QStringLiteral("Step_3")), 1);
        THelpWindow *window = help.Window();
        ASSERT_NE(window, nullptr);
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(area.contains(frame)) << frame.x() << ',' << frame.y() << ' ' << frame.width() << 'x'
                                          << frame.height() << " min " << window->minimumSizeHint().height();
        // As near the owner's middle as the screen allows (give or take the frame).
        QRect expected(QPoint(), frame.size());
        expected.moveCenter(owner.frameGeometry().center());
        expected = FitRectInto(expected, area);
        EXPECT_LE((frame.topLeft() - expected.topLeft()).manhattanLength(), 8)
            << frame.x() << ',' << frame.y() << " instead of " << expected.x() << ',' << expected.y();
        window->close();
    }
}

// With the duty cycle on, the drive panel of the editor has no ratings to show: its "Information:"
// row takes no room, while the identification of the drive found is shown.
TEST_F(WindowLayout, TheEditorsDrivePanelShowsNoEmptyInformationRow)
{
    ASSERT_TRUE(Drive_Catalog().LoadDriveCatalog(QStringLiteral(PLENMARK_RESOURCES), m_document->State()));
    m_store->WriteBoolean(QStringLiteral("PROGRAM"), QStringLiteral("L2"), false);
    showWindow();
    ASSERT_TRUE(m_window->NewSingleSystemProject(0));
    m_window->ActivateStep(Step3);
    QApplication::processEvents();
    auto *identification = m_window->findChild<QLabel *>(QStringLiteral("lblStp3_EditSyst_DrivIden_Valu"));
    auto *information = m_window->findChild<QLabel *>(QStringLiteral("lblStp3_EditSyst_DrivInfo_Valu"));
    ASSERT_NE(identification, nullptr);
    ASSERT_NE(information, nullptr);
    EXPECT_TRUE(identification->isVisible());
    EXPECT_FALSE(identification->text().isEmpty());
    EXPECT_FALSE(information->isVisible());
    auto *form = qobject_cast<QFormLayout *>(information->parentWidget()->layout());
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->labelForField(information)->isVisible());
    Drive_Catalog().Clear();
}

} // namespace
