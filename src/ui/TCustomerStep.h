// Step 1: the project name and the customer's contact data (ProjectName, ContactFor, TitleFor,
// CompanyFor, AddressFor, CityFor, StateFor, ZipFor, CountryFor, AreaCodeFor, TelFor, FaxFor,
// EmailFor), with their limits, key filters and the address layout of feature 38.
#pragma once

#include "ProjectState.h"
#include "TProjectWindowFields.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;

class TCustomerStep : public QWidget
{
    Q_OBJECT

  public:
    explicit TCustomerStep(QWidget *parent = nullptr);

    void SetTitle(const QString &title); // lblStp1_Titl
    QLineEdit *ProjectNameEdit() const;
    QString ProjectNameText() const;
    QString CustomerFieldText(TCustomerField field) const;
    // Fills the fields from a project record without announcing a user edit.
    void LoadCustomerFields(const CustomerInfo_Rec &info);
    // Empties every field (a new project), without announcing a user edit.
    void ClearFields();

  signals:
    void projectNameEdited(); // ProjectNameChange
    void projectNameExited(); // ProjectNameExit
    void customerEdited();    // any other field's change by the user
    // "Clear" (ClearInfo) emptied every field, the project name included.
    void fieldsCleared();
    // "Edit contact information" (BitBtn10): the setup dialog's report layout page.
    void editContactInformationRequested();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    QWidget *buildCustomerPanel();
    QWidget *buildExplanationPanel();
    // Feature 38 off: the zip field holds the whole city line.
    void applyAddressLayout();
    QLineEdit *addField(TCustomerField field, const QString &objectName, int maxLength, int widthChars,
                        QWidget *parent);

    QLabel *m_title = nullptr;
    QLineEdit *m_projectName = nullptr;
    // The city line's caption, the comma after the city and the zip's caption.
    QLabel *m_cityCaption = nullptr;
    QLabel *m_citySeparator = nullptr;
    QLabel *m_zipCaption = nullptr;
    std::array<QLineEdit *, CustomerFieldCount> m_fields{};
};
