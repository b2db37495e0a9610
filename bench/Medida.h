#pragma once
// Timing shared by the bench files. An operation is measured in turns with
// its floor in the same run, so that a slow disk or a busy machine weighs
// on both alike; the ratio is that of the medians of the pairs.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace Medida {

using Relogio = std::chrono::steady_clock;

inline double segundos(Relogio::time_point a, Relogio::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

inline double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

template<class F>
double cronometrar(F f)
{
    const auto t0 = Relogio::now();
    f();
    return segundos(t0, Relogio::now());
}

// One pair: the measured operation and its floor, in seconds.
struct Par {
    double medido;
    double piso;
};

// Runs turno (which times one pair) every iteration, sets the counters
// (the measured median under contador, piso_us, razao) and returns the
// ratio of the medians.
template<class Turno>
double emTurnos(benchmark::State &state, Turno turno, const char *contador = "medido_us")
{
    std::vector<double> a, b;
    for (auto _ : state) {
        const Par p = turno();
        a.push_back(p.medido);
        b.push_back(p.piso);
        state.SetIterationTime(p.medido + p.piso);
    }
    const double razao = mediana(a) / mediana(b);
    state.counters[contador] = mediana(a) * 1e6;
    state.counters["piso_us"] = mediana(b) * 1e6;
    state.counters["razao"] = razao;
    return razao;
}

inline QByteArray lerBytes(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

}
