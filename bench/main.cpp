// Runs the benchmarks, then prints the summary lines registered by the
// bench files, last, so scripts can read them from the end of the output.
#include "Resumo.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace {

std::vector<Resumo::Gerador> &geradores()
{
    static std::vector<Resumo::Gerador> g;
    return g;
}

// Console output as usual, and the real time of every run kept aside.
class Coletor : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::vector<double>> tempos;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred)
                continue;
            const double ns = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e9;
            tempos[r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args)].push_back(ns);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

bool Resumo::registrar(Gerador gerador)
{
    geradores().push_back(std::move(gerador));
    return true;
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Coletor coletor;
    benchmark::RunSpecifiedBenchmarks(&coletor);
    benchmark::Shutdown();

    Resumo::Tempos medianas;
    for (auto &[nome, v] : coletor.tempos) {
        std::sort(v.begin(), v.end());
        medianas[nome] = v[v.size() / 2];
    }
    std::cout.flush();
    for (const auto &g : geradores()) {
        for (const auto &[rotulo, valor] : g(medianas)) {
            std::printf("%s: %.2f\n", rotulo.c_str(), valor);
        }
    }
    std::fflush(stdout);
    return 0;
}
