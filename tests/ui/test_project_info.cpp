// The project information dialog: its labels as the texts say, printing and closing.
#include "TProjectInfo.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
// Builds a full set of texts; each call returns a new object, so each test gets its own copy.
TProjectInformationTexts sampleTexts()
{
    TProjectInformationTexts t;
    t.Field01 = QStringLiteral("Riverside Central Plant");
    t.Field02 = QStringLiteral("<Not Defined>");
    t.Field03 = QStringLiteral("Engineer");
    t.Field04 = QStringLiteral("Riverside Utilities");
    t.System_Type = QStringLiteral("Multi System Project");
    t.System_Defined = QStringLiteral("5");
    t.WeightLabelMain = QStringLiteral("Weight Units: English");
    t.lblFlowCtrl = QStringLiteral("Present System");
    t.lblVariSpedDriv = QStringLiteral("Drive System");
    t.Present01 = QStringLiteral("1,234,567 kWh");
    t.Drive01 = QStringLiteral("734,567 kWh");
    t.Save01 = QStringLiteral("500,000 kWh");
    t.Present01_Co2 = QStringLiteral("617.28 Ton(s)");
    t.Drive01_Co2 = QStringLiteral("367.28 Ton(s)");
    t.Save01_Co2 = QStringLiteral("250.00 Ton(s)");
    t.Co2LabelMain = QStringLiteral("Carbon Dioxide (CO2) savings estimation based on electricity produced "
                                    "from Coal at 2.000 lbs of CO2 per kWh");
    t.Payback01 = QStringLiteral("1.250 Years");
    return t;
}
} // namespace

// Labels() gives pairs of a child label's object name and its expected text. A name with no
// matching QLabel stops the test at ASSERT_NE rather than crashing on a null pointer.
TEST(ProjectInfo, ShowsEveryTextInItsLabel)
{
    TProjectInfo dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Project Information"));
    const TProjectInformationTexts texts = sampleTexts();
    // FormShow copies every text into its label; the loop below reads them back by object name.
    dialog.FormShow(texts);
    for (const auto &[name, text] : texts.Labels()) {
        auto *label = dialog.findChild<QLabel *>(name);
        ASSERT_NE(label, nullptr) << name.toStdString();
        EXPECT_EQ(label->text(), text) << name.toStdString();
    }
    // Filled anew on every showing: an empty project shows its placeholders.
    dialog.FormShow(TProjectInformationTexts());
    // A default-constructed texts object has an empty Present01, so an empty label proves the
    // earlier figures were not kept.
    EXPECT_TRUE(dialog.LabelText(QStringLiteral("Present01")).isEmpty());
}

TEST(ProjectInfo, EscapeAndCloseEndTheDialog)
{
    struct TCase {
        const char *Name;
        std::function<void(TProjectInfo &)> Act;
    };
    // Each case says how the dialog is ended: pressing Escape on the dialog, or clicking the
    // button named CloseButton.
    const TCase cases[] = {
        {"Escape", [](TProjectInfo &d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"Close",
         [](TProjectInfo &d) {
             QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("CloseButton")), Qt::LeftButton);
         }},
    };
    for (const TCase &c : cases) {
        // Each case gets a new dialog, so a window hidden by the first case cannot make the second
        // one pass.
        TProjectInfo dialog;
        dialog.show();
        // The dialog must be on screen before the key or click, so that isVisible turning false
        // shows the action hid it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        c.Act(dialog);
        EXPECT_FALSE(dialog.isVisible()) << c.Name;
    }
}

TEST(ProjectInfo, HelpOpensItsTopicOnlyWhenThereIsHelp)
{
    TProjectInfo dialog;
    auto *help = dialog.findChild<QPushButton *>(QStringLiteral("HelpButton"));
    ASSERT_NE(help, nullptr);
    // Help stays disabled until SetHelpStep supplies a callback; the click then passes the topic
    // name to that callback.
    EXPECT_FALSE(help->isEnabled());
    QString topic;
    dialog.SetHelpStep([&](const QString &t) { topic = t; });
    EXPECT_TRUE(help->isEnabled());
    QTest::mouseClick(help, Qt::LeftButton);
    EXPECT_EQ(topic, QStringLiteral("Project_Information"));
}

// "&Print" prints the window's picture once the user confirms the print dialog.
TEST(ProjectInfo, PrintsThePictureOfTheWindowAfterTheDialog)
{
    // The temporary folder and the PDF inside it are removed when the test ends.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("info.pdf"));
    TProjectInfo dialog;
    dialog.FormShow(sampleTexts());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QImage picture = dialog.WindowImage();
    // The picture is measured in device pixels: a 400 by 300 dialog at ratio 2 gives an 800 by 600
    // image.
    EXPECT_EQ(picture.size(), dialog.size() * dialog.devicePixelRatioF());
    // The cancel runs first, so the file must not exist after it; the confirmed pass then creates
    // it.
    for (bool confirm : {false, true}) {
        // The chooser stands in for the print dialog: it sends the output to a PDF file, and its
        // return value is the user's answer.
        dialog.SetPrinterChooser([&](QPrinter &printer, QWidget *owner) {
            EXPECT_EQ(owner, &dialog);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return confirm;
        });
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("PrintProj")), Qt::LeftButton);
        EXPECT_EQ(QFile::exists(pdf), confirm);
    }
    // The file must be larger than 1000 bytes, so a written but nearly empty PDF fails.
    EXPECT_GT(QFile(pdf).size(), 1000);
}
