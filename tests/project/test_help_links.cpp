// The help book's file names and contents, the topics of the screens, and the maker's addresses
// with their settings.
#include "HelpTopics.h"
#include "THelpLinks.h"
#include "TReg.h"
#include "TShellLauncher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace
{

// Folder of the shipped resources, fixed at build time; the shipped help book is looked up here.
const QString kResources = QStringLiteral(PLENMARK_RESOURCES);

TEST(HelpFile, OnlyTheNameCountsAndLandsInTheProgramFolder)
{
    struct TCase {
        const char *Name;
        const char *Expected;
    };
    // Only the base name survives. Any folder, in forward or backslash style, and any extension
    // are dropped, then ".help" is added and the result placed in the given folder. "../other"
    // becomes other.help there. An empty name, or a path that ends in a separator with no name
    // after it, gives an empty string.
    const TCase cases[] = {
        {"PLMKMAIN", "/opt/plenmark/PLMKMAIN.help"},
        {"PLMKMAIN.chm", "/opt/plenmark/PLMKMAIN.help"},
        {"/elsewhere/docs/PLMKMAIN.chm", "/opt/plenmark/PLMKMAIN.help"},
        {"C:\\Program Files\\Korvane\\PLMKMAIN.chm", "/opt/plenmark/PLMKMAIN.help"},
        {"../other", "/opt/plenmark/other.help"},
        {"", ""},
        {"/only/a/folder/", ""},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(HelpFileInProgramFolder(QString::fromLatin1(c.Name), QStringLiteral("/opt/plenmark")),
                  QString::fromLatin1(c.Expected))
            << c.Name;
}

TEST(HelpTopics, StepPagesHaveTheirOwnTopicAndOthersTheGeneralOne)
{
    // Pages count from 0, so page 2 gets Step_3. A page outside the steps, such as -1 or 5, gets
    // the general contents topic.
    const std::pair<int, const char *> cases[] = {
        {0, "Step_1"}, {2, "Step_3"}, {4, "Step_5"}, {-1, "contents"}, {5, "contents"}};
    for (const auto &[page, topic] : cases)
        EXPECT_EQ(StepHelpTopic(page), QString::fromLatin1(topic)) << page;
}

// The help book shipped with the program answers every topic a window asks for.
TEST(HelpTopics, EveryTopicTheWindowsAskForIsInTheShippedBook)
{
    // Reads the book that ships with the program rather than a test copy, so a topic dropped from
    // it fails here.
    const QString helpFile = HelpFileInProgramFolder(QStringLiteral("PLMKMAIN"), kResources);
    THelpContents contents;
    ASSERT_TRUE(ReadHelpContents(helpFile, contents)) << qPrintable(helpFile);
    EXPECT_FALSE(contents.Title.isEmpty());
    QStringList listed;
    for (const THelpContentsEntry &entry : contents.Entries) {
        listed << entry.Topic;
        EXPECT_FALSE(entry.Title.isEmpty()) << qPrintable(entry.Topic);
    }
    for (const QString &topic : WindowHelpTopics()) {
        SCOPED_TRACE(qPrintable(topic));
        EXPECT_TRUE(listed.contains(topic));
        // HelpTopicPage resolves a topic to its page file beside the book; each page must open and
        // carry a title.
        QFile page(HelpTopicPage(helpFile, topic));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        EXPECT_TRUE(html.contains(QStringLiteral("<title>"))) << "the window's title comes from it";
        // Something worth reading, not a stub.
        EXPECT_GT(html.size(), 600);
    }
    // Links between the pages lead to pages that exist.
    for (const QString &topic : listed) {
        QFile page(HelpTopicPage(helpFile, topic));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        // Captures relative targets that end in .htm. Targets holding '#' or ':' do not match, so
        // anchors and links with a scheme are left out. Each target is resolved against the page's
        // own folder.
        QRegularExpression href(QStringLiteral("href=\"([^\"#:]+\\.htm)"));
        for (auto match = href.globalMatch(html); match.hasNext();) {
            const QString target = match.next().captured(1);
            EXPECT_TRUE(QFileInfo::exists(QFileInfo(page).dir().filePath(target)))
                << qPrintable(topic) << " -> " << qPrintable(target);
        }
    }
}

TEST(HelpContents, ReadsTitleAndTopicsSkippingCommentsAndUnreadableFiles)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("book.help"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Lines starting with '#' are comments and blank lines are skipped. The first other line is
    // the title. Each entry splits at its first '=' with both sides trimmed, so "A = First = page"
    // gives topic A titled "First = page". A line without '=', or with nothing before it, is
    // dropped.
    out.write(
        "# made for the test\n\nThe Book\nA = First = page\n  B=Second  \nno equals sign\n= no topic\n");
    out.close();
    THelpContents contents;
    ASSERT_TRUE(ReadHelpContents(file, contents));
    EXPECT_EQ(contents.Title, QStringLiteral("The Book"));
    ASSERT_EQ(contents.Entries.size(), 2u);
    EXPECT_EQ(contents.Entries[0].Topic, QStringLiteral("A"));
    EXPECT_EQ(contents.Entries[0].Title, QStringLiteral("First = page"));
    EXPECT_EQ(contents.Entries[1].Topic, QStringLiteral("B"));
    EXPECT_EQ(contents.Entries[1].Title, QStringLiteral("Second"));

    // A failed read returns false and leaves the contents it was given as they were, as the
    // surviving title shows.
    THelpContents untouched = contents;
    EXPECT_FALSE(ReadHelpContents(dir.filePath(QStringLiteral("missing.help")), untouched));
    EXPECT_EQ(untouched.Title, QStringLiteral("The Book"));
}

TEST(HelpLinks, AddressesComeFromTheSettingsWithOurDefaults)
{
    QTemporaryDir dir;
    TReg store(dir.filePath(QStringLiteral("settings.ini")));
    // A fresh settings file has no LINKS entries, so every address is the built-in default.
    const THelpLinks defaults = THelpLinks::Read(store);
    EXPECT_EQ(defaults.HomePage(), QStringLiteral("https://www.korvane.com/"));
    EXPECT_EQ(defaults.ProductsPage(),
              QStringLiteral("https://www.korvane.com/products/drives/industrial-ac-drives"));
    EXPECT_EQ(defaults.SoftwarePage(),
              QStringLiteral(
                  "https://www.korvane.com/products/drives/industrial-ac-drives/industrial-software-tools"));

    // The products page is built from the home page, so a stored WEBSITE moves it too. A
    // FEEDBACKMAIL made only of blanks counts as unset.
    store.WriteString(QStringLiteral("LINKS"), QStringLiteral("WEBSITE"),
                      QStringLiteral("https://drives.example.org/"));
    store.WriteString(QStringLiteral("LINKS"), QStringLiteral("FEEDBACKMAIL"), QStringLiteral("  "));
    const THelpLinks stored = THelpLinks::Read(store);
    EXPECT_EQ(stored.HomePage(), QStringLiteral("https://drives.example.org/"));
    EXPECT_EQ(stored.ProductsPage(),
              QStringLiteral("https://drives.example.org/products/drives/industrial-ac-drives"));
    EXPECT_EQ(stored.FeedbackAddress, defaults.FeedbackAddress) << "a blank setting keeps the default";
}

TEST(HelpLinks, FeedbackMailCarriesSubjectAndBodyIntact)
{
    THelpLinks links;
    links.FeedbackAddress = QStringLiteral("support+plenmark@example.org");
    // The address holds a '+', which must reach the mailto path unchanged, and subject and body
    // must decode back to the exact texts.
    const QUrl mail(links.FeedbackMailto());
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), links.FeedbackAddress);
    const QUrlQuery query(mail);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Report: Korvane Plenmark - Industrial Version: 2.0.0.3"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              QStringLiteral(
                  "Enter your comments, suggestions or bug findings below, thank you for your feedback."));
}

TEST(ShellLauncher, StartsTheDesktopToolsWithArgumentLists)
{
    QStringList calls;
    // Replaces the launcher with a recorder, so nothing is started; each call is kept as the
    // program and its arguments joined by '|'.
    SetShellRunner([&](const QString &program, const QStringList &arguments) {
        calls << program + QLatin1Char('|') + arguments.join(QLatin1Char('|'));
        return true;
    });
    // A target with blanks and shell characters stays one argument.
    EXPECT_TRUE(ShellOpen(QStringLiteral("/tmp/a b; rm -rf ~.pdf")));
    // An empty target is refused without reaching the runner, which is why only two calls are
    // recorded.
    EXPECT_FALSE(ShellOpen(QString()));
    EXPECT_TRUE(
        ShellEmail(QStringLiteral("x@example.org"), QStringLiteral("S \"1\""), QStringLiteral("B & C")));
    // Drops the recorder, which holds calls by reference, before calls goes out of scope.
    SetShellRunner({});
    // xdg-open gets the target as one argument. xdg-email gets --subject and --body, each followed
    // by its text with quotes and ampersand untouched, and then the address last.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("xdg-open|/tmp/a b; rm -rf ~.pdf"),
                                  QStringLiteral("xdg-email|--subject|S \"1\"|--body|B & C|x@example.org")}));
}

} // namespace
