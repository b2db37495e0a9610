// The command-line check of registration files: one file against its floor
// (one plain read of the file and of the reference files it needs, taken in
// turns with the check), and a batch of 1,000 files.
#include "Resumo.h"

#include "app/Ambiente.h"
#include "data/Cp1252.h"
#include "verificacao/Verificador.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#ifndef TABREL_SOURCE_DIR
#define TABREL_SOURCE_DIR "."
#endif

namespace {

using Relogio = std::chrono::steady_clock;

// The worked example of a company's registration, with a municipality of
// the shipped MG.txt so that the check finds nothing.
QByteArray exemplo()
{
    QStringList l = {
        "[FORNECEDOR]", "Codigo=48.392.017/0001-68", "RazaoNm=Construtora Exemplo Ltda", "NmFant=Exemplo Obras",
        "InscMun=123456", "InscEst=270123456", "CapSoc=150000", "DtUltInteg=15/03/1999",
        "RespLegal=João Exemplo", "NatJur=16",
        "[ENDERECO]", "RuaAvPc=Rua das Acácias, 100", "Bairro=Centro", "Uf=MG", "CodMun=310010",
        "NmMun=Abadia dos Dourados", "Cep=30100-000 ", "CxPostal=",
        "[TEL]", "Ddd=31", "Num=32221234", "[FAX]", "Ddd=31", "Num=32221235",
        "[OUTROSCONTATOS]", "Email=contato@exemplo.com.br",
        "[ENTFISC]", "NmFisc=Conselho Regional Exemplo", "NumFisc=12345",
        "[DADOSRESP]", "Nome=João Exemplo", "Cargo=Diretor", "LocDT=Cidade Exemplo, 10/05/2001",
        "[SISTEMA]", "CodTpCad=2", "Categoria=1", "QtdeDocs=14", "QtdeAtiv=2", "QtdeEntClass=3",
    };
    const char *codigos[] = {"03", "05", "07", "09", "10", "11", "13", "14", "20", "21", "22", "24", "25", "29"};
    const char *datas[] = {nullptr, nullptr, nullptr, "02/04/2001", "03/04/2001", nullptr, nullptr,
                           nullptr, nullptr, nullptr, "04/04/2001", "05/04/2001", "06/04/2001", nullptr};
    for (int i = 0; i < 14; ++i) {
        l << QStringLiteral("[DOCS%1]").arg(i) << QStringLiteral("CodDoc=") + QLatin1String(codigos[i]);
        if (datas[i])
            l << QStringLiteral("DtEmissao=") + QLatin1String(datas[i]);
    }
    l << "[ATIVIDADE0]" << "Codigo=003" << "[ATIVIDADE1]" << "Codigo=017"
      << "[ENTCLASSE0]" << "NmClasse=Sindicato Exemplo" << "NumClasse=987"
      << "[ENTCLASSE1]" << "NmClasse=" << "NumClasse=" << "[ENTCLASSE2]" << "NmClasse=" << "NumClasse="
      << "[REPRE1]" << "Nm=Ana Exemplo" << "Ender=Rua das Acácias, 100" << "Tel=(31) 3222-1234" << "Fax="
      << "Email=";
    return Cp1252::codificar(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QByteArray lerBytes(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// A program folder with the shipped reference files, and files to check.
class Pasta {
public:
    Pasta()
    {
        const QString dados = m_dir.filePath(QStringLiteral("Dados"));
        QDir().mkpath(dados);
        QDirIterator it(QStringLiteral(TABREL_SOURCE_DIR "/Dados"), QDir::Files);
        while (it.hasNext()) {
            const QString f = it.next();
            QFile::copy(f, QDir(dados).filePath(QFileInfo(f).fileName()));
        }
        Ambiente::definirPastaPrograma(m_dir.path());
    }
    ~Pasta() { Ambiente::definirPastaPrograma(QString()); }

    QString escrever(const QString &nome, const QByteArray &bytes) const
    {
        const QString caminho = m_dir.filePath(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return caminho;
    }

private:
    QTemporaryDir m_dir;
};

double segundos(Relogio::time_point a, Relogio::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double g_razao = -1;

// One file checked by a fresh Verificador (so it reads the reference files
// it needs, as the first file of a run does), against one plain read of the
// file, MG.txt and Atividade.txt.
void BM_VerificarContraLeitura(benchmark::State &state)
{
    Pasta pasta;
    const QString arquivo = pasta.escrever(QStringLiteral("cadastro.ini"), exemplo());
    const QString mg = Ambiente::arquivoReferencia(QStringLiteral("MG.txt"));
    const QString atividades = Ambiente::arquivoReferencia(QStringLiteral("Atividade.txt"));
    // Files are handed in long after they were written.
    QThread::msleep(150);
    if (!Verificador().verificar(arquivo).ok()) {
        state.SkipWithError("the worked example is not complete");
        return;
    }
    std::vector<double> medido, piso;
    for (auto _ : state) {
        const auto t0 = Relogio::now();
        {
            Verificador v;
            benchmark::DoNotOptimize(v.verificar(arquivo));
        }
        const auto t1 = Relogio::now();
        benchmark::DoNotOptimize(lerBytes(arquivo));
        benchmark::DoNotOptimize(lerBytes(mg));
        benchmark::DoNotOptimize(lerBytes(atividades));
        const auto t2 = Relogio::now();
        medido.push_back(segundos(t0, t1));
        piso.push_back(segundos(t1, t2));
        state.SetIterationTime(segundos(t0, t2));
    }
    g_razao = mediana(medido) / mediana(piso);
    state.counters["medido_us"] = mediana(medido) * 1e6;
    state.counters["piso_us"] = mediana(piso) * 1e6;
    state.counters["razao"] = g_razao;
}
BENCHMARK(BM_VerificarContraLeitura)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(2000);

// 1,000 files, each a copy of the example under its own name, checked by
// one Verificador as "tabrel --verificar" checks a batch.
void BM_Verificar1000(benchmark::State &state)
{
    Pasta pasta;
    const QByteArray bytes = exemplo();
    QStringList arquivos;
    for (int i = 0; i < 1000; ++i)
        arquivos << pasta.escrever(QStringLiteral("cadastro%1.ini").arg(i), bytes);
    QThread::msleep(150);
    int errados = 0;
    for (auto _ : state) {
        Verificador v;
        for (const QString &a : std::as_const(arquivos))
            errados += !v.verificar(a).ok();
    }
    if (errados)
        state.SkipWithError("a copy of the worked example was not found complete");
}
BENCHMARK(BM_Verificar1000)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

const bool registrado = Resumo::registrar([](const Resumo::Tempos &t) {
    std::vector<Resumo::Linha> linhas;
    if (g_razao > 0)
        linhas.push_back({"ratio verify_file_vs_read", g_razao});
    const auto it = t.find("BM_Verificar1000");
    if (it != t.end())
        linhas.push_back({"verify_1000_ms", it->second / 1e6});
    return linhas;
});

} // namespace
