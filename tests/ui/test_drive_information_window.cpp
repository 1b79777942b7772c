// The drive information window filled for a catalog drive, its rows closing up around hidden ones,
// its drawing kept inside the program folder, and the print question before its picture is printed.
#include "DriveCatalog.h"
#include "MessageSink.h"
#include "ProjectState.h"
#include "RunTool.h"
#include "TDriveInformation.h"
#include "TPrinterBox.h"
#include "XebShared.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace
{

// These are the columns of each drive row in load(): catalog number, power, FLA, three sizes for
// row 1, three sizes for row 2, weight, drawing file and note number. Read against this layout,
// "RQ-1,7.5,11,21,9.5,305,0,0,0,55,,2" means 305 as Depth1, an empty second row, 55 as weight, no
// drawing and note 2.
const char *const kLayout = "dst=CatalogNumber,Motor_Power,Motor_Fla,Height1,Width1,Depth1,"
                            "Height2,Width2,Depth2,Weight,DrawingFilename,Note";

// The same small, valid SVG goes inside and outside the program folder, so the drawing cases
// differ only in where the file lies.
const char *const kDrawing = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="80">
<rect x="10" y="10" width="180" height="60" fill="#dde6f0" stroke="#203040"/></svg>)";

struct DriveInformationWindow : ::testing::Test {
    DriveInformationWindow()
    {
        // The expected texts such as "12.00" assume this number format.
        SetNumberFormat('.', ',');
        // Drawing names are resolved against this folder: drawings/frame.svg lies inside it, and
        // outside.svg lies in a separate temporary folder.
        state.Program_Folder = program.path();
        QDir(program.path()).mkpath(QStringLiteral("drawings"));
        writeDrawing(program.filePath(QStringLiteral("drawings/frame.svg")));
        writeDrawing(outside.filePath(QStringLiteral("outside.svg")));
    }

    static void writeDrawing(const QString &path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kDrawing);
    }

    // One drive in the given units, selected as a lookup selects it, shown for a project in
    // metric or English units and kW or hp.
    void load(const QString &units, const QString &drive, bool metric = false, bool kw = false)
    {
        // The catalog is built as text with CRLF line ends. Notes are numbered from 1, so note 2
        // in a drive row selects "Second note".
        const QString text = "[units]\r\n" + units + "\r\n[notes]\r\ndst=First note\r\ndst=Second note\r\n" +
                             "[information]\r\n" + kLayout + "\r\n[drives]\r\ndst=" + drive + "\r\n";
        // When reading fails, the messages collected by the sink are printed with the failure.
        ASSERT_TRUE(catalog.ReadDriveCatalogData(text.toLatin1(), dcpLoad, sink))
            << sink.Texts().join(QLatin1Char(' ')).toStdString();
        // The catalog holds one drive, so index 0 selects it. Dimension_Mode 1 means metric units
        // and 0 means English units.
        catalog.Selected_Drive = 0;
        state.Dimension_Mode = metric ? 1 : 0;
        state.Project_Analysis.SetPower_Kw_Selected(kw);
        ASSERT_TRUE(window.LoadDrive(catalog, state));
        // The window is shown and exposed, so that visibility and geometry checks see a real
        // layout.
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QString text(const char *name) const
    {
        const QLabel *l = window.findChild<QLabel *>(QString::fromLatin1(name));
        // A missing label gives "(missing)" instead of null, so the comparison fails instead of
        // crashing.
        return l ? l->text() : QStringLiteral("(missing)");
    }
    QWidget *widget(const char *name) const { return window.findChild<QWidget *>(QString::fromLatin1(name)); }
    QRect placeInText(const char *name) const
    {
        QWidget *w = widget(name);
        // The widget's origin is mapped into pnlText coordinates, so that panels with different
        // parents can be compared by their positions.
        return QRect(w->mapTo(widget("pnlText"), QPoint(0, 0)), w->size());
    }

    QTemporaryDir program;
    QTemporaryDir outside;
    // Members are built in declaration order, so the sink already exists when state is built with
    // a reference to it.
    TRecordingMessageSink sink;
    TProjectState state{sink};
    Inv_Array catalog;
    TDriveInformation window;
};

// This catalog gives sizes in inches, power in hp and weight in pounds.
const QString kInches = QStringLiteral("dim=in\r\npwr=hp\r\nwgt=lb");

// The catalog's numbers reach the labels in the user's units.
TEST_F(DriveInformationWindow, ShowsTheDriveInTheUsersUnits)
{
    struct Case {
        const char *name;
        QString units;
        bool metric;
        bool kw;
        const char *label;
        QString expected;
    };
    const Case cases[] = {
        {"305 mm in English units", "dim=mm\r\npwr=hp\r\nwgt=kg", false, false, "D", "12.00 \""},
        {"55 lbs in metric units", kInches, true, false, "Wg1", "25 kg"},
        {"an hp catalog in a kW project", kInches, false, true, "RatingLabel",
         "Rated Current: 11.0 A / Power: 6.0 kW"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reads its drive into an empty catalog.
        catalog.Clear();
        load(c.units, "RQ-1,7.5,11,21,9.5,305,0,0,0,55,,2", c.metric, c.kw);
        // 305 mm shown in English units reads 12.00 ", and 55 lb shown in metric units reads 25
        // kg.
        EXPECT_EQ(text(c.label), c.expected);
    }
    EXPECT_EQ(text("Drive_Id"), "RQ-1");
    EXPECT_EQ(text("lblNote_Valu"), "Second note");
    EXPECT_EQ(window.windowTitle(), "Information");
    EXPECT_EQ(window.width(), 802);
}

// A hidden row or cell takes no room: the rows below move up, the cells to the right move left.
TEST_F(DriveInformationWindow, HiddenRowsAndCellsTakeNoRoom)
{
    // Row 2 has sizes 23, 10.5 and 11, so its panel is shown.
    load(kInches, "RQ-1,7.5,11,21,9.5,10,23,10.5,11,55,,1");
    ASSERT_TRUE(widget("pnlDim2")->isVisible());
    // QRect::bottom() is top + height − 1, so the + 1 gives the row's end, and 6 is the gap
    // between rows.
    EXPECT_EQ(placeInText("pnlNote").top(), placeInText("pnlDim2").bottom() + 1 + 6);
    const int shownHeight = window.height();
    // The cells of the two rows stand in columns.
    EXPECT_EQ(widget("pnlWdt1")->x(), widget("pnlWdt2")->x());
    EXPECT_EQ(widget("pnlDpt1")->x(), widget("pnlDpt2")->x());

    catalog.Clear();
    // Width1, Depth1 and all of row 2 are zero, so row 2 is hidden, and row 1 keeps only the
    // height and the weight.
    load(kInches, "RQ-1,7.5,11,21,0,0,0,0,0,55,,1");
    EXPECT_FALSE(widget("pnlDim2")->isVisible());
    EXPECT_EQ(placeInText("pnlNote").top(), placeInText("pnlDim1").bottom() + 1 + 6);
    EXPECT_LT(window.height(), shownHeight);
    // Only height and weight: the weight stands where the width stood.
    EXPECT_FALSE(widget("pnlWdt1")->isVisible());
    EXPECT_FALSE(widget("pnlDpt1")->isVisible());
    // The weight cell starts 12 pixels after the end of the height cell, which is the gap that the
    // hidden width cell would otherwise have taken.
    EXPECT_EQ(widget("pnlWght")->x(), widget("pnlHgt1")->geometry().right() + 1 + 12);
    // Nothing in the window is cut off.
    for (const char *name : {"pnlIden", "pnlInfo", "pnlDim1", "pnlNote", "pnlBtns"})
        EXPECT_TRUE(
            window.rect().contains(QRect(widget(name)->mapTo(&window, QPoint(0, 0)), widget(name)->size())))
            << name;
}

// The drawing comes only from a file inside the program folder; any other name shows none.
TEST_F(DriveInformationWindow, DrawingOnlyFromInsideTheProgramFolder)
{
    struct Case {
        const char *name;
        QString drawing;
        bool shown;
    };
    // Both slash and backslash separators are accepted for a file inside. A path that leaves the
    // folder through "..", an absolute path, a missing file and an empty name all show no drawing.
    const Case cases[] = {
        {"inside", "drawings/frame.svg", true},
        {"inside, Windows separator", "drawings\\frame.svg", true},
        {"parent folder", "drawings/../../" + QDir(outside.path()).dirName() + "/outside.svg", false},
        {"absolute", outside.filePath("outside.svg"), false},
        {"missing", "drawings/none.svg", false},
        {"none", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        catalog.Clear();
        load(kInches, "RQ-1,7.5,11,21,9.5,10,0,0,0,55," + c.drawing + ",1");
        EXPECT_EQ(window.DrawingShown(), c.shown);
        // The image widget's visibility has to agree with DrawingShown.
        EXPECT_EQ(widget("DriveImage")->isVisible(), c.shown);
    }
}

// Every drive of the shipped catalog finds its drawing beside the program.
TEST_F(DriveInformationWindow, ShippedDrivesShowTheirDrawings)
{
    // The shipped resource folder is used as the program folder, so each drawing name resolves as
    // it would beside the installed program.
    state.Program_Folder = QStringLiteral(PLENMARK_RESOURCES);
    ASSERT_TRUE(catalog.LoadDriveCatalog(state.Program_Folder, state));
    ASSERT_FALSE(catalog.Drives.empty());
    for (std::size_t i = 0; i < catalog.Drives.size(); ++i) {
        // Each drive is selected in turn and loaded without showing the window; DrawingShown alone
        // is checked.
        catalog.Selected_Drive = static_cast<qint32>(i);
        ASSERT_TRUE(window.LoadDrive(catalog, state));
        EXPECT_TRUE(window.DrawingShown()) << catalog.Drives[i].DrawingFilename.toStdString();
    }
}

// A drawing that cannot be read counts as none, without a message.
TEST_F(DriveInformationWindow, UnreadableDrawingShowsNone)
{
    QFile broken(program.filePath(QStringLiteral("drawings/broken.svg")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // This text is not SVG, so the drawing cannot be rendered.
    broken.write("not a drawing");
    broken.close();
    load(kInches, "RQ-1,7.5,11,21,9.5,10,0,0,0,55,drawings/broken.svg,1");
    EXPECT_FALSE(window.DrawingShown());
    // The sink records nothing, so no message reached the user.
    EXPECT_TRUE(sink.Texts().isEmpty());
}

TEST_F(DriveInformationWindow, NoSelectedDriveShowsNothing)
{
    // An index of -1 selects no drive. ShowDriveInfo must refuse, and the window must stay hidden
    // and uninitialized.
    catalog.Selected_Drive = -1;
    EXPECT_FALSE(window.ShowDriveInfo(catalog, state));
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.IsInitialized());
}

// "&Print" asks first; only the answer "&Print" hands the window's picture, without its buttons,
// to the printer.
TEST_F(DriveInformationWindow, PrintsTheWindowsPictureAfterTheQuestion)
{
    load(kInches, "RQ-1,7.5,11,21,9.5,10,0,0,0,55,drawings/frame.svg,1");
    struct Case {
        const char *name;
        std::function<void(TPrinterBox &)> answer;
        qint32 result;
        bool printed;
        bool setUp;
    };
    // BitBtn1 is Print, BitBtn3 is Abort, and Escape also aborts. Closing the box leaves
    // NoDecision. BitBtn2 runs the setup step and keeps the box open with no decision until Print
    // is clicked.
    const Case cases[] = {
        {"print",
         [](TPrinterBox &box) { QTest::mouseClick(box.findChild<QPushButton *>("BitBtn1"), Qt::LeftButton); },
         TPrinterBox::Print, true, false},
        {"abort",
         [](TPrinterBox &box) { QTest::mouseClick(box.findChild<QPushButton *>("BitBtn3"), Qt::LeftButton); },
         TPrinterBox::Abort, false, false},
        {"escape", [](TPrinterBox &box) { QTest::keyClick(&box, Qt::Key_Escape); }, TPrinterBox::Abort, false,
         false},
        {"title bar", [](TPrinterBox &box) { box.close(); }, TPrinterBox::NoDecision, false, false},
        {"setup, then print",
         [](TPrinterBox &box) {
             QTest::mouseClick(box.findChild<QPushButton *>("BitBtn2"), Qt::LeftButton);
             EXPECT_TRUE(box.isVisible());
             EXPECT_EQ(box.PrinterBox_Result(), TPrinterBox::NoDecision);
             QTest::mouseClick(box.findChild<QPushButton *>("BitBtn1"), Qt::LeftButton);
         },
         TPrinterBox::Print, true, true},
    };
    // The same question box is reused, and its result is read after each case.
    TPrinterBox *box = window.PrinterBox();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<QImage> printed;
        bool setUp = false;
        // The print step and the setup step are replaced by recorders: the first keeps the image,
        // and the second notes that a printer was passed.
        window.SetPrintStep([&](const QImage &image, QPrinter &, QWidget *) { printed = image; });
        box->SetSetupStep([&](QPrinter *printer, QWidget *) { setUp = printer != nullptr; });
        // The click on PrintButton blocks while the box runs modally, so the answer is queued to
        // run once the box is up. If the answer leaves the box open, reject() closes it so the
        // click can return.
        QTimer::singleShot(0, box, [&] {
            ASSERT_TRUE(box->isVisible());
            EXPECT_EQ(box->windowTitle(), "Print");
            c.answer(*box);
            if (box->isVisible()) box->reject();
        });
        QTest::mouseClick(window.findChild<QPushButton *>("PrintButton"), Qt::LeftButton);
        EXPECT_EQ(box->PrinterBox_Result(), c.result);
        EXPECT_EQ(setUp, c.setUp);
        ASSERT_EQ(printed.has_value(), c.printed);
        if (!printed) continue;
        // The whole window, its buttons left out and shown again afterwards.
        EXPECT_EQ(printed->deviceIndependentSize().toSize(), window.size());
        QPushButton *print = window.findChild<QPushButton *>("PrintButton");
        EXPECT_TRUE(print->isVisible());
        const QImage withButtons = window.grab().toImage();
        // Both images are converted to one format, so only the pixels are compared.
        EXPECT_EQ(printed->convertToFormat(withButtons.format()),
                  window.WindowImage().convertToFormat(withButtons.format()));
        // geometry() is relative to the button's parent, and adding the parent's position gives
        // window coordinates. The ratio then turns them into pixels: at ratio 2, the point
        // (100,50) becomes pixel (200,100). The printed image is white there, because the button
        // was left out, while the grab is not.
        const QPoint inButton = print->geometry().center() + print->parentWidget()->pos();
        const qreal ratio = printed->devicePixelRatio();
        EXPECT_EQ(printed->pixelColor(inButton * ratio), QColor(Qt::white));
        EXPECT_NE(withButtons.pixelColor(inButton * ratio), QColor(Qt::white));
    }
}

// "&Print" in the question prints at once, with no second dialog, on the printer that "&Setup" (the
// printer choice, not a page set-up) chose; here a PDF file that a real reader opens.
TEST_F(DriveInformationWindow, PrintsAtOnceOnThePrinterTheSetupChose)
{
    load(kInches, "RQ-1,7.5,11,21,9.5,10,0,0,0,55,drawings/frame.svg,1");
    const QString pdf = program.filePath(QStringLiteral("drive.pdf"));
    // The window's own printer is redirected to a PDF file, so a real print lands on disk.
    QPrinter &printer = window.Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);

    // Every dialog that opens over the question or the window is recorded and closed.
    QStringList opened;
    QTimer watch;
    // Every 20 ms the active modal widget is checked. The question box itself is ignored; any
    // other widget is recorded by kind and closed.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget *top = QApplication::activeModalWidget();
        if (!top || top == window.PrinterBox()) return;
        if (qobject_cast<QPrintDialog *>(top))
            opened << "printer choice";
        else if (qobject_cast<QPageSetupDialog *>(top))
            opened << "page set-up";
        else
            opened << top->metaObject()->className();
        top->close();
    });
    watch.start(20);

    TPrinterBox *box = window.PrinterBox();
    // Setup must open exactly the printer choice and leave the question open; Print is then
    // clicked inside the same queued call.
    QTimer::singleShot(0, box, [&] {
        QTest::mouseClick(box->findChild<QPushButton *>("BitBtn2"), Qt::LeftButton);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(opened, QStringList{"printer choice"});
        QTest::mouseClick(box->findChild<QPushButton *>("BitBtn1"), Qt::LeftButton);
    });
    QTest::mouseClick(window.findChild<QPushButton *>("PrintButton"), Qt::LeftButton);
    // The wait lets several polls run, so a dialog opened after Print would still be recorded.
    QTest::qWait(100);
    watch.stop();
    EXPECT_EQ(opened, QStringList{"printer choice"});
    EXPECT_EQ(box->PrinterBox_Result(), TPrinterBox::Print);

    // One page holding the window's picture at its full resolution.
    const TTool info = runTool(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_EQ(info.ExitCode, 0) << info.Err.toStdString();
    // pdfinfo must report a single page, and pdftotext must be able to read the file.
    EXPECT_TRUE(info.Out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.Out.toStdString();
    EXPECT_EQ(runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).ExitCode, 0);
    const TTool images = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    ASSERT_EQ(images.ExitCode, 0) << images.Err.toStdString();
    // pdfimages -list prints two header lines and then one line per image; the single image line
    // is kept.
    const QStringList rows = images.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(rows.size(), 1) << images.Out.toStdString();
    // simplified() folds the aligned spaces, so columns 3 and 4 are the image's width and height
    // in pixels.
    const QStringList columns = rows[0].simplified().split(QLatin1Char(' '));
    const QSize pixels = window.WindowImage().size();
    EXPECT_EQ(columns.value(3).toInt(), pixels.width());
    EXPECT_EQ(columns.value(4).toInt(), pixels.height());
}

} // namespace
