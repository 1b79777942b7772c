// The window's shell: splash, start screen, introduction screen, ribbon and backstage view, driven
// with real clicks and keys on the offscreen platform.
#include "ShellPictures.h"
#include "TBackstageView.h"
#include "THotSpot.h"
#include "TIntroductionScreen.h"
#include "TLoading.h"
#include "TMessageBoxSink.h"
#include "TPictureView.h"
#include "TRibbonBar.h"
#include "TRibbonButton.h"
#include "TStartScreen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace
{

// Design coordinates of the four start-screen tiles on the 1000 by 562 design picture. The first
// two parameterised cases below show that, at exactly that size, HotSpotPosition returns these
// points unchanged.
const QPoint NewProjectPoint(330, 268);
const QPoint OpenProjectPoint(517, 291);
const QPoint ActiveProjectPoint(731, 292);
const QPoint DocumentationPoint(588, 486);

// Clicks a button by its object name under `parent`; fails the test when there is none.
void clickButton(QWidget *parent, const QString &objectName)
{
    // findChild searches the whole subtree, so a button nested in any group or page under `parent`
    // is found by its object name alone.
    auto *button = parent->findChild<QAbstractButton *>(objectName);
    // An ASSERT in a void helper returns only from the helper, not from the calling test. The
    // failure is still recorded, and the click below is skipped.
    ASSERT_NE(button, nullptr) << objectName.toStdString();
    // A hidden button fails here rather than being clicked. A test that forgets to open the
    // button's tab or page therefore reports it instead of clicking an invisible widget.
    ASSERT_TRUE(button->isVisible()) << objectName.toStdString();
    // With no position given, QTest::mouseClick presses and releases at the widget's centre, so
    // the button emits clicked as it would for a real left click.
    QTest::mouseClick(button, Qt::LeftButton);
}

// ---------------------------------------------------------------------------------------------
// Start screen

struct HotSpotCase {
    // Becomes the gtest case name through the naming lambda at the end of the instantiation, so it
    // must be unique and contain only letters, digits or underscores.
    const char *Name;
    // Size of the picture view the point is mapped into; Design is the point on the 1000 by 562
    // picture and Expected the position HotSpotPosition must return.
    QSize Image;
    QPoint Design;
    QPoint Expected;
};

// A parameterised fixture with no state of its own: each case only calls the free function
// HotSpotPosition, with no widget involved.
class HotSpotPositions : public ::testing::TestWithParam<HotSpotCase>
{
};

// Worked examples for larger views: WiderNew adds (1280 - 1000) / 2 = 140 to x, so 330 becomes
// 470. TallerOpen adds (662 - 562) / 2 = 50 to y, so 291 becomes 341. LargerActive adds 140 and
// (700 - 562) / 2 = 69, giving 871 and 361.
TEST_P(HotSpotPositions, CentreTheDesignPicture)
{
    const HotSpotCase &c = GetParam();
    // Compares the whole QPoint, so both coordinates must match exactly after rounding.
    EXPECT_EQ(HotSpotPosition(c.Image, c.Design), c.Expected);
}

// Half pixels: in HalfUpToEven, 330 + 1.5 = 331.5 becomes 332 and 269.5 becomes 270; in
// HalfOnAnOddPoint, 517.5 becomes 518. For smaller views the scale is 500 / 1000 = 0.5, so 330 and
// 268 become 165 and 134. In NarrowAndTall the scaled picture is 281 high, centred in 600, an
// offset of 159.5: y = 243 + 159.5 = 402.5, rounded to 402; x = 294.
INSTANTIATE_TEST_SUITE_P(
    StartScreen, HotSpotPositions,
    ::testing::Values(
        // The design size: the design points themselves.
        HotSpotCase{"DesignSizeNew", {1000, 562}, NewProjectPoint, {330, 268}},
        HotSpotCase{"DesignSizeDocumentation", {1000, 562}, DocumentationPoint, {588, 486}},
        // Larger: the picture is centred, the points move by half the extra room.
        HotSpotCase{"WiderNew", {1280, 562}, NewProjectPoint, {470, 268}},
        HotSpotCase{"TallerOpen", {1000, 662}, OpenProjectPoint, {517, 341}},
        HotSpotCase{"LargerActive", {1280, 700}, ActiveProjectPoint, {871, 361}},
        // Half pixels round to the even neighbour.
        HotSpotCase{"HalfDownToEven", {1001, 563}, NewProjectPoint, {330, 268}},
        HotSpotCase{"HalfUpToEven", {1003, 565}, NewProjectPoint, {332, 270}},
        HotSpotCase{"HalfOnAnOddPoint", {1001, 563}, OpenProjectPoint, {518, 292}},
        // Smaller than the design: picture and points shrink together.
        HotSpotCase{"HalfTheDesign", {500, 281}, NewProjectPoint, {165, 134}},
        HotSpotCase{"NarrowAndTall", {500, 600}, DocumentationPoint, {294, 402}}),
    [](const ::testing::TestParamInfo<HotSpotCase> &info) { return std::string(info.param.Name); });

// Shows a real TStartScreen, so the hot spots get their geometry from real resize and layout
// events rather than from direct calls.
class StartScreen : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Resized before it is shown, so the first layout already happens at 1280 by 650, wider
        // and taller than the design picture.
        m_screen.resize(1280, 650);
        m_screen.show();
        // qWaitForWindowExposed returns once the window is mapped on the offscreen platform. An
        // ASSERT failing in SetUp skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_screen));
    }

    // Looks up the picture view by object name on every call. It returns nullptr when there is
    // none, which expectPlacedOverTheirTiles asserts first.
    TPictureView *image() const { return m_screen.findChild<TPictureView *>(QStringLiteral("Image2")); }

    // Checks all four spots against HotSpotPosition for the picture view's current size rather
    // than against fixed numbers, so the same check holds after any resize.
    void expectPlacedOverTheirTiles()
    {
        ASSERT_NE(image(), nullptr);
        // Indexed from 0 while HotSpot is numbered 1 to 4, hence design[i - 1] below.
        const QPoint design[4] = {NewProjectPoint, OpenProjectPoint, ActiveProjectPoint, DocumentationPoint};
        for (int i = 1; i <= 4; ++i) {
            THotSpot *spot = m_screen.HotSpot(i);
            ASSERT_NE(spot, nullptr);
            // The spots must be children of the picture view, because HotSpotPosition's result is
            // in the picture view's coordinates and pos() is relative to the parent.
            EXPECT_EQ(spot->parentWidget(), image());
            EXPECT_EQ(spot->pos(), HotSpotPosition(image()->size(), design[i - 1])) << "HotSpot" << i;
            // A spot's geometry and the picture view's rect() are both in the picture view's
            // coordinates here, so contains() means the whole spot lies inside the picture.
            EXPECT_TRUE(image()->rect().contains(spot->geometry())) << "HotSpot" << i;
        }
    }

    // A member constructed before SetUp and destroyed after the test, so every test gets a fresh
    // screen.
    TStartScreen m_screen;
};

TEST_F(StartScreen, Image2FillsTheScreenAndTheHotSpotsSitOnTheirTiles)
{
    ASSERT_NE(image(), nullptr);
    // Equal only when the picture view sits at the screen's origin and covers its whole client
    // area.
    EXPECT_EQ(image()->geometry(), m_screen.rect());
    expectPlacedOverTheirTiles();
    EXPECT_EQ(m_screen.HotSpot(1)->objectName(), QStringLiteral("HotSpot1"));
    EXPECT_EQ(m_screen.HotSpot(1)->toolTip(), QStringLiteral("Start a new Plenmark Project"));
    EXPECT_EQ(m_screen.HotSpot(4)->toolTip(), QStringLiteral("Click here to view Product Documentation"));
}

TEST_F(StartScreen, HotSpotsArePlacedAgainAfterAResize)
{
    // 1001 by 563 gives half-pixel offsets; 640 by 300 is smaller than the design, so the picture
    // shrinks; the other two only centre it.
    for (const QSize size : {QSize(1100, 700), QSize(1001, 563), QSize(640, 300), QSize(1600, 900)}) {
        m_screen.resize(size);
        // Delivers the resize, so the screen re-places its spots before they are checked.
        QApplication::processEvents();
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        expectPlacedOverTheirTiles();
    }
}

TEST_F(StartScreen, SmallScreensShrinkTheHotSpotsWithThePicture)
{
    // Measured at 1280 by 650, where the picture is only centred and not scaled. Halving this size
    // gives what is expected at 500 by 281, exactly half the design.
    const QSize full = m_screen.HotSpot(1)->size();
    m_screen.resize(500, 281);
    QApplication::processEvents();
    // QSize times a qreal rounds each dimension, so an odd design width or height rounds at this
    // scale.
    EXPECT_EQ(m_screen.HotSpot(1)->size(), (full * 0.5));
    expectPlacedOverTheirTiles();
}

TEST_F(StartScreen, HotSpotsEmitTheirCommandsOnClickAndKey)
{
    // Spies made from member-function pointers start at count 0 and record every emission that
    // follows.
    QSignalSpy newProject(&m_screen, &TStartScreen::newProjectRequested);
    QSignalSpy openProject(&m_screen, &TStartScreen::openProjectRequested);
    QSignalSpy activeProject(&m_screen, &TStartScreen::activeProjectRequested);
    QSignalSpy documentation(&m_screen, &TStartScreen::documentationRequested);

    // One click per spot; each must emit only its own signal, which the four counts of 1 below
    // confirm.
    QTest::mouseClick(m_screen.HotSpot(1), Qt::LeftButton);
    QTest::mouseClick(m_screen.HotSpot(2), Qt::LeftButton);
    QTest::mouseClick(m_screen.HotSpot(3), Qt::LeftButton);
    QTest::mouseClick(m_screen.HotSpot(4), Qt::LeftButton);
    EXPECT_EQ(newProject.count(), 1);
    EXPECT_EQ(openProject.count(), 1);
    EXPECT_EQ(activeProject.count(), 1);
    EXPECT_EQ(documentation.count(), 1);

    // From the keyboard: Tab reaches the spots in their order, Space and Enter press them.
    m_screen.HotSpot(1)->setFocus();
    // Sent to the focus widget rather than to the spot, so the key also confirms that setFocus
    // moved focus there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(newProject.count(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab must move focus from spot 1 to spot 2, so the focus chain follows the spots' numbering.
    EXPECT_EQ(QApplication::focusWidget(), m_screen.HotSpot(2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // QSignalSpy::wait returns true only for an emission during the wait. Unlike Space, Return
    // must therefore deliver its signal through the event loop, after keyClick returns, within one
    // second.
    EXPECT_TRUE(openProject.wait(1000));
    EXPECT_EQ(openProject.count(), 2);
}

TEST_F(StartScreen, HotSpotsShowTheirDescriptionWhenThereIsRoom)
{
    // repaint() paints at once, so DescriptionShown reflects a paint at the current size.
    m_screen.HotSpot(1)->repaint();
    EXPECT_TRUE(m_screen.HotSpot(1)->DescriptionShown());
    // The scale here is 400 / 1000 = 0.4, below which the spot no longer draws its description.
    m_screen.resize(400, 225);
    QApplication::processEvents();
    m_screen.HotSpot(1)->repaint();
    EXPECT_FALSE(m_screen.HotSpot(1)->DescriptionShown());
}

// ---------------------------------------------------------------------------------------------
// Splash and command line

TEST(Splash, IsABorderlessWhiteTopmostFormOf600By470ThatAClickHides)
{
    // Brace initialisation: `TLoading splash(QStringList());` would declare a function. The empty
    // list means there is no command-line file.
    TLoading splash{QStringList()};
    EXPECT_EQ(splash.size(), QSize(600, 470));
    // Each flag is tested on its own with testFlag, since the window may carry other flags as
    // well.
    const Qt::WindowFlags flags = splash.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::SplashScreen));
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(splash.palette().color(QPalette::Window), QColor(Qt::white));

    // The splash is shown through ShowNow, and the test then waits for exposure before reading its
    // geometry.
    splash.ShowNow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    const QRect screen = splash.screen()->availableGeometry();
    // Centres are compared with one pixel of tolerance, since halving an odd difference between
    // window and screen sizes loses a pixel.
    EXPECT_LE(std::abs(splash.geometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(splash.geometry().center().y() - screen.center().y()), 1);
    // The picture fills it: its corners are drawn, not left white.
    const QImage shot = splash.grab().toImage();
    // Pixel (10, 10) lies near the top-left corner, so the picture must cover the form up to its
    // edges.
    EXPECT_NE(shot.pixelColor(10, 10), QColor(Qt::white));

    // (300, 300) is inside the 600 by 470 form; the splash must be hidden as soon as mouseClick
    // returns.
    QTest::mouseClick(&splash, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    EXPECT_FALSE(splash.isVisible());
}

// The splash shows the picture the build drew from splash.svg (at 1x and 2x) instead of drawing
// the SVG while the program starts: pixel for pixel what the SVG draws.
TEST(Splash, ShowsThePictureTheBuildDrewFromItsSvg)
{
    // Both ratios have their own pre-drawn picture.
    for (const qreal ratio : {1.0, 2.0}) {
        const QPixmap picture = TLoading::PreDrawnPicture(ratio);
        ASSERT_FALSE(picture.isNull()) << ratio;
        // The pixmap holds ratio times 600 by 470 device pixels and reports the ratio, so its
        // logical size stays 600 by 470.
        EXPECT_EQ(picture.size(), QSize(600, 470) * ratio) << ratio;
        EXPECT_EQ(picture.devicePixelRatio(), ratio);
    }
    // A ratio of 1.5, which has no picture of its own, gets the 2x one.
    EXPECT_EQ(TLoading::PreDrawnPicture(1.5).devicePixelRatio(), 2.0);

    // The reference is painted here with a white background, antialiasing and RGB32. The
    // pixel-for-pixel comparison below depends on these settings.
    QImage drawn(600, 470, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        // PicturePath gives the file of the named picture; the temporary renderer scales the SVG
        // into the full 600 by 470 rectangle.
        QSvgRenderer(PicturePath(QStringLiteral("splash"))).render(&painter, QRectF(0, 0, 600, 470));
    }
    // The pre-drawn picture is converted to the reference's format before the pixel comparison.
    EXPECT_EQ(TLoading::PreDrawnPicture(1).toImage().convertToFormat(QImage::Format_RGB32), drawn);

    TLoading splash{QStringList()};
    splash.ShowNow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    const QImage shot = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The picture as drawn, but for the version line the splash writes on it.
    EXPECT_EQ(shot.copy(0, 0, 600, 400), drawn.copy(0, 0, 600, 400));
}

// Parameters are the words the command line delivers after splitting; Joined is what
// JoinCommandLine must rebuild from them.
struct CommandLineCase {
    const char *Name;
    QStringList Parameters;
    QString Joined;
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase>
{
};

TEST_P(CommandLine, ParametersAreJoinedWithSingleBlanks)
{
    // Joins every parameter with exactly one blank and no trimming, so empty parameters still
    // contribute their blanks.
    EXPECT_EQ(JoinCommandLine(GetParam().Parameters), GetParam().Joined);
}

// SplitTwice shows three parameters rejoined with two blanks. For DoubleBlank, "/a" + " " + "" + "
// " + "b" gives the two blanks back. None expects an empty string.
INSTANTIATE_TEST_SUITE_P(
    Splash, CommandLine,
    ::testing::Values(CommandLineCase{"None", {}, QString()},
                      CommandLineCase{"One", {"/data/plant.PLMKPJProj"}, "/data/plant.PLMKPJProj"},
                      CommandLineCase{
                          "SplitAtABlank", {"/data/My", "Plant.PLMKPJProj"}, "/data/My Plant.PLMKPJProj"},
                      CommandLineCase{"SplitTwice", {"/a", "b", "c.PLMKPJProj"}, "/a b c.PLMKPJProj"},
                      // Two blanks in the path arrive as an empty parameter between the halves.
                      CommandLineCase{"DoubleBlank", {"/a", "", "b"}, "/a  b"}),
    [](const ::testing::TestParamInfo<CommandLineCase> &info) { return std::string(info.param.Name); });

TEST(Splash, OpensTheCommandLineFileOnlyWhenItExists)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The file name contains a blank, so splitting the path at blanks imitates how the command
    // line splits it.
    const QString path = folder.filePath(QStringLiteral("My Plant.PLMKPJProj"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is left empty: only its existence matters to OpenCommandLineFile.
    file.close();

    // The path split at its blank reaches the constructor as two or more parameters;
    // CommandLineFile must be the joined whole path.
    const TLoading split(path.split(QLatin1Char(' ')));
    EXPECT_EQ(split.CommandLineFile(), path);
    EXPECT_TRUE(split.OpenCommandLineFile());

    // A missing file still yields its joined name, but OpenCommandLineFile refuses it.
    const TLoading missing(QStringList{folder.filePath(QStringLiteral("Missing.PLMKPJProj"))});
    EXPECT_FALSE(missing.CommandLineFile().isEmpty());
    EXPECT_FALSE(missing.OpenCommandLineFile());

    // With no parameters the command-line file is empty, and nothing is opened.
    const TLoading none{QStringList()};
    EXPECT_TRUE(none.CommandLineFile().isEmpty());
    EXPECT_FALSE(none.OpenCommandLineFile());
}

// ---------------------------------------------------------------------------------------------
// Introduction screen

TEST(IntroductionScreen, ListsTheFiveStepsAndTakesTheTitlesOfTheProjectType)
{
    // Not shown: label texts are checked as set up at construction.
    TIntroductionScreen intro;
    for (const char *number : {"1.", "2.", "3.", "4.", "5."}) {
        bool found = false;
        // A number passes when any QLabel on the screen, at any depth, has exactly that text.
        for (QLabel *label : intro.findChildren<QLabel *>())
            found = found || label->text() == QLatin1String(number);
        EXPECT_TRUE(found) << number;
    }
    // Returns "<missing>" for an absent label, so the comparisons below report a mismatch instead
    // of dereferencing nullptr.
    auto text = [&](const char *name) {
        auto *label = intro.findChild<QLabel *>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<missing>");
    };
    EXPECT_EQ(text("Step2Label"), QStringLiteral("Utility Information"));
    EXPECT_EQ(text("Step4Label"), QStringLiteral("Estimated Energy Savings"));
    EXPECT_EQ(text("Step5Label"), QStringLiteral("Plenmark Report"));

    // The titles end in blanks, and the labels must keep them, so SetStepTitles takes the texts
    // unchanged.
    intro.SetStepTitles(QStringLiteral("Project and Customer Information  "),
                        QStringLiteral("Define System(s) / Project Overview  "));
    EXPECT_EQ(text("Step1Label"), QStringLiteral("Project and Customer Information  "));
    EXPECT_EQ(text("Step3Label"), QStringLiteral("Define System(s) / Project Overview  "));
}

TEST(IntroductionScreen, ButtonsCheckBoxAndEnter)
{
    TIntroductionScreen intro;
    intro.resize(1000, 700);
    intro.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&intro));
    QSignalSpy start(&intro, &TIntroductionScreen::startProjectRequested);
    QSignalSpy mainMenu(&intro, &TIntroductionScreen::mainMenuRequested);
    QSignalSpy help(&intro, &TIntroductionScreen::helpRequested);
    QSignalSpy toggled(&intro, &TIntroductionScreen::showIntroductionScreenToggled);

    auto button = [&](const char *name) { return intro.findChild<QPushButton *>(QLatin1String(name)); };
    ASSERT_NE(button("BitBtn22"), nullptr);
    EXPECT_EQ(button("BitBtn22")->text(), QStringLiteral("&Start Project"));
    EXPECT_EQ(button("BitBtn4")->text(), QStringLiteral("&Help"));
    EXPECT_EQ(button("BitBtn23")->text(), QStringLiteral("&Main Menu"));
    // clickButton also requires each button to be visible at 1000 by 700.
    clickButton(&intro, QStringLiteral("BitBtn22"));
    clickButton(&intro, QStringLiteral("BitBtn23"));
    clickButton(&intro, QStringLiteral("BitBtn4"));
    EXPECT_EQ(start.count(), 1);
    EXPECT_EQ(mainMenu.count(), 1);
    EXPECT_EQ(help.count(), 1);

    // Setting the check box from the settings is no toggle; the user's click is.
    auto *check = intro.findChild<QCheckBox *>(QStringLiteral("IntroScreen"));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->text(), QStringLiteral("Show introduction screen"));
    // A change made through SetShowIntroductionScreen must leave the toggled spy at 0.
    intro.SetShowIntroductionScreen(false);
    EXPECT_FALSE(intro.ShowIntroductionScreen());
    EXPECT_EQ(toggled.count(), 0);
    // The box starts unchecked after the call above, so the click checks it, and the signal's
    // argument is the new state, true.
    QTest::mouseClick(check, Qt::LeftButton);
    ASSERT_EQ(toggled.count(), 1);
    // The first at(0) is the first emission, the second its first argument.
    EXPECT_TRUE(toggled.at(0).at(0).toBool());
    EXPECT_TRUE(intro.ShowIntroductionScreen());

    // Enter starts the project from the check box too, as a dialog's default button would.
    check->setFocus();
    // Return on the focused check box must emit startProjectRequested through the event loop after
    // keyClick returns, hence the wait.
    QTest::keyClick(check, Qt::Key_Return);
    EXPECT_TRUE(start.wait(1000));
    EXPECT_EQ(start.count(), 2);
}

TEST(IntroductionScreen, ALowScreenDropsTheStepDescriptionsButKeepsTheSteps)
{
    TIntroductionScreen intro;
    intro.resize(1000, 700);
    intro.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&intro));
    auto *description = intro.findChild<QLabel *>(QStringLiteral("lblStepDescription1"));
    ASSERT_NE(description, nullptr);
    EXPECT_TRUE(description->isVisible());
    // At height 200 the descriptions are hidden but the step labels stay. Going back to 700 shows
    // the descriptions again, so the choice is made again on each resize.
    intro.resize(1000, 200);
    QApplication::processEvents();
    EXPECT_FALSE(description->isVisible());
    EXPECT_TRUE(intro.findChild<QLabel *>(QStringLiteral("Step1Label"))->isVisible());
    intro.resize(1000, 700);
    QApplication::processEvents();
    EXPECT_TRUE(description->isVisible());
}

// ---------------------------------------------------------------------------------------------
// Ribbon

struct SignalCase {
    // The SIGNAL() string used by the const char * constructor of QSignalSpy.
    const char *ObjectName;
    const char *Signal; // SIGNAL() form
};

class RibbonButtons : public ::testing::TestWithParam<SignalCase>
{
};

TEST_P(RibbonButtons, EmitTheirCommandWhenClicked)
{
    TRibbonBar ribbon;
    // Full width, and height taken from sizeHint, so every group of the tab shown can lay out its
    // buttons.
    ribbon.resize(1280, ribbon.sizeHint().height());
    ribbon.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ribbon));
    // Finds the button by object name among the ribbon's buttons; nullptr when absent.
    QAbstractButton *button = ribbon.Button(QLatin1String(GetParam().ObjectName));
    ASSERT_NE(button, nullptr);
    // The button's tab first, as a user would.
    if (!button->isVisible()) ribbon.ActivateTab(QStringLiteral("HELP"));
    // Only HELP is opened for a hidden button, so every listed button not on the default tab must
    // sit on HELP.
    QSignalSpy spy(&ribbon, GetParam().Signal);
    // isValid is false when the string names no signal of TRibbonBar, so a misspelt case fails
    // here instead of counting 0.
    ASSERT_TRUE(spy.isValid());
    // Passes the object name, so clickButton's own lookup and visibility check apply.
    clickButton(&ribbon, button->objectName());
    EXPECT_EQ(spy.count(), 1);
    // Every listed button must carry a non-empty status tip.
    EXPECT_FALSE(button->statusTip().isEmpty());
}

// Cases are named after the object names, so no button may appear twice in this list.
INSTANTIATE_TEST_SUITE_P(
    Ribbon, RibbonButtons,
    ::testing::Values(SignalCase{"btnFile", SIGNAL(fileRequested())},
                      SignalCase{"btnNewProject", SIGNAL(newProjectRequested())},
                      SignalCase{"btnOpenProject", SIGNAL(openProjectRequested())},
                      SignalCase{"btnActiveProject", SIGNAL(activeProjectRequested())},
                      SignalCase{"btnProjectInformation", SIGNAL(projectInformationRequested())},
                      SignalCase{"btnProgramSetup", SIGNAL(programSetupRequested())},
                      SignalCase{"btnExitProgram", SIGNAL(exitRequested())},
                      SignalCase{"btnHelp", SIGNAL(helpRequested())},
                      SignalCase{"btnCheckForUpdate", SIGNAL(checkForUpdateRequested())}),
    [](const ::testing::TestParamInfo<SignalCase> &info) { return std::string(info.param.ObjectName); });

TEST(Ribbon, GroupsHideWhileTheTabsStay)
{
    TRibbonBar ribbon;
    ribbon.resize(1280, ribbon.sizeHint().height());
    ribbon.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ribbon));
    auto *tabs = ribbon.findChild<QWidget *>(QStringLiteral("tabRibbon"));
    auto *file = ribbon.Button(QStringLiteral("btnFile"));
    ASSERT_NE(tabs, nullptr);
    // Measured with the groups shown, as the reference for both halves of the test.
    const int fullHeight = ribbon.sizeHint().height();

    ribbon.SetGroupsVisible(false);
    EXPECT_FALSE(ribbon.GroupsVisible());
    EXPECT_FALSE(ribbon.Button(QStringLiteral("btnNewProject"))->isVisible());
    EXPECT_TRUE(tabs->isVisible());
    // The File button stays with the tabs while group buttons such as New Project disappear.
    EXPECT_TRUE(file->isVisible());
    // The hidden groups leave no room behind.
    EXPECT_LT(ribbon.sizeHint().height(), fullHeight / 2);

    ribbon.SetGroupsVisible(true);
    EXPECT_TRUE(ribbon.GroupsVisible());
    EXPECT_TRUE(ribbon.Button(QStringLiteral("btnNewProject"))->isVisible());
    // Showing the groups again restores exactly the original height.
    EXPECT_EQ(ribbon.sizeHint().height(), fullHeight);
}

TEST(Ribbon, TabsShowTheirGroups)
{
    TRibbonBar ribbon;
    ribbon.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ribbon));
    // HOME is active after construction, showing its project and setup groups; the help group
    // belongs to HELP only.
    EXPECT_EQ(ribbon.ActiveTab(), QStringLiteral("HOME"));
    EXPECT_TRUE(ribbon.findChild<QWidget *>(QStringLiteral("grpProject"))->isVisible());
    EXPECT_TRUE(ribbon.findChild<QWidget *>(QStringLiteral("grpSetup"))->isVisible());
    EXPECT_FALSE(ribbon.findChild<QWidget *>(QStringLiteral("grpHelp"))->isVisible());

    ribbon.ActivateTab(QStringLiteral("HELP"));
    EXPECT_EQ(ribbon.ActiveTab(), QStringLiteral("HELP"));
    EXPECT_TRUE(ribbon.findChild<QWidget *>(QStringLiteral("grpHelp"))->isVisible());
    // Switching tabs hides the groups of the tab left.
    EXPECT_FALSE(ribbon.findChild<QWidget *>(QStringLiteral("grpProject"))->isVisible());
}

TEST(Ribbon, CaptionsBreakIntoTwoBalancedLines)
{
    // The break depends on text widths in the application font, so the expectations hold for that
    // font.
    const QFontMetrics metrics(QApplication::font());
    // A single word stays on one line. For "Check for Update" the break falls after "for", not
    // after "Check".
    EXPECT_EQ(RibbonCaptionLines(QStringLiteral("Help"), metrics), QStringLiteral("Help"));
    EXPECT_EQ(RibbonCaptionLines(QStringLiteral("New Project"), metrics), QStringLiteral("New\nProject"));
    EXPECT_EQ(RibbonCaptionLines(QStringLiteral("Check for Update"), metrics),
              QStringLiteral("Check for\nUpdate"));
}

// ---------------------------------------------------------------------------------------------
// Backstage view

class Backstage : public ::testing::Test
{
  protected:
    // Shown at 1280 by 760 so that all columns lay out side by side.
    void SetUp() override
    {
        m_view.resize(1280, 760);
        m_view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
    }

    QString caption() const
    {
        // The caption label is looked up again on every call; its text follows the active tab.
        return m_view.findChild<QLabel *>(QStringLiteral("lblBackstageCaption"))->text();
    }
    bool visible(const char *name) const
    {
        auto *widget = m_view.findChild<QWidget *>(QLatin1String(name));
        // A missing widget and a hidden one both read as false.
        return widget && widget->isVisible();
    }

    TBackstageView m_view;
};

// gtest needs WithParamInterface here because the fixture already derives from Test.
class BackstageButtons : public Backstage, public ::testing::WithParamInterface<SignalCase>
{
};

TEST_P(BackstageButtons, EmitTheirCommandWhenClicked)
{
    // The Save As tab for the Browse button: there it saves.
    const QString name = QLatin1String(GetParam().ObjectName);
    // Browse appears in two cases: the signal text decides between the Save As page and the
    // Computer location of the Open page.
    const bool onSaveAs =
        name == QStringLiteral("btnBrowsePath") && QByteArray(GetParam().Signal).contains("saveAs");
    // Each branch opens the page or location where the button is shown, before clickButton checks
    // visibility. The other buttons are clicked on the view as SetUp leaves it.
    if (onSaveAs)
        clickButton(&m_view, QStringLiteral("bvtsSaveAs"));
    else if (name == QStringLiteral("btnBrowsePath"))
        clickButton(&m_view, QStringLiteral("bvgiComputer"));
    else if (name.startsWith(QStringLiteral("btnProgramHelp")) || name == QStringLiteral("btnCheckUpdate") ||
             name == QStringLiteral("btnDocumentation"))
        clickButton(&m_view, QStringLiteral("bvtsHelp"));
    // Created after the navigation, so only the final click is counted.
    QSignalSpy spy(&m_view, GetParam().Signal);
    ASSERT_TRUE(spy.isValid());
    clickButton(&m_view, name);
    EXPECT_EQ(spy.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Backstage, BackstageButtons,
                         ::testing::Values(SignalCase{"btnBackstageBack", SIGNAL(closeRequested())},
                                           SignalCase{"bvbNewProject", SIGNAL(newProjectRequested())},
                                           SignalCase{"bvbCloseProject", SIGNAL(closeProjectRequested())},
                                           SignalCase{"bvbSetup", SIGNAL(programSetupRequested())},
                                           SignalCase{"bvbExit", SIGNAL(exitRequested())},
                                           SignalCase{"bvtsSave", SIGNAL(saveRequested())},
                                           SignalCase{"btnBrowsePath", SIGNAL(openRequested())},
                                           SignalCase{"btnBrowsePath", SIGNAL(saveAsRequested())},
                                           SignalCase{"btnProgramHelp", SIGNAL(helpRequested())},
                                           SignalCase{"btnDocumentation", SIGNAL(documentationRequested())},
                                           SignalCase{"btnCheckUpdate", SIGNAL(checkForUpdateRequested())}),
                         [](const ::testing::TestParamInfo<SignalCase> &info) {
                             // Browse appears twice: name the case after its signal too.
                             std::string name = info.param.ObjectName;
                             // "saveAs" matches only saveAsRequested's SIGNAL string, so the two
                             // Browse cases get the names btnBrowsePath and btnBrowsePathOnSaveAs.
                             if (QByteArray(info.param.Signal).contains("saveAs")) name += "OnSaveAs";
                             return name;
                         });

TEST_F(Backstage, EscapeClosesItFromAnyControl)
{
    QSignalSpy close(&m_view, &TBackstageView::closeRequested);
    // The view is made active so that setFocus below gives real keyboard focus, which focusWidget
    // then reports.
    m_view.activateWindow();
    m_view.RecentDocumentsGallery()->setFocus();
    // Escape in the recent-documents gallery must reach the view and emit closeRequested once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(close.count(), 1);
    clickButton(&m_view, QStringLiteral("bvtsAbout"));
    // A second control on another page, the About tab button, is tried in the same way.
    m_view.findChild<QWidget *>(QStringLiteral("bvtsAbout"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(close.count(), 2);
}

TEST_F(Backstage, TheLocationsFollowTheOpenAndSaveAsTabs)
{
    // Open: both locations, "Recent Projects" checked and its gallery shown.
    EXPECT_EQ(m_view.ActiveTab(), QStringLiteral("bvtsOpen"));
    // The caption follows the active tab: Open at start.
    EXPECT_EQ(caption(), QStringLiteral("Open"));
    EXPECT_TRUE(visible("bvgiRecentProjects"));
    EXPECT_EQ(m_view.CheckedLocation(), QStringLiteral("bvgiRecentProjects"));
    EXPECT_TRUE(visible("bvgcRecentDocuments"));
    EXPECT_FALSE(visible("bvgcRecentPaths"));

    // Clicking Computer swaps the recent-documents gallery for the recent paths and the Browse
    // button.
    clickButton(&m_view, QStringLiteral("bvgiComputer"));
    EXPECT_TRUE(visible("bvgcRecentPaths"));
    EXPECT_TRUE(visible("btnBrowsePath"));
    EXPECT_FALSE(visible("bvgcRecentDocuments"));
    // The current folder shows only when it has something.
    EXPECT_FALSE(visible("bvgcCurrentFolder"));
    // The current folder becomes visible only through this call.
    m_view.SetCurrentFolderVisible(true);
    EXPECT_TRUE(visible("bvgcCurrentFolder"));

    // Save As: no recent projects, "Computer" checked; the pane moved into the Save As page.
    clickButton(&m_view, QStringLiteral("bvtsSaveAs"));
    // The caption follows the Save As tab.
    EXPECT_EQ(caption(), QStringLiteral("Save As"));
    EXPECT_FALSE(visible("bvgiRecentProjects"));
    EXPECT_EQ(m_view.CheckedLocation(), QStringLiteral("bvgiComputer"));
    EXPECT_TRUE(visible("bvgcRecentPaths"));
    // The same recent-paths gallery is moved into the Save As page, so both tabs share one widget.
    EXPECT_TRUE(
        m_view.findChild<QWidget *>(QStringLiteral("bvpSaveAs"))->isAncestorOf(m_view.RecentPathsGallery()));

    // Back on Open, "Computer" stays checked as the user left it.
    clickButton(&m_view, QStringLiteral("bvtsOpen"));
    // Recent Projects returns with the Open tab, but the checked location is not reset to it.
    EXPECT_TRUE(visible("bvgiRecentProjects"));
    EXPECT_EQ(m_view.CheckedLocation(), QStringLiteral("bvgiComputer"));
}

TEST_F(Backstage, AnEmptyGallerySaysWhatWillAppearInIt)
{
    // The "_Empty" label is shown while the gallery has no items. It follows the list's contents
    // directly: adding an item hides it, and clear shows it again.
    EXPECT_TRUE(visible("bvgcRecentDocuments_Empty"));
    m_view.RecentDocumentsGallery()->addItem(QStringLiteral("Plant.PLMKPJProj"));
    EXPECT_FALSE(visible("bvgcRecentDocuments_Empty"));
    m_view.RecentDocumentsGallery()->clear();
    EXPECT_TRUE(visible("bvgcRecentDocuments_Empty"));
}

TEST_F(Backstage, SaveSavesAtOnceAndLeavesSaveAsActive)
{
    QSignalSpy save(&m_view, &TBackstageView::saveRequested);
    QSignalSpy close(&m_view, &TBackstageView::closeRequested);
    // A single click on Save emits both saveRequested and closeRequested, and also makes Save As
    // the active tab.
    clickButton(&m_view, QStringLiteral("bvtsSave"));
    EXPECT_EQ(save.count(), 1);
    EXPECT_EQ(close.count(), 1);
    EXPECT_EQ(m_view.ActiveTab(), QStringLiteral("bvtsSaveAs"));
    EXPECT_EQ(caption(), QStringLiteral("Save As"));
}

TEST_F(Backstage, AboutShowsTheProgramNameAndVersion)
{
    clickButton(&m_view, QStringLiteral("bvtsAbout"));
    EXPECT_EQ(caption(), QStringLiteral("About"));
    auto *name = m_view.findChild<QLabel *>(QStringLiteral("lblAboutProgramName"));
    auto *version = m_view.findChild<QLabel *>(QStringLiteral("lblAboutVersion"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(version, nullptr);
    // Visible on the About page once the tab is open.
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(name->text(), QStringLiteral("Korvane Plenmark - Industrial"));
    EXPECT_EQ(version->text(), QStringLiteral("Version 2.0.0.3"));
}

TEST_F(Backstage, ANarrowViewStacksItsColumns)
{
    auto *items = m_view.findChild<QWidget *>(QStringLiteral("bvgcLocations"));
    auto *panes = m_view.findChild<QWidget *>(QStringLiteral("bvLocationPanes"));
    ASSERT_NE(items, nullptr);
    ASSERT_NE(panes, nullptr);
    // The locations column ends left of the panes at 1280 wide. right() is its last pixel column,
    // so LT means the two do not overlap.
    EXPECT_LT(items->geometry().right(), panes->geometry().left());
    m_view.resize(640, 400);
    QApplication::processEvents();
    // At 640 by 400 the columns stack: the locations end above the panes' top.
    EXPECT_LT(items->geometry().bottom(), panes->geometry().top());
    // Nothing sticks out at the right.
    EXPECT_LE(panes->mapTo(&m_view, QPoint(panes->width(), 0)).x(), m_view.width());
}

TEST_F(Backstage, HelpOffersTheLinksAndFeedback)
{
    clickButton(&m_view, QStringLiteral("bvtsHelp"));
    // All four link labels must be visible on the Help page.
    for (const char *link : {"VPLink01", "VPLink02", "VPLink03", "DummyLink"})
        EXPECT_TRUE(visible(link)) << link;
    EXPECT_TRUE(
        m_view.findChild<QLabel *>(QStringLiteral("VPLink01"))->text().contains("Visit us on the web"));
    // Blue like every link, also on the backstage's base-coloured page.
    for (const char *name : {"VPLink01", "DummyLink"}) {
        auto *link = m_view.findChild<QLabel *>(QLatin1String(name));
        // Checked through the label's own foreground role, so a page palette cannot override the
        // blue.
        EXPECT_EQ(link->palette().color(link->foregroundRole()), QColor(0, 0, 255)) << name;
        EXPECT_TRUE(link->font().underline()) << name;
    }
    QSignalSpy feedback(&m_view, &TBackstageView::feedbackRequested);
    // A plain left click on the label emits feedbackRequested.
    QTest::mouseClick(m_view.findChild<QLabel *>(QStringLiteral("DummyLink")), Qt::LeftButton);
    EXPECT_EQ(feedback.count(), 1);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Message boxes

TEST(MessageBoxes, CarryTheProgramTitleAndAnswerWithTheButtonClicked)
{
    QString title;
    // Set before ShowMessage, the zero timer fires inside the message box's modal loop. There it
    // reads the active box's title and clicks No. With no modal box, title stays empty and the
    // title check fails.
    QTimer::singleShot(0, [&title] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) return;
        title = box->windowTitle();
        box->button(QMessageBox::No)->click();
    });
    TMessageBoxSink messages;
    // The result maps the clicked button: No gives TMessageResult::No.
    EXPECT_EQ(messages.ShowMessage(QStringLiteral("Save active project?"), TMessageIcon::Confirmation,
                                   TMessageButtons::YesNoCancel),
              TMessageResult::No);
    EXPECT_EQ(title, "Korvane Plenmark - Industrial");
}
