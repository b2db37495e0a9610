#include "app/TravaCadastro.h"

#include <QLockFile>

TravaCadastro::TravaCadastro(const QString &arquivoCadastro)
    : m_trava(std::make_unique<QLockFile>(caminhoDaTrava(arquivoCadastro)))
{
    // Held for the whole session: the lock must never turn stale by age
    // while its copy still runs, only when that copy is gone.
    m_trava->setStaleLockTime(0);
    if (!m_trava->tryLock(0))
        m_ocupada = m_trava->error() == QLockFile::LockFailedError;
}

TravaCadastro::~TravaCadastro() = default;

bool TravaCadastro::obtida() const { return m_trava->isLocked(); }

QString TravaCadastro::caminhoDaTrava(const QString &arquivoCadastro)
{
    return arquivoCadastro + QStringLiteral(".lock");
}
