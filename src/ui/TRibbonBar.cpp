/*
 * Builds the ribbon at the top of the main window: a top row holding the File button and a
 * HOME/HELP tab bar, and under it a stacked widget with one page of command groups per tab. The
 * tab bar's currentChanged is wired straight to the stack's setCurrentIndex, so tab index and page
 * index must stay in the same order. MakePage lays groups side by side with sunken lines between
 * them. MakeGroup makes one TRibbonButton per TCommand and connects its click to a TRibbonBar
 * signal, so the window listens to the ribbon's signals rather than to the buttons.
 * SetGroupsVisible hides only the stack, leaving the tab row in place.
 */
#include "TRibbonBar.h"

#include "ShellColours.h"
#include "ShellPictures.h"
#include "TRibbonButton.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>

namespace
{
// GroupMargin pads the groups and the pages around them. GroupGap separates neighbouring groups
// and the items of the tab row.
constexpr int GroupMargin = 4;
constexpr int GroupGap = 8;
// Group captions are drawn at this share of the label font, e.g. 10 pt becomes 8.5 pt.
constexpr double CaptionFontScale = 0.85;

// One button of a group: its object name, caption, icon file under "icons/", status tip, and the
// parameterless ribbon signal its click emits.
struct TCommand {
    const char *ObjectName;
    QString Caption;
    const char *Icon;
    QString StatusTip;
    void (TRibbonBar::*Signal)();
};

// One group: its buttons side by side, its caption in a smaller font under them.
QWidget *MakeGroup(TRibbonBar *ribbon, const char *objectName, const QString &caption,
                   std::initializer_list<TCommand> commands)
{
    auto *group = new QWidget;
    group->setObjectName(QLatin1String(objectName));
    // Maximum width keeps a group no wider than its buttons, so the page's trailing stretch takes
    // the spare room.
    group->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(group);
    // There is no bottom margin because the page row adds the bottom margin under all groups.
    column->setContentsMargins(GroupMargin, GroupMargin, GroupMargin, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    for (const TCommand &command : commands) {
        auto *button = new TRibbonButton(QLatin1String(command.ObjectName), command.Caption,
                                         PictureIcon(QStringLiteral("icons/") + QLatin1String(command.Icon)),
                                         command.StatusTip, group);
        // clicked carries a checked flag that the signal does not take; Qt drops the extra
        // argument.
        QObject::connect(button, &QToolButton::clicked, ribbon, command.Signal);
        row->addWidget(button);
    }
    column->addLayout(row);
    auto *label = new QLabel(caption, group);
    label->setObjectName(QLatin1String(objectName) + QStringLiteral("_Caption"));
    label->setAlignment(Qt::AlignHCenter);
    QFont small = label->font();
    small.setPointSizeF(small.pointSizeF() * CaptionFontScale);
    label->setFont(small);
    // The placeholder-text role draws the caption in a dimmer colour than the button texts.
    label->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(label);
    return group;
}

QFrame *GroupSeparator()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QWidget *MakePage(const char *objectName, std::initializer_list<QWidget *> groups)
{
    auto *page = new QWidget;
    page->setObjectName(QLatin1String(objectName));
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(GroupMargin, 0, GroupMargin, GroupMargin);
    row->setSpacing(GroupGap);
    // A separator goes only between groups: three groups give group, line, group, line, group.
    bool first = true;
    for (QWidget *group : groups) {
        if (!first) row->addWidget(GroupSeparator());
        row->addWidget(group);
        first = false;
    }
    // The stretch keeps the groups packed to the left.
    row->addStretch();
    return page;
}
} // namespace

TRibbonBar::TRibbonBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dxRibbon1"));

    auto *file = new QToolButton(this);
    file->setObjectName(QStringLiteral("btnFile"));
    file->setText(tr("&File"));
    file->setToolTip(tr("Open, save and close projects, program setup, help and about"));
    file->setStatusTip(file->toolTip());
    file->setAutoRaise(true);
    // The object-name selector limits these rules to this one button: a navy fill with bold white
    // text, and a second colour on hover or focus.
    file->setStyleSheet(
        QStringLiteral("QToolButton#btnFile { background: %1; color: white; border: none; "
                       "padding: 4px 20px; font-weight: bold; }"
                       "QToolButton#btnFile:hover, QToolButton#btnFile:focus { background: %2; }")
            .arg(QColor(ShellColour::Navy).name(), QColor(ShellColour::NavyHover).name()));
    connect(file, &QToolButton::clicked, this, &TRibbonBar::fileRequested);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("tabRibbon"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    // Tab i shows page i of m_groups, so these tabs must be added in the order home and help are
    // added to the stack.
    m_tabs->addTab(tr("HOME"));
    m_tabs->addTab(tr("HELP"));

    auto *tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(0, 0, 0, 0);
    tabRow->setSpacing(GroupGap);
    tabRow->addWidget(file);
    // Bottom alignment seats the tabs on the group area below, next to the taller File button.
    tabRow->addWidget(m_tabs, 0, Qt::AlignBottom);
    tabRow->addStretch();

    QWidget *home = MakePage(
        "ribbonHome",
        {MakeGroup(this, "grpProject", tr("Project"),
                   {{"btnNewProject", tr("New Project"), "new-project", tr("Start a new Plenmark project"),
                     &TRibbonBar::newProjectRequested},
                    {"btnOpenProject", tr("Open Project"), "open-project",
                     tr("Open a saved Plenmark project"), &TRibbonBar::openProjectRequested},
                    {"btnActiveProject", tr("Active Project"), "active-project",
                     tr("Go back to the project that is open"), &TRibbonBar::activeProjectRequested},
                    {"btnProjectInformation", tr("Project Information"), "project-information",
                     tr("Show a summary of the active project"), &TRibbonBar::projectInformationRequested}}),
         MakeGroup(this, "grpSetup", tr("Setup"),
                   {{"btnProgramSetup", tr("Program Setup"), "program-setup",
                     tr("Units, currency, CO2 factors, efficiency curves and report preferences"),
                     &TRibbonBar::programSetupRequested}}),
         // The calculator from every screen, not only beside the system editor.
         MakeGroup(this, "grpTools", tr("Tools"),
                   {{"btnCalculator", tr("Calculator"), "calculator", tr("Show the calculator"),
                     &TRibbonBar::calculatorRequested}}),
         MakeGroup(this, "grpExit", tr("Program"),
                   {{"btnExitProgram", tr("Exit Program"), "exit", tr("Close Plenmark"),
                     &TRibbonBar::exitRequested}})});
    QWidget *help = MakePage(
        "ribbonHelp",
        {MakeGroup(this, "grpHelp", tr("Help"),
                   {{"btnHelp", tr("Help"), "help", tr("Show the program help"), &TRibbonBar::helpRequested},
                    {"btnCheckForUpdate", tr("Check for Update"), "check-update",
                     tr("Check if an update of this software is available (requires an internet connection)"),
                     &TRibbonBar::checkForUpdateRequested}})});

    m_groups = new QStackedWidget(this);
    m_groups->setObjectName(QStringLiteral("ribbonGroups"));
    m_groups->setFrameShape(QFrame::StyledPanel);
    // The groups stand on the base colour under the tabs, as a ribbon's do.
    m_groups->setBackgroundRole(QPalette::Base);
    // Without auto-fill the Base background role set above would not be painted.
    m_groups->setAutoFillBackground(true);
    m_groups->addWidget(home);
    m_groups->addWidget(help);
    // A fixed vertical policy holds the ribbon to its size hint, so extra window height goes to
    // the content below it.
    m_groups->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(m_tabs, &QTabBar::currentChanged, m_groups, &QStackedWidget::setCurrentIndex);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(tabRow);
    column->addWidget(m_groups);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TRibbonBar::SetGroupsVisible(bool visible)
{
    m_groups->setVisible(visible);
}

bool TRibbonBar::GroupsVisible() const
{
    // isHidden reports what SetGroupsVisible last set, even while the ribbon itself is not yet
    // shown; isVisible would answer false then.
    return !m_groups->isHidden();
}

void TRibbonBar::ActivateTab(const QString &caption)
{
    // The match is against the translated tab text. An unknown caption leaves the current tab
    // unchanged.
    for (int i = 0; i < m_tabs->count(); ++i)
        if (m_tabs->tabText(i) == caption) m_tabs->setCurrentIndex(i);
}

QString TRibbonBar::ActiveTab() const
{
    return m_tabs->tabText(m_tabs->currentIndex());
}

QAbstractButton *TRibbonBar::Button(const QString &objectName) const
{
    // findChild searches recursively, so it finds buttons inside pages and groups, and btnFile
    // too. It returns null when no button has that name.
    return findChild<QAbstractButton *>(objectName);
}
