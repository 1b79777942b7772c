// The question before the drive information is printed: abort, set the printer up, or print.
#pragma once

#include <QDialog>

#include <functional>

class QPrinter;

class TPrinterBox : public QDialog
{
    Q_OBJECT

  public:
    // The answer of the last showing.
    enum : qint32 { Abort = -1, NoDecision = 0, Print = 1 };

    explicit TPrinterBox(QWidget *parent = nullptr);

    qint32 PrinterBox_Result() const { return m_result; }
    // The printer "&Setup" sets up; without one the button does nothing.
    void SetPrinter(QPrinter *printer) { m_printer = printer; }
    // Replaces the printer choice (tests must not open a real one).
    void SetSetupStep(std::function<void(QPrinter *, QWidget *)> step) { m_setupStep = std::move(step); }

    void BitBtn1Click(); // "&Print"
    void BitBtn2Click(); // "&Setup"
    void BitBtn3Click(); // "&Abort"

  protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    qint32 m_result = NoDecision;
    QPrinter *m_printer = nullptr;
    std::function<void(QPrinter *, QWidget *)> m_setupStep;
};
