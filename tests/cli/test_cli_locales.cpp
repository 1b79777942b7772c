// Numbers in files read and are written the same in every locale. Qt sets the C locale from the
// environment at start-up, so under a German or French locale anything that follows it would read
// "0.112" as 0. The readers, the writer and the command line run here under such locales and must
// give the figures of the C locale. The locales are compiled into the build tree by the
// make_test_locales fixture; LOCPATH points there. A locale that cannot be set fails the test.
#include "DriveCatalog.h"
#include "ProjectFileReader.h"
#include "ProjectFileWriter.h"
#include "TLoadedProjectFields.h"
#include "TProjectStateSetup.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <functional>

namespace
{

const QString kLocales = QStringLiteral(PLENMARK_TEST_LOCALES);
const QString kSample = QStringLiteral(PLENMARK_RESOURCES "/samples/RiversideCentralPlant.PLMKPJProj");
const QString kCatalog = QStringLiteral(PLENMARK_RESOURCES "/Plenmark.PLMKDRV");

// A locale with a decimal comma and the program-wide separators the window takes from it.
struct TLocaleCase {
    const char *Name;
    QChar DecimalSeparator;
    QChar ThousandSeparator;
};

const TLocaleCase kLocaleCases[] = {
    {"de_DE.UTF-8", QLatin1Char(','), QLatin1Char('.')},
    {"fr_FR.UTF-8", QLatin1Char(','), QChar(0x202F)},
};

// The C locale of the whole process switched, as QCoreApplication does from the environment.
class TProcessLocale
{
  public:
    explicit TProcessLocale(const TLocaleCase &locale)
    {
        qputenv("LOCPATH", kLocales.toLocal8Bit());
        m_set = std::setlocale(LC_ALL, locale.Name) != nullptr;
        SetNumberFormat(locale.DecimalSeparator, locale.ThousandSeparator);
    }
    ~TProcessLocale()
    {
        std::setlocale(LC_ALL, "C");
        SetNumberFormat(QLatin1Char('.'), QLatin1Char(','));
    }
    bool IsSet() const { return m_set && std::localeconv()->decimal_point == std::string(","); }

  private:
    bool m_set = false;
};

// The same steps once in the C locale and once in each locale of the table.
void inEveryLocale(const std::function<void(const char *name)> &steps)
{
    steps("C");
    for (const TLocaleCase &locale : kLocaleCases) {
        SCOPED_TRACE(locale.Name);
        TProcessLocale switched(locale);
        ASSERT_TRUE(switched.IsSet()) << locale.Name << " is not in " << kLocales.toStdString()
                                      << " (made by the make_test_locales test)";
        steps(locale.Name);
    }
}

struct TOpenedProject {
    TRecordingMessageSink messages;
    TProjectState state{messages};
    TProjectStateSetup setup{state};
};

// ---------------------------------------------------------------------------------------------
// In process: the readers and the writer.

TEST(FilesInEveryLocale, ProjectReadsAndSavesAsInTheCLocale)
{
    TOpenedProject reference;
    ASSERT_TRUE(OpenProjectFileHeadless(kSample, reference.state, reference.setup));
    ASSERT_GT(reference.state.System_Count(), 1);
    const QByteArray referenceBytes =
        ProjectFileData(reference.state, TLoadedProjectFields(reference.state), QStringLiteral("1/2/24"));
    ASSERT_TRUE(referenceBytes.contains("URT=0.112\r\n")) << "the sample's utility rate";

    inEveryLocale([&](const char *) {
        TOpenedProject p;
        ASSERT_TRUE(OpenProjectFileHeadless(kSample, p.state, p.setup));
        EXPECT_TRUE(p.messages.Messages.empty());
        ASSERT_EQ(p.state.System_Count(), reference.state.System_Count());
        for (int i = 1; i <= p.state.System_Count(); ++i) {
            bool ok = false;
            EXPECT_TRUE(p.state.Project_Analysis.GetItems(i)->IsEqual(
                ok, reference.state.Project_Analysis.GetItems(i)))
                << "system " << i;
            EXPECT_TRUE(ok);
        }
        EXPECT_EQ(p.state.Customer_Info.Utility_Rate, reference.state.Customer_Info.Utility_Rate);
        EXPECT_EQ(p.state.Project_Analysis.Cfp_Lbs1(), reference.state.Project_Analysis.Cfp_Lbs1());
        // Saved again, byte for byte what the C locale writes; read back, the same project.
        const QByteArray bytes =
            ProjectFileData(p.state, TLoadedProjectFields(p.state), QStringLiteral("1/2/24"));
        EXPECT_EQ(bytes, referenceBytes);
        TOpenedProject again;
        ASSERT_TRUE(ReadProjectData(bytes, pfmCheck, again.state, &again.setup));
        ASSERT_TRUE(ReadProjectData(bytes, pfmApply, again.state, &again.setup));
        bool ok = false;
        EXPECT_TRUE(again.state.Project_Analysis.GetItems(1)->IsEqual(
            ok, reference.state.Project_Analysis.GetItems(1)));
    });
}

TEST(FilesInEveryLocale, CatalogReadsAsInTheCLocale)
{
    TRecordingMessageSink messages;
    TProjectState state(messages);
    Inv_Array reference;
    ASSERT_TRUE(reference.ReadDriveCatalogFile(kCatalog, dcpLoad, state));
    ASSERT_FALSE(reference.Drives.empty());

    inEveryLocale([&](const char *) {
        Inv_Array catalog;
        ASSERT_TRUE(catalog.ReadDriveCatalogFile(kCatalog, dcpLoad, state));
        ASSERT_EQ(catalog.Drives.size(), reference.Drives.size());
        for (size_t k = 0; k < catalog.Drives.size(); ++k) {
            const Inverter_Rec &a = catalog.Drives[k];
            const Inverter_Rec &b = reference.Drives[k];
            SCOPED_TRACE(b.CatalogNumber.toStdString());
            for (float Inverter_Rec::*field :
                 {&Inverter_Rec::Depth1, &Inverter_Rec::Depth2, &Inverter_Rec::Drive_MotorEfficiency,
                  &Inverter_Rec::Drive_Price, &Inverter_Rec::Height1, &Inverter_Rec::Height2,
                  &Inverter_Rec::Motor_Fla, &Inverter_Rec::Motor_Power, &Inverter_Rec::Motor_Rpm,
                  &Inverter_Rec::Motor_Voltage, &Inverter_Rec::Weight, &Inverter_Rec::Width1,
                  &Inverter_Rec::Width2})
                EXPECT_EQ(a.*field, b.*field);
            EXPECT_EQ(a.DriveSeries, b.DriveSeries);
            EXPECT_EQ(a.SelectedNotes, b.SelectedNotes);
        }
    });
}

// ---------------------------------------------------------------------------------------------
// The command line.

struct TRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

class CliInEveryLocale : public ::testing::Test
{
  protected:
    TRun run(const char *locale, const QStringList &arguments)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        env.insert(QStringLiteral("HOME"), m_config.path());
        env.insert(QStringLiteral("LOCPATH"), kLocales);
        env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(locale));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(PLENMARK_CLI), arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        TRun r;
        r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        r.out = process.readAllStandardOutput();
        r.err = process.readAllStandardError();
        return r;
    }

    QTemporaryDir m_config;
};

// A text as the C locale would show it: without the separators, which follow the locale.
QString withoutSeparators(QString text)
{
    for (QChar separator : {QChar('.'), QChar(','), QChar(0x202F), QChar(0x00A0)})
        text.remove(separator);
    return text;
}

// The figures must be equal; the result texts only up to their separators. Counts the texts that
// differ before that, which shows that the locale was in force.
void expectSameFigures(const QJsonValue &value, const QJsonValue &reference, const QString &path,
                       int &localeTexts)
{
    ASSERT_EQ(value.type(), reference.type()) << path.toStdString();
    if (value.isObject()) {
        const QJsonObject object = value.toObject(), expected = reference.toObject();
        ASSERT_EQ(object.keys(), expected.keys()) << path.toStdString();
        for (const QString &key : expected.keys())
            expectSameFigures(object[key], expected[key], path + QLatin1Char('/') + key, localeTexts);
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray(), expected = reference.toArray();
        ASSERT_EQ(array.size(), expected.size()) << path.toStdString();
        for (qsizetype k = 0; k < array.size(); ++k)
            expectSameFigures(array[k], expected[k], path + QStringLiteral("[%1]").arg(k), localeTexts);
    } else if (value.isString() && path.contains(QStringLiteral("/fields/"))) {
        EXPECT_EQ(withoutSeparators(value.toString()), withoutSeparators(reference.toString()))
            << path.toStdString();
        if (value != reference) ++localeTexts;
    } else {
        EXPECT_EQ(value, reference) << path.toStdString();
    }
}

TEST_F(CliInEveryLocale, CalcJsonGivesTheFiguresOfTheCLocale)
{
    const QStringList arguments{QStringLiteral("calc"), QStringLiteral("--json"),
                                QStringLiteral("--defaults"), kSample};
    const TRun reference = run("C", arguments);
    ASSERT_EQ(reference.exitCode, 0) << reference.err.toStdString();
    const QJsonDocument expected = QJsonDocument::fromJson(reference.out);
    ASSERT_TRUE(expected.isObject());
    for (const TLocaleCase &locale : kLocaleCases) {
        SCOPED_TRACE(locale.Name);
        const TRun r = run(locale.Name, arguments);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.err, QByteArray());
        const QJsonDocument document = QJsonDocument::fromJson(r.out);
        ASSERT_TRUE(document.isObject());
        int localeTexts = 0;
        expectSameFigures(document.object(), expected.object(), QString(), localeTexts);
        EXPECT_GT(localeTexts, 0) << "no text shows the separators of " << locale.Name
                                  << ": the locale was not in force";
    }
}

TEST_F(CliInEveryLocale, CatalogLookupGivesTheDriveOfTheCLocale)
{
    const QStringList arguments{QStringLiteral("catalog"),   QStringLiteral("--defaults"),
                                QStringLiteral("--power"),   QStringLiteral("7.5"),
                                QStringLiteral("--voltage"), QStringLiteral("460")};
    const TRun reference = run("C", arguments);
    ASSERT_EQ(reference.exitCode, 0) << reference.err.toStdString();
    ASSERT_TRUE(reference.out.contains(" 7.5 HP\n"))
        << "the drive for 7.5 hp: " << reference.out.toStdString();
    for (const TLocaleCase &locale : kLocaleCases) {
        SCOPED_TRACE(locale.Name);
        const TRun r = run(locale.Name, arguments);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(withoutSeparators(QString::fromUtf8(r.out)),
                  withoutSeparators(QString::fromUtf8(reference.out)));
        EXPECT_TRUE(r.out.contains(" 7,5 HP\n")) << "the locale's decimal comma: " << r.out.toStdString();
    }
}

} // namespace
