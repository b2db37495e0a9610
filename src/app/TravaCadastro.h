#pragma once
// One running copy per registration file. Two copies on one file would each
// rewrite every key from their own screen and silently undo each other's
// edits, so the first copy holds a lock file beside the registration for as
// long as it runs. A lock left behind by a copy that crashed is recovered
// at once (the process that wrote it no longer runs).
#include <QString>
#include <memory>

class QLockFile;

class TravaCadastro {
public:
    explicit TravaCadastro(const QString &arquivoCadastro);
    ~TravaCadastro();
    TravaCadastro(const TravaCadastro &) = delete;
    TravaCadastro &operator=(const TravaCadastro &) = delete;

    // True when another running copy holds the registration. A folder where
    // no lock can be created (read-only) does not stop the program: there is
    // nothing to protect there that a write would not refuse anyway.
    bool ocupadaPorOutro() const { return m_ocupada; }
    bool obtida() const;

    static QString caminhoDaTrava(const QString &arquivoCadastro);

private:
    std::unique_ptr<QLockFile> m_trava;
    bool m_ocupada = false;
};
