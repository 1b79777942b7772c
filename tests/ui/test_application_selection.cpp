// Starting a new project in the real window: the selection dialog starts what its frame marks, the
// introduction screen names the steps of the project being started, and its check box is the
// user's setting.
#include "MainWindowTest.h"
#include "TAppSel2.h"
#include "TSystemEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace
{

class ApplicationSelection : public MainWindowTest
{
  protected:
    void SetUp() override { makeWindow(); }

    void withIntroductionScreen(bool show)
    {
        m_store->WriteBoolean(QStringLiteral("PROGRAM"), QStringLiteral("L2"), show);
    }

    // "New Project" with `answer` given to the selection dialog once it shows; earlier projects are
    // left without saving.
    void newProject(const std::function<void(QWidget &)> &answer)
    {
        m_messages.Answer = TMessageResult::No;
        QTimer::singleShot(0, [answer] {
            QWidget *dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            answer(*dialog);
            if (dialog->isVisible()) dialog->close();
        });
        m_window->NewProjectClick();
    }

    static void click(QWidget &dialog, const char *name)
    {
        QAbstractButton *button = dialog.findChild<QAbstractButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    QString label(const char *name) const
    {
        return m_window->findChild<QLabel *>(QString::fromLatin1(name))->text();
    }
};

// A picture chosen for one project stays framed at the next showing, and "&Start" alone then
// starts that application, not the first listed one.
TEST_F(ApplicationSelection, StartStartsTheApplicationTheFrameMarks)
{
    withIntroductionScreen(false);
    showWindow();
    struct Case {
        const char *picture;
        int application;
    };
    const Case cases[] = {{"imgPump", 1}, {"imgCoolTowr", 2}, {"imgFan", 0}, {"imgPump", 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.picture);
        newProject([&](QWidget &dialog) {
            click(dialog, c.picture);
            click(dialog, "BitBtn1");
        });
        ASSERT_TRUE(m_document->IsActive());
        EXPECT_EQ(m_window->Editor()->ApplicationType(), c.application);

        newProject([&](QWidget &dialog) {
            auto *frame = dialog.findChild<QFrame *>(QStringLiteral("shpSele"));
            auto *picture = dialog.findChild<QToolButton *>(QString::fromLatin1(c.picture));
            EXPECT_TRUE(frame->isVisible());
            EXPECT_EQ(frame->geometry().topLeft(), picture->mapTo(&dialog, QPoint(0, 0)));
            click(dialog, "BitBtn1");
        });
        EXPECT_EQ(m_document->State().Project_Type, 0);
        EXPECT_EQ(m_window->Editor()->ApplicationType(), c.application);
    }
}

// The introduction screen lists the steps of the project just started, after one of the other type.
TEST_F(ApplicationSelection, TheIntroductionScreenNamesTheStepsOfTheProjectStarted)
{
    withIntroductionScreen(true);
    showWindow();
    struct Case {
        const char *name;
        const char *startButton;
        QString step1;
        QString step3;
    };
    const Case cases[] = {
        {"several systems", "BitBtn2", "Project and Customer Information  ",
         "Define System(s) / Project Overview  "},
        {"one system", "BitBtn1", "Customer Information  ", "Define System  "},
        {"several systems again", "BitBtn2", "Project and Customer Information  ",
         "Define System(s) / Project Overview  "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        newProject([&](QWidget &dialog) { click(dialog, c.startButton); });
        ASSERT_TRUE(m_window->IntroductionScreenVisible());
        EXPECT_EQ(label("Step1Label"), c.step1);
        EXPECT_EQ(label("Step3Label"), c.step3);
    }
}

// "Show introduction screen" switched off on the introduction screen: the next new project goes
// straight to Step 1, the setting is stored, and a window started later goes by it too; switched
// on again, the screen comes back.
TEST_F(ApplicationSelection, TheIntroductionScreenCheckBoxIsTheUsersSetting)
{
    withIntroductionScreen(true);
    showWindow();
    const auto start = [&](QWidget &dialog) { click(dialog, "BitBtn1"); };
    auto *check = m_window->findChild<QCheckBox *>(QStringLiteral("IntroScreen"));
    ASSERT_NE(check, nullptr);

    newProject(start);
    ASSERT_TRUE(m_window->IntroductionScreenVisible());
    ASSERT_TRUE(check->isChecked());
    check->click();
    EXPECT_FALSE(m_store->ReadBoolean(QStringLiteral("PROGRAM"), QStringLiteral("L2"), true));
    EXPECT_FALSE(m_document->IsModified());

    newProject(start);
    EXPECT_FALSE(m_window->IntroductionScreenVisible());
    EXPECT_TRUE(m_window->StepPagesVisible());

    // A later start of the program reads the stored setting.
    m_messages.Answer = TMessageResult::No;
    m_window.reset();
    m_setup.reset();
    makeWindow();
    showWindow();
    newProject(start);
    EXPECT_TRUE(m_window->StepPagesVisible());

    // Switched on again (from the screen shown by a new project while the setting was on).
    m_store->WriteBoolean(QStringLiteral("PROGRAM"), QStringLiteral("L2"), true);
    m_messages.Answer = TMessageResult::No;
    m_window.reset();
    m_setup.reset();
    makeWindow();
    showWindow();
    newProject(start);
    ASSERT_TRUE(m_window->IntroductionScreenVisible());
    check = m_window->findChild<QCheckBox *>(QStringLiteral("IntroScreen"));
    check->click();
    check->click();
    EXPECT_TRUE(m_store->ReadBoolean(QStringLiteral("PROGRAM"), QStringLiteral("L2"), false));
    newProject(start);
    EXPECT_TRUE(m_window->IntroductionScreenVisible());
}

} // namespace
