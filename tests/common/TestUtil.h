#pragma once
// Shared helpers of the tests: a temporary program folder, and answering
// modal dialogs from the test while the code under test waits in exec().
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

class QComboBox;
class QWidget;

// A temporary program folder; Ambiente points at it for its lifetime
// (registration file, Dados/, Ajuda/, the copy destination in a
// sub-folder "destino", no start-up wait).
class PastaTeste {
public:
    explicit PastaTeste(bool copiarDados = true);
    ~PastaTeste();
    QString caminho() const;
    QString arquivoIni() const;
    QString destino() const;
    QByteArray bytesIni() const;           // empty when the file is missing
    bool iniExiste() const;
    void escreverIni(const QByteArray &bytes) const;
    // Writes a Windows-1252 file from lines joined with CR LF (final CR LF included).
    void escreverIniLinhas(const QStringList &linhas) const;
private:
    QTemporaryDir m_dir;
};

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
