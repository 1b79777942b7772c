#include "ShellPictures.h"

#include <QtGlobal>

// Outside any namespace: the macro declares the resource's registration function where it stands.
static void RegisterPictures()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    Q_UNUSED(registered);
}

QString PicturePath(const QString &name)
{
    RegisterPictures();
    return QStringLiteral(":/pictures/%1.svg").arg(name);
}

QIcon PictureIcon(const QString &name)
{
    return QIcon(PicturePath(name));
}
