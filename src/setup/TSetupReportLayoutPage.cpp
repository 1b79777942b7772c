/*
 * Builds the report layout page from top to bottom. First comes a two-column grid with the company
 * address memo on the left and the preparer memo on the right, each under a label whose mnemonic
 * focuses it. Below it sits a titled panel with the logo file name field and its view/select and
 * clear buttons. The header's getters hand these widgets out for filling and reading.
 */
#include "TSetupReportLayoutPage.h"

#include "TMemoEdit.h"
#include "TSectionPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
constexpr int PageMargin = 12;
constexpr int PanelGap = 8;
constexpr int RowGap = 6;
constexpr int MemoLines = 6;

// Each memo is limited to MemoLength characters and is at least MemoLines lines of its font tall;
// for example, a 15-pixel line spacing gives 6 × 15 = 90 pixels.
TMemoEdit *newMemo(const QString &objectName, QWidget *parent)
{
    auto *memo = new TMemoEdit(objectName, TSetupReportLayoutPage::MemoLength, parent);
    memo->setMinimumHeight(memo->fontMetrics().lineSpacing() * MemoLines);
    return memo;
}
} // namespace

TSetupReportLayoutPage::TSetupReportLayoutPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctsReportLayout"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    page->setSpacing(PanelGap);

    auto *texts = new QGridLayout;
    texts->setHorizontalSpacing(PanelGap);
    texts->setVerticalSpacing(RowGap);
    m_companyInfo = newMemo(QStringLiteral("CompanyInfo"), this);
    auto *companyLabel = new QLabel(QStringLiteral("Company &Address Information:"), this);
    companyLabel->setBuddy(m_companyInfo);
    m_preparedBy = newMemo(QStringLiteral("PrBy"), this);
    auto *preparedLabel = new QLabel(QStringLiteral("&Prepared By:"), this);
    preparedLabel->setBuddy(m_preparedBy);
    texts->addWidget(companyLabel, 0, 0);
    texts->addWidget(m_companyInfo, 1, 0);
    texts->addWidget(preparedLabel, 0, 1);
    texts->addWidget(m_preparedBy, 1, 1);
    // Stretch 1 gives the memos the height the page gains, so the logo panel keeps its own height.
    page->addLayout(texts, 1);

    m_logoPanel =
        new TSectionPanel(QStringLiteral("pnlLogo"), QStringLiteral("Custom &Logo Filename:"), this);
    QWidget *body = m_logoPanel->Body();
    auto *logo = new QGridLayout(body);
    logo->setContentsMargins(0, 0, 0, 0);
    logo->setHorizontalSpacing(RowGap);
    logo->setVerticalSpacing(RowGap);
    m_logoFileName = new QLineEdit(body);
    m_logoFileName->setObjectName(QStringLiteral("LogoFileN"));
    // The panel title's mnemonic moves focus to the file name field.
    m_logoPanel->TitleLabel()->setBuddy(m_logoFileName);
    logo->addWidget(m_logoFileName, 0, 0, 1, 3);
    m_viewLogo = new QPushButton(QStringLiteral("&View / Select Company Logo"), body);
    m_viewLogo->setObjectName(QStringLiteral("BitBtn1"));
    // With autoDefault off, these buttons do not become the dialog's default button when they take
    // focus.
    m_viewLogo->setAutoDefault(false);
    m_clearLogo = new QPushButton(QStringLiteral("&Clear"), body);
    m_clearLogo->setObjectName(QStringLiteral("BitBtn2"));
    m_clearLogo->setAutoDefault(false);
    logo->addWidget(m_viewLogo, 1, 1);
    logo->addWidget(m_clearLogo, 1, 2);
    // Only column 0 stretches, so the field spans all three columns while the buttons keep their
    // natural width at the right.
    logo->setColumnStretch(0, 1);
    page->addWidget(m_logoPanel);
}

void TSetupReportLayoutPage::ShowLogoFileName(const QString &fileName)
{
    // The tool tip repeats the name, so a path longer than the field can still be read in full.
    m_logoFileName->setText(fileName);
    m_logoFileName->setToolTip(fileName);
}
