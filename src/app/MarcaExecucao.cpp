#include "app/MarcaExecucao.h"

#include <QtGlobal>
#ifdef Q_OS_WIN
#include <windows.h>

namespace {
// The names the installer looks for (resources/windows/instalador.nsi),
// "Global\" first: a copy started by another user (fast user switching)
// blocks an update as well.
const wchar_t *const nomeGlobal = L"Global\\br.com.tabrel.Tabrel.Executando";
const wchar_t *const nomeLocal = L"Local\\br.com.tabrel.Tabrel.Executando";
}
#endif

MarcaExecucao::MarcaExecucao()
{
#ifdef Q_OS_WIN
    // Several copies may hold it at once (each its own handle); only its
    // existence matters. Where the global namespace is closed to the user
    // (some terminal-server policies) the session's own one still serves the
    // installer started from the same session.
    m_mutex = CreateMutexW(nullptr, FALSE, nomeGlobal);
    if (!m_mutex)
        m_mutex = CreateMutexW(nullptr, FALSE, nomeLocal);
#else
    // Nothing to do elsewhere: the Debian package manager replaces files
    // under a running program safely (the old inode stays open) and no
    // installer of ours asks.
#endif
}

MarcaExecucao::~MarcaExecucao()
{
#ifdef Q_OS_WIN
    if (m_mutex)
        CloseHandle(m_mutex);
#endif
}
