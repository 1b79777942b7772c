// "Import Systems…" of the project overview, driven with real widgets: the dialog lists every row
// of a motor list with its system or its error, "&Import" adds the good rows through the document
// into the tree, Cancel changes nothing, and an imported system is what the editor itself stores.
#include "DriveCatalog.h"
#include "MainWindowTest.h"
#include "TImportSystemsDialog.h"
#include "TProjectDocument.h"
#include "TSystemsTreeView.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace
{

// The sample project holds 5 systems, as the counts after each import check.
const QString kSample = QStringLiteral(PLENMARK_RESOURCES "/samples/RiversideCentralPlant.PLMKPJProj");

class ImportSystems : public MainWindowTest
{
  protected:
    // The PROGRAM/L2 setting is written before the window is made, and the drive catalog is loaded
    // into the workspace before the project opens; the list then has one good pump, one fan whose
    // power "lots" is not a number, and one good fan.
    void SetUp() override
    {
        makeWindow([this] { m_store->WriteBoolean(QStringLiteral("PROGRAM"), QStringLiteral("L2"), false); });
        showWindow();
        ASSERT_TRUE(Drive_Catalog().LoadDriveCatalog(QStringLiteral(PLENMARK_RESOURCES), state()));
        ASSERT_TRUE(m_window->OpenProjectFile(kSample, false));
        m_window->ActivateStep(TabSection::Step3);
        m_list = m_folder.filePath(QStringLiteral("survey.csv"));
        QFile list(m_list);
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("Name,Application,Power (hp),Voltage,Hours per year\n"
                   "Booster pump,pump,15,460,4000\n"
                   "Broken,fan,lots,460,4000\n"
                   "Garage exhaust,fan,5,460,3000\n");
    }
    // The base TearDown runs first, then the catalog is cleared so the next test loads it fresh.
    void TearDown() override
    {
        MainWindowTest::TearDown();
        Drive_Catalog().Clear();
    }

    TProjectState &state() { return m_document->Workspace(); }

    // Runs `steps` on the import dialog once `open` has opened it (it is modal).
    void withDialog(const std::function<void()> &open,
                    const std::function<void(TImportSystemsDialog &)> &steps)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<TImportSystemsDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ran = true;
            steps(*dialog);
            if (dialog->isVisible()) dialog->reject();
        });
        open();
        EXPECT_TRUE(ran);
    }

    // The list chosen the way the user types it.
    static void chooseList(TImportSystemsDialog &dialog, const QString &file)
    {
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("ImportFile"));
        ASSERT_NE(edit, nullptr);
        edit->clear();
        QTest::keyClicks(edit, file);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    static void clickIn(TImportSystemsDialog &dialog, const char *name)
    {
        auto *button = dialog.findChild<QPushButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Category rows lie under the root item at index(0, 0); the tests use category 0 for fans and
    // category 1 for pumps.
    QStringList treeSystems(int category) const
    {
        const QAbstractItemModel *model = m_window->findChild<TSystemsTreeView *>("tvwSystems")->model();
        const QModelIndex root = model->index(0, 0);
        const QModelIndex group = model->index(category, 0, root);
        QStringList names;
        for (int row = 0; row < model->rowCount(group); ++row)
            names << model->index(row, 0, group).data().toString();
        return names;
    }
    QString counter() const
    {
        return m_window->findChild<QLabel *>(QStringLiteral("SystemCounterLabel"))->text();
    }

    QString m_list;
};

TEST_F(ImportSystems, ThePreviewListsEveryRowAndCancelChangesNothing)
{
    const QStringList fans = treeSystems(0);
    withDialog([this] { click("ImportSystems"); },
               [this](TImportSystemsDialog &dialog) {
                   auto *import = dialog.findChild<QPushButton *>(QStringLiteral("ImportButton"));
                   EXPECT_FALSE(import->isEnabled()); // no list yet
                   chooseList(dialog, m_list);
                   auto *rows = dialog.findChild<QTableWidget *>(QStringLiteral("ImportRows"));
                   ASSERT_EQ(rows->rowCount(), 3);
                   auto text = [rows](int row, int column) { return rows->item(row, column)->text(); };
                   EXPECT_EQ(text(0, 0), "2");
                   EXPECT_EQ(text(0, 1), "Booster pump");
                   EXPECT_EQ(text(0, 2), "Pump System");
                   EXPECT_EQ(text(0, 4), "15.00 HP");
                   EXPECT_FALSE(text(0, 11).isEmpty()); // the drive the catalog found
                   EXPECT_EQ(text(1, 0), "3");
                   EXPECT_EQ(text(1, 2), "Power \"lots\" is not a number.");
                   // A refused row's error spans the 10 columns where a good row's system details
                   // would be.
                   EXPECT_EQ(rows->columnSpan(1, 2), 10);
                   EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("ImportSummary"))->text(),
                             "3 rows: 2 systems can be added, 1 row is refused.\nThe editor's defaults give: "
                             "flow control, quantity, drive series.");
                   EXPECT_TRUE(import->isEnabled());
                   clickIn(dialog, "ImportCancel");
               });
    // Cancel leaves the 5 systems, the document unmodified, and the tree and counter as they were.
    EXPECT_EQ(state().System_Count(), 5);
    EXPECT_FALSE(m_document->IsModified());
    EXPECT_EQ(treeSystems(0), fans);
    EXPECT_EQ(counter(), "5");
}

// "&Import" adds the good rows as one change of the document; the tree shows them in their
// categories, and editing an imported system without a change stores nothing new: the editor
// would have stored the same system.
TEST_F(ImportSystems, ImportAddsTheGoodRowsToTheTreeAsTheEditorWouldStoreThem)
{
    const QStringList fans = treeSystems(0);
    const QStringList pumps = treeSystems(1);
    QSignalSpy batches(m_document.get(), &TProjectDocument::systemsAdded);
    withDialog([this] { click("ImportSystems"); },
               [this](TImportSystemsDialog &dialog) {
                   chooseList(dialog, m_list);
                   clickIn(dialog, "ImportButton");
                   EXPECT_FALSE(dialog.isVisible());
                   // The 5 existing systems are numbered 1 to 5, so the first imported system is 6
                   // and the last is 7, which is also left selected.
                   EXPECT_EQ(dialog.FirstAdded(), 6);
               });
    ASSERT_EQ(batches.count(), 1);
    EXPECT_EQ(state().System_Count(), 7);
    EXPECT_TRUE(m_document->IsModified());
    EXPECT_EQ(treeSystems(0), fans + QStringList{"Garage exhaust"});
    EXPECT_EQ(treeSystems(1), pumps + QStringList{"Booster pump"});
    EXPECT_EQ(counter(), "7");
    EXPECT_EQ(state().Selected_System, 7);

    QSignalSpy changes(m_document.get(), &TProjectDocument::systemChanged);
    // Opening each imported system in the editor and updating it without a change must emit no
    // systemChanged; if the check fails, the joined messages show why.
    for (int system : {6, 7}) {
        SCOPED_TRACE(system);
        m_window->SelectSystem(system);
        click("Edit");
        click("UpdateSystemButton");
    }
    EXPECT_EQ(changes.count(), 0) << m_messages.Texts().join('|').toStdString();
}

// The tree's pop-up menu opens the same dialog.
TEST_F(ImportSystems, TheTreesPopUpMenuOffersTheImport)
{
    QAction *action = m_window->findChild<QAction *>(QStringLiteral("mnuImportSystems"));
    ASSERT_NE(action, nullptr);
    // Triggering the menu action opens the same modal dialog, which is cancelled at once.
    withDialog([action] { action->trigger(); },
               [](TImportSystemsDialog &dialog) { clickIn(dialog, "ImportCancel"); });
    EXPECT_EQ(state().System_Count(), 5);
}

} // namespace
