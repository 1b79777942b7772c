// Keyboard and screen-reader access over every screen, step page and dialog of the real window:
// every control the keyboard reaches has an accessible name, and Tab visits a page's controls in
// reading order (rows from top to bottom, each from left to right).
#include "MainWindowTest.h"
#include "QtPrinters.h"
#include "TAppSel2.h"
#include "TBackstageView.h"
#include "TCalculatorForm.h"
#include "TDriveInformation.h"
#include "TPrinterBox.h"
#include "TProjectInfo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace
{

// The sample project that the step pages open when no project is active yet.
const QString kSample = QStringLiteral(PLENMARK_RESOURCES "/samples/RiversideCentralPlant.PLMKPJProj");

// Builds the label used in failure messages and in the Tab order comparison: class name, then the
// object name if set, then a button's text in quotes. Two stops therefore compare equal only when
// all three match.
QString describe(const QWidget *w)
{
    QString text = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) text += QLatin1Char(' ') + w->objectName();
    if (auto *button = qobject_cast<const QAbstractButton *>(w)) text += " \"" + button->text() + '"';
    return text;
}

// A button of an exclusive group (radio buttons, tabs of a gallery): Tab enters the group once,
// the arrow keys move within it.
bool inExclusiveGroup(const QWidget *w)
{
    // A group's own exclusive flag decides for a grouped button. A button without a group counts
    // only when it is both auto-exclusive and checkable, so an auto-exclusive button that cannot
    // be checked stays a Tab stop.
    auto *button = qobject_cast<const QAbstractButton *>(w);
    if (!button) return false;
    if (button->group()) return button->group()->exclusive();
    return button->autoExclusive() && button->isCheckable();
}

// The controls Tab reaches on `root`: shown, enabled, taking focus by Tab.
std::vector<QWidget *> reachableControls(QWidget *root)
{
    std::vector<QWidget *> controls;
    // findChildren searches the whole subtree, and isVisible is false when any ancestor is hidden,
    // so controls on hidden pages drop out. TabFocus is a bit that StrongFocus and WheelFocus
    // include but ClickFocus lacks. Widgets with a focus proxy are left out because focus goes to
    // the proxy instead.
    for (QWidget *w : root->findChildren<QWidget *>())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
            !w->focusProxy())
            controls.push_back(w);
    return controls;
}

// Reading order, computed on its own: controls whose vertical middles lie within each other's
// height stand in one row.
std::vector<QWidget *> readingOrder(QWidget *root, std::vector<QWidget *> controls)
{
    // Geometry is mapped into root's coordinates so that controls under different parents can be
    // compared.
    const auto place = [root](const QWidget *w) { return QRect(w->mapTo(root, QPoint()), w->size()); };
    // The sort by top comes first so that the grouping below meets controls from top to bottom;
    // ties keep findChildren order.
    std::stable_sort(controls.begin(), controls.end(),
                     [&](const QWidget *a, const QWidget *b) { return place(a).top() < place(b).top(); });
    std::vector<std::vector<QWidget *>> rows;
    for (QWidget *w : controls) {
        // A control joins the current row when its vertical centre is no lower than the bottom of
        // that row's first control, not the previous one. With the first at top 10 and height 20
        // (QRect bottom 29), a control at top 16 and height 10 has centre 20 and joins; one at top
        // 30 starts a new row.
        if (!rows.empty() && place(w).center().y() <= place(rows.back().front()).bottom())
            rows.back().push_back(w);
        else
            rows.push_back({w});
    }
    std::vector<QWidget *> ordered;
    for (auto &row : rows) {
        // Within a row, controls go from left to right; the stable sort keeps the top-down order
        // for equal lefts.
        std::stable_sort(row.begin(), row.end(), [&](const QWidget *a, const QWidget *b) {
            return place(a).left() < place(b).left();
        });
        ordered.insert(ordered.end(), row.begin(), row.end());
    }
    return ordered;
}

QStringList names(const std::vector<QWidget *> &controls)
{
    QStringList list;
    for (const QWidget *w : controls)
        list << describe(w);
    return list;
}

class Accessibility : public MainWindowTest
{
  protected:
    // The stored PROGRAM/L2 flag is set before the window shows, so a new project passes through
    // the introduction screen. Message boxes are answered No, so starting a project over an
    // earlier one does not save it.
    void SetUp() override
    {
        makeWindow();
        m_store->WriteBoolean(QStringLiteral("PROGRAM"), QStringLiteral("L2"), true);
        showWindow();
        m_messages.Answer = TMessageResult::No;
    }

    // Names and Tab order of what `root` shows now.
    void expectAccessible(QWidget *root)
    {
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(root->isVisible());
        // Pending show and layout events are processed first so that visibility and positions are
        // final.
        QApplication::processEvents();
        const std::vector<QWidget *> controls = reachableControls(root);
        for (const QWidget *w : controls)
            EXPECT_FALSE(w->accessibleName().trimmed().isEmpty()) << describe(w).toStdString();

        // Tab from the first control, as the keyboard goes; controls outside the page may come
        // between the page's own.
        std::vector<QWidget *> stops;
        // Buttons of an exclusive group are no stops of their own, because Tab enters the group
        // once; only the remaining controls are compared.
        std::copy_if(controls.begin(), controls.end(), std::back_inserter(stops),
                     [](const QWidget *w) { return !inExclusiveGroup(w); });
        // With fewer than two stops there is no order to check.
        if (stops.size() < 2) return;
        const std::vector<QWidget *> expected = readingOrder(root, stops);
        QWidget *window = root->window();
        // Focus moves only inside the active window, so the window is activated before the first
        // expected control takes focus.
        window->activateWindow();
        QApplication::setActiveWindow(window);
        expected.front()->setFocus(Qt::TabFocusReason);
        std::vector<QWidget *> visited{expected.front()};
        // At most four Tabs per reachable control, for example 20 for 5 controls. A focus chain
        // that loops outside the page therefore ends the loop instead of hanging. The loop also
        // stops once every expected stop has been seen.
        for (std::size_t step = 0; step < 4 * controls.size() && visited.size() < expected.size(); ++step) {
            QWidget *focus = window->focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, Qt::Key_Tab);
            QWidget *now = window->focusWidget();
            // Only the first arrival at each page stop is recorded; controls outside the page and
            // repeated visits are skipped.
            if (std::find(stops.begin(), stops.end(), now) != stops.end() &&
                std::find(visited.begin(), visited.end(), now) == visited.end())
                visited.push_back(now);
        }
        // The orders are compared as name lists so that a failure prints both sequences readably.
        EXPECT_EQ(names(visited), names(expected));
    }

    QWidget *child(const char *name) const
    {
        return m_window->findChild<QWidget *>(QString::fromLatin1(name));
    }

    void newProject(const char *startButton)
    {
        // NewProjectClick runs a modal dialog whose own event loop fires this zero-delay timer,
        // which then presses the named start button. A failed ASSERT here leaves only the lambda.
        QTimer::singleShot(0, [startButton] {
            QWidget *dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QAbstractButton *>(QString::fromLatin1(startButton))->click();
        });
        m_window->NewProjectClick();
    }
};

struct Page {
    const char *name;
    std::function<QWidget *(Accessibility &)> show;
};

// The using-declarations make the fixture's protected members public, so the free functions in
// kPages can reach them through EveryPage.
class EveryPage : public Accessibility, public ::testing::WithParamInterface<Page>
{
  public:
    using Accessibility::child;
    using Accessibility::m_document;
    using Accessibility::m_setup;
    using Accessibility::m_window;
    using Accessibility::newProject;
};

TEST_P(EveryPage, NamesEveryControlAndTabsInReadingOrder)
{
    QWidget *root = GetParam().show(*this);
    expectAccessible(root);
}

QWidget *step(Accessibility &t, TabSection section, const char *page)
{
    // The cast holds because every Page runs inside an EveryPage fixture.
    auto &e = static_cast<EveryPage &>(t);
    // The sample is opened only when no project is active, so each step page is reached with a
    // project loaded.
    if (!e.m_document->IsActive()) {
        EXPECT_TRUE(e.m_window->OpenProjectFile(kSample, false));
    }
    e.m_window->ActivateStep(section);
    return e.child(page);
}

// A dialog of the window, shown without waiting for it (a modal run would wait for the user).
template <typename Dialog> QWidget *dialog(Accessibility &t, const std::function<void(Dialog &)> &fill = {})
{
    auto &e = static_cast<EveryPage &>(t);
    // The dialog is parented to the window and deletes itself when closed. show() keeps it
    // non-modal, so the test is not blocked by a modal run.
    auto *d = new Dialog(e.m_window.get());
    d->setAttribute(Qt::WA_DeleteOnClose);
    if (fill) fill(*d);
    d->show();
    // Waiting for exposure makes visibility and geometry real before the checks read them.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
    return d;
}

// Each entry's name becomes the test name, and its show function returns the root widget to check.
const Page kPages[] = {
    {"StartScreen", [](Accessibility &t) { return static_cast<EveryPage &>(t).child("pnlMain"); }},
    {"IntroductionScreen",
     [](Accessibility &t) {
         auto &e = static_cast<EveryPage &>(t);
         e.newProject("BitBtn1");
         return e.child("ProjectPanel");
     }},
    {"Step1", [](Accessibility &t) { return step(t, Step1, "Step1"); }},
    {"Step2", [](Accessibility &t) { return step(t, Step2, "Step2"); }},
    {"Step3Overview", [](Accessibility &t) { return step(t, Step3, "Step3"); }},
    {"Step4", [](Accessibility &t) { return step(t, Step4, "Step4"); }},
    {"Step5", [](Accessibility &t) { return step(t, Step5, "Step5"); }},
    {"Step3Editor",
     [](Accessibility &t) {
         auto &e = static_cast<EveryPage &>(t);
         e.newProject("BitBtn1");
         // Unlike Step3Overview, which opens the sample, this page is reached from a new project
         // started with BitBtn1, followed by a press of BitBtn22.
         qobject_cast<QAbstractButton *>(e.child("BitBtn22"))->click();
         e.m_window->ActivateStep(Step3);
         return e.child("Step3");
     }},
    {"Backstage",
     [](Accessibility &t) {
         auto &e = static_cast<EveryPage &>(t);
         e.m_window->ShowBackstage(true);
         return static_cast<QWidget *>(e.m_window->Backstage());
     }},
    {"ApplicationSelection",
     [](Accessibility &t) {
         // The selection dialog is shown non-modally, so the test keeps control.
         TAppSel2 *selection = static_cast<EveryPage &>(t).m_window->ApplicationSelection();
         selection->show();
         return static_cast<QWidget *>(selection);
     }},
    {"PrinterBox", [](Accessibility &t) { return dialog<TPrinterBox>(t); }},
    {"DriveInformation", [](Accessibility &t) { return dialog<TDriveInformation>(t); }},
    {"ProjectInformation", [](Accessibility &t) { return dialog<TProjectInfo>(t); }},
    {"Calculator", [](Accessibility &t) { return dialog<TCalculatorForm>(t); }},
    {"ProgramSetup",
     [](Accessibility &t) {
         auto &e = static_cast<EveryPage &>(t);
         QWidget *setup = e.m_setup.get();
         setup->show();
         EXPECT_TRUE(QTest::qWaitForWindowExposed(setup));
         return setup;
     }},
};

// The name generator appends Page::name to each instance, giving for example
// EveryPage.NamesEveryControlAndTabsInReadingOrder/Step1 under the prefix Window.
INSTANTIATE_TEST_SUITE_P(Window, EveryPage, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<Page> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
