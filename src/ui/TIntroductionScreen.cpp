#include "TIntroductionScreen.h"

TIntroductionScreen::TIntroductionScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProjectPanel"));
}
void TIntroductionScreen::SetStepTitles(const QString &, const QString &) {}
void TIntroductionScreen::SetShowIntroductionScreen(bool) {}
bool TIntroductionScreen::ShowIntroductionScreen() const
{
    return true;
}
