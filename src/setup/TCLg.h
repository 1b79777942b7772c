// The company logo dialog: previews the logo file in force, lets the user pick another picture and
// tells whether a valid picture was accepted. A file counts as a picture when it reads as one,
// whatever its name ends in.
//
// Object names: CLg (the dialog), LG1 (preview), lblLogoNote, SpeedButton3 "&Select File",
// SpeedButton1 "&OK", SpeedButton2 "&Cancel".
#pragma once

#include <QDialog>
#include <QImage>

#include <functional>

class QLabel;
class QPushButton;
class TProjectState;

class TCLg : public QDialog
{
    Q_OBJECT

  public:
    explicit TCLg(TProjectState &state, QWidget *parent = nullptr);

    // The picture dialog PD: (title, start folder or file, filter) → the file chosen, empty on
    // Cancel. Tests put their own in place of the desktop's.
    using TPictureDialog = std::function<QString(const QString &, const QString &, const QString &)>;
    void SetPictureDialog(TPictureDialog dialog) { m_pictureDialog = std::move(dialog); }
    // The filter of PD in the form of the file dialog.
    static QString PictureFilter();

    bool Logo_Loaded = false;
    bool Logo_Accepted = false;

    void FormShow();
    void SelectFileClick();
    void OkClick();
    void CancelClick();
    QLabel *Preview() const { return LG1; }

    // Escape and the window's close button cancel too.
    void reject() override;

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    // Loads the logo file into the preview: true and 100 pixels high, or the warning.
    bool loadPreview();
    void clearPreview();

    TProjectState &m_state;
    QString m_shownFileName;
    QImage m_picture;
    QLabel *LG1;
    TPictureDialog m_pictureDialog;
};
