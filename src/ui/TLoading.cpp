#include "TLoading.h"

#include <QFileInfo>

QString JoinCommandLine(const QStringList &parameters)
{
    return parameters.join(QLatin1Char(' '));
}

TLoading::TLoading(const QStringList &parameters, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Loading"));
    m_commandLineFile = JoinCommandLine(parameters);
    m_openCommandLineFile = !m_commandLineFile.isEmpty() && QFileInfo::exists(m_commandLineFile);
}

void TLoading::mousePressEvent(QMouseEvent *)
{
    hide();
}
