// The "Report Layout" page of the program setup: the company address and the preparer printed on
// the reports, and the company logo's file.
#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class TMemoEdit;
class TSectionPanel;

class TSetupReportLayoutPage : public QWidget
{
    Q_OBJECT

  public:
    explicit TSetupReportLayoutPage(QWidget *parent = nullptr);

    static constexpr int MemoLength = 240;

    TMemoEdit *CompanyInfo() const { return m_companyInfo; }
    TMemoEdit *PreparedBy() const { return m_preparedBy; }
    TSectionPanel *LogoPanel() const { return m_logoPanel; }
    QLineEdit *LogoFileName() const { return m_logoFileName; }
    // Shows a logo file name in the field and in its hint.
    void ShowLogoFileName(const QString &fileName);
    QPushButton *ViewLogoButton() const { return m_viewLogo; }
    QPushButton *ClearLogoButton() const { return m_clearLogo; }

  private:
    TMemoEdit *m_companyInfo = nullptr;
    TMemoEdit *m_preparedBy = nullptr;
    TSectionPanel *m_logoPanel = nullptr;
    QLineEdit *m_logoFileName = nullptr;
    QPushButton *m_viewLogo = nullptr;
    QPushButton *m_clearLogo = nullptr;
};
