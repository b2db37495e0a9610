// The main window's two printouts: both are drawn into a recorded job while
// the main window's own registration-file handle is open, then shown in the
// preview until the user closes it.
#include "shell/TfrmPrincipal.h"

#include "data/ArquivoIni.h"
#include "data/Erros.h"
#include "form/TfrmCadastro.h"
#include "print/Ficha.h"
#include "print/TrabalhoImpressao.h"
#include "print/TfrmPreview.h"
#include "app/Ambiente.h"
#include "shell/JanelasAtuais.h"
#include "shell/TfrmRespInfor.h"

#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <memory>

namespace {

// Draws the job with the main window's handle open; the handle is released
// on every path, also when a count in the file does not convert.
void montarComIni(TfrmPrincipal &principal, const std::function<void(const ArquivoIni &)> &montar)
{
    principal.AbrirIni();
    struct Fechar {
        TfrmPrincipal &p;
        ~Fechar() { p.FecharIni(); }
    } fechar{principal};
    const ArquivoIni *ini = principal.ini();
    if (!ini)
        throw ErroPrograma(QStringLiteral("Arquivo de cadastro não aberto"));
    montar(*ini);
}

// "Ficha de Cadastro 48392017000168.pdf": what the printout is and the
// registration's number without its punctuation.
QString nomePdf(const QString &inicio, const ArquivoIni &ini)
{
    QString numero;
    for (const QChar c : ini.lerTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("Codigo")))
        if (c.isLetterOrNumber())
            numero += c;
    return inicio + (numero.isEmpty() ? QString() : QLatin1Char(' ') + numero) + QStringLiteral(".pdf");
}

void mostrarPreview(TfrmPrincipal &principal, const TrabalhoImpressao &job, const QString &arquivoPdf)
{
    QPointer<TfrmPreview> preview = new TfrmPreview(&job, &principal);
    preview->definirNomePdf(arquivoPdf);
    preview->setWindowModality(Qt::ApplicationModal);
    // exec() runs a local event loop: the program keeps reacting while the
    // printout waits for the preview to close.
    preview->exec();
    delete preview.data();
}

void fecharRespInfor()
{
    if (frmRespInfor && frmRespInfor->isVisible())
        frmRespInfor->close();
}

}

void TfrmPrincipal::ImprimirFicha()
{
    auto job = std::make_unique<TrabalhoImpressao>();

    DadosFicha dados;
    if (frmCadastro)
        dados = frmCadastro->dadosFicha();
    dados.categoria = categoria;
    if (frmRespInfor) {
        const auto texto = [](const QLineEdit *e) { return e ? e->text() : QString(); };
        dados.respNome = texto(frmRespInfor->editNome);
        dados.respLocalData = texto(frmRespInfor->editLocalData);
        dados.respCargo = texto(frmRespInfor->editCargo);
    }

    QString pdf;
    montarComIni(*this, [&](const ArquivoIni &ini) {
        montarFicha(*job, dados, ini, Ambiente::arquivoReferencia(QStringLiteral("Atividade.txt")));
        pdf = nomePdf(QStringLiteral("Ficha de Cadastro"), ini);
    });

    mostrarPreview(*this, *job, pdf);
    job.reset();
    fecharRespInfor();
}

void TfrmPrincipal::ImprimirRelacaoDocumentos()
{
    auto job = std::make_unique<TrabalhoImpressao>();
    QString pdf;
    montarComIni(*this, [&](const ArquivoIni &ini) {
        montarRelacaoDocumentos(*job, ini);
        pdf = nomePdf(QStringLiteral("Documentos Exigidos"), ini);
    });
    mostrarPreview(*this, *job, pdf);
    job.reset();
    fecharRespInfor();
}
