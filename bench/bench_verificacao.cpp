// The command-line check of registration files: one file against its floor
// (one plain read of the file and of the reference files it needs, taken in
// turns with the check), and a batch of 1,000 files.
#include "Exemplo.h"
#include "Medida.h"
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

#ifndef TABREL_SOURCE_DIR
#define TABREL_SOURCE_DIR "."
#endif

namespace {

// The worked example, with a municipality of the shipped MG.txt so that
// the check finds nothing.
QByteArray exemplo()
{
    QStringList l;
    for (const Exemplo::Secao &s : Exemplo::secoes()) {
        l << QStringLiteral("[%1]").arg(QLatin1String(s.nome));
        for (const auto &[k, v] : s.chaves) {
            const char *valor = qstrcmp(k, "CodMun") == 0  ? "310010"
                                : qstrcmp(k, "NmMun") == 0 ? "Abadia dos Dourados"
                                                           : v;
            l << QString::fromUtf8(k) + u'=' + QString::fromUtf8(valor);
        }
    }
    return Cp1252::codificar(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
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
    g_razao = Medida::emTurnos(state, [&] {
        const double medido = Medida::cronometrar([&] {
            Verificador v;
            benchmark::DoNotOptimize(v.verificar(arquivo));
        });
        const double piso = Medida::cronometrar([&] {
            benchmark::DoNotOptimize(Medida::lerBytes(arquivo));
            benchmark::DoNotOptimize(Medida::lerBytes(mg));
            benchmark::DoNotOptimize(Medida::lerBytes(atividades));
        });
        return Medida::Par{medido, piso};
    });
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
