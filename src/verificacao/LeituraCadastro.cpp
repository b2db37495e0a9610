#include "verificacao/LeituraCadastro.h"

#include "data/Cp1252.h"

#include <QFile>
#include <QFileInfo>

#include <array>

namespace {

// What one pass over the bytes tells.
struct Exame {
    bool binario = false;    // NUL, or more than one byte in twenty a control
                             // character other than blanks, line ends, Ctrl-Z
    bool soBrancos = true;   // nothing but blanks and line ends
    bool alto = false;       // some byte above 0x7F
};

Exame examinar(const QByteArray &b)
{
    // Per byte, bit 0: NUL; bit 1: another control character that is no
    // blank, line end or Ctrl-Z; bit 2: not a blank or line end; bit 3:
    // above 0x7F.
    static const auto classes = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c) {
            unsigned char v = 0;
            if (c == 0)
                v |= 1;
            if (c < 0x20 && !(c >= 0x09 && c <= 0x0D) && c != 0x1A)
                v |= 2;
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != 0x1A)
                v |= 4;
            if (c >= 0x80)
                v |= 8;
            t[size_t(c)] = v;
        }
        return t;
    }();
    Exame e;
    unsigned todos = 0;
    qsizetype controles = 0;
    for (const char ch : b) {
        const unsigned v = classes[static_cast<unsigned char>(ch)];
        todos |= v;
        controles += (v >> 1) & 1;
    }
    e.binario = (todos & 1) || controles * 20 > b.size();
    e.soBrancos = !(todos & 4);
    e.alto = todos & 8;
    return e;
}

// Valid UTF-8 holding at least one multi-byte sequence. Windows-1252 text
// with accented letters almost never passes: an accented letter would have
// to be followed by just the right symbols.
bool utf8Multibyte(const QByteArray &b)
{
    bool multibyte = false;
    const auto *p = reinterpret_cast<const unsigned char *>(b.constData());
    const qsizetype n = b.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int seguintes;
        char32_t minimo;
        if (c >= 0xC2 && c <= 0xDF) {
            seguintes = 1;
            minimo = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            seguintes = 2;
            minimo = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            seguintes = 3;
            minimo = 0x10000;
        } else {
            return false;
        }
        char32_t v = c & (0x3F >> seguintes);
        for (int k = 1; k <= seguintes; ++k) {
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80)
                return false;
            v = (v << 6) | (p[i + k] & 0x3F);
        }
        if (v < minimo || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
            return false;
        multibyte = true;
        i += seguintes + 1;
    }
    return multibyte;
}

} // namespace

LeituraCadastro::LeituraCadastro(const QString &caminho) : m_caminho(caminho)
{
    const QFileInfo info(caminho);
    if (!info.exists()) {
        m_estado = info.isSymLink() ? Estado::Ilegivel : Estado::Ausente;
        return;
    }
    // Checked before opening: opening a pipe would wait for a writer.
    if (!info.isFile()) {
        m_estado = Estado::NaoRegular;
        return;
    }
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        m_estado = Estado::Ilegivel;
        return;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        m_estado = Estado::Ilegivel;
        return;
    }
    f.close();

    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        m_codificacao = Codificacao::Utf16;
        m_estado = Estado::Utf16;
        return;
    }
    const Exame exame = examinar(bytes);
    if (exame.binario) {
        m_estado = Estado::Binario;
        return;
    }
    if (exame.soBrancos) {
        m_estado = Estado::Vazio;
        return;
    }

    if (Cp1252::temMarcaUtf8(bytes)) {
        // The program reads such a file as UTF-8 without the mark.
        m_codificacao = Codificacao::Utf8ComMarca;
        analisar(IniEmMemoria::deArquivo(bytes));
    } else {
        if (exame.alto && utf8Multibyte(bytes))
            m_codificacao = Codificacao::Utf8;
        analisar(IniEmMemoria::deCp1252(bytes));
    }
}

void LeituraCadastro::analisar(IniEmMemoria conteudo)
{
    if (conteudo.quantidadeSecoes() == 0) {
        m_estado = Estado::SemSecoes;
        return;
    }
    m_estado = conteudo.secaoExiste(QStringLiteral("FORNECEDOR")) ? Estado::Ok : Estado::SemFornecedor;
    m_conteudo.emplace(std::move(conteudo));
}

bool LeituraCadastro::legivel() const
{
    return m_estado != Estado::Ausente && m_estado != Estado::NaoRegular && m_estado != Estado::Ilegivel;
}

QString LeituraCadastro::descricao(Estado e)
{
    switch (e) {
    case Estado::Ok:
        return {};
    case Estado::Ausente:
        return QStringLiteral("Arquivo não encontrado");
    case Estado::NaoRegular:
        return QStringLiteral("Não é um arquivo comum (pasta, dispositivo ou canal)");
    case Estado::Ilegivel:
        return QStringLiteral("Não foi possível ler o arquivo");
    case Estado::Binario:
        return QStringLiteral("Conteúdo binário: não é um arquivo INI");
    case Estado::Utf16:
        return problemaCodificacao(Codificacao::Utf16);
    case Estado::Vazio:
        return QStringLiteral("Arquivo vazio");
    case Estado::SemSecoes:
        return QStringLiteral("Não é um arquivo INI: nenhuma linha de seção");
    case Estado::SemFornecedor:
        return QStringLiteral("Não é um arquivo de cadastro: falta a seção FORNECEDOR");
    }
    return {};
}

QString LeituraCadastro::problemaCodificacao(Codificacao c)
{
    switch (c) {
    case Codificacao::Cp1252:
        return {};
    case Codificacao::Utf8ComMarca:
        return QStringLiteral("Arquivo em UTF-8 com marca de ordem de bytes; o formato de troca é Windows-1252");
    case Codificacao::Utf8:
        return QStringLiteral("Arquivo em UTF-8; o formato de troca é Windows-1252");
    case Codificacao::Utf16:
        return QStringLiteral("Arquivo em UTF-16; o formato de troca é Windows-1252");
    }
    return {};
}
