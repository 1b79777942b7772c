/*
 * Builds the introduction screen: a card holding a heading, five numbered steps with descriptions,
 * a "Show introduction screen" check box and three buttons, centred inside a scroll area. The
 * buttons and the check box only emit signals; the window does the work. SetStepTitles changes the
 * titles of steps 1 and 3, and SetShowIntroductionScreen sets the check box without emitting a
 * signal. resizeEvent hides the step descriptions when the screen is too low for the full card,
 * and Enter or Return anywhere on the screen clicks "&Start Project".
 */
#include "TIntroductionScreen.h"

#include "ShellColours.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace
{
// Pixel sizes: the card is at most 640 wide with a 24 margin, steps are 8 apart, and the card
// keeps 12 from the screen edge.
constexpr int CardWidth = 640;
constexpr int CardMargin = 24;
constexpr int StepGap = 8;
constexpr int ScreenMargin = 12;
constexpr double HeadingScale = 1.6;
constexpr double NumberScale = 1.4;

QFont Scaled(QFont font, double scale, bool bold)
{
    // The font arrives by value, so the caller's font is left alone and the scaled copy is
    // returned.
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(bold);
    return font;
}
} // namespace

TIntroductionScreen::TIntroductionScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProjectPanel"));

    // The content sits on a card of the base colour in the middle of the screen.
    auto *card = new QFrame(this);
    m_card = card;
    card->setObjectName(QStringLiteral("pnlIntroCard"));
    card->setFrameShape(QFrame::StyledPanel);
    card->setBackgroundRole(QPalette::Base);
    card->setAutoFillBackground(true);
    card->setMaximumWidth(CardWidth);
    // The Maximum vertical policy keeps the card at its natural height, so the extra space goes to
    // the stretches around it.
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    auto *heading = new QLabel(tr("Your Plenmark project in five steps"), card);
    heading->setObjectName(QStringLiteral("lblIntroHeading"));
    heading->setFont(Scaled(heading->font(), HeadingScale, true));
    auto *lead = new QLabel(tr("Plenmark takes you from the customer's data to a finished report on what a "
                               "variable-speed drive saves."),
                            card);
    lead->setWordWrap(true);

    struct TStep {
        QString Title;
        QString Description;
    };
    const TStep steps[5] = {
        {tr("Customer Information  "), tr("The project name and the customer you prepare the report for.")},
        {tr("Utility Information"), tr("Energy rates, demand charges and utility incentives.")},
        {tr("Define System  "),
         tr("The motor, its operating hours and duty cycle, the flow control and the drive.")},
        {tr("Estimated Energy Savings"), tr("Energy, cost and CO2 saved, and the payback of the drive.")},
        {tr("Plenmark Report"), tr("Preview, print, export or e-mail the report for your customer.")},
    };
    auto *stepGrid = new QGridLayout;
    stepGrid->setHorizontalSpacing(12);
    stepGrid->setVerticalSpacing(2);
    // Column 1 (titles and descriptions) takes all spare width, so the number column stays as
    // narrow as its text.
    stepGrid->setColumnStretch(1, 1);
    QLabel *titles[5];
    for (int i = 0; i < 5; ++i) {
        auto *number = new QLabel(QStringLiteral("%1.").arg(i + 1), card);
        number->setObjectName(QStringLiteral("lblStepNumber%1").arg(i + 1));
        number->setFont(Scaled(number->font(), NumberScale, true));
        // Only WindowText is changed, on a copy of the label's palette, which turns the number
        // green.
        QPalette green = number->palette();
        green.setColor(QPalette::WindowText, QColor(ShellColour::Green));
        number->setPalette(green);
        number->setAlignment(Qt::AlignRight | Qt::AlignTop);
        titles[i] = new QLabel(steps[i].Title, card);
        titles[i]->setObjectName(QStringLiteral("Step%1Label").arg(i + 1));
        // Scale 1.0 keeps the size and only makes the title bold.
        titles[i]->setFont(Scaled(titles[i]->font(), 1.0, true));
        auto *description = new QLabel(steps[i].Description, card);
        description->setObjectName(QStringLiteral("lblStepDescription%1").arg(i + 1));
        // Kept in step order so resizeEvent can show or hide every description together.
        m_descriptions.push_back(description);
        description->setWordWrap(true);
        // The placeholder-text role draws descriptions in the muted colour of the current palette.
        description->setForegroundRole(QPalette::PlaceholderText);
        // Rows of three: title, description, and the room before the next step.
        const int row = 3 * i;
        // The number spans the title row and the description row. For example, step 2 (i = 1) uses
        // rows 3 and 4 and has its spacer in row 5.
        stepGrid->addWidget(number, row, 0, 2, 1);
        stepGrid->addWidget(titles[i], row, 1);
        stepGrid->addWidget(description, row + 1, 1);
        // The last step (i = 4, rows 12 and 13) gets no spacer, so no gap is left above the
        // separator line.
        if (i < 4)
            stepGrid->addItem(new QSpacerItem(0, StepGap, QSizePolicy::Minimum, QSizePolicy::Fixed), row + 2,
                              1);
    }
    // Kept for SetStepTitles; the other titles never change after construction.
    m_step1Title = titles[0];
    m_step3Title = titles[2];

    auto *line = new QFrame(card);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    m_showIntroduction = new QCheckBox(tr("Show introduction screen"), card);
    m_showIntroduction->setObjectName(QStringLiteral("IntroScreen"));
    // Checked at first; the window's setting is applied later through SetShowIntroductionScreen.
    m_showIntroduction->setChecked(true);
    connect(m_showIntroduction, &QCheckBox::toggled, this,
            &TIntroductionScreen::showIntroductionScreenToggled);
    auto *help = new QPushButton(tr("&Help"), card);
    help->setObjectName(QStringLiteral("BitBtn4"));
    auto *mainMenu = new QPushButton(tr("&Main Menu"), card);
    mainMenu->setObjectName(QStringLiteral("BitBtn23"));
    m_start = new QPushButton(tr("&Start Project"), card);
    m_start->setObjectName(QStringLiteral("BitBtn22"));
    // This is a widget and not a dialog, so the default flag only draws the button as default;
    // keyPressEvent handles the Enter key itself.
    m_start->setDefault(true);
    for (QPushButton *button : {help, mainMenu, m_start})
        button->setAutoDefault(true);
    connect(help, &QPushButton::clicked, this, &TIntroductionScreen::helpRequested);
    connect(mainMenu, &QPushButton::clicked, this, &TIntroductionScreen::mainMenuRequested);
    connect(m_start, &QPushButton::clicked, this, &TIntroductionScreen::startProjectRequested);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(m_showIntroduction);
    buttons->addStretch();
    buttons->addWidget(help);
    buttons->addWidget(mainMenu);
    buttons->addWidget(m_start);

    auto *content = new QVBoxLayout(card);
    // The bottom margin is 16 because the button row already gives the card some space at the
    // bottom.
    content->setContentsMargins(CardMargin, CardMargin, CardMargin, CardMargin - 8);
    content->setSpacing(12);
    content->addWidget(heading);
    content->addWidget(lead);
    content->addSpacing(4);
    content->addLayout(stepGrid);
    content->addSpacing(4);
    content->addWidget(line);
    content->addLayout(buttons);

    // Centred, a little above the middle; on a small screen (200 % scaling) the card scrolls
    // instead of making the window larger than the screen.
    auto *area = new QWidget;
    area->setObjectName(QStringLiteral("pnlIntroArea"));
    auto *row = new QHBoxLayout;
    row->addStretch();
    // The card has stretch 1 between two stretches; its 640 maximum width limits it, and the side
    // stretches share whatever width remains, which centres it.
    row->addWidget(card, 1);
    row->addStretch();
    auto *centred = new QVBoxLayout(area);
    centred->setContentsMargins(ScreenMargin, ScreenMargin, ScreenMargin, ScreenMargin);
    centred->addStretch();
    centred->addLayout(row);
    // With stretch 2 below and 1 above, the free height is split 1:2, so the card sits a third of
    // the way down.
    centred->addStretch(2);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // A resizable scroll widget fills the viewport, so the stretches centre the card; when the
    // viewport is smaller than the content, the card scrolls.
    scroll->setWidgetResizable(true);
    scroll->setWidget(area);
    auto *screen = new QVBoxLayout(this);
    screen->setContentsMargins(0, 0, 0, 0);
    screen->addWidget(scroll);
}

void TIntroductionScreen::SetStepTitles(const QString &step1Title, const QString &step3Title)
{
    m_step1Title->setText(step1Title);
    m_step3Title->setText(step3Title);
}

void TIntroductionScreen::SetShowIntroductionScreen(bool show)
{
    // The blocker suppresses the toggled signal only until the end of this scope.
    const QSignalBlocker quiet(m_showIntroduction);
    m_showIntroduction->setChecked(show);
}

bool TIntroductionScreen::ShowIntroductionScreen() const
{
    return m_showIntroduction->isChecked();
}

void TIntroductionScreen::keyPressEvent(QKeyEvent *event)
{
    // Enter anywhere on the screen starts the project, as the default button of a dialog would.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        // animateClick shows the button pressed and then emits clicked, which is forwarded as
        // startProjectRequested.
        m_start->animateClick();
        return;
    }
    // Other keys, and Enter with a modifier, go on to the base class.
    QWidget::keyPressEvent(event);
}

void TIntroductionScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // On a low screen (200 % scaling) the step descriptions give way, so that the steps and the
    // buttons stay in view together.
    if (!m_descriptions.front()->isHidden()) m_fullCardHeight = m_card->sizeHint().height();
    const bool room = height() >= m_fullCardHeight + 2 * ScreenMargin;
    for (QLabel *description : m_descriptions)
        description->setVisible(room);
}

void TIntroductionScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each time the screen is shown, focus goes back to "&Start Project".
    m_start->setFocus();
}
