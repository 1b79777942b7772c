// The drive information window: the dimension drawing, catalogue number, ratings, dimensions,
// weight and notes of the drive the catalog lookup found, in the user's units. It prints an image
// of itself after the print question.
#pragma once

#include "TDriveInformationTexts.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QPushButton;
class QWidget;
class TPrinterBox;
class TProjectState;

class TDriveInformation : public QDialog
{
    Q_OBJECT

  public:
    explicit TDriveInformation(QWidget *parent = nullptr);
    ~TDriveInformation() override;

    // Takes the catalog's selected drive over; false when none is selected.
    bool BuildUnits(const Inv_Array &catalog, const TProjectState &state);
    bool IsInitialized() const { return m_texts.IsInitialized(); }
    QString BuildInformation() const { return m_texts.BuildInformation(); }
    QString BuildNotes() const { return m_texts.BuildNotes(); }
    // BuildUnits and the window filled for that drive, without showing it.
    bool LoadDrive(const Inv_Array &catalog, const TProjectState &state);
    // LoadDrive, then the window shown modally; false (and nothing shown) without a selected drive.
    bool ShowDriveInfo(const Inv_Array &catalog, const TProjectState &state);

    // Fills the rows and the drawing from the drive taken over.
    void FormShow();
    void PrintButtonClick();
    void CtrlOKClick();

    // Whether the drawing was loaded and is shown.
    bool DrawingShown() const;
    // The window as it is printed: without its two buttons.
    QImage WindowImage();

    TPrinterBox *PrinterBox() const { return m_printerBox; }
    // The printer the window prints on: the one "&Setup" of the print question chose (made when
    // first asked for).
    QPrinter &Printer();
    // Replaces the printout.
    using TPrintStep = std::function<void(const QImage &, QPrinter &, QWidget *)>;
    void SetPrintStep(TPrintStep step) { m_printStep = std::move(step); }

  private:
    QWidget *buildRow(const char *name, const QString &caption, QLabel *value);
    QWidget *buildDimensionRow(const char *name, const std::array<const char *, 4> &cells,
                               const std::array<const char *, 4> &values, int row);
    void showDrawing(const QString &path);
    void fillDimensionRow(QWidget *row, int index, const TDriveDimensionRow &cells);

    TDriveInformationTexts m_texts;
    QString m_programFolder;

    QLabel *m_drawing;
    QWidget *m_pnlText;
    QWidget *m_pnlIden;
    QWidget *m_pnlInfo;
    QWidget *m_pnlDim1;
    QWidget *m_pnlDim2;
    QWidget *m_pnlNote;
    QLabel *m_driveId;
    QLabel *m_ratingLabel;
    QLabel *m_noteValue;
    // The captions of the text rows (identification, information, notes), one column wide.
    QList<QLabel *> m_rowCaptions;
    std::array<std::array<QWidget *, 4>, 2> m_cells{};
    std::array<std::array<QLabel *, 4>, 2> m_cellCaptions{};
    std::array<std::array<QLabel *, 4>, 2> m_cellValues{};
    QWidget *m_pnlBtns;
    QPushButton *m_printButton;
    QPushButton *m_closeButton;

    TPrinterBox *m_printerBox;
    std::unique_ptr<QPrinter> m_printer;
    TPrintStep m_printStep;
};
