// Registration file: one form store against the floor (the same bytes
// written once through the same atomic replacement), and a key read.
#include "Exemplo.h"
#include "Medida.h"
#include "Resumo.h"

#include "data/ArquivoIni.h"

#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {

using Exemplo::Secao;

// The sections a form store writes (the first seven).
constexpr int kSecoesDoFormulario = 7;

struct Arquivo {
    QTemporaryDir pasta;
    QString caminho;
    Arquivo()
    {
        caminho = pasta.filePath(QStringLiteral("Vilgo.ini"));
        ArquivoIni ini(caminho);
        LoteIni lote(ini);
        for (const Secao &s : Exemplo::secoes())
            for (const auto &[k, v] : s.chaves)
                ini.gravarTexto(QString::fromUtf8(s.nome), QString::fromUtf8(k), QString::fromUtf8(v));
        lote.concluir();
    }
};

// One form store; the name alternates between two spellings of the same
// length so each store really changes the file.
void armazenarFormulario(ArquivoIni &ini, int vez)
{
    LoteIni lote(ini);
    for (int i = 0; i < kSecoesDoFormulario; ++i) {
        const Secao &s = Exemplo::secoes()[i];
        const QString secao = QString::fromUtf8(s.nome);
        for (const auto &[k, v] : s.chaves) {
            QString valor = QString::fromUtf8(v);
            if (i == 0 && qstrcmp(k, "RazaoNm") == 0 && vez % 2)
                valor.back() = QLatin1Char('b');
            ini.gravarTexto(secao, QString::fromUtf8(k), valor);
        }
    }
    lote.concluir();
}

void BM_ArmazenarFormulario(benchmark::State &state)
{
    Arquivo arq;
    ArquivoIni ini(arq.caminho);
    int vez = 0;
    for (auto _ : state)
        armazenarFormulario(ini, vez++);
    state.counters["chaves"] = 26;
}
BENCHMARK(BM_ArmazenarFormulario)->Unit(benchmark::kMicrosecond)->Repetitions(3);

void BM_PisoGravacao(benchmark::State &state)
{
    Arquivo arq;
    QByteArray bytes[2];
    {
        ArquivoIni ini(arq.caminho);
        for (int vez = 0; vez < 2; ++vez) {
            armazenarFormulario(ini, vez);
            bytes[vez] = Medida::lerBytes(arq.caminho);
        }
    }
    int vez = 0;
    for (auto _ : state)
        ArquivoIni::gravarAtomico(arq.caminho, bytes[vez++ % 2]);
}
BENCHMARK(BM_PisoGravacao)->Unit(benchmark::kMicrosecond)->Repetitions(3);

// Store and floor measured in turns, on two files of the same folder, so
// that the disk's changing load (fsync times vary a lot) weighs on both
// alike; the ratio is that of the medians.
double g_razaoPareada = -1;

void BM_ArmazenarContraPiso(benchmark::State &state)
{
    Arquivo arq;
    const QString piso = arq.pasta.filePath(QStringLiteral("Piso.ini"));
    QByteArray bytes[2];
    {
        ArquivoIni ini(arq.caminho);
        for (int vez = 0; vez < 2; ++vez) {
            armazenarFormulario(ini, vez);
            bytes[vez] = Medida::lerBytes(arq.caminho);
        }
    }
    ArquivoIni ini(arq.caminho);
    int vez = 0;
    g_razaoPareada = Medida::emTurnos(
        state,
        [&] {
            const double loja = Medida::cronometrar([&] { armazenarFormulario(ini, vez); });
            const double chao = Medida::cronometrar([&] { ArquivoIni::gravarAtomico(piso, bytes[vez % 2]); });
            ++vez;
            return Medida::Par{loja, chao};
        },
        "loja_us");
}
BENCHMARK(BM_ArmazenarContraPiso)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(600);

// A read once the file's time has settled: the size, times and inode tell
// that nothing changed.
void BM_LerChave(benchmark::State &state)
{
    Arquivo arq;
    ArquivoIni ini(arq.caminho);
    QThread::msleep(150);
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.lerTexto(QStringLiteral("REPRE1"), QStringLiteral("Tel")));
}
BENCHMARK(BM_LerChave)->Unit(benchmark::kMicrosecond)->Repetitions(3);

// A read right after a write, while the file's time is too recent to
// trust: the bytes are compared too.
void BM_LerChaveAposGravar(benchmark::State &state)
{
    Arquivo arq;
    ArquivoIni ini(arq.caminho);
    ini.gravarTexto(QStringLiteral("TEL"), QStringLiteral("Ddd"), QStringLiteral("31"));
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.lerTexto(QStringLiteral("REPRE1"), QStringLiteral("Tel")));
}
BENCHMARK(BM_LerChaveAposGravar)->Unit(benchmark::kMicrosecond)->Iterations(300)->Repetitions(3);

const bool registrado = Resumo::registrar([](const Resumo::Tempos &t) {
    std::vector<Resumo::Linha> linhas;
    auto tempo = [&](const char *nome) {
        const auto it = t.find(nome);
        return it == t.end() ? -1.0 : it->second;
    };
    const double loja = tempo("BM_ArmazenarFormulario"), piso = tempo("BM_PisoGravacao");
    if (g_razaoPareada > 0)
        linhas.push_back({"ratio form_store_vs_floor", g_razaoPareada});
    else if (loja > 0 && piso > 0)
        linhas.push_back({"ratio form_store_vs_floor", loja / piso});
    if (tempo("BM_LerChave") > 0)
        linhas.push_back({"read_key_us", tempo("BM_LerChave") / 1000});
    if (tempo("BM_LerChaveAposGravar") > 0)
        linhas.push_back({"read_key_after_write_us", tempo("BM_LerChaveAposGravar") / 1000});
    return linhas;
});

} // namespace
