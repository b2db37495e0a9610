// Registration file: one form store against the floor (the same bytes
// written once through the same atomic replacement), and a key read.
#include "Resumo.h"

#include "data/ArquivoIni.h"

#include <QFile>
#include <algorithm>
#include <chrono>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {

using Par = std::pair<const char *, const char *>;
struct Secao {
    const char *nome;
    std::vector<Par> chaves;
};

// The worked example of a company's complete registration.
const std::vector<Secao> &exemplo()
{
    static const std::vector<Secao> e = [] {
        std::vector<Secao> s{
            {"FORNECEDOR", {{"Codigo", "48.392.017/0001-68"}, {"RazaoNm", "Construtora Exemplo Ltda"},
                            {"NmFant", "Exemplo Obras"}, {"InscMun", "123456"}, {"InscEst", "270123456"},
                            {"CapSoc", "150000"}, {"DtUltInteg", "15/03/1999"}, {"RespLegal", "João Exemplo"},
                            {"NatJur", "16"}}},
            {"ENDERECO", {{"RuaAvPc", "Rua das Acácias, 100"}, {"Bairro", "Centro"}, {"Uf", "MG"},
                          {"CodMun", "123456"}, {"NmMun", "Cidade Exemplo"}, {"Cep", "30100-000 "},
                          {"CxPostal", ""}}},
            {"TEL", {{"Ddd", "31"}, {"Num", "32221234"}}},
            {"FAX", {{"Ddd", "31"}, {"Num", "32221235"}}},
            {"OUTROSCONTATOS", {{"Email", "contato@exemplo.com.br"}}},
            {"ENTFISC", {{"NmFisc", "Conselho Regional Exemplo"}, {"NumFisc", "12345"}}},
            {"DADOSRESP", {{"Nome", "João Exemplo"}, {"Cargo", "Diretor"}, {"LocDT", "Cidade Exemplo, 10/05/2001"}}},
            {"SISTEMA", {{"CodTpCad", "2"}, {"Categoria", "1"}, {"QtdeDocs", "14"}, {"QtdeAtiv", "2"},
                         {"QtdeEntClass", "3"}}},
        };
        static const char *codigos[] = {"03", "05", "07", "09", "10", "11", "13", "14", "20", "21", "22", "24", "25", "29"};
        static const char *datas[] = {nullptr, nullptr, nullptr, "02/04/2001", "03/04/2001", nullptr, nullptr,
                                      nullptr, nullptr, nullptr, "04/04/2001", "05/04/2001", "06/04/2001", nullptr};
        static std::vector<std::string> nomes;
        nomes.reserve(32);
        for (int i = 0; i < 14; ++i) {
            nomes.push_back("DOCS" + std::to_string(i));
            Secao d{nomes.back().c_str(), {{"CodDoc", codigos[i]}}};
            if (datas[i])
                d.chaves.push_back({"DtEmissao", datas[i]});
            s.push_back(d);
        }
        s.push_back({"ATIVIDADE0", {{"Codigo", "003"}}});
        s.push_back({"ATIVIDADE1", {{"Codigo", "017"}}});
        s.push_back({"ENTCLASSE0", {{"NmClasse", "Sindicato Exemplo"}, {"NumClasse", "987"}}});
        s.push_back({"ENTCLASSE1", {{"NmClasse", ""}, {"NumClasse", ""}}});
        s.push_back({"ENTCLASSE2", {{"NmClasse", ""}, {"NumClasse", ""}}});
        s.push_back({"REPRE1", {{"Nm", "Ana Exemplo"}, {"Ender", "Rua das Acácias, 100"}, {"Tel", "(31) 3222-1234"},
                                {"Fax", ""}, {"Email", ""}}});
        return s;
    }();
    return e;
}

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
        for (const Secao &s : exemplo())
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
        const Secao &s = exemplo()[i];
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

QByteArray lerBytes(const QString &caminho)
{
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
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
            bytes[vez] = lerBytes(arq.caminho);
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

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_ArmazenarContraPiso(benchmark::State &state)
{
    Arquivo arq;
    const QString piso = arq.pasta.filePath(QStringLiteral("Piso.ini"));
    QByteArray bytes[2];
    {
        ArquivoIni ini(arq.caminho);
        for (int vez = 0; vez < 2; ++vez) {
            armazenarFormulario(ini, vez);
            bytes[vez] = lerBytes(arq.caminho);
        }
    }
    ArquivoIni ini(arq.caminho);
    std::vector<double> loja, chao;
    int vez = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        armazenarFormulario(ini, vez);
        const auto t1 = std::chrono::steady_clock::now();
        ArquivoIni::gravarAtomico(piso, bytes[vez % 2]);
        const auto t2 = std::chrono::steady_clock::now();
        ++vez;
        loja.push_back(std::chrono::duration<double>(t1 - t0).count());
        chao.push_back(std::chrono::duration<double>(t2 - t1).count());
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    g_razaoPareada = mediana(loja) / mediana(chao);
    state.counters["loja_us"] = mediana(loja) * 1e6;
    state.counters["piso_us"] = mediana(chao) * 1e6;
    state.counters["razao"] = g_razaoPareada;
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
