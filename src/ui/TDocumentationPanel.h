// The documentation panel: the four drive-series flyers, each a picture to click with its caption
// and "Click document to view", and "Close". It lies over the window's pages while shown.
//
// Object names: pnlDocumentation; pictures Image1A (RQ400), Image3A (RQ600), Image4A (RQ800),
// Image16 (RQ200); btnCloseInfoPanel.
#pragma once

#include <QFrame>
#include <QString>

#include <vector>

class QToolButton;

struct TFlyerDocument {
    const char *PictureName;
    const char *Caption;
    const char *FileName;
};

// The flyers in the panel's order.
const std::vector<TFlyerDocument> &FlyerDocuments();

class TDocumentationPanel : public QFrame
{
    Q_OBJECT

  public:
    // Covers `parent` while shown and follows its size.
    explicit TDocumentationPanel(QWidget *parent);
    QToolButton *Picture(const QString &objectName) const;

  signals:
    void documentRequested(const QString &fileName);
    void closeRequested();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
