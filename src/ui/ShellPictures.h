// Our pictures, compiled into the ui library (resources/pictures, prefix /pictures). Asking for one
// through here also makes sure the resource is linked in and registered: a resource of a static
// library is dropped by the linker unless something refers to it.
#pragma once

#include <QIcon>
#include <QString>

// ":/pictures/" + name + ".svg", e.g. "splash" or "icons/new-project".
QString PicturePath(const QString &name);
QIcon PictureIcon(const QString &name);
