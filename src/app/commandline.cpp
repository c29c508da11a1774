#include "app/commandline.h"

#include <QDir>

namespace zelvo {

QString eventFolderFromArguments(const QStringList &arguments, const QString &executableFolder)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == QStringLiteral("--folder") && i + 1 < arguments.size())
            return QDir(arguments.at(i + 1)).absolutePath();
        if (arg.startsWith(QStringLiteral("--folder=")))
            return QDir(arg.mid(9)).absolutePath();
    }
    return executableFolder;
}

} // namespace zelvo
