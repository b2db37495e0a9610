#pragma once
// Shared helpers of the tests: a temporary program folder, and answering
// modal dialogs from the test while the code under test waits in exec().
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class QComboBox;
class QWidget;

// A temporary program folder; Ambiente points at it for its lifetime
// (registration file, Dados/, Ajuda/, the copy destination in a
// sub-folder "destino", no start-up wait), and the per-user folder at a
// second temporary folder. Where the registration lives is decided at
// once, as start-up does: the program folder, which is writable.
class PastaTeste {
public:
    explicit PastaTeste(bool copiarDados = true);
    ~PastaTeste();
    QString caminho() const;
    QString pastaUsuario() const;
    QString arquivoIni() const;
    QString destino() const;
    QByteArray bytesIni() const;           // empty when the file is missing
    bool iniExiste() const;
    void escreverIni(const QByteArray &bytes) const;
    // Writes a Windows-1252 file from lines joined with CR LF (final CR LF included).
    void escreverIniLinhas(const QStringList &linhas) const;
private:
    QTemporaryDir m_dir;
    QTemporaryDir m_usuario;
};

// Makes a folder refuse new files while it lives: its permission bits for
// a user other than root, a read-only bind mount for root (who ignores the
// bits), on Windows an access rule. ativa() is false where none holds.
class PastaSomenteLeitura {
public:
    explicit PastaSomenteLeitura(const QString &pasta);
    ~PastaSomenteLeitura();
    bool ativa() const { return m_permissoes || m_montada; }
    void liberar();
    // Whether a new file can be created in the folder right now.
    static bool aceitaArquivo(const QString &pasta);
private:
    QString m_pasta;
    bool m_permissoes = false;
    bool m_montada = false;
};

// Whether this Windows program runs under Wine, which enforces neither a
// folder's access list nor a file's read-only attribute on a rename.
bool sobWine();

// A natural person's registration file with nothing pending (one activity,
// all six documents, the one date given).
extern const QStringList cadastroPessoaCompleto;

// The worked example of the exchange format: a company's complete
// registration as the road through the windows leaves it, section by
// section in file order; and the same registration as a natural person.
QStringList exemploEmpresa(const QString &email = QStringLiteral("contato@exemplo.com.br"));
QStringList exemploPessoa(const QString &email = QStringLiteral("contato@exemplo.com.br"));
// The example's municipality, 123456 of MG, is not a real one: this writes
// the MG.txt of the test folder holding it (and one before it).
void municipioDoExemplo();

// Runs what the windows queued after a focus change or a click.
void assentar();
// Types each character as its own key event with the character as text
// (accented letters included), to alvo or, when null, to whatever has the
// focus at each key.
void digitar(const QString &texto, QWidget *alvo = nullptr);
// The user picks the first entry starting with inicio using an arrow key
// from its neighbour: a user selection (activated), unlike setCurrentIndex.
void escolher(QComboBox *combo, const QString &inicio);

// Windows-1252 bytes of a list of lines joined and ended by CR LF.
QByteArray linhasCp1252(const QStringList &linhas);
// Lines of a Windows-1252 CR LF file, for readable comparisons.
QStringList linhasDeBytes(const QByteArray &bytes);
// The same lines as an editor saving UTF-8 writes them: byte-order mark,
// UTF-8, CR LF.
QByteArray linhasUtf8ComMarca(const QStringList &linhas);

// The committed fuzz corpus replayed through the checks the fuzz targets
// run (fuzz/HarnessTabrel.h). In a test's _data function,
// linhasCorpusFuzz adds a row "target/file" for every file of each target's
// corpus folder, and fails for a target without one; in the test itself,
// reproduzirCorpusFuzz runs the row's file through its target's checks.
using AlvoFuzz = QString (*)(const uint8_t *, size_t);
using AlvosFuzz = QList<std::pair<const char *, AlvoFuzz>>;
void linhasCorpusFuzz(const AlvosFuzz &alvos);
void reproduzirCorpusFuzz(const AlvosFuzz &alvos);

// Bounds a test that could hang or eat memory if the code under test went
// wrong (a pipe opened and waited on, /dev/zero read to its end): the
// process is ended after the given seconds, and (on Linux, unless built
// with AddressSanitizer) its address space may grow by at most 1 GB while
// the guard lives.
class Vigia {
public:
    explicit Vigia(unsigned segundos);
    ~Vigia();
    Vigia(const Vigia &) = delete;
    Vigia &operator=(const Vigia &) = delete;
private:
    bool m_limitou = false;
    unsigned long long m_limiteAntes[2] = {};
    struct Relogio; // Windows: the watchdog thread
    std::unique_ptr<Relogio> m_relogio;
};

// Queue of answers to modal dialogs. Each step waits until a modal widget
// for which the predicate holds is active, then runs the action once. Steps
// are taken in order; chained dialogs work.
namespace Modal {
using Predicado = std::function<bool(QWidget *)>;
using Acao = std::function<void(QWidget *)>;
void quando(Predicado p, Acao a);
// The next modal message dialog (TfrmMensagem): records title and text,
// presses Ok (1) or Cancelar (2).
void responderMensagem(int resposta, QString *titulo = nullptr, QString *texto = nullptr);
// Any modal widget whose class name is nomeClasse.
void quandoClasse(const char *nomeClasse, Acao a);
// True when every queued step has run.
bool concluido();
// Number of steps not yet run; discards them.
int descartar();
}

// Messages shown since the last call (title, text), when the test did not
// queue answers for them: collected by a default responder that presses Ok.
// Enabled by Modal::coletarMensagens().
namespace Modal {
void coletarMensagens(bool ligado = true);
QStringList mensagensVistas(); // "titulo|texto"; clears the list
}
