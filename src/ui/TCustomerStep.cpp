/*
 * Builds the first step page: a form of the project name and the customer fields on the left and,
 * on the right, an explanation with a sketch of the report's first page. addField stores each
 * customer edit in m_fields at its enum index, gives it the no-brackets key rule and forwards the
 * user's edits as customerEdited. The project name is kept apart, with its own signals and a
 * focus-out filter. The constructor calls applyAddressLayout only after the panels exist, because
 * it uses the city line's edits and captions that buildCustomerPanel stored. Loading and clearing
 * set text in code, so textEdited, and with it every edit signal, stays silent.
 */
#include "TCustomerStep.h"

#include "KeyRules.h"
#include "PageParts.h"
#include "TSectionPanel.h"
#include "TTypedLengthLimit.h"
#include "XebEnergyFeatures.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace PageParts;

namespace
{
// The longest texts the project file and the report take.
constexpr int LongText = 45;
constexpr int TitleLength = 25;
// The state and zip lengths also serve as their fields' widths in characters, so these fields are
// as wide as their limits.
constexpr int StateLength = 2;
constexpr int ZipLength = 5;
constexpr int AreaCodeLength = 3;
constexpr int PhoneLength = 25;
// The body's columns share the width 3 : 2.
constexpr int FieldsStretch = 3;
constexpr int ExplanationStretch = 2;

// One of the three areas of the report's first page that the explanation points at.
QFrame *reportArea(const QString &objectName, const QString &number, const QString &hint, QWidget *parent)
{
    // Puts the bold number mark above the wrapped hint, with a trailing stretch so the text stays
    // at the top of a taller cell; the hint doubles as the tooltip.
    auto *area = new QFrame(parent);
    area->setObjectName(objectName);
    area->setFrameShape(QFrame::Box);
    area->setToolTip(hint);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(SmallGap, SmallGap, SmallGap, SmallGap);
    auto *mark = new QLabel(number, area);
    QFont bold = mark->font();
    bold.setBold(true);
    mark->setFont(bold);
    layout->addWidget(mark);
    auto *text = new QLabel(hint, area);
    text->setWordWrap(true);
    layout->addWidget(text);
    layout->addStretch(1);
    return area;
}
} // namespace

TCustomerStep::TCustomerStep(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlStp1"));
    auto *page = new QVBoxLayout(this);
    // The window gives every step page its margins; Step 1 shows its own title.
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(Gap);
    m_title = Heading(QStringLiteral("lblStp1_Titl"), QString(), this);
    page->addWidget(m_title);

    auto *body = new QHBoxLayout;
    body->setSpacing(Margin);
    // Top alignment keeps each panel at its own height instead of stretching it to the taller one.
    body->addWidget(buildCustomerPanel(), FieldsStretch, Qt::AlignTop);
    body->addWidget(buildExplanationPanel(), ExplanationStretch, Qt::AlignTop);
    page->addLayout(body);
    page->addStretch(1);

    // Must come after buildCustomerPanel, since it reads the captions, the separator and the city,
    // state, zip and address edits that the panel stored.
    applyAddressLayout();
}

QLineEdit *TCustomerStep::addField(TCustomerField field, const QString &objectName, int maxLength,
                                   int widthChars, QWidget *parent)
{
    QLineEdit *edit = TextEdit(objectName, maxLength, widthChars, parent);
    // The enum value is the array index; ClearFields and LoadCustomerFields dereference every
    // slot, so each slot must be filled here.
    m_fields[static_cast<size_t>(field)] = edit;
    InstallKeyRule(edit, TKeyRule::NoBrackets);
    // textEdited fires only for the user's typing, not for setText, so loading and clearing
    // announce no edit.
    connect(edit, &QLineEdit::textEdited, this, &TCustomerStep::customerEdited);
    return edit;
}

QWidget *TCustomerStep::buildCustomerPanel()
{
    auto *panel = new TSectionPanel(QStringLiteral("pnlStp1_CustInfo"), QString(), this);
    QWidget *body = panel->Body();
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setHorizontalSpacing(Gap);
    form->setVerticalSpacing(SmallGap);

    // Adds a caption whose mnemonic focuses the buddy, which may differ from the row's widget: for
    // the city and telephone lines it is the first edit of the line.
    auto row = [&](const QString &labelName, const QString &text, QWidget *field, QWidget *buddy) {
        QLabel *label = Caption(labelName, text, body);
        label->setBuddy(buddy);
        form->addRow(label, field);
        return label;
    };

    m_projectName = TextEdit(QStringLiteral("ProjectName"), LongText, 0, body);
    InstallKeyRule(m_projectName, TKeyRule::NoBrackets);
    // The filter lets leaving this field be announced as projectNameExited.
    m_projectName->installEventFilter(this);
    connect(m_projectName, &QLineEdit::textEdited, this, &TCustomerStep::projectNameEdited);
    row(QStringLiteral("lblStp1_Proj"), tr("&Project:"), m_projectName, m_projectName);

    QLineEdit *contact = addField(cufContact, QStringLiteral("ContactFor"), LongText, 0, body);
    row(QStringLiteral("lblStp1_Cont"), tr("&Contact:"), contact, contact);
    QLineEdit *title = addField(cufTitle, QStringLiteral("TitleFor"), TitleLength, 0, body);
    row(QStringLiteral("lblStp1_JobTitl"), tr("&Title:"), title, title);
    QLineEdit *company = addField(cufCompany, QStringLiteral("CompanyFor"), LongText, 0, body);
    row(QStringLiteral("lblStp1_Comp"), tr("Co&mpany:"), company, company);
    QLineEdit *address = addField(cufAddress, QStringLiteral("AddressFor"), LongText, 0, body);
    row(QStringLiteral("lblStp1_Addr"), tr("&Address:"), address, address);

    // City, state and zip side by side; feature 38 decides whether they stay (applyAddressLayout).
    auto *cityLine = new QWidget(body);
    cityLine->setObjectName(QStringLiteral("pnlStp1_CityStatZip"));
    auto *cityRow = new QHBoxLayout(cityLine);
    cityRow->setContentsMargins(0, 0, 0, 0);
    cityRow->setSpacing(SmallGap);
    QLineEdit *city = addField(cufCity, QStringLiteral("CityFor"), LongText, 0, cityLine);
    cityRow->addWidget(city, 1);
    // Kept as members so that applyAddressLayout can hide them.
    auto *separator = m_citySeparator = new QLabel(QStringLiteral(","), cityLine);
    separator->setObjectName(QStringLiteral("lblStp1_CityStatSepr"));
    cityRow->addWidget(separator);
    QLineEdit *state = addField(cufState, QStringLiteral("StateFor"), StateLength, StateLength, cityLine);
    cityRow->addWidget(state);
    auto *zipLabel = m_zipCaption = new QLabel(tr("&Zip:"), cityLine);
    zipLabel->setObjectName(QStringLiteral("lblStp1_Zip"));
    // A little more room before the zip; it goes with the label when the label is hidden.
    zipLabel->setContentsMargins(Gap - SmallGap, 0, 0, 0);
    cityRow->addWidget(zipLabel);
    QLineEdit *zip = addField(cufZip, QStringLiteral("ZipFor"), ZipLength, ZipLength, cityLine);
    // The zip takes only digits while the city line stays; applyAddressLayout switches it to the
    // no-brackets rule otherwise.
    InstallKeyRule(zip, TKeyRule::DigitsOnly);
    zip->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    zipLabel->setBuddy(zip);
    cityRow->addWidget(zip);
    // The buddy is the city edit, the first in the line, and the caption is kept so
    // applyAddressLayout can retitle it.
    m_cityCaption = row(QStringLiteral("lblStp1_CityStatZip"), tr("Cit&y, State:"), cityLine, city);

    QLineEdit *country = addField(cufCountry, QStringLiteral("CountryFor"), LongText, 0, body);
    row(QStringLiteral("lblStp1_Cnty"), tr("Co&untry:"), country, country);

    auto *phoneLine = new QWidget(body);
    phoneLine->setObjectName(QStringLiteral("pnlStp1_Tel"));
    auto *phoneRow = new QHBoxLayout(phoneLine);
    phoneRow->setContentsMargins(0, 0, 0, 0);
    phoneRow->setSpacing(SmallGap);
    auto *open = new QLabel(QStringLiteral("("), phoneLine);
    open->setObjectName(QStringLiteral("lblStp1_TelAreaOpen"));
    phoneRow->addWidget(open);
    QLineEdit *area =
        addField(cufTelArea, QStringLiteral("AreaCodeFor"), AreaCodeLength, AreaCodeLength, phoneLine);
    phoneRow->addWidget(area);
    auto *close = new QLabel(QStringLiteral(")"), phoneLine);
    close->setObjectName(QStringLiteral("lblStp1_TelAreaClos"));
    phoneRow->addWidget(close);
    QLineEdit *phone = addField(cufTelNum, QStringLiteral("TelFor"), PhoneLength, 0, phoneLine);
    phoneRow->addWidget(phone, 1);
    // The buddy is the area code, so the caption's mnemonic lands on the first telephone edit.
    row(QStringLiteral("lblStp1_Tel"), tr("T&elephone:"), phoneLine, area);

    QLineEdit *fax = addField(cufFaxNum, QStringLiteral("FaxFor"), PhoneLength, 0, body);
    row(QStringLiteral("lblStp1_Fax"), tr("&Fax:"), fax, fax);
    // Telephone and fax numbers may hold letters.
    for (QLineEdit *free : {area, phone, fax})
        InstallKeyRule(free, TKeyRule::Any);
    QLineEdit *email = addField(cufEMail, QStringLiteral("EmailFor"), LongText, 0, body);
    row(QStringLiteral("lblStp1_Emal"), tr("E-&mail:"), email, email);

    // This column becomes the body's layout: the form above, with the Clear button at the right
    // below it.
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Gap);
    column->addLayout(form);
    auto *clear = new QPushButton(tr("C&lear"), body);
    clear->setObjectName(QStringLiteral("ClearInfo"));
    // Clearing is done in code and so emits no edit signal; fieldsCleared tells listeners instead,
    // once every field, the project name included, is empty.
    connect(clear, &QPushButton::clicked, this, [this] {
        ClearFields();
        emit fieldsCleared();
    });
    column->addWidget(clear, 0, Qt::AlignRight);
    return panel;
}

QWidget *TCustomerStep::buildExplanationPanel()
{
    auto *panel = new TSectionPanel(QStringLiteral("pnlStp1_Expl"), QString(), this);
    auto *column = new QVBoxLayout(panel->Body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Gap);
    column->addWidget(
        Note(QStringLiteral("lblStp1_Expl1"),
             tr("Please enter customer information on the left hand side of this screen. This "
                "information will be displayed together with the estimation results on the final "
                "report."),
             panel->Body()));

    // A sketch of the report's first page with the three areas these fields and the setup fill.
    auto *sheet = new QFrame(panel->Body());
    sheet->setObjectName(QStringLiteral("pnlStp1_RprtPage"));
    sheet->setFrameShape(QFrame::StyledPanel);
    sheet->setBackgroundRole(QPalette::Base);
    sheet->setAutoFillBackground(true);
    auto *areas = new QGridLayout(sheet);
    areas->setContentsMargins(Gap, Gap, Gap, Gap);
    areas->setSpacing(Gap);
    areas->addWidget(reportArea(QStringLiteral("pnlStp1_CompInfo"), QStringLiteral("#1"),
                                tr("Company information"), sheet),
                     0, 0);
    areas->addWidget(reportArea(QStringLiteral("pnlStp1_PrepByInfo"), QStringLiteral("#2"),
                                tr("Prepared by information"), sheet),
                     0, 1);
    // The customer area spans both columns of the second row, under the company and prepared-by
    // areas.
    areas->addWidget(reportArea(QStringLiteral("pnlStp1_CustInfoArea"), QStringLiteral("#3"),
                                tr("Customer information"), sheet),
                     1, 0, 1, 2);
    column->addWidget(sheet);

    column->addWidget(
        Note(QStringLiteral("lblStp1_Expl2"),
             tr("#1 and #2: Indicates your company and contact of information on the final report. "
                "Click button below to edit this information."),
             panel->Body()));
    auto *edit = new QPushButton(tr("E&dit contact information"), panel->Body());
    edit->setObjectName(QStringLiteral("BitBtn10"));
    // Only forwarded as a signal; the page opens no dialog itself.
    connect(edit, &QPushButton::clicked, this, &TCustomerStep::editContactInformationRequested);
    column->addWidget(edit, 0, Qt::AlignLeft);
    column->addWidget(Note(QStringLiteral("lblStp1_Expl3"),
                           tr("#3: Indicates customer location of information on the final report."),
                           panel->Body()));
    return panel;
}

void TCustomerStep::applyAddressLayout()
{
    QLabel *label = m_cityCaption;
    // With the feature on, only the caption text is set, and the line keeps city, comma, state,
    // zip caption and zip.
    if (IsFeatureOn(Feature::CityStateZip)) {
        label->setText(tr("Cit&y, State:"));
        return;
    }
    QLineEdit *city = m_fields[cufCity];
    QLineEdit *zip = m_fields[cufZip];
    QLineEdit *address = m_fields[cufAddress];
    // Hides the city, the comma, the state and the zip caption, leaving the zip edit alone in the
    // line, so the whole city line is typed into the zip field.
    for (QWidget *hidden : {static_cast<QWidget *>(city), static_cast<QWidget *>(m_citySeparator),
                            static_cast<QWidget *>(m_fields[cufState]), static_cast<QWidget *>(m_zipCaption)})
        hidden->hide();
    // The zip field takes the city's place and the address field's width, limit and filter.
    zip->setMinimumWidth(0);
    // Removing the width bounds left from its narrow zip form lets the size policy copied from the
    // address edit widen it.
    zip->setMaximumWidth(QWIDGETSIZE_MAX);
    zip->setSizePolicy(address->sizePolicy());
    zip->setAlignment(address->alignment());
    // The length limit is taken from the address edit, which was created with LongText, instead of
    // ZipLength.
    TTypedLengthLimit::Install(zip, TTypedLengthLimit::Limit(address));
    InstallKeyRule(zip, TKeyRule::NoBrackets);
    label->setText(tr("Cit&y / State / Zip:"));
    // With the city edit hidden, the caption's mnemonic now focuses the zip edit.
    label->setBuddy(zip);
}

bool TCustomerStep::eventFilter(QObject *watched, QEvent *event)
{
    // A focus loss to a popup, such as a context menu, does not count as leaving the field.
    if (watched == m_projectName && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        emit projectNameExited();
    // The event is passed on, never consumed here, so the edit still handles its own focus change.
    return QWidget::eventFilter(watched, event);
}

void TCustomerStep::SetTitle(const QString &title)
{
    m_title->setText(title);
}

QLineEdit *TCustomerStep::ProjectNameEdit() const
{
    return m_projectName;
}

QString TCustomerStep::ProjectNameText() const
{
    return m_projectName->text();
}

QString TCustomerStep::CustomerFieldText(TCustomerField field) const
{
    // Values below 0 or from CustomerFieldCount up answer an empty string instead of indexing past
    // the array.
    if (field < 0 || field >= CustomerFieldCount) return QString();
    return m_fields[static_cast<size_t>(field)]->text();
}

void TCustomerStep::LoadCustomerFields(const CustomerInfo_Rec &info)
{
    m_projectName->setText(info.Project);
    // Position i of this list is written into m_fields[i], the edit that addField stored under the
    // TCustomerField value i.
    const std::array<const QString *, CustomerFieldCount> texts = {
        &info.Contact, &info.Company, &info.Title,    &info.Address, &info.City,    &info.State,
        &info.Zip,     &info.Country, &info.Tel_Area, &info.Tel_Num, &info.Fax_Num, &info.E_Mail};
    for (size_t i = 0; i < texts.size(); ++i)
        m_fields[i]->setText(*texts[i]);
}

void TCustomerStep::ClearFields()
{
    m_projectName->clear();
    for (QLineEdit *field : m_fields)
        field->clear();
}
