#pragma once
// Helpers shared by the harness files.
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace Harness {

// Work folder of the harnesses; on a memory file system when there is one,
// since every write is synced to disk.
inline QString pastaTrabalho()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/tabrel-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/tabrel-fuzz-XXXXXX"));
    return dir.path();
}

// A text as it goes into a failure message: printable whatever it holds.
inline QString descrever(const QString &s) { return QString::fromLatin1(s.toUtf8().toPercentEncoding(" ")); }
inline QString descrever(const QStringList &l) { return descrever(l.join(QStringLiteral(" | "))); }

}
