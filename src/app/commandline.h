#pragma once

#include <QString>
#include <QStringList>

namespace zelvo {

// Where the event folder is: --folder DIR, else the executable's folder.
QString eventFolderFromArguments(const QStringList &arguments, const QString &executableFolder);

} // namespace zelvo
