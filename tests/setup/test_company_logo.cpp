// The company logo dialog: what its preview shows for the logo in force, what a chosen file does,
// what OK and Cancel leave in the logo file name, and the setup dialog's field around it.
#include "LogoPicture.h"
#include "MessageSink.h"
#include "TCLg.h"
#include "TMultip.h"
#include "TProjectDocument.h"
#include "TReg.h"
#include "XebEnergyFeatures.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace
{

// The one message expected whenever a file exists but does not load as a picture; a missing file
// or no name gives no message at all.
const QString InvalidPicture = QStringLiteral("Invalid graphic format, company logo not loaded.");

// Each test gets a temporary folder for its files, a sink that records the messages shown, and a
// document whose workspace holds the logo file name the dialog reads and writes.
class CompanyLogo : public ::testing::Test
{
  public:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Feature switches are reset so that every test starts from the same feature set.
        ResetFeatureSet();
    }

    QString file(const QString &name) const { return m_dir.filePath(name); }
    // A small picture in a format, under a name of the test's choice.
    QString picture(const QString &name, const char *format, QSize size = QSize(120, 40)) const
    {
        // The format argument, not the name's suffix, decides the encoding, which lets a case save
        // a JPEG as "logo.bmp".
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(file(name), format));
        return file(name);
    }
    QString textFile(const QString &name, const QByteArray &content = "not a picture\n") const
    {
        // Writes the bytes as given; an empty array makes an empty file.
        QFile out(file(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return file(name);
    }
    // The dialog shown for the logo file name, with the picture dialog answering `chosen`.
    std::unique_ptr<TCLg> show(const QString &logo, const QString &chosen = QString())
    {
        // The name is put into force before the dialog is built over the state, so the dialog
        // previews it when shown.
        state().Logo_FileName = logo;
        auto dialog = std::make_unique<TCLg>(state());
        // The picture dialog is replaced by one that ignores its three arguments and answers
        // chosen. An empty answer is what cancelling the picture dialog gives.
        dialog->SetPictureDialog(
            [chosen](const QString &, const QString &, const QString &) { return chosen; });
        dialog->show();
        // Lets the show and any preview loading run before the test reads the dialog.
        QApplication::processEvents();
        return dialog;
    }
    void click(TCLg &dialog, const char *name)
    {
        auto *button = dialog.findChild<QPushButton *>(QLatin1String(name));
        // A fatal assertion in a helper returns only from the helper; the test goes on and fails
        // at its later checks.
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    TProjectState &state() { return document.Workspace(); }

    QTemporaryDir m_dir;
    TRecordingMessageSink messages;
    // Declared after the sink, so the sink exists when the document is built with it.
    TProjectDocument document{messages};
};

TEST_F(CompanyLogo, ShowingPreviewsTheLogoInForce)
{
    struct TCase {
        const char *Name;
        std::function<QString(CompanyLogo &)> Logo;
        bool Loaded;
        int PreviewHeight;
        QStringList Messages;
    };
    // Pictures load by their content whatever their suffix, with a 100-pixel-high preview. A
    // missing file or no name fails without a message. Text, an empty file, a picture cut short,
    // or one whose side exceeds LogoMaximumSide by one pixel fails with the message.
    const TCase cases[] = {
        {"a bitmap", [](CompanyLogo &t) { return t.picture("logo.bmp", "BMP"); }, true, 100, {}},
        {"a JPEG named .bmp", [](CompanyLogo &t) { return t.picture("logo.bmp", "JPEG"); }, true, 100, {}},
        {"a PNG named .txt", [](CompanyLogo &t) { return t.picture("logo.txt", "PNG"); }, true, 100, {}},
        {"a file that no longer exists", [](CompanyLogo &t) { return t.file("gone.bmp"); }, false, 0, {}},
        {"no logo", [](CompanyLogo &) { return QString(); }, false, 0, {}},
        {"text named .bmp",
         [](CompanyLogo &t) { return t.textFile("logo.bmp"); },
         false,
         0,
         {InvalidPicture}},
        {"an empty file",
         [](CompanyLogo &t) { return t.textFile("empty.jpg", QByteArray()); },
         false,
         0,
         {InvalidPicture}},
        {"a bitmap cut short",
         [](CompanyLogo &t) {
             QFile whole(t.picture("whole.bmp", "BMP", QSize(400, 400)));
             EXPECT_TRUE(whole.open(QIODevice::ReadOnly));
             // Only the first 200 bytes of a 400 by 400 bitmap are written, so the picture ends
             // early.
             return t.textFile("cut.bmp", whole.read(200));
         },
         false,
         0,
         {InvalidPicture}},
        {"a JPEG cut short",
         [](CompanyLogo &t) {
             QFile whole(t.picture("whole.jpg", "JPEG", QSize(400, 400)));
             EXPECT_TRUE(whole.open(QIODevice::ReadOnly));
             // Half of the JPEG's bytes.
             return t.textFile("cut.jpg", whole.read(whole.size() / 2));
         },
         false,
         0,
         {InvalidPicture}},
        {"a picture far too large",
         [](CompanyLogo &t) { return t.picture("huge.png", "PNG", QSize(LogoMaximumSide + 1, 2)); },
         false,
         0,
         {InvalidPicture}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // The sink lives for the whole test, so each case starts it empty.
        messages.Messages.clear();
        // Cases reuse file names such as "logo.bmp"; each case writes its file afresh before
        // showing.
        const QString logo = c.Logo(*this);
        auto dialog = show(logo);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Company Logo"));
        EXPECT_EQ(dialog->Logo_Loaded, c.Loaded);
        EXPECT_EQ(dialog->Preview()->height(), c.PreviewHeight);
        // The preview holds a picture exactly when the logo loaded.
        EXPECT_EQ(dialog->Preview()->pixmap().isNull(), !c.Loaded);
        EXPECT_EQ(messages.Texts(), c.Messages);
        // OK accepts only a picture that loaded, and keeps the name either way.
        click(*dialog, "SpeedButton1");
        EXPECT_EQ(dialog->Logo_Accepted, c.Loaded);
        // The name the dialog was shown with stays in force whether or not OK accepted.
        EXPECT_EQ(state().Logo_FileName, logo);
    }
}

TEST_F(CompanyLogo, SelectingAFileLoadsItOrWarns)
{
    struct TCase {
        const char *Name;
        std::function<QString(CompanyLogo &)> Chosen;
        bool Accepted;
        int Warnings;
    };
    const TCase cases[] = {
        {"a picture", [](CompanyLogo &t) { return t.picture("new.jpg", "JPEG"); }, true, 0},
        {"text named .bmp", [](CompanyLogo &t) { return t.textFile("fake.bmp"); }, false, 1},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        messages.Messages.clear();
        // The dialog starts with a picture loaded, so a refused choice has something to replace.
        const QString previous = picture("previous.bmp", "BMP");
        const QString chosen = c.Chosen(*this);
        auto dialog = show(previous, chosen);
        ASSERT_TRUE(dialog->Logo_Loaded);
        // SpeedButton3 opens the picture dialog, which answers chosen.
        click(*dialog, "SpeedButton3");
        // The chosen name goes into force even when it does not load.
        EXPECT_EQ(state().Logo_FileName, chosen);
        EXPECT_EQ(dialog->Logo_Loaded, c.Accepted);
        EXPECT_EQ(dialog->Preview()->height(), c.Accepted ? 100 : 0);
        // A refused file gives exactly one message, and every message is a warning.
        EXPECT_EQ(int(messages.Messages.size()), c.Warnings);
        for (const TRecordingMessageSink::Entry &message : messages.Messages)
            EXPECT_EQ(message.Icon, TMessageIcon::Warning);
        EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
        click(*dialog, "SpeedButton1");
        // OK then accepts only if the chosen file loaded; the picture loaded before does not
        // count.
        EXPECT_EQ(dialog->Logo_Accepted, c.Accepted);
    }
}

TEST_F(CompanyLogo, CancelRestoresTheNameTheDialogWasShownWith)
{
    const QString previous = picture("previous.bmp", "BMP");
    const QString chosen = picture("chosen.bmp", "BMP");
    // "escape" is no button name: it stands for pressing Escape, handled below.
    for (const char *button : {"SpeedButton2", "escape"}) {
        SCOPED_TRACE(button);
        auto dialog = show(previous, chosen);
        click(*dialog, "SpeedButton3");
        // The selection must have taken effect, or restoring the earlier name would prove nothing.
        ASSERT_EQ(state().Logo_FileName, chosen);
        ASSERT_TRUE(dialog->Logo_Loaded);
        if (QLatin1String(button) == QLatin1String("escape"))
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        else
            click(*dialog, button);
        EXPECT_FALSE(dialog->isVisible());
        // Either way out puts back the name the dialog was shown with, and accepts nothing.
        EXPECT_EQ(state().Logo_FileName, previous);
        EXPECT_FALSE(dialog->Logo_Accepted);
    }
}

TEST_F(CompanyLogo, CancellingThePictureDialogChangesNothing)
{
    const QString previous = picture("previous.bmp", "BMP");
    auto dialog = show(previous, QString());
    // An empty answer from the picture dialog leaves the name, the loaded state and the preview as
    // they were.
    click(*dialog, "SpeedButton3");
    EXPECT_EQ(state().Logo_FileName, previous);
    EXPECT_TRUE(dialog->Logo_Loaded);
    EXPECT_EQ(dialog->Preview()->height(), 100);
}

TEST_F(CompanyLogo, PictureDialogOffersTheFormatsByTheirPatterns)
{
    QString filter;
    state().Logo_FileName.clear();
    // The dialog is not shown; the file selection is started directly, and only the filter handed
    // to the picture dialog is read.
    TCLg dialog(state());
    dialog.SetPictureDialog([&](const QString &, const QString &, const QString &given) {
        filter = given;
        return QString();
    });
    dialog.SelectFileClick();
    // Filter entries are separated by ";;", as in Qt's file dialogs. The first entry lists every
    // pattern.
    const QStringList filters = filter.split(QStringLiteral(";;"));
    ASSERT_EQ(filters.size(), 6);
    EXPECT_EQ(filters.front(), QStringLiteral("All (*.jpg *.jpeg *.bmp *.emf *.wmf)"));
    EXPECT_TRUE(filters.contains(QStringLiteral("Bitmaps (*.bmp)")));
    EXPECT_TRUE(filters.contains(QStringLiteral("Metafiles (*.wmf)")));
}

// The setup dialog's "View / Select Company Logo" around the logo dialog: an accepted picture goes
// into the field, a refused one leaves the field as it was.
TEST_F(CompanyLogo, SetupFieldTakesOnlyAnAcceptedPicture)
{
    // Settings go to a file in the temporary folder.
    TReg store(m_dir.filePath(QStringLiteral("settings.ini")));
    TMultip setup(document, store);
    auto *field = setup.findChild<QLineEdit *>(QStringLiteral("LogoFileN"));
    ASSERT_NE(field, nullptr);
    const QString previous = picture("previous.bmp", "BMP");
    struct TCase {
        const char *Name;
        QString Chosen;
        QString Field;
    };
    const QString good = picture("good.png", "PNG");
    const TCase cases[] = {
        {"a picture", good, good},
        {"text named .bmp", textFile("fake.bmp"), previous},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from the earlier name in the field.
        setup.SetLogoFileNameText(previous);
        // The logo dialog runs modally: the user picks the file and presses OK in it.
        QTimer::singleShot(0, [&] {
            // The timer fires inside the modal loop that BitBtn1's click starts, so the active
            // modal widget is the logo dialog. Capturing c by reference holds because the click
            // returns only when that loop ends.
            auto *dialog = qobject_cast<TCLg *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->SetPictureDialog(
                [&](const QString &, const QString &, const QString &) { return c.Chosen; });
            click(*dialog, "SpeedButton3");
            click(*dialog, "SpeedButton1");
        });
        // Returns only after the logo dialog has closed.
        setup.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        EXPECT_EQ(field->text(), c.Field);
        // The tooltip shows the same name as the field.
        EXPECT_EQ(field->toolTip(), c.Field);
    }
}

} // namespace
