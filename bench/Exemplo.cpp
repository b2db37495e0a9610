/*
 * Builds the worked example once, on the first call, and returns the same list for the rest of the
 * process. Its fixed sections come first. Then come DOCS0 to DOCS13, built from two parallel
 * arrays. The list ends with the activities, the class entities and one representative. The counts
 * under SISTEMA (14 docs, 2 activities, 3 class entities) match the sections built below.
 */
#include "Exemplo.h"

#include <string>

namespace Exemplo {

const std::vector<Secao> &secoes()
{
    // A function-local static set from a lambda, so the list is built only once even under
    // concurrent first calls.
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
        // Parallel to codigos. A null entry leaves that document without DtEmissao; index 3 (code
        // "09") gets 02/04/2001.
        static const char *datas[] = {nullptr, nullptr, nullptr, "02/04/2001", "03/04/2001", nullptr, nullptr,
                                      nullptr, nullptr, nullptr, "04/04/2001", "05/04/2001", "06/04/2001", nullptr};
        // Static, because each DOCS section keeps only the c_str pointer of its name, so the
        // strings must outlive the lambda.
        static std::vector<std::string> nomes;
        // Reserving more than 14 keeps push_back from reallocating, which would move short strings
        // and leave the stored pointers dangling.
        nomes.reserve(32);
        // 14 is the length of both arrays and the QtdeDocs value.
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

}
