#include "data/ArquivoIni.h"

#include "data/Cp1252.h"
#include "data/Erros.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <QThread>
#include <io.h>
#endif

namespace {

QString decodificar(const char *p, qsizetype n) { return Cp1252::decodificar(QByteArrayView(p, n)); }

#ifdef Q_OS_WIN
std::wstring larga(const QString &caminho) { return QDir::toNativeSeparators(caminho).toStdWString(); }

struct AlcaWin {
    HANDLE h;
    ~AlcaWin()
    {
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
};

// Looks at the object only (no data access), as stat() does: other
// programs' share modes do not stand in the way and nothing is locked.
HANDLE abrirParaConsulta(const QString &caminho)
{
    return CreateFileW(larga(caminho).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// 100 ns steps since 1601 to nanoseconds since 1970.
qint64 nsDesde1970(qint64 intervalos) { return (intervalos - 116444736000000000LL) * 100; }
qint64 nsDesde1970(FILETIME t) { return nsDesde1970(qint64((quint64(t.dwHighDateTime) << 32) | t.dwLowDateTime)); }

// Names Windows keeps for devices in every folder, with any extension
// ("CON", "nul.ini", "COM1"). A console device cannot even be opened by a
// program without a console, so the name is what tells.
bool nomeDeDispositivo(const QString &caminho)
{
    QString nome = QFileInfo(caminho).fileName();
    const qsizetype ponto = nome.indexOf(QLatin1Char('.'));
    if (ponto >= 0)
        nome.truncate(ponto);
    nome = nome.trimmed().toUpper();
    static const QStringList fixos{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                   QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    if (fixos.contains(nome))
        return true;
    return nome.size() == 4 && (nome.startsWith(QLatin1String("COM")) || nome.startsWith(QLatin1String("LPT")))
        && nome.at(3) >= QLatin1Char('1') && nome.at(3) <= QLatin1Char('9');
}

// How long a read or a rename waits for another program (an antivirus, the
// indexer, a backup tool) that holds the file open without sharing it.
constexpr qint64 kEsperaOutroProgramaMs = 2000;

QString motivoWin(DWORD erro) { return QStringLiteral("O sistema informou: %1.").arg(qt_error_string(int(erro))); }
#endif

bool ehBranco(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
bool ehBranco(char c) { return c == ' ' || c == '\t'; }

QString aparar(QStringView s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && ehBranco(s[a]))
        ++a;
    while (b > a && ehBranco(s[b - 1]))
        --b;
    return s.mid(a, b - a).toString();
}

// A line break inside a written text would split the file into bogus lines.
QString semQuebras(const QString &s)
{
    if (!s.contains(QLatin1Char('\r')) && !s.contains(QLatin1Char('\n')))
        return s;
    QString r = s;
    for (QChar &c : r)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return r;
}

bool soAscii(QStringView s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// The form a name takes in look-ups: as it would read back from the file
// (line breaks blanked, code page applied, blanks trimmed), case folded.
QString normalizarNome(const QString &nome)
{
    const QString limpo = semQuebras(nome);
    if (soAscii(limpo))
        return aparar(limpo).toCaseFolded();
    return aparar(Cp1252::decodificar(Cp1252::codificar(limpo))).toCaseFolded();
}

// ---------------------------------------------------------------------------
// Lines of the file. Every line keeps its bytes, so lines the program does
// not change are written back exactly as they were read.

struct Linha {
    enum Tipo : quint8 { Outra, Secao, Chave };
    QByteArray bruto;  // without the line end
    Tipo tipo = Outra;
    QString nome;      // section or key name, blanks trimmed
    QString dobrado;   // nome case folded, for look-ups
    QString valor;     // key line: everything after the first "="
};

Linha analisarLinha(QByteArray bruto)
{
    Linha l;
    l.bruto = std::move(bruto);
    const QByteArray &b = l.bruto;
    qsizetype a = 0;
    while (a < b.size() && ehBranco(b.at(a)))
        ++a;
    if (a < b.size() && b.at(a) == '[') {
        const qsizetype fecha = b.lastIndexOf(']');
        if (fecha > a) {
            l.tipo = Linha::Secao;
            l.nome = aparar(decodificar(b.constData() + a + 1, fecha - a - 1));
            l.dobrado = l.nome.toCaseFolded();
        }
        return l;
    }
    if (a < b.size() && b.at(a) == ';')
        return l; // comment
    const qsizetype igual = b.indexOf('=');
    if (igual >= 0) {
        l.tipo = Linha::Chave;
        l.nome = aparar(decodificar(b.constData(), igual));
        l.dobrado = l.nome.toCaseFolded();
        l.valor = decodificar(b.constData() + igual + 1, b.size() - igual - 1);
    }
    return l;
}

// CR LF, LF and CR all end a line (hand-edited files).
QList<Linha> analisar(const QByteArray &bytes)
{
    QList<Linha> linhas;
    const char *p = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        if (c != '\r' && c != '\n')
            continue;
        linhas.append(analisarLinha(QByteArray(p + inicio, i - inicio)));
        if (c == '\r' && i + 1 < n && p[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < n)
        linhas.append(analisarLinha(QByteArray(p + inicio, n - inicio)));
    return linhas;
}

QByteArray serializar(const QList<Linha> &linhas)
{
    qsizetype total = 0;
    for (const Linha &l : linhas)
        total += l.bruto.size() + 2;
    QByteArray out;
    out.reserve(total);
    for (const Linha &l : linhas) {
        out += l.bruto;
        out += "\r\n";
    }
    return out;
}

// ---------------------------------------------------------------------------
// What the file system says about the file, to notice changes made behind
// our back (another program, a hand edit, a test).

struct Marca {
    bool existe = false;
    qint64 tamanho = 0;
    qint64 mtimeNs = 0;
    qint64 ctimeNs = 0;
    quint64 inode = 0;
    quint64 dispositivo = 0;
    bool operator==(const Marca &o) const = default;
};

Marca lerMarca(const QString &caminho)
{
    Marca m;
#ifdef Q_OS_UNIX
    struct stat st;
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0)
        return m;
    m.existe = true;
    m.tamanho = st.st_size;
    m.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    m.ctimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    m.inode = st.st_ino;
    m.dispositivo = st.st_dev;
#elif defined(Q_OS_WIN)
    // One attribute query: size, write time and creation time (a file put
    // in place by a rename is a new file, with a creation time of its own).
    // The file index (GetFileInformationByHandle) would need the file opened
    // on every look-up: some 40 times the cost of this query (270 against
    // 6 microseconds under Wine), and an open is what on-access scanners
    // act on, holding the file the next rename must replace.
    WIN32_FILE_ATTRIBUTE_DATA dados;
    if (!GetFileAttributesExW(larga(caminho).c_str(), GetFileExInfoStandard, &dados))
        return m;
    m.existe = true;
    m.tamanho = qint64((quint64(dados.nFileSizeHigh) << 32) | dados.nFileSizeLow);
    m.mtimeNs = nsDesde1970(dados.ftLastWriteTime);
    m.ctimeNs = nsDesde1970(dados.ftCreationTime);
#else
    QFileInfo fi(caminho);
    fi.setCaching(false);
    if (!fi.exists())
        return m;
    m.existe = true;
    m.tamanho = fi.size();
    m.mtimeNs = fi.lastModified().toMSecsSinceEpoch() * 1000000;
    m.ctimeNs = fi.metadataChangeTime().toMSecsSinceEpoch() * 1000000;
#endif
    return m;
}

// File times have a coarse grain (a clock tick; two seconds on FAT): a
// change made within the same grain as the last one we saw may leave size
// and times as they were. Until the file's time is this far in the past,
// its bytes are compared as well. A time with no fraction of a second may
// come from a file system that keeps whole (or even) seconds only.
qint64 janelaNs(qint64 mtimeNs)
{
    return mtimeNs % 1000000000 != 0 ? 100LL * 1000000 : 2500LL * 1000000;
}

qint64 agoraNs() { return QDateTime::currentMSecsSinceEpoch() * 1000000; }

bool assentado(const Marca &m) { return agoraNs() - m.mtimeNs > janelaNs(m.mtimeNs); }

enum class Leitura { Ok, Ausente, Erro };

// Why an existing path that is not a regular file cannot be the
// registration file, as a sentence; "" when it is one. Links are followed.
QString motivoNaoComum(const QString &caminho)
{
#ifdef Q_OS_WIN
    // Device names (NUL, CON, COM1, in any folder) and pipes (\\.\pipe\...)
    // are no files to QFileInfo: their names tell, and for other device
    // paths the type of a handle opened without access.
    if (nomeDeDispositivo(caminho))
        return QStringLiteral("Ele é um dispositivo, não um arquivo comum.");
    // A named pipe is told by its name: opening it would connect to it.
    const QString nativo = QDir::toNativeSeparators(caminho);
    if (nativo.startsWith(QLatin1String("\\\\.\\pipe\\"), Qt::CaseInsensitive)
        || nativo.startsWith(QLatin1String("\\\\?\\pipe\\"), Qt::CaseInsensitive))
        return QStringLiteral("Ele é um pipe, não um arquivo comum.");
    {
        const AlcaWin alca{abrirParaConsulta(caminho)};
        const DWORD tipo = alca.h == INVALID_HANDLE_VALUE ? FILE_TYPE_UNKNOWN : GetFileType(alca.h);
        if (tipo == FILE_TYPE_PIPE || (alca.h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_PIPE_BUSY))
            return QStringLiteral("Ele é um pipe, não um arquivo comum.");
        if (tipo == FILE_TYPE_CHAR)
            return QStringLiteral("Ele é um dispositivo, não um arquivo comum.");
    }
#endif
    const QFileInfo fi(caminho);
    if (!fi.exists() || fi.isFile())
        return {};
    QString natureza = QStringLiteral("um arquivo especial");
    if (fi.isDir()) {
        natureza = QStringLiteral("uma pasta");
    } else {
#ifdef Q_OS_UNIX
        struct stat st;
        if (::stat(QFile::encodeName(caminho).constData(), &st) == 0) {
            if (S_ISFIFO(st.st_mode))
                natureza = QStringLiteral("um pipe (FIFO)");
            else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
                natureza = QStringLiteral("um dispositivo");
            else if (S_ISSOCK(st.st_mode))
                natureza = QStringLiteral("um socket");
        }
#else
        // Windows: devices and pipes were told apart above.
#endif
    }
    if (fi.isSymLink())
        return QStringLiteral("Ele é um link para %1, que é %2, não um arquivo comum.")
            .arg(QDir::toNativeSeparators(fi.symLinkTarget()), natureza);
    return QStringLiteral("Ele é %1, não um arquivo comum.").arg(natureza);
}

QString motivoGrande()
{
    return QStringLiteral("Ele tem mais de %1 MB, grande demais para um arquivo de cadastro.")
        .arg(ArquivoIni::kTamanhoMaximoArquivo / (1024 * 1024));
}

QString motivoSistema(const QString &erro) { return QStringLiteral("O sistema informou: %1.").arg(erro); }

// Reads an open file to its end but never more than one byte past the
// limit (enough to tell it is too large). The size is a hint: the file may
// be growing. ler(destino, quanto) gives the bytes read, 0 at the end, or
// -1 on an error it has described.
template<class Ler>
bool lerAteOLimite(QByteArray &bytes, qint64 tamanho, Ler ler)
{
    const qint64 limite = ArquivoIni::kTamanhoMaximoArquivo;
    qsizetype lidos = 0;
    bytes.resize(qsizetype(std::min<qint64>(tamanho, limite) + 1));
    for (;;) {
        if (lidos == bytes.size()) {
            if (lidos > limite)
                break;
            bytes.resize(qsizetype(std::min<qint64>(qint64(bytes.size()) * 2, limite + 1)));
        }
        const qint64 n = ler(bytes.data() + lidos, bytes.size() - lidos);
        if (n < 0) {
            bytes.clear();
            return false;
        }
        if (n == 0)
            break;
        lidos += qsizetype(n);
    }
    bytes.truncate(lidos);
    return true;
}

// The whole file, read as a registration file is read: a regular file only
// (after following links), never waiting (a pipe is not even opened) and
// never more than kTamanhoMaximoArquivo bytes. On Erro, motivo says why.
Leitura lerArquivo(const QString &caminho, QByteArray &bytes, QString &motivo)
{
    bytes.clear();
    motivo = motivoNaoComum(caminho);
    if (!motivo.isEmpty())
        return Leitura::Erro;
    const qint64 limite = ArquivoIni::kTamanhoMaximoArquivo;
#ifdef Q_OS_UNIX
    // The path may change between the look above and the open: open without
    // waiting and judge what was opened.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Nothing there (a link to nothing, a folder that is a file): missing.
        if (errno == ENOENT || errno == ENOTDIR)
            return Leitura::Ausente;
        motivo = motivoSistema(QString::fromLocal8Bit(std::strerror(errno)));
        return Leitura::Erro;
    }
    struct Fechar {
        int fd;
        ~Fechar() { ::close(fd); }
    } fechar{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        motivo = motivoSistema(QString::fromLocal8Bit(std::strerror(errno)));
        return Leitura::Erro;
    }
    if (!S_ISREG(st.st_mode)) {
        motivo = motivoNaoComum(caminho);
        if (motivo.isEmpty())
            motivo = QStringLiteral("Ele não é um arquivo comum.");
        return Leitura::Erro;
    }
    if (st.st_size > limite) {
        motivo = motivoGrande();
        return Leitura::Erro;
    }
    const bool lido = lerAteOLimite(bytes, st.st_size, [&](char *destino, qsizetype quanto) -> qint64 {
        ssize_t n;
        do
            n = ::read(fd, destino, size_t(quanto));
        while (n < 0 && errno == EINTR);
        if (n < 0)
            motivo = motivoSistema(QString::fromLocal8Bit(std::strerror(errno)));
        return n;
    });
    if (!lido)
        return Leitura::Erro;
#elif defined(Q_OS_WIN)
    // As on Unix: judge what was opened (a disk file, not a device or a
    // pipe, whose open does not wait for a writer) and read no more than
    // the limit.
    // Another program holding the file without sharing it (an antivirus,
    // the indexer) is waited for, as a store waits for it.
    QElapsedTimer espera;
    espera.start();
    AlcaWin alca{INVALID_HANDLE_VALUE};
    DWORD erro = 0;
    for (;;) {
        alca.h = CreateFileW(larga(caminho).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        erro = alca.h == INVALID_HANDLE_VALUE ? GetLastError() : 0;
        if (alca.h != INVALID_HANDLE_VALUE || (erro != ERROR_SHARING_VIOLATION && erro != ERROR_LOCK_VIOLATION)
            || espera.elapsed() >= kEsperaOutroProgramaMs)
            break;
        QThread::msleep(50);
    }
    if (alca.h == INVALID_HANDLE_VALUE) {
        if (erro == ERROR_FILE_NOT_FOUND || erro == ERROR_PATH_NOT_FOUND)
            return Leitura::Ausente;
        motivo = motivoWin(erro);
        return Leitura::Erro;
    }
    LARGE_INTEGER tamanho;
    if (GetFileType(alca.h) != FILE_TYPE_DISK || !GetFileSizeEx(alca.h, &tamanho)) {
        motivo = motivoNaoComum(caminho);
        if (motivo.isEmpty())
            motivo = QStringLiteral("Ele não é um arquivo comum.");
        return Leitura::Erro;
    }
    if (tamanho.QuadPart > limite) {
        motivo = motivoGrande();
        return Leitura::Erro;
    }
    const bool lido = lerAteOLimite(bytes, tamanho.QuadPart, [&](char *destino, qsizetype quanto) -> qint64 {
        DWORD n = 0;
        if (!ReadFile(alca.h, destino, DWORD(quanto), &n, nullptr)) {
            motivo = motivoWin(GetLastError());
            return -1;
        }
        return n;
    });
    if (!lido)
        return Leitura::Erro;
#else
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        if (!f.exists())
            return Leitura::Ausente;
        motivo = motivoSistema(f.errorString());
        return Leitura::Erro;
    }
    if (f.isSequential()) {
        motivo = QStringLiteral("Ele não é um arquivo comum.");
        return Leitura::Erro;
    }
    bytes = f.read(limite + 1);
    if (f.error() != QFileDevice::NoError) {
        motivo = motivoSistema(f.errorString());
        bytes.clear();
        return Leitura::Erro;
    }
#endif
    if (bytes.size() > limite) {
        motivo = motivoGrande();
        bytes.clear();
        return Leitura::Erro;
    }
    return Leitura::Ok;
}

} // namespace

// ---------------------------------------------------------------------------
// One parsed file, shared by every handle on the same path.

namespace {
struct Documento {
    QString caminho;            // absolute
    QList<Linha> linhas;
    QByteArray bytesDisco;      // what the file held when last read or written
    Marca marca;
    bool confiavel = false;     // marca alone tells whether the file changed
    bool ilegivel = false;      // the file exists but could not be read
    QString motivoIlegivel;     // why, as a sentence
    bool utf8 = false;          // the disk holds UTF-8 with its mark

    int nivel = 0;              // depth of nested groups
    QList<QList<Linha>> bases;  // lines at the start of each open group
    bool alterado = false;      // the open group holds changes

    QString caminhoNativo() const { return QDir::toNativeSeparators(caminho); }

    void recarregar(const Marca &m)
    {
        marca = m;
        QByteArray bytes;
        utf8 = false;
        switch (lerArquivo(caminho, bytes, motivoIlegivel)) {
        case Leitura::Ausente:
            marca = Marca();
            linhas.clear();
            bytesDisco.clear();
            ilegivel = false;
            confiavel = true;
            return;
        case Leitura::Erro:
            linhas.clear();
            bytesDisco.clear();
            ilegivel = true;
            confiavel = false;
            return;
        case Leitura::Ok:
            break;
        }
        ilegivel = false;
        // Held in the code page: the next write puts a file an editor
        // re-saved as UTF-8 back in the exchange format.
        utf8 = Cp1252::temMarcaUtf8(bytes);
        linhas = analisar(Cp1252::doArquivo(bytes));
        bytesDisco = bytes;
        confiavel = assentado(marca);
    }

    // Reads and changes of a file that is there but cannot be read fail;
    // a missing file is simply empty.
    void exigirLegivel() const
    {
        if (ilegivel)
            throw ErroLeitura(caminhoNativo(), motivoIlegivel);
    }

    // Brings the lines up to date with the disk. Inside a group the lines
    // hold changes not yet written, so the disk is not looked at.
    void verificar()
    {
        if (nivel > 0)
            return;
        const Marca m = lerMarca(caminho);
        if (!(m == marca) || ilegivel) {
            recarregar(m);
            return;
        }
        if (!m.existe || confiavel)
            return;
        QByteArray bytes;
        QString motivo;
        if (lerArquivo(caminho, bytes, motivo) != Leitura::Ok || bytes != bytesDisco) {
            recarregar(lerMarca(caminho));
            return;
        }
        confiavel = assentado(m);
    }

    void gravar()
    {
        exigirLegivel(); // never replace what we could not read
        const QByteArray bytes = serializar(linhas);
        ArquivoIni::gravarAtomico(caminho, bytes);
        bytesDisco = bytes;
        utf8 = false;
        marca = lerMarca(caminho);
        confiavel = false;
    }

    // Runs one change. Outside a group it is written at once and, when the
    // write is refused, the lines return to what the disk holds.
    template<class F>
    void alterar(F mudar)
    {
        if (nivel > 0) {
            if (mudar())
                alterado = true;
            return;
        }
        verificar();
        exigirLegivel();
        const QList<Linha> antes = linhas;
        if (!mudar())
            return;
        try {
            gravar();
        } catch (...) {
            linhas = antes;
            throw;
        }
    }

    qsizetype localizarSecao(const QString &dobrado) const
    {
        for (qsizetype i = 0; i < linhas.size(); ++i)
            if (linhas[i].tipo == Linha::Secao && linhas[i].dobrado == dobrado)
                return i;
        return -1;
    }

    qsizetype fimSecao(qsizetype inicio) const
    {
        qsizetype i = inicio + 1;
        while (i < linhas.size() && linhas[i].tipo != Linha::Secao)
            ++i;
        return i;
    }

    // A repeated section header is ignored for look-ups: the first block of
    // a name is the section.
    qsizetype localizarChave(const QString &secao, const QString &chave) const
    {
        const qsizetype s = localizarSecao(secao);
        if (s < 0)
            return -1;
        const qsizetype fim = fimSecao(s);
        for (qsizetype j = s + 1; j < fim; ++j)
            if (linhas[j].tipo == Linha::Chave && linhas[j].dobrado == chave)
                return j;
        return -1;
    }

    // Removes every block of the sections for which quer(dobrado) holds:
    // headers and key lines. Comments and blank lines stay.
    template<class P>
    bool removerSecoesSe(P quer)
    {
        bool mudou = false;
        bool dentro = false;
        QList<Linha> resto;
        resto.reserve(linhas.size());
        for (Linha &l : linhas) {
            if (l.tipo == Linha::Secao)
                dentro = quer(l.dobrado);
            if (dentro && l.tipo != Linha::Outra) {
                mudou = true;
                continue;
            }
            resto.append(std::move(l));
        }
        linhas = std::move(resto);
        return mudou;
    }
};

QMutex g_mutexRegistro;
QHash<QString, std::weak_ptr<Documento>> g_registro;

QString chaveRegistro(const QString &absoluto)
{
    const QFileInfo fi(absoluto);
    QString pasta = QFileInfo(fi.absolutePath()).canonicalFilePath();
    if (pasta.isEmpty())
        pasta = fi.absolutePath();
    QString chave = pasta + QLatin1Char('/') + fi.fileName();
#ifdef Q_OS_WIN
    chave = chave.toLower();
#endif
    return chave;
}

std::shared_ptr<Documento> documentoDe(const QString &caminho)
{
    const QString absoluto = QDir::cleanPath(QFileInfo(caminho).absoluteFilePath());
    const QString chave = chaveRegistro(absoluto);
    QMutexLocker trava(&g_mutexRegistro);
    if (auto doc = g_registro.value(chave).lock())
        return doc;
    // Drop entries of files no handle holds any more.
    for (auto it = g_registro.begin(); it != g_registro.end();)
        it = it->expired() ? g_registro.erase(it) : std::next(it);
    auto doc = std::make_shared<Documento>();
    doc->caminho = absoluto;
    doc->recarregar(lerMarca(absoluto));
    g_registro.insert(chave, doc);
    return doc;
}

} // namespace

struct ArquivoIni::Dados {
    QString caminho;
    std::shared_ptr<Documento> doc;
};

ArquivoIni::ArquivoIni(const QString &caminho)
    : d(std::make_shared<Dados>())
{
    d->caminho = caminho;
    d->doc = documentoDe(caminho);
}

ArquivoIni::~ArquivoIni() = default;

QString ArquivoIni::caminho() const { return d->caminho; }

bool ArquivoIni::lidoComoUtf8() const
{
    Documento &doc = *d->doc;
    doc.verificar();
    return doc.utf8;
}

QString ArquivoIni::lerTexto(const QString &secao, const QString &chave) const
{
    Documento &doc = *d->doc;
    doc.verificar();
    doc.exigirLegivel();
    const qsizetype i = doc.localizarChave(normalizarNome(secao), normalizarNome(chave));
    if (i < 0)
        return {};
    QString v = aparar(doc.linhas[i].valor);
    if (v.size() > kTamanhoMaximoLeitura)
        v.truncate(kTamanhoMaximoLeitura);
    return v;
}

void ArquivoIni::gravarTexto(const QString &secao, const QString &chave, const QString &valor)
{
    Documento &doc = *d->doc;
    const QString fs = normalizarNome(secao);
    const QString fc = normalizarNome(chave);
    const QByteArray valorBytes = Cp1252::codificar(semQuebras(valor));
    doc.alterar([&] {
        auto novaChave = [&] { return analisarLinha(Cp1252::codificar(semQuebras(chave)) + '=' + valorBytes); };
        const qsizetype s = doc.localizarSecao(fs);
        if (s < 0) {
            doc.linhas.append(analisarLinha('[' + Cp1252::codificar(semQuebras(secao)) + ']'));
            doc.linhas.append(novaChave());
            return true;
        }
        const qsizetype fim = doc.fimSecao(s);
        qsizetype ultimaChave = s;
        for (qsizetype j = s + 1; j < fim; ++j) {
            const Linha &l = std::as_const(doc.linhas)[j];
            if (l.tipo != Linha::Chave)
                continue;
            if (l.dobrado == fc) {
                // In place, keeping the name as the file spells it. A form
                // store mostly writes what is already there.
                const qsizetype igual = l.bruto.indexOf('=');
                if (QByteArrayView(l.bruto).sliced(igual + 1) != QByteArrayView(valorBytes)) {
                    Linha nova = analisarLinha(l.bruto.left(igual + 1) + valorBytes);
                    doc.linhas[j] = std::move(nova);
                }
                return true;
            }
            ultimaChave = j;
        }
        doc.linhas.insert(ultimaChave + 1, novaChave());
        return true;
    });
}

void ArquivoIni::removerChave(const QString &secao, const QString &chave)
{
    Documento &doc = *d->doc;
    const QString fs = normalizarNome(secao);
    const QString fc = normalizarNome(chave);
    try {
        doc.alterar([&] {
            const qsizetype s = doc.localizarSecao(fs);
            if (s < 0)
                return false;
            bool mudou = false;
            for (qsizetype j = doc.fimSecao(s) - 1; j > s; --j) {
                if (doc.linhas[j].tipo == Linha::Chave && doc.linhas[j].dobrado == fc) {
                    doc.linhas.removeAt(j);
                    mudou = true;
                }
            }
            return mudou;
        });
    } catch (const ErroEscrita &) {
        // Removing a key never reports a failure; the file keeps the key.
    } catch (const ErroLeitura &) {
        // Nor when the file cannot be read; nothing is written over it.
    }
}

void ArquivoIni::removerSecao(const QString &secao)
{
    Documento &doc = *d->doc;
    const QString fs = normalizarNome(secao);
    doc.alterar([&] { return doc.removerSecoesSe([&](const QString &n) { return n == fs; }); });
}

bool ArquivoIni::secaoExiste(const QString &secao) const
{
    Documento &doc = *d->doc;
    doc.verificar();
    doc.exigirLegivel();
    const qsizetype s = doc.localizarSecao(normalizarNome(secao));
    if (s < 0)
        return false;
    const qsizetype fim = doc.fimSecao(s);
    for (qsizetype j = s + 1; j < fim; ++j)
        if (doc.linhas[j].tipo == Linha::Chave)
            return true;
    return false;
}

QStringList ArquivoIni::listarSecoes() const
{
    Documento &doc = *d->doc;
    doc.verificar();
    doc.exigirLegivel();
    QStringList nomes;
    QSet<QString> vistos;
    for (const Linha &l : std::as_const(doc.linhas)) {
        if (l.tipo != Linha::Secao || vistos.contains(l.dobrado))
            continue;
        vistos.insert(l.dobrado);
        nomes.append(l.nome);
    }
    return nomes;
}

namespace {
// The index of a numbered section name (family followed by a decimal number
// without leading zeros), or -1. fam and nome are already normalised.
qint64 indiceNumerado(const QString &nome, const QString &fam)
{
    if (!nome.startsWith(fam))
        return -1;
    const QStringView resto = QStringView(nome).mid(fam.size());
    if (resto.isEmpty() || resto.size() > 10 || (resto.size() > 1 && resto[0] == QLatin1Char('0')))
        return -1;
    qint64 v = 0;
    for (QChar c : resto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}
}

void ArquivoIni::removerSecoesNumeradas(const QString &familia, const QString &qtde)
{
    if (qtde.isEmpty())
        return;
    const int n = paraInteiro(qtde);
    if (n < 0)
        return;
    // Matches the names present rather than counting up to n, so a huge
    // count from a hand-edited file costs no more than a small one.
    const QString fam = normalizarNome(familia);
    auto numerada = [&](const QString &nome) {
        const qint64 v = indiceNumerado(nome, fam);
        return v >= 0 && v <= n;
    };
    Documento &doc = *d->doc;
    doc.alterar([&] { return doc.removerSecoesSe(numerada); });
}

int ArquivoIni::limiteNumeradas(const QString &familia, int qtde) const
{
    const QString fam = normalizarNome(familia);
    qint64 maior = -1;
    for (const QString &nome : listarSecoes())
        maior = std::max(maior, indiceNumerado(normalizarNome(nome), fam));
    return int(std::min<qint64>(qtde, maior + 1));
}

void ArquivoIni::iniciarLote()
{
    Documento &doc = *d->doc;
    if (doc.nivel == 0) {
        doc.verificar();
        doc.exigirLegivel();
        doc.alterado = false;
    }
    doc.bases.append(doc.linhas);
    ++doc.nivel;
}

void ArquivoIni::concluirLote()
{
    Documento &doc = *d->doc;
    if (doc.nivel == 0)
        return;
    const QList<Linha> base = doc.bases.takeLast();
    if (--doc.nivel > 0 || !doc.alterado)
        return;
    doc.alterado = false;
    try {
        doc.gravar();
    } catch (...) {
        doc.linhas = base; // the outermost base is what the disk holds
        throw;
    }
}

void ArquivoIni::descartarLote()
{
    Documento &doc = *d->doc;
    if (doc.nivel == 0)
        return;
    doc.linhas = doc.bases.takeLast();
    if (--doc.nivel == 0)
        doc.alterado = false;
}

#ifdef Q_OS_WIN
namespace {

bool retidoPorOutro(DWORD erro)
{
    return erro == ERROR_SHARING_VIOLATION || erro == ERROR_ACCESS_DENIED || erro == ERROR_LOCK_VIOLATION;
}

// What QSaveFile does, plus what it cannot: its flush failure is ignored
// (a full disk may show only there), its rename is not written through and
// fails at once while another program holds the file.
void gravarAtomicoWin(const QString &caminho, const QString &nativo, const QByteArray &bytes)
{
    const QFileInfo fi(caminho);
    const QString final_ = fi.isSymbolicLink() ? fi.symLinkTarget() : caminho;
    std::wstring temporario;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int tentativa = 0; tentativa < 100 && h == INVALID_HANDLE_VALUE; ++tentativa) {
        const quint32 sufixo = QRandomGenerator::global()->generate() & 0xFFFFFF;
        temporario = larga(final_ + QStringLiteral(".%1").arg(sufixo, 6, 16, QLatin1Char('0')));
        h = CreateFileW(temporario.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (h == INVALID_HANDLE_VALUE)
        throw ErroEscrita(nativo, qt_error_string(int(GetLastError())));
    const char *p = bytes.constData();
    qsizetype resta = bytes.size();
    bool ok = true;
    while (ok && resta > 0) {
        DWORD n = 0;
        ok = WriteFile(h, p, DWORD(std::min<qsizetype>(resta, 1 << 30)), &n, nullptr);
        p += n;
        resta -= n;
    }
    // Renaming an unflushed file could leave it empty after a crash.
    if (ok)
        ok = FlushFileBuffers(h);
    const DWORD erroEscrita = ok ? 0 : GetLastError();
    CloseHandle(h);
    if (!ok) {
        DeleteFileW(temporario.c_str());
        throw ErroEscrita(nativo, qt_error_string(int(erroEscrita)));
    }
    // Written through: the rename is on disk when the call returns (there
    // is no folder to sync as on Unix).
    const std::wstring destino = larga(final_);
    QElapsedTimer espera;
    espera.start();
    while (!MoveFileExW(temporario.c_str(), destino.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD erro = GetLastError();
        if (!retidoPorOutro(erro) || espera.elapsed() >= kEsperaOutroProgramaMs) {
            DeleteFileW(temporario.c_str());
            throw ErroEscrita(nativo, qt_error_string(int(erro)));
        }
        QThread::msleep(50);
    }
}
}
#endif

void ArquivoIni::gravarAtomico(const QString &caminho, const QByteArray &bytes)
{
    const QString nativo = QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath());
    // The rename would put a file in place of a pipe or a device (or, through
    // a link, of /dev/zero itself).
    const QString naoComum = motivoNaoComum(caminho);
    if (!naoComum.isEmpty())
        throw ErroEscrita(nativo, naoComum);
#ifdef Q_OS_WIN
    gravarAtomicoWin(caminho, nativo, bytes);
#else
    QSaveFile f(caminho);
    // Writing in place would give up the all-or-nothing replacement.
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly))
        throw ErroEscrita(nativo, f.errorString());
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        const QString motivo = f.errorString();
        f.cancelWriting();
        throw ErroEscrita(nativo, motivo);
    }
#ifdef Q_OS_UNIX
    // QSaveFile syncs too but ignores a failure; a full disk may only show
    // here, and renaming an unsynced file could leave it empty after a crash.
    if (::fsync(f.handle()) != 0) {
        const QString motivo = QString::fromLocal8Bit(std::strerror(errno));
        f.cancelWriting();
        throw ErroEscrita(nativo, motivo);
    }
#endif
    if (!f.commit())
        throw ErroEscrita(nativo, f.errorString());
#ifdef Q_OS_UNIX
    // Make the rename itself durable.
    const int fd = ::open(QFile::encodeName(QFileInfo(caminho).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
#endif // !Q_OS_WIN
}

bool ArquivoIni::copiar(const QString &origem, const QString &destino, QString *motivo)
{
    auto falhar = [motivo](const QString &m) {
        if (motivo)
            *motivo = m;
        return false;
    };
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly))
        return falhar(entrada.errorString());
    const QByteArray bytes = entrada.readAll();
    if (entrada.error() != QFileDevice::NoError)
        return falhar(entrada.errorString());
    entrada.close();

    try {
        ArquivoIni::gravarAtomico(destino, bytes);
    } catch (const ErroEscrita &e) {
        return falhar(e.motivo());
    }

    // Read back what landed: a copy may be what reaches the registration
    // office.
    QFile conferir(destino);
    if (!conferir.open(QIODevice::ReadOnly))
        return falhar(conferir.errorString());
    if (conferir.readAll() != bytes)
        return falhar(QStringLiteral("A cópia não confere com o original."));
    return true;
}
