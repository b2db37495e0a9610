#pragma once
// Summary figures of the benchmark program, printed last, one line each:
//   ratio form_store_vs_floor: 1.07
//   read_key_us: 3.2
// A bench file registers a function that builds its lines from the
// measured times:
//   static const bool registrado = Resumo::registrar([](const Resumo::Tempos &t) {
//       return std::vector<Resumo::Linha>{{"read_key_us", t.at("BM_LerChave") / 1000}};
//   });
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Resumo {
// Real time per iteration in nanoseconds, by benchmark name as reported
// (the median when a benchmark is repeated).
using Tempos = std::map<std::string, double>;
// Label (everything before the colon) and value.
using Linha = std::pair<std::string, double>;
using Gerador = std::function<std::vector<Linha>(const Tempos &)>;

bool registrar(Gerador gerador);
}
