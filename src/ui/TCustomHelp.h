// Opens topics of the program's help book. Setting the help file takes only the file's name, in
// the program folder with the book's extension; a name whose book does not exist changes nothing.
// Without a book every topic request does nothing and answers 0.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class THelpSystem;

class TCustomHelp : public QObject
{
    Q_OBJECT

  public:
    // `programFolder`: where the help book lies; empty means the folder of the program.
    explicit TCustomHelp(QObject *owner = nullptr, const QString &programFolder = QString());
    ~TCustomHelp() override;

    QString ChmFile() const;
    void SetChmFile(const QString &name);
    // Shows the topic's page: the viewer's answer (1 when shown), 0 without a book or page.
    int HelpTopic(const QString &ATopic);
    THelpSystem *HelpSystem() const { return m_hhsHelp.get(); }

  private:
    QString m_programFolder;
    std::unique_ptr<THelpSystem> m_hhsHelp;
};
