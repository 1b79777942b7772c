/*
 * Shows the backstage: a navigation column of tabs and commands beside a caption and a stack of
 * pages inside a scroll area. Each tab's id in m_tabs is also its page index in m_pages, so the
 * pages must be added in TTab order. One locations widget, with its Recent Projects and Computer
 * panes and three galleries bound to the recent-documents controller, is moved into whichever of
 * the Open and Save As pages is activated. Most buttons only emit signals for the window to
 * handle; resizeEvent turns side-by-side layouts into stacked ones below NarrowWidth.
 */
#include "TBackstageView.h"

#include "ShellColours.h"
#include "ShellPictures.h"
#include "TBackstageGallery.h"
#include "TLink.h"
#include "TRecentDocumentsController.h"
#include "TRibbonButton.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
constexpr int PageMargin = 24;
constexpr int ItemGap = 8;
constexpr int SectionGap = 16;
constexpr int GalleryIconSize = 32;
// A heading at this scale or above is drawn plain; Heading makes smaller ones bold.
constexpr double CaptionScale = 2.0;
constexpr double HeadingScale = 1.25;
// Below this width the view stacks its columns.
constexpr int NarrowWidth = 760;

// The tabs in the order of their pages.
enum TTab { tabOpen, tabSave, tabSaveAs, tabHelp, tabAbout };

// With a 10-point font the default scale gives 12.5-point bold text, CaptionScale gives 20-point
// plain text, and the About page's 1.4 gives 14-point bold text.
QLabel *Heading(const QString &text, QWidget *parent, double scale = HeadingScale)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(scale < CaptionScale);
    label->setFont(font);
    return label;
}

QLabel *Description(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// An empty gallery says what will appear in it.
void ShowPlaceholderWhileEmpty(QListWidget *gallery, const QString &text)
{
    // The placeholder is a child of the viewport and fills it through its own layout, so it sits
    // centred where the rows would be.
    auto *placeholder = new QLabel(text, gallery->viewport());
    placeholder->setObjectName(gallery->objectName() + QStringLiteral("_Empty"));
    placeholder->setAlignment(Qt::AlignCenter);
    placeholder->setWordWrap(true);
    placeholder->setForegroundRole(QPalette::PlaceholderText);
    // The text wraps to the gallery's width instead of widening it.
    placeholder->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *layout = new QVBoxLayout(gallery->viewport());
    layout->addWidget(placeholder);
    // Shows the placeholder only while the gallery has no rows.
    auto refresh = [gallery, placeholder] { placeholder->setVisible(gallery->count() == 0); };
    QAbstractItemModel *model = gallery->model();
    // Rows added, rows removed or a reset of the whole model check the count again; the
    // placeholder is the context, so these connections end with it.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, placeholder, refresh);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, placeholder, refresh);
    QObject::connect(model, &QAbstractItemModel::modelReset, placeholder, refresh);
    refresh();
}

// A large button of the Help page: the icon over the caption, its description beside it.
QWidget *CommandRow(TRibbonButton *button, const QString &description, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // The row takes over the button, so it no longer needs the parent it was made with.
    button->setParent(row);
    button->setAutoRaise(false);
    button->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(button);
    // Without a description, the stretch keeps the button at the left edge.
    if (!description.isEmpty())
        layout->addWidget(Description(description, row), 1);
    else
        layout->addStretch(1);
    return row;
}
} // namespace

TBackstageView::TBackstageView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dxBackstageView"));
    // The view paints its own background in the palette's Base colour instead of showing the
    // window behind it.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    m_tabs = new QButtonGroup(this);
    m_tabs->setExclusive(true);

    // The navigation fills m_tabs, which the closing ActivateTab call needs.
    QWidget *navigation = MakeNavigation();

    m_caption = Heading(QString(), this, CaptionScale);
    m_caption->setObjectName(QStringLiteral("lblBackstageCaption"));

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("bvPages"));
    // The pages are made without parents; m_pages takes them over when they are added.
    m_openPage = new QWidget;
    m_openPage->setObjectName(QStringLiteral("bvpOpen"));
    // Open and Save As get empty layouts, so ActivateTab can put the shared locations widget into
    // either of them.
    new QVBoxLayout(m_openPage);
    // The Save page stays empty, because choosing the Save tab never shows it.
    auto *savePage = new QWidget;
    savePage->setObjectName(QStringLiteral("bvpSave"));
    m_saveAsPage = new QWidget;
    m_saveAsPage->setObjectName(QStringLiteral("bvpSaveAs"));
    new QVBoxLayout(m_saveAsPage);
    for (QWidget *page : {m_openPage, m_saveAsPage})
        page->layout()->setContentsMargins(0, 0, 0, 0);
    m_pages->addWidget(m_openPage);
    m_pages->addWidget(savePage);
    m_pages->addWidget(m_saveAsPage);
    m_pages->addWidget(MakeHelpPage());
    m_pages->addWidget(MakeAboutPage());
    // The locations widget has no parent until the first ActivateTab puts it into the Open or Save
    // As page.
    m_locations = MakeLocations();

    auto *content = new QVBoxLayout;
    content->setContentsMargins(PageMargin, PageMargin / 2, PageMargin, PageMargin);
    content->setSpacing(SectionGap);
    content->addWidget(m_caption);
    // On a small screen (200 % scaling) the page scrolls rather than the view outgrowing the window.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("bvPagesScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_pages);
    // The scroll area's viewport does not paint, so the view's Base background shows through it.
    scroll->viewport()->setAutoFillBackground(false);
    content->addWidget(scroll, 1);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(navigation);
    layout->addLayout(content, 1);

    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape closes the view only while the focus is in the view or one of its children.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &TBackstageView::closeRequested);

    // The current folder stays hidden until a controller fills its gallery.
    SetCurrentFolderVisible(false);
    ActivateTab(QStringLiteral("bvtsOpen"));
}

QWidget *TBackstageView::MakeNavigation()
{
    auto *navigation = new QFrame(this);
    navigation->setObjectName(QStringLiteral("bvNavigation"));
    // The style sheet takes these colour names: %1 the column's background, %2 hover and focused
    // tool buttons, %3 the checked tab and %4 the focused button's left border.
    const QString navy = QColor(ShellColour::Navy).name();
    const QString hover = QColor(ShellColour::NavyHover).name();
    const QString green = QColor(ShellColour::Green).name();
    const QString amber = QColor(ShellColour::Amber).name();
    navigation->setStyleSheet(
        QStringLiteral(
            "QFrame#bvNavigation { background: %1; }"
            "QFrame#bvNavigation QPushButton { color: white; background: transparent; border: none;"
            " border-left: 4px solid transparent; text-align: left; padding: 6px 24px 6px 20px; }"
            "QFrame#bvNavigation QPushButton:hover { background: %2; }"
            "QFrame#bvNavigation QPushButton:checked { background: %3; font-weight: bold; }"
            "QFrame#bvNavigation QPushButton:focus { border-left: 4px solid %4; }"
            "QFrame#bvNavigation QToolButton { border: none; padding: 6px 20px; }"
            "QFrame#bvNavigation QToolButton:hover, QFrame#bvNavigation QToolButton:focus"
            " { background: %2; }"
            "QFrame#bvNavSeparator { background: rgba(255, 255, 255, 70); border: none; }")
            .arg(navy, hover, green, amber));
    // The column keeps the width of its widest button and does not grow with the view.
    navigation->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    auto *column = new QVBoxLayout(navigation);
    column->setContentsMargins(0, ItemGap, 0, ItemGap);
    column->setSpacing(0);

    auto *back = new QToolButton(navigation);
    back->setObjectName(QStringLiteral("btnBackstageBack"));
    back->setIcon(PictureIcon(QStringLiteral("icons/back")));
    back->setIconSize(QSize(32, 32));
    back->setToolTip(tr("Back to the project (Esc)"));
    back->setAccessibleName(tr("Back"));
    connect(back, &QToolButton::clicked, this, &TBackstageView::closeRequested);
    column->addWidget(back, 0, Qt::AlignLeft);
    column->addSpacing(ItemGap);

    // The separator is a 1-pixel line with a gap of ItemGap above and below.
    auto separator = [&] {
        auto *line = new QFrame(navigation);
        line->setObjectName(QStringLiteral("bvNavSeparator"));
        line->setFixedHeight(1);
        column->addSpacing(ItemGap);
        column->addWidget(line);
        column->addSpacing(ItemGap);
    };
    // Each tab is checkable and enters the group with its TTab value as id, which is also its page
    // index.
    auto tab = [&](const char *objectName, const QString &caption, int id) {
        auto *button = new QPushButton(caption, navigation);
        button->setObjectName(QLatin1String(objectName));
        button->setCheckable(true);
        m_tabs->addButton(button, id);
        column->addWidget(button);
    };
    // Commands are neither checkable nor in the tab group; each one only emits the signal it is
    // given.
    auto command = [&](const char *objectName, const QString &caption, void (TBackstageView::*signal)()) {
        auto *button = new QPushButton(caption, navigation);
        button->setObjectName(QLatin1String(objectName));
        connect(button, &QPushButton::clicked, this, signal);
        column->addWidget(button);
    };
    tab("bvtsOpen", tr("&Open"), tabOpen);
    tab("bvtsSave", tr("&Save"), tabSave);
    tab("bvtsSaveAs", tr("Save &As"), tabSaveAs);
    separator();
    tab("bvtsHelp", tr("&Help"), tabHelp);
    tab("bvtsAbout", tr("A&bout"), tabAbout);
    separator();
    command("bvbNewProject", tr("&New Project"), &TBackstageView::newProjectRequested);
    command("bvbCloseProject", tr("&Close Project"), &TBackstageView::closeProjectRequested);
    command("bvbSetup", tr("Se&tup"), &TBackstageView::programSetupRequested);
    command("bvbExit", tr("E&xit"), &TBackstageView::exitRequested);
    column->addStretch();

    // Clicks go through ActivateTab by object name, the same path that code calls.
    connect(m_tabs, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton *button) { ActivateTab(button->objectName()); });
    return navigation;
}

QWidget *TBackstageView::MakeLocations()
{
    auto *locations = new QWidget;
    locations->setObjectName(QStringLiteral("bvLocations"));

    auto *items = new QWidget(locations);
    items->setObjectName(QStringLiteral("bvgcLocations"));
    // A QBoxLayout, not a QVBoxLayout, so resizeEvent can turn the location buttons into a row.
    auto *itemColumn = new QBoxLayout(QBoxLayout::TopToBottom, items);
    m_locationItems = itemColumn;
    itemColumn->setContentsMargins(0, 0, 0, 0);
    itemColumn->setSpacing(2);
    // A QButtonGroup is exclusive by default, so only one location is checked at a time.
    auto *group = new QButtonGroup(locations);
    auto item = [&](const char *objectName, const QString &caption, const QString &icon) {
        auto *button = new QToolButton(items);
        button->setObjectName(QLatin1String(objectName));
        button->setText(caption);
        button->setIcon(PictureIcon(icon));
        button->setIconSize(QSize(GalleryIconSize, GalleryIconSize));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        group->addButton(button);
        itemColumn->addWidget(button);
        return button;
    };
    m_recentProjectsItem =
        item("bvgiRecentProjects", tr("Recent Projects"), QStringLiteral("icons/document"));
    m_computerItem = item("bvgiComputer", tr("Computer"), QStringLiteral("icons/folder"));
    itemColumn->addStretch();
    // The clicked button is checked and its pane shown through the same CheckLocation that
    // ActivateTab uses.
    connect(group, &QButtonGroup::buttonClicked, this, &TBackstageView::CheckLocation);

    // The pane of each location.
    auto *recentPane = new QWidget;
    recentPane->setObjectName(QStringLiteral("bvpRecentProjects"));
    auto *recentColumn = new QVBoxLayout(recentPane);
    recentColumn->setContentsMargins(0, 0, 0, 0);
    recentColumn->setSpacing(ItemGap);
    recentColumn->addWidget(Heading(tr("Recent Projects"), recentPane));
    m_recentDocuments = new TBackstageGallery(QStringLiteral("bvgcRecentDocuments"), recentPane);
    connect(m_recentDocuments, &TBackstageGallery::pathActivated, this,
            &TBackstageView::recentProjectActivated);
    ShowPlaceholderWhileEmpty(m_recentDocuments, tr("The projects you open and save will be listed here."));
    recentColumn->addWidget(m_recentDocuments, 1);

    auto *computerPane = new QWidget;
    computerPane->setObjectName(QStringLiteral("bvpComputer"));
    auto *computerColumn = new QVBoxLayout(computerPane);
    computerColumn->setContentsMargins(0, 0, 0, 0);
    computerColumn->setSpacing(ItemGap);
    computerColumn->addWidget(Heading(tr("Computer"), computerPane));
    m_currentFolderPane = new QWidget(computerPane);
    m_currentFolderPane->setObjectName(QStringLiteral("bvgpCurrentFolder"));
    auto *currentColumn = new QVBoxLayout(m_currentFolderPane);
    currentColumn->setContentsMargins(0, 0, 0, 0);
    currentColumn->setSpacing(ItemGap / 2);
    auto *currentLabel = new QLabel(tr("Current Folder"), m_currentFolderPane);
    currentColumn->addWidget(currentLabel);
    m_currentFolder = new TBackstageGallery(QStringLiteral("bvgcCurrentFolder"), m_currentFolderPane);
    // The current folder is not kept between runs: nothing to pin.
    m_currentFolder->SetPinsShown(false);
    connect(m_currentFolder, &TBackstageGallery::pathActivated, this, &TBackstageView::folderActivated);
    // The current folder is at most one entry, so its gallery is made exactly one row tall.
    m_currentFolder->SetHeightInRows(1);
    currentColumn->addWidget(m_currentFolder);
    computerColumn->addWidget(m_currentFolderPane);
    computerColumn->addWidget(new QLabel(tr("Recent Folders"), computerPane));
    m_recentPaths = new TBackstageGallery(QStringLiteral("bvgcRecentPaths"), computerPane);
    connect(m_recentPaths, &TBackstageGallery::pathActivated, this, &TBackstageView::folderActivated);
    ShowPlaceholderWhileEmpty(m_recentPaths,
                              tr("The folders of the projects you open and save will be listed here."));
    computerColumn->addWidget(m_recentPaths, 1);
    auto *browse =
        new QPushButton(PictureIcon(QStringLiteral("icons/open-project")), tr("B&rowse"), computerPane);
    browse->setObjectName(QStringLiteral("btnBrowsePath"));
    browse->setIconSize(QSize(24, 24));
    browse->setToolTip(tr("Choose a file in any folder"));
    connect(browse, &QPushButton::clicked, this, &TBackstageView::BrowseClicked);
    computerColumn->addWidget(browse, 0, Qt::AlignLeft);

    // Pane index 0 is Recent Projects and 1 is Computer; CheckLocation picks by this order.
    m_locationPanes = new QStackedWidget(locations);
    m_locationPanes->setObjectName(QStringLiteral("bvLocationPanes"));
    m_locationPanes->addWidget(recentPane);
    m_locationPanes->addWidget(computerPane);

    m_locationsDivider = new QFrame(locations);
    m_locationsDivider->setFrameShape(QFrame::VLine);
    m_locationsDivider->setFrameShadow(QFrame::Sunken);

    // A QBoxLayout so resizeEvent can stack the location buttons above the panes on a narrow view.
    m_locationsRow = new QBoxLayout(QBoxLayout::LeftToRight, locations);
    m_locationsRow->setContentsMargins(0, 0, 0, 0);
    m_locationsRow->setSpacing(SectionGap);
    m_locationsRow->addWidget(items);
    m_locationsRow->addWidget(m_locationsDivider);
    m_locationsRow->addWidget(m_locationPanes, 1);
    return locations;
}

QWidget *TBackstageView::MakeHelpPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("bvpHelp"));

    auto *left = new QVBoxLayout;
    left->setSpacing(ItemGap);
    auto *programHelp =
        new TRibbonButton(QStringLiteral("btnProgramHelp"), tr("Program Help"),
                          PictureIcon(QStringLiteral("icons/help")), tr("Show the program help"));
    connect(programHelp, &QToolButton::clicked, this, &TBackstageView::helpRequested);
    left->addWidget(
        CommandRow(programHelp, tr("Detailed document explaining on how to use this program."), page));
    auto *update = new TRibbonButton(QStringLiteral("btnCheckUpdate"), tr("Check for Update"),
                                     PictureIcon(QStringLiteral("icons/check-update")),
                                     tr("Check if an update of this software is available"));
    connect(update, &QToolButton::clicked, this, &TBackstageView::checkForUpdateRequested);
    left->addWidget(CommandRow(
        update, tr("Check if an update of this software is available. (Requires internet connection)."),
        page));
    left->addSpacing(ItemGap);
    left->addWidget(Heading(tr("Product Literature"), page));
    auto *documentation =
        new TRibbonButton(QStringLiteral("btnDocumentation"), tr("Documentation"),
                          PictureIcon(QStringLiteral("icons/documentation")), tr("Show the product flyers"));
    connect(documentation, &QToolButton::clicked, this, &TBackstageView::documentationRequested);
    left->addWidget(
        CommandRow(documentation, tr("The flyers of the RQ200, RQ400, RQ600 and RQ800 drives."), page));
    left->addStretch();
    // One width for the three, so that their descriptions start in one column.
    int widest = 0;
    // With widths of 120, 150 and 140 pixels, all three buttons are fixed at 150.
    for (TRibbonButton *button : {programHelp, update, documentation})
        widest = std::max(widest, button->sizeHint().width());
    for (TRibbonButton *button : {programHelp, update, documentation})
        button->setFixedWidth(widest);

    auto *right = new QVBoxLayout;
    right->setSpacing(ItemGap);
    right->addWidget(Heading(tr("Links"), page));
    // The same links set the About page's name and version.
    const TBackstageLinks about = TRecentDocumentsController::SetLinks();
    int number = 1;
    // The links open their targets with the desktop; the window may point them elsewhere.
    for (const TBackstageLink &link : about.Links) {
        // The links are named VPLink01, VPLink02 and so on; m_webLinks keeps their order, and
        // SetWebLinks pairs its targets with them by that order.
        auto *label =
            new TLink(QStringLiteral("VPLink%1").arg(number++, 2, 10, QLatin1Char('0')), link.Caption, page);
        label->SetLink(link.Url);
        m_webLinks.push_back(label);
        right->addWidget(label, 0, Qt::AlignLeft);
    }
    right->addSpacing(ItemGap);
    right->addWidget(Heading(tr("Feedback"), page));
    // This link opens nothing by itself; its click is passed on as feedbackRequested.
    auto *feedback = new TLink(QStringLiteral("DummyLink"), tr("Submit Comments, Suggestions or Bugs"), page);
    feedback->setToolTip(tr("Click here to e-mail comments, suggestions or bugs"));
    connect(feedback, &TLink::clicked, this, &TBackstageView::feedbackRequested);
    right->addWidget(feedback, 0, Qt::AlignLeft);
    right->addStretch();

    m_helpDivider = new QFrame(page);
    m_helpDivider->setFrameShape(QFrame::VLine);
    m_helpDivider->setFrameShadow(QFrame::Sunken);
    // Left and right columns share extra width 3 to 2; resizeEvent stacks them on a narrow view.
    m_helpRow = new QBoxLayout(QBoxLayout::LeftToRight, page);
    m_helpRow->setContentsMargins(0, 0, 0, 0);
    m_helpRow->setSpacing(PageMargin);
    m_helpRow->addLayout(left, 3);
    m_helpRow->addWidget(m_helpDivider);
    m_helpRow->addLayout(right, 2);
    return page;
}

QWidget *TBackstageView::MakeAboutPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("bvpAbout"));
    const TBackstageLinks about = TRecentDocumentsController::SetLinks();

    auto *icon = new QLabel(page);
    icon->setPixmap(PictureIcon(QStringLiteral("plenmark")).pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop);
    auto *name = Heading(about.ProgramName, page, 1.4);
    name->setObjectName(QStringLiteral("lblAboutProgramName"));
    auto *version = new QLabel(tr("Version %1").arg(about.Version), page);
    version->setObjectName(QStringLiteral("lblAboutVersion"));
    // The version can be selected with the mouse and copied.
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *purpose =
        Description(tr("Estimates what a variable-speed AC drive saves in energy, cost and CO2 on "
                       "fans, pumps and cooling towers."),
                    page);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(ItemGap);
    texts->addWidget(name);
    texts->addWidget(version);
    texts->addWidget(purpose);
    texts->addStretch();
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(SectionGap);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    return page;
}

void TBackstageView::ActivateTab(const QString &objectName)
{
    // The tab is looked up by object name; an unknown or empty name leaves everything as it was.
    QAbstractButton *tab = nullptr;
    for (QAbstractButton *button : m_tabs->buttons())
        if (button->objectName() == objectName) tab = button;
    if (!tab) return;
    const int id = m_tabs->id(tab);
    // The Save tab is never checked and its page never shown: the save is requested, Save As is
    // activated for the next visit and the view asks to close, in that order.
    if (id == tabSave) {
        // Choosing "Save" saves at once and leaves the view; coming back shows "Save As".
        emit saveRequested();
        ActivateTab(QStringLiteral("bvtsSaveAs"));
        emit closeRequested();
        return;
    }
    tab->setChecked(true);
    // The mnemonic mark is removed for the caption: "Save &As" becomes "Save As".
    m_caption->setText(tab->text().remove(QLatin1Char('&')));
    m_pages->setCurrentIndex(id);
    if (id == tabOpen || id == tabSaveAs) {
        QWidget *page = id == tabOpen ? m_openPage : m_saveAsPage;
        // The locations widget moves only when the other page holds it; adding it to the new
        // layout takes it away from the old page.
        if (m_locations->parentWidget() != page) {
            page->layout()->addWidget(m_locations);
            m_locations->show(); // a widget that changes parents is hidden
        }
        // Recent projects are offered only for opening; saving goes to a folder.
        m_recentProjectsItem->setVisible(id == tabOpen);
        // On Open, Recent Projects is checked unless Computer already was; on Save As, Computer is
        // always checked, since the Recent Projects item is hidden there.
        CheckLocation(id == tabOpen && !m_computerItem->isChecked() ? m_recentProjectsItem : m_computerItem);
    }
    emit tabChanged(objectName);
}

void TBackstageView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A narrow view (a small screen, 200 % scaling) stacks what stands side by side.
    const bool narrow = width() < NarrowWidth;
    // A narrow view stacks the location buttons above the panes and lines the buttons up in a row,
    // the reverse of the wide layout.
    m_locationsRow->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_locationItems->setDirection(narrow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_helpRow->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // The dividers turn horizontal when their rows stack and vertical again when the view widens.
    for (QFrame *divider : {m_locationsDivider, m_helpDivider})
        divider->setFrameShape(narrow ? QFrame::HLine : QFrame::VLine);
}

QString TBackstageView::ActiveTab() const
{
    QAbstractButton *tab = m_tabs->checkedButton();
    return tab ? tab->objectName() : QString();
}

void TBackstageView::SetCurrentFolderVisible(bool visible)
{
    m_currentFolderPane->setVisible(visible);
}

void TBackstageView::ShowCurrentFolderWhenFilled()
{
    // The current-folder pane is shown only while its gallery holds an entry.
    SetCurrentFolderVisible(m_currentFolder->count() > 0);
}

void TBackstageView::SetRecentDocuments(TRecentDocumentsController *controller)
{
    m_recentDocumentsController = controller;
    if (controller) {
        // The controller may outlive the view (the window's member, its children go later).
        controller->OnChanged = [view = QPointer<TBackstageView>(this)] {
            // QPointer turns a call after the view is gone into nothing.
            if (view) view->RefreshGalleries();
        };
    }
    m_recentDocuments->Bind(controller, TRecentListKind::Documents);
    m_currentFolder->Bind(controller, TRecentListKind::CurrentFolder);
    m_recentPaths->Bind(controller, TRecentListKind::Paths);
    // After binding, the galleries have their lists, so the current folder's visibility can be
    // decided.
    ShowCurrentFolderWhenFilled();
}

void TBackstageView::RefreshGalleries()
{
    for (TBackstageGallery *gallery : {m_recentDocuments, m_currentFolder, m_recentPaths})
        gallery->Refresh();
    ShowCurrentFolderWhenFilled();
}

void TBackstageView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each time the view pops up: the current folder when it has one, then the tab's own rules.
    if (event->spontaneous()) return;
    ShowCurrentFolderWhenFilled();
    // Activating the checked tab again moves the locations widget if needed and checks the
    // location by that tab's rules, so Save As always opens on Computer.
    ActivateTab(ActiveTab());
}

QString TBackstageView::CheckedLocation() const
{
    // Recent Projects counts as checked whenever Computer is not.
    return m_computerItem->isChecked() ? m_computerItem->objectName() : m_recentProjectsItem->objectName();
}

void TBackstageView::CheckLocation(QAbstractButton *location)
{
    location->setChecked(true);
    // Any button other than Computer shows pane 0, the recent projects.
    m_locationPanes->setCurrentIndex(location == m_computerItem ? 1 : 0);
}

void TBackstageView::BrowseClicked()
{
    // Browse on the Save As page asks for a place to save; on Open it asks for a file to open.
    if (m_tabs->checkedId() == tabSaveAs)
        emit saveAsRequested();
    else
        emit openRequested();
}

void TBackstageView::SetWebLinks(const QStringList &targets)
{
    // Targets and links are paired by position; with 3 links and 2 targets only the first two
    // links change, and any extra targets are ignored.
    for (size_t i = 0; i < m_webLinks.size() && i < static_cast<size_t>(targets.size()); ++i)
        m_webLinks[i]->SetLink(targets[static_cast<qsizetype>(i)]);
}
