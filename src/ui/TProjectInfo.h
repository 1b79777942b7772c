// "Project Information": the active project's identification and its energy, CO2 and payback
// totals, as the result fields show them. It is filled anew every time it is shown and can print
// an image of itself.
#pragma once

#include "TProjectInformationTexts.h"

#include <QDialog>

#include <functional>
#include <map>
#include <vector>

class QLabel;
class QPrinter;
class QPushButton;

class TProjectInfo : public QDialog
{
    Q_OBJECT

  public:
    explicit TProjectInfo(QWidget *parent = nullptr);
    ~TProjectInfo() override;

    // Fills every value label; the window shows it then.
    void FormShow(const TProjectInformationTexts &texts);
    // The text a value label shows now, by its object name.
    QString LabelText(const QString &name) const;

    void PrintProjClick();   // "&Print"
    void HelpButtonClick();  // "&Help"
    void CloseButtonClick(); // "&Close"

    // Replaces the print dialog (tests): answers whether to print on the printer it was given.
    void SetPrinterChooser(std::function<bool(QPrinter &, QWidget *)> chooser)
    {
        m_choosePrinter = std::move(chooser);
    }
    // Opens the help topic; without one "&Help" stays disabled.
    void SetHelpStep(std::function<void(const QString &topic)> step);
    // The window's picture as it prints.
    QImage WindowImage();

  private:
    QLabel *value(const QString &name, const QColor &colour, Qt::Alignment alignment = Qt::AlignLeft);

    QPushButton *m_helpButton = nullptr;
    // The value labels by object name, and the minus signs of the subtraction.
    std::map<QString, QLabel *> m_values;
    std::vector<QLabel *> m_minusSigns;
    std::function<bool(QPrinter &, QWidget *)> m_choosePrinter;
    std::function<void(const QString &)> m_helpStep;
};
