// What a user feels, through the real windows: leaving a field, one
// keystroke of the activity search, loading a state's municipalities,
// building the registration sheet, and start-up. Each ratio is taken
// against its floor measured in turns in the same run (medians of the
// pairs), so that a slow disk or a busy machine weighs on both alike.
#include "Medida.h"
#include "Resumo.h"

#include "data/ArquivoIni.h"
#include "form/TCurrencyEdit.h"
#include "form/TDateEdit.h"
#include "form/TMaskEdit.h"
#include "form/TfrmCadastro.h"
#include "lookup/TfrmLocalizar.h"
#include "print/Ficha.h"
#include "print/TrabalhoImpressao.h"
#include "app/Ambiente.h"
#include "shell/Inicio.h"
#include "shell/JanelasAtuais.h"
#include "shell/TfrmAjuda.h"
#include "shell/TfrmFiltraCadastro.h"
#include "shell/TfrmPrincipal.h"
#include "shell/TfrmRespInfor.h"
#include "shell/TSplash.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

#ifndef TABREL_SOURCE_DIR
#define TABREL_SOURCE_DIR "."
#endif

namespace {

using Medida::cronometrar;
using Medida::lerBytes;
using Medida::Par;

// Paired ratios by summary label.
std::map<std::string, double> g_razoes;

// Medida::emTurnos, its ratio kept under rotulo.
template<class Turno>
void emTurnos(benchmark::State &state, const char *rotulo, Turno turno)
{
    g_razoes[rotulo] = Medida::emTurnos(state, turno);
}

void assentar()
{
    for (int i = 0; i < 6; ++i)
        QCoreApplication::processEvents();
}

void copiarPasta(const QString &de, const QString &para)
{
    QDir().mkpath(para);
    QDirIterator it(de, QDir::Files | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString f = it.next();
        QFile::copy(f, QDir(para).filePath(QFileInfo(f).fileName()));
    }
}

// A temporary program folder holding the shipped reference files and help
// text; Ambiente points at it for its lifetime.
class PastaPrograma {
public:
    PastaPrograma()
    {
        copiarPasta(QStringLiteral(TABREL_SOURCE_DIR "/Dados"), m_dir.filePath(QStringLiteral("Dados")));
        copiarPasta(QStringLiteral(TABREL_SOURCE_DIR "/Ajuda"), m_dir.filePath(QStringLiteral("Ajuda")));
        QDir().mkpath(m_dir.filePath(QStringLiteral("destino")));
        Ambiente::definirPastaPrograma(m_dir.path());
        Ambiente::definirDestinoCopia(m_dir.filePath(QStringLiteral("destino/Vilgo.ini")));
        Ambiente::definirEsperaInicial(false);
    }
    ~PastaPrograma()
    {
        Ambiente::definirPastaPrograma(QString());
        Ambiente::definirDestinoCopia(QString());
    }
    QString arquivo(const QString &nome) const { return m_dir.filePath(nome); }

private:
    QTemporaryDir m_dir;
};

bool ativar(QWidget *janela)
{
    janela->activateWindow();
    QElapsedTimer t;
    t.start();
    while (QApplication::activeWindow() != janela && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return QApplication::activeWindow() == janela;
}

int indiceQueComeca(const QComboBox *c, const QString &inicio)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).startsWith(inicio))
            return i;
    return -1;
}

// The main window with the form of a new company's registration, opened as
// the type dialog's Ok opens it, filled with the worked example, the
// registration file holding the whole example.
class Formulario {
public:
    PastaPrograma pasta;
    QPointer<TfrmPrincipal> principal;
    TfrmCadastro *f = nullptr;
    bool pronto = false;

    Formulario()
    {
        principal = new TfrmPrincipal;
        principal->show();
        if (!ativar(principal))
            return;
        principal->novoCadastro = 1;
        auto *dlg = new TfrmFiltraCadastro(principal);
        frmFiltraCadastro = dlg;
        dlg->categoria = 1;
        dlg->tpCad = 2;
        dlg->editCodigo->setMaxLength(14);
        dlg->editCodigo->setText(QStringLiteral("48392017000168"));
        f = new TfrmCadastro(principal);
        frmCadastro = f;
        principal->mostrarCadastro(f);
        assentar();
        preencher();
        pronto = f->ini() != nullptr;
    }

    ~Formulario()
    {
        if (principal) {
            for (TfrmLocalizar *l : principal->findChildren<TfrmLocalizar *>())
                delete l;
            principal->fecharCadastro();
            delete principal.data();
        }
        if (frmFiltraCadastro)
            delete frmFiltraCadastro.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        assentar();
    }

    QString arquivoIni() const { return Ambiente::arquivoCadastro(); }

private:
    void preencher()
    {
        f->editRazaoSocial->setText(QStringLiteral("Construtora Exemplo Ltda"));
        f->editNomeFantasia->setText(QStringLiteral("Exemplo Obras"));
        f->editInscricaoMunicipal->setText(QStringLiteral("123456"));
        f->editInscricaoEstadual->setText(QStringLiteral("270123456"));
        f->editCapitalSocial->carregarTexto(QStringLiteral("150000"));
        f->dataIntegralizacao->setTexto(QStringLiteral("15/03/1999"));
        f->editResponsavelLegal->setText(QStringLiteral("João Exemplo"));
        f->editEndereco->setText(QStringLiteral("Rua das Acácias, 100"));
        f->editBairro->setText(QStringLiteral("Centro"));
        f->comboEstado->setCurrentIndex(indiceQueComeca(f->comboEstado, QStringLiteral("14 - MG")));
        f->CarregarMunicipios();
        f->comboMunicipio->addItem(QStringLiteral("123456 - Cidade Exemplo"));
        f->comboMunicipio->setCurrentIndex(f->comboMunicipio->count() - 1);
        f->mascaraCep->setTexto(QStringLiteral("30100-000"));
        f->editTelefoneDdd->setText(QStringLiteral("31"));
        f->editTelefoneNumero->setText(QStringLiteral("32221234"));
        f->editFaxDdd->setText(QStringLiteral("31"));
        f->editFaxNumero->setText(QStringLiteral("32221235"));
        f->editEmail->setText(QStringLiteral("contato@exemplo.com.br"));
        f->editEntidadeFiscalizadora->setText(QStringLiteral("Conselho Regional Exemplo"));
        f->editRegistroFiscalizadora->setText(QStringLiteral("12345"));
        if (TfrmRespInfor *r = frmRespInfor) {
            r->editNome->setText(QStringLiteral("João Exemplo"));
            r->editCargo->setText(QStringLiteral("Diretor"));
            r->editLocalData->setText(QStringLiteral("Cidade Exemplo, 10/05/2001"));
        }
        f->comboNaturezaJuridica->setCurrentIndex(indiceQueComeca(f->comboNaturezaJuridica, QStringLiteral("16")));
        f->comboNatJurChange();

        // The rest of the example, as the dialogs and grids would have
        // written it.
        ArquivoIni &ini = *f->ini();
        LoteIni lote(ini);
        const std::map<QString, QString> datas{{"09", "02/04/2001"}, {"10", "03/04/2001"}, {"22", "04/04/2001"},
                                               {"24", "05/04/2001"}, {"25", "06/04/2001"}};
        const int docs = ini.lerTexto(QStringLiteral("SISTEMA"), QStringLiteral("QtdeDocs")).toInt();
        for (int i = 0; i < docs; ++i) {
            const QString s = QStringLiteral("DOCS%1").arg(i);
            const auto d = datas.find(ini.lerTexto(s, QStringLiteral("CodDoc")));
            if (d != datas.end())
                ini.gravarTexto(s, QStringLiteral("DtEmissao"), d->second);
        }
        ini.gravarTexto(QStringLiteral("SISTEMA"), QStringLiteral("QtdeAtiv"), QStringLiteral("2"));
        ini.gravarTexto(QStringLiteral("ATIVIDADE0"), QStringLiteral("Codigo"), QStringLiteral("003"));
        ini.gravarTexto(QStringLiteral("ATIVIDADE1"), QStringLiteral("Codigo"), QStringLiteral("017"));
        ini.gravarTexto(QStringLiteral("SISTEMA"), QStringLiteral("QtdeEntClass"), QStringLiteral("3"));
        for (int i = 0; i < 3; ++i) {
            const QString s = QStringLiteral("ENTCLASSE%1").arg(i);
            ini.gravarTexto(s, QStringLiteral("NmClasse"), i == 0 ? QStringLiteral("Sindicato Exemplo") : QString());
            ini.gravarTexto(s, QStringLiteral("NumClasse"), i == 0 ? QStringLiteral("987") : QString());
        }
        const QString r1 = QStringLiteral("REPRE1");
        ini.gravarTexto(r1, QStringLiteral("Nm"), QStringLiteral("Ana Exemplo"));
        ini.gravarTexto(r1, QStringLiteral("Ender"), QStringLiteral("Rua das Acácias, 100"));
        ini.gravarTexto(r1, QStringLiteral("Tel"), QStringLiteral("(31) 3222-1234"));
        ini.gravarTexto(r1, QStringLiteral("Fax"), QString());
        ini.gravarTexto(r1, QStringLiteral("Email"), QString());
        lote.concluir();
        f->GravarCampos();
    }
};

// Leaving a field: the focus moves from the name to the trade name (and
// back, the next time), and the store it queues runs. The left field's
// last letter alternates, untimed, so every store really changes the file.
// The floor writes the bytes of that store once, atomically, to another
// file of the same folder.
void BM_SairCampo(benchmark::State &state)
{
    Formulario fx;
    if (!fx.pronto) {
        state.SkipWithError("form not opened");
        return;
    }
    TfrmCadastro *f = fx.f;
    const QString piso = fx.pasta.arquivo(QStringLiteral("Piso.ini"));
    f->editRazaoSocial->setFocus(Qt::TabFocusReason);
    assentar();
    int vez = 0;
    int perdidas = 0;
    emTurnos(state, "ratio field_leave_vs_floor", [&] {
        QLineEdit *deixado = (vez % 2 == 0) ? f->editRazaoSocial : f->editNomeFantasia;
        QLineEdit *proximo = (vez % 2 == 0) ? f->editNomeFantasia : f->editRazaoSocial;
        QString t = deixado->text();
        t.back() = (vez / 2) % 2 ? QLatin1Char('x') : QLatin1Char('a');
        deixado->setText(t);
        ++vez;
        const double medido = cronometrar([&] {
            proximo->setFocus(Qt::TabFocusReason);
            QCoreApplication::sendPostedEvents(f, QEvent::MetaCall);
        });
        // The repaint of the two fields, untimed.
        QCoreApplication::processEvents();
        const QByteArray bytes = lerBytes(fx.arquivoIni());
        if (!bytes.contains(t.toLatin1()))
            ++perdidas;
        const double chao = cronometrar([&] { ArquivoIni::gravarAtomico(piso, bytes); });
        return Par{medido, chao};
    });
    if (perdidas)
        state.SkipWithError("a focus move did not store the form");
}
BENCHMARK(BM_SairCampo)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(400);

// One keystroke in the search dialog: the text becomes "asfalto" and the
// search it starts runs over the shipped activity file and fills the
// result list. The line edit's own handling of the key (text layout, done
// by the toolkit for any line edit) is left out. The floor is one plain
// read of the activity file.
void BM_TeclaPesquisa(benchmark::State &state)
{
    Formulario fx;
    if (!fx.pronto) {
        state.SkipWithError("form not opened");
        return;
    }
    // As the activity dialog's search button opens it.
    fx.f->consulta.tipoConsulta = 1;
    auto *dlg = new TfrmLocalizar(fx.principal, &fx.f->consulta);
    dlg->show();
    assentar();
    // The registration file was last written well before anyone types in
    // this dialog: let its time settle, so reads trust it.
    QThread::msleep(150);
    const QString atividades = Ambiente::arquivoReferencia(QStringLiteral("Atividade.txt"));
    int erradas = 0;
    emTurnos(state, "ratio search_key_vs_read", [&] {
        {
            const QSignalBlocker b(dlg->editPesquisa);
            dlg->editPesquisa->setText(QStringLiteral("asfalt"));
        }
        dlg->Pesquisar();
        {
            const QSignalBlocker b(dlg->editPesquisa);
            dlg->editPesquisa->setText(QStringLiteral("asfalto"));
        }
        const double medido = cronometrar([&] { dlg->Pesquisar(); });
        if (dlg->listaResultado->count() == 0
            || dlg->listaResultado->count() != fx.f->consulta.linhasEncontradas.size())
            ++erradas;
        QByteArray lido;
        const double chao = cronometrar([&] { lido = lerBytes(atividades); });
        benchmark::DoNotOptimize(lido);
        return Par{medido, chao};
    });
    if (erradas)
        state.SkipWithError("the search did not deliver its lines to the list");
    delete dlg;
}
BENCHMARK(BM_TeclaPesquisa)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(2000);

// MG's municipalities into the form's list, against one plain read of MG.txt.
void BM_MunicipiosMG(benchmark::State &state)
{
    Formulario fx;
    if (!fx.pronto) {
        state.SkipWithError("form not opened");
        return;
    }
    TfrmCadastro *f = fx.f;
    f->comboEstado->setCurrentIndex(indiceQueComeca(f->comboEstado, QStringLiteral("14 - MG")));
    const QString mg = Ambiente::arquivoReferencia(QStringLiteral("MG.txt"));
    int errados = 0;
    emTurnos(state, "ratio municipios_mg_vs_read", [&] {
        const double medido = cronometrar([&] { f->CarregarMunicipios(); });
        if (f->comboMunicipio->count() != 853)
            ++errados;
        QByteArray lido;
        const double chao = cronometrar([&] { lido = lerBytes(mg); });
        benchmark::DoNotOptimize(lido);
        return Par{medido, chao};
    });
    if (errados)
        state.SkipWithError("MG did not give 853 municipalities");
}
BENCHMARK(BM_MunicipiosMG)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(400);

// The recorded pages of the worked example's sheet, from the filled form
// and the registration file, as the print command builds them.
void BM_MontarFicha(benchmark::State &state)
{
    Formulario fx;
    if (!fx.pronto) {
        state.SkipWithError("form not opened");
        return;
    }
    const DadosFicha dados = fx.f->dadosFicha();
    const ArquivoIni ini(fx.arquivoIni());
    const QString atividades = Ambiente::arquivoReferencia(QStringLiteral("Atividade.txt"));
    qsizetype paginas = 0;
    for (auto _ : state) {
        TrabalhoImpressao job;
        montarFicha(job, dados, ini, atividades);
        paginas = job.paginas().size();
    }
    if (paginas == 0)
        state.SkipWithError("the sheet has no page");
    state.counters["paginas"] = double(paginas);
}
BENCHMARK(BM_MontarFicha)->Unit(benchmark::kMillisecond)->Repetitions(3);

// Start-up as the program runs it once the application exists, the splash
// hold switched off: up to the main window maximised and exposed, then the
// windows torn down. Milliseconds, or -1 when the window never showed.
double partida()
{
    QElapsedTimer relogio;
    relogio.start();
    TfrmPrincipal *principal = iniciarJanelas();
    auto exposta = [principal] { return principal->windowHandle() && principal->windowHandle()->isExposed(); };
    while (!exposta() && relogio.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The first paint of the exposed window.
    QCoreApplication::processEvents();
    const double ms = exposta() ? relogio.nsecsElapsed() / 1e6 : -1;
    delete principal;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    assentar();
    return ms;
}

// Every run builds and tears down its own windows, in this process, so
// fonts, style and images are already loaded after the first.
void BM_Partida(benchmark::State &state)
{
    PastaPrograma pasta;
    int falhas = 0;
    for (auto _ : state) {
        const double ms = partida();
        if (ms < 0)
            ++falhas;
        state.SetIterationTime(std::max(ms, 0.0) / 1000);
    }
    if (falhas)
        state.SkipWithError("the main window was not exposed");
}
BENCHMARK(BM_Partida)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20)->Repetitions(3);

// One start-up; BM_PartidaFria runs it alone in a fresh process.
void BM_PartidaUnica(benchmark::State &state)
{
    PastaPrograma pasta;
    for (auto _ : state) {
        const double ms = partida();
        if (ms < 0)
            state.SkipWithError("the main window was not exposed");
        state.SetIterationTime(std::max(ms, 0.0) / 1000);
    }
}
BENCHMARK(BM_PartidaUnica)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The first start-up of a fresh process (this program run again with only
// BM_PartidaUnica), as a user meets it: nothing loaded yet but the
// application object.
void BM_PartidaFria(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir pasta;
        const QString saida = pasta.filePath(QStringLiteral("partida.json"));
        QProcess filho;
        filho.setStandardOutputFile(QProcess::nullDevice());
        filho.setStandardErrorFile(QProcess::nullDevice());
        filho.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--benchmark_filter=^BM_PartidaUnica/"),
                     QStringLiteral("--benchmark_out=") + saida, QStringLiteral("--benchmark_out_format=json")});
        double ms = -1;
        if (filho.waitForFinished(60000) && filho.exitCode() == 0) {
            QFile f(saida);
            if (f.open(QIODevice::ReadOnly)) {
                const QJsonArray lista = QJsonDocument::fromJson(f.readAll())[QStringLiteral("benchmarks")].toArray();
                if (!lista.isEmpty() && !lista.at(0)[QStringLiteral("error_occurred")].toBool())
                    ms = lista.at(0)[QStringLiteral("real_time")].toDouble();
            }
        }
        if (ms < 0) {
            state.SkipWithError("the start-up in a fresh process failed");
            break;
        }
        state.SetIterationTime(ms / 1000);
    }
}
BENCHMARK(BM_PartidaFria)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

const bool registrado = Resumo::registrar([](const Resumo::Tempos &t) {
    std::vector<Resumo::Linha> linhas;
    for (const char *r : {"ratio field_leave_vs_floor", "ratio search_key_vs_read", "ratio municipios_mg_vs_read"}) {
        const auto it = g_razoes.find(r);
        if (it != g_razoes.end())
            linhas.push_back({r, it->second});
    }
    auto tempo = [&](const char *nome) {
        const auto it = t.find(nome);
        return it == t.end() ? -1.0 : it->second;
    };
    if (tempo("BM_MontarFicha") > 0)
        linhas.push_back({"sheet_build_ms", tempo("BM_MontarFicha") / 1e6});
    if (tempo("BM_Partida") > 0)
        linhas.push_back({"startup_ms", tempo("BM_Partida") / 1e6});
    if (tempo("BM_PartidaFria") > 0)
        linhas.push_back({"startup_cold_ms", tempo("BM_PartidaFria") / 1e6});
    return linhas;
});

} // namespace
