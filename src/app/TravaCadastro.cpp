#include "app/TravaCadastro.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QSet>
#include <QSysInfo>

namespace {
// Lock files this process holds: a second reservation of the same file in
// the same process is refused, never taken as left behind.
QSet<QString> &travasDesteProcesso()
{
    static QSet<QString> travas;
    return travas;
}
}

TravaCadastro::TravaCadastro(const QString &arquivoCadastro)
    : m_trava(std::make_unique<QLockFile>(caminhoDaTrava(arquivoCadastro)))
{
    // Held for the whole session: the lock must never turn stale by age
    // while its copy still runs, only when that copy is gone.
    m_trava->setStaleLockTime(0);
    const QString caminho = caminhoDaTrava(arquivoCadastro);
    if (m_trava->tryLock(0)) {
        travasDesteProcesso().insert(caminho);
        return;
    }
    // A lock naming this very process on this machine was left by an
    // earlier copy whose process id the system handed to us: Wine gives a
    // new process the id of one just ended, and Windows reuses ids too. The
    // toolkit sees "tabrel" running under that id and would keep the user
    // out for good. Host names know no case (the toolkit writes Windows'
    // upper-case one and reads back the lower-case one).
    qint64 pid = 0;
    QString maquina, programa;
    if (m_trava->error() == QLockFile::LockFailedError && m_trava->getLockInfo(&pid, &maquina, &programa)
        && pid == QCoreApplication::applicationPid()
        && maquina.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0
        && !travasDesteProcesso().contains(caminho) && m_trava->removeStaleLockFile() && m_trava->tryLock(0)) {
        travasDesteProcesso().insert(caminho);
        return;
    }
    m_ocupada = m_trava->error() == QLockFile::LockFailedError;
}

TravaCadastro::~TravaCadastro()
{
    if (m_trava->isLocked())
        travasDesteProcesso().remove(m_trava->fileName());
}

bool TravaCadastro::obtida() const { return m_trava->isLocked(); }

QString TravaCadastro::caminhoDaTrava(const QString &arquivoCadastro)
{
    return arquivoCadastro + QStringLiteral(".lock");
}
