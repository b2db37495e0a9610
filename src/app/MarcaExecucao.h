#pragma once
// Tells the Windows installer and uninstaller that a copy of the program is
// running: a named mutex held for the life of the process. Replacing
// tabrel.exe or a library under a running copy fails halfway or leaves it
// with a mix of versions. Windows closes the handle when the process ends,
// even after a crash, so the mark never outlives the program.
class MarcaExecucao {
public:
    MarcaExecucao();
    ~MarcaExecucao();
    MarcaExecucao(const MarcaExecucao &) = delete;
    MarcaExecucao &operator=(const MarcaExecucao &) = delete;

private:
    void *m_mutex = nullptr;
};
