// "Import Systems…" of the project overview: a motor list (CSV) chosen, every row shown with the
// system it becomes or the reason it is refused, and "&Import" adding the good rows to the project
// through the document in one change. Until then nothing changes; Cancel changes nothing.
//
// Object names: ImportFile, ImportBrowse, ImportTemplate, ImportSummary, ImportRows, ImportButton,
// ImportCancel, ImportHelp.
#pragma once

#include "MotorList.h"

#include <QDialog>

#include <functional>

class Inv_Array;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TProjectDocument;

class TImportSystemsDialog : public QDialog
{
    Q_OBJECT

  public:
    TImportSystemsDialog(TProjectDocument &document, Inv_Array &catalog, QWidget *parent = nullptr);

    // Reads the list and shows its rows; "&Import" is enabled when at least one row is good.
    void LoadFile(const QString &fileName);
    const TMotorList &List() const { return m_list; }
    // What "&Browse…" asks for a file (a file dialog; tests give their own).
    void SetFileChooser(std::function<QString(const QString &start)> choose) { m_choose = std::move(choose); }
    // The number of the first system added by "&Import", 0 before.
    int FirstAdded() const { return m_firstAdded; }

  signals:
    void helpRequested();     // "&Help"
    void templateRequested(); // "Open &Template": the template beside the program

  private:
    void browse();
    void importRows();
    void showList();

    TProjectDocument &m_document;
    Inv_Array &m_catalog;
    TMotorList m_list;
    std::function<QString(const QString &)> m_choose;
    int m_firstAdded = 0;

    QLineEdit *m_file = nullptr;
    QLabel *m_summary = nullptr;
    QTableWidget *m_rows = nullptr;
    QPushButton *m_import = nullptr;
};
