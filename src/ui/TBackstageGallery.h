// A backstage gallery: one of the recent-documents controller's lists as rows with picture, name,
// path and pin. A click on a row or Enter on the current row activates its path; Space or the pin
// button pins and unpins the current row through the controller, which leaves the row in place.
#pragma once

#include "TRecentDocumentsController.h"

#include <QListWidget>

class TBackstageGalleryRow;

class TBackstageGallery : public QListWidget
{
    Q_OBJECT

  public:
    explicit TBackstageGallery(const QString &objectName, QWidget *parent = nullptr);

    // Shows the controller's list of that kind (nothing while there is no controller).
    void Bind(TRecentDocumentsController *controller, TRecentListKind kind);
    // Shows the list again; call it whenever the controller's lists changed.
    void Refresh();
    // Hides the rows' pins (a list that is not kept between runs has nothing to pin).
    void SetPinsShown(bool shown);
    // A gallery of a few rows at most is made exactly as tall as they need.
    void SetHeightInRows(int rows);

    TBackstageGalleryRow *Row(int index) const;
    QString PathAt(int index) const;

  signals:
    void pathActivated(const QString &path);

  protected:
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void ActivateRow(int index);
    void SetPinned(int index, bool pinned);
    void ShowSelection();

    TRecentDocumentsController *m_controller = nullptr;
    TRecentListKind m_kind = TRecentListKind::Documents;
    bool m_pinsShown = true;
};
