// The backstage galleries of recent projects and folders: what a row shows, clicks and keys, pins
// that survive a restart, and the view's rules for the current folder and the locations.
#include "ShellPictures.h"
#include "TBackstageGallery.h"
#include "TBackstageGalleryRow.h"
#include "TBackstageView.h"
#include "TRecentDocumentsController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace
{

// The tests never create these files; the controller and the galleries work on the path strings
// alone.
const QString North = QStringLiteral("/plants/north/Fans.PLMKPJProj");
const QString South = QStringLiteral("/plants/south/Pumps.PLMKPJProj");
const QString Mill = QStringLiteral("/home/jane/Mill 2.PLMKPJProj");

// Lists the rows' paths in display order, for comparison with an expected list.
QStringList galleryPaths(const TBackstageGallery &gallery)
{
    QStringList paths;
    for (int i = 0; i < gallery.count(); ++i)
        paths << gallery.PathAt(i);
    return paths;
}

// Lists the pinned flag of each recent item in list order, for example {false, true, false}.
QList<bool> pins(const TRecentList &list)
{
    QList<bool> result;
    for (const TRecentItem &item : list.Items())
        result << item.Pinned;
    return result;
}

// Renders the named icon at 32×32 for the screen's device pixel ratio, so it can be compared pixel
// for pixel with a row's icon label.
QImage picture(const QString &name)
{
    return PictureIcon(name).pixmap(QSize(32, 32), qApp->devicePixelRatio()).toImage();
}

// One gallery over a controller, shown wide enough for its texts.
class Gallery : public ::testing::Test
{
  protected:
    void Show(TRecentListKind kind)
    {
        // OnChanged is set before Bind, so every later change to the controller rebuilds the
        // gallery. Tests that add paths after Show rely on this.
        controller.OnChanged = [this] { gallery.Refresh(); };
        gallery.Bind(&controller, kind);
        gallery.resize(900, 400);
        gallery.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&gallery));
    }
    TBackstageGalleryRow *Row(int index) const
    {
        // EXPECT rather than ASSERT lets the caller go on; callers that dereference the row check
        // it again.
        TBackstageGalleryRow *row = gallery.Row(index);
        EXPECT_NE(row, nullptr) << index;
        return row;
    }
    static QString Text(TBackstageGalleryRow *row, const char *label)
    {
        return row->findChild<QLabel *>(QLatin1String(label))->text();
    }

    // Members are destroyed in reverse order of declaration: the gallery goes before the
    // controller it is bound to.
    TRecentDocumentsController controller;
    TBackstageGallery gallery{QStringLiteral("bvgcTest")};
};

TEST_F(Gallery, RowsShowNameBoldPathAsDescriptionAndHintAndTheirPicture)
{
    struct Case {
        TRecentListKind kind;
        QStringList captions, descriptions, hints;
        QString picture;
    };
    // Paths are added North, South, Mill, and the rows list them newest first. Descriptions drop
    // the leading slash and join folders with »; in the Paths kind each row is the file's folder,
    // and the caption is that folder's name.
    const Case cases[] = {
        {TRecentListKind::Documents,
         {"Mill 2.PLMKPJProj", "Pumps.PLMKPJProj", "Fans.PLMKPJProj"},
         {"home » jane » Mill 2.PLMKPJProj", "plants » south » Pumps.PLMKPJProj",
          "plants » north » Fans.PLMKPJProj"},
         {Mill, South, North},
         "icons/document"},
        {TRecentListKind::Paths,
         {"jane", "south", "north"},
         {"home » jane", "plants » south", "plants » north"},
         {"/home/jane", "/plants/south", "/plants/north"},
         "icons/folder"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Each case uses its own controller so the two kinds share no history. The gallery is
        // unbound again before the controller goes out of scope.
        TRecentDocumentsController fresh;
        for (const QString &file : {North, South, Mill})
            fresh.Add(file);
        gallery.Bind(&fresh, c.kind);
        gallery.resize(900, 400);
        gallery.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&gallery));
        QApplication::processEvents();
        // Three rows are expected in both cases, one per added path.
        ASSERT_EQ(gallery.count(), c.hints.size());
        for (int i = 0; i < gallery.count(); ++i) {
            TBackstageGalleryRow *row = Row(i);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(Text(row, "lblGalleryCaption"), c.captions[i]);
            EXPECT_TRUE(row->findChild<QLabel *>(QStringLiteral("lblGalleryCaption"))->font().bold());
            EXPECT_EQ(Text(row, "lblGalleryDescription"), c.descriptions[i]);
            EXPECT_EQ(row->toolTip(), c.hints[i]);
            // PathAt returns the full path, which equals the hint and not the shortened
            // description.
            EXPECT_EQ(gallery.PathAt(i), c.hints[i]);
            EXPECT_EQ(row->findChild<QLabel *>(QStringLiteral("lblGalleryIcon"))->pixmap().toImage(),
                      picture(c.picture));
            EXPECT_TRUE(row->PinButton()->isVisible());
            EXPECT_FALSE(row->PinButton()->isChecked());
        }
        // Binding to nothing leaves the gallery empty, as the check after the loop expects.
        gallery.Bind(nullptr, c.kind);
    }
    EXPECT_EQ(gallery.count(), 0);
}

TEST_F(Gallery, ALongPathIsShortenedInTheMiddleAndKeptWholeInItsHint)
{
    const QString deep =
        QStringLiteral("/a/very/deep/folder/that/goes/on/and/on/for/quite/a/while/Plant.PLMKPJProj");
    controller.Add(deep);
    Show(TRecentListKind::Documents);
    // At 260 pixels wide the description no longer fits. It is shortened in the middle and keeps
    // its start "a » " and end "Proj", while Description() still holds the full text.
    gallery.resize(260, 200);
    QApplication::processEvents();
    TBackstageGalleryRow *row = Row(0);
    ASSERT_NE(row, nullptr);
    const QString shown = Text(row, "lblGalleryDescription");
    EXPECT_NE(shown, row->Description());
    EXPECT_TRUE(shown.startsWith(QStringLiteral("a » "))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("Proj"))) << shown.toStdString();
    EXPECT_EQ(row->toolTip(), deep);
    // Nothing sticks out of the gallery.
    EXPECT_LE(row->mapTo(&gallery, QPoint(row->width(), 0)).x(), gallery.width());
}

TEST_F(Gallery, AClickAnywhereOnARowOrEnterActivatesItsPath)
{
    controller.Add(North);
    controller.Add(South);
    Show(TRecentListKind::Documents);
    QSignalSpy activated(&gallery, &TBackstageGallery::pathActivated);
    const char *parts[] = {"lblGalleryCaption", "lblGalleryDescription", "lblGalleryIcon"};
    // Row 1 is North, because South, added last, is on top. A click on any of the three parts
    // activates North and makes row 1 current.
    for (const char *part : parts) {
        SCOPED_TRACE(part);
        activated.clear();
        QTest::mouseClick(Row(1)->findChild<QWidget *>(QLatin1String(part)), Qt::LeftButton);
        ASSERT_EQ(activated.count(), 1);
        EXPECT_EQ(activated.at(0).at(0).toString(), North);
        EXPECT_EQ(gallery.currentRow(), 1);
    }

    // By keyboard: the gallery is one stop; arrows choose the row, Enter opens it.
    activated.clear();
    gallery.setFocus();
    // After the clicks row 1 is current. Up selects row 0 (South) and Return opens it; Down
    // returns to row 1 (North), and keypad Enter, sent as Key_Enter with KeypadModifier, opens
    // that.
    QTest::keyClick(&gallery, Qt::Key_Up);
    QTest::keyClick(&gallery, Qt::Key_Return);
    QTest::keyClick(&gallery, Qt::Key_Down);
    QTest::keyClick(&gallery, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(activated.count(), 2);
    EXPECT_EQ(activated.at(0).at(0).toString(), South);
    EXPECT_EQ(activated.at(1).at(0).toString(), North);

    // The pin is no way to open.
    activated.clear();
    // Clicking the pin must emit no activation.
    QTest::mouseClick(Row(0)->PinButton(), Qt::LeftButton);
    EXPECT_EQ(activated.count(), 0);
}

TEST_F(Gallery, APinKeepsItsRowAndSurvivesARestart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The ini file sits in the temporary folder, so saving and loading touch no real settings.
    const QString ini = TRecentDocumentsController::IniFileName(dir.path());
    for (const QString &file : {North, South, Mill})
        controller.Add(file);
    Show(TRecentListKind::Documents);
    // Row 1 is South, in the order Mill, South, North.
    TBackstageGalleryRow *middle = Row(1);

    // By mouse on the pin.
    QTest::mouseClick(middle->PinButton(), Qt::LeftButton);
    // Pinning moves nothing: the order stays Mill, South, North, and the pinned row stays current.
    EXPECT_EQ(pins(controller.RecentDocuments()), QList<bool>({false, true, false}));
    EXPECT_EQ(galleryPaths(gallery), QStringList({Mill, South, North}));
    EXPECT_EQ(gallery.Row(1), middle); // the same row, updated where it stands
    EXPECT_TRUE(middle->PinButton()->isChecked());
    EXPECT_EQ(gallery.currentRow(), 1);

    // By keyboard: Space toggles the current row's pin.
    gallery.setFocus();
    // Down moves from row 1 to row 2 (North), and Space pins it. The two Spaces after the check
    // unpin it and pin it again, so the flags end as before.
    QTest::keyClick(&gallery, Qt::Key_Down);
    QTest::keyClick(&gallery, Qt::Key_Space);
    EXPECT_EQ(pins(controller.RecentDocuments()), QList<bool>({false, true, true}));
    QTest::keyClick(&gallery, Qt::Key_Space);
    QTest::keyClick(&gallery, Qt::Key_Space);
    EXPECT_EQ(pins(controller.RecentDocuments()), QList<bool>({false, true, true}));
    EXPECT_TRUE(Row(2)->PinButton()->isChecked());

    // A new controller loaded from the saved file, shown in a new gallery, keeps the order and has
    // rows 1 and 2 pinned.
    ASSERT_TRUE(controller.SaveToIniFile(ini));
    TRecentDocumentsController restarted;
    restarted.LoadFromIniFile(ini);
    TBackstageGallery shown(QStringLiteral("bvgcRestarted"));
    shown.Bind(&restarted, TRecentListKind::Documents);
    EXPECT_EQ(galleryPaths(shown), QStringList({Mill, South, North}));
    for (int i = 0; i < shown.count(); ++i)
        EXPECT_EQ(shown.Row(i)->PinButton()->isChecked(), i > 0) << i;
}

TEST_F(Gallery, TheSameProjectAddedTwiceKeepsOneRowOnTop)
{
    Show(TRecentListKind::Documents);
    controller.Add(North);
    controller.Add(South);
    // This path differs from North only in letter case. It counts as the same project, so North
    // moves to the top with its first spelling and no third row appears.
    controller.Add(QStringLiteral("/PLANTS/north/fans.plmkpjproj"));
    EXPECT_EQ(galleryPaths(gallery), QStringList({North, South}));
}

// The whole view over a controller, as the window shows it.
class BackstageGalleries : public ::testing::Test
{
  protected:
    void Show()
    {
        // The view is bound before it shows and is sized wide enough for all its galleries.
        view.SetRecentDocuments(&controller);
        view.resize(1280, 760);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    void Click(const char *name)
    {
        // A failed assertion here ends only this helper; the calling test goes on.
        auto *button = view.findChild<QAbstractButton *>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    bool Visible(const char *name) const
    {
        // A missing widget also counts as not visible.
        auto *widget = view.findChild<QWidget *>(QLatin1String(name));
        return widget && widget->isVisible();
    }

    TRecentDocumentsController controller;
    TBackstageView view;
};

TEST_F(BackstageGalleries, TheCurrentFolderShowsOnlyWhenItHasAFolder)
{
    struct Case {
        const char *what;
        QString fileName;
        bool shown;
    };
    // A name without a folder, or no current name at all, leaves the current folder gallery empty
    // and its group hidden.
    const Case cases[] = {
        {"a saved project", North, true},
        {"a project without a folder", QStringLiteral("Unsaved"), false},
        {"nothing set", QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TRecentDocumentsController fresh;
        if (!c.fileName.isNull()) fresh.SetCurrentFileName(c.fileName);
        TBackstageView popup;
        popup.SetRecentDocuments(&fresh);
        // Visibility is preset to the opposite of the expected value, so the check proves the view
        // recomputes it when it shows and switches tabs.
        popup.SetCurrentFolderVisible(!c.shown); // the wrong way round until it pops up
        popup.resize(1280, 760);
        popup.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
        // The current folder group belongs to the Save As tab.
        popup.ActivateTab(QStringLiteral("bvtsSaveAs"));
        EXPECT_EQ(popup.findChild<QWidget *>(QStringLiteral("bvgpCurrentFolder"))->isVisible(), c.shown);
        EXPECT_EQ(popup.CurrentFolderGallery()->count(), c.shown ? 1 : 0);
    }
}

TEST_F(BackstageGalleries, TheLocationsFollowTheTab)
{
    struct Case {
        const char *what;
        const char *tab;
        bool computerCheckedBefore;
        bool recentProjectsShown;
        const char *checked;
        const char *gallery;
    };
    // Each case starts on Open with one location checked, then switches tab. Open keeps the
    // checked location and its gallery. Save As hides Recent Projects and checks Computer with the
    // paths gallery, whatever was checked before.
    const Case cases[] = {
        {"Open", "bvtsOpen", false, true, "bvgiRecentProjects", "bvgcRecentDocuments"},
        {"Open after Computer", "bvtsOpen", true, true, "bvgiComputer", "bvgcRecentPaths"},
        {"Save As", "bvtsSaveAs", false, false, "bvgiComputer", "bvgcRecentPaths"},
        {"Save As after Computer", "bvtsSaveAs", true, false, "bvgiComputer", "bvgcRecentPaths"},
    };
    Show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Click("bvtsOpen");
        Click(c.computerCheckedBefore ? "bvgiComputer" : "bvgiRecentProjects");
        // Open is already active after the first click, so it is not clicked again.
        if (QLatin1String(c.tab) != QLatin1String("bvtsOpen")) Click(c.tab);
        EXPECT_EQ(view.ActiveTab(), QLatin1String(c.tab));
        EXPECT_EQ(Visible("bvgiRecentProjects"), c.recentProjectsShown);
        EXPECT_EQ(view.CheckedLocation(), QLatin1String(c.checked));
        EXPECT_TRUE(Visible(c.gallery));
    }
}

TEST_F(BackstageGalleries, RowsTellWhichProjectOrFolderWasChosen)
{
    controller.Add(North);
    controller.Add(South);
    controller.SetCurrentFileName(North);
    Show();
    QSignalSpy projects(&view, &TBackstageView::recentProjectActivated);
    QSignalSpy folders(&view, &TBackstageView::folderActivated);

    // Row 1 of the recent projects is North, since South is newest. Row 0 of the recent paths is
    // /plants/south, and the current folder of North is /plants/north, which fixes the order of
    // the two folder signals.
    QTest::mouseClick(view.RecentDocumentsGallery()->Row(1), Qt::LeftButton);
    Click("bvgiComputer");
    QTest::mouseClick(view.RecentPathsGallery()->Row(0), Qt::LeftButton);
    QTest::mouseClick(view.CurrentFolderGallery()->Row(0), Qt::LeftButton);

    ASSERT_EQ(projects.count(), 1);
    EXPECT_EQ(projects.at(0).at(0).toString(), North);
    ASSERT_EQ(folders.count(), 2);
    EXPECT_EQ(folders.at(0).at(0).toString(), QStringLiteral("/plants/south"));
    EXPECT_EQ(folders.at(1).at(0).toString(), QStringLiteral("/plants/north"));
    // The current folder is not kept between runs: it offers no pin.
    EXPECT_FALSE(view.CurrentFolderGallery()->Row(0)->PinButton()->isVisible());
}

TEST_F(BackstageGalleries, TheGalleriesFollowTheControllerAndOutliveIt)
{
    Show();
    // Before anything is added, the empty placeholder of the recent projects shows.
    EXPECT_TRUE(Visible("bvgcRecentDocuments_Empty"));
    controller.Add(North);
    // One Add updates both galleries without any explicit refresh.
    EXPECT_EQ(galleryPaths(*view.RecentDocumentsGallery()), QStringList({North}));
    EXPECT_EQ(galleryPaths(*view.RecentPathsGallery()), QStringList({"/plants/north"}));
    EXPECT_FALSE(Visible("bvgcRecentDocuments_Empty"));
    // With a current file set, the Computer location shows the current folder gallery.
    controller.SetCurrentFileName(South);
    Click("bvgiComputer");
    EXPECT_TRUE(Visible("bvgcCurrentFolder"));

    // A controller that outlives the view calls nobody.
    {
        // A view bound and then destroyed inside this block; the Add after it must run without
        // reaching it, while the fixture's view stays bound.
        TBackstageView shortLived;
        shortLived.SetRecentDocuments(&controller);
    }
    controller.Add(South);
}

} // namespace
